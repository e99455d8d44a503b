#pragma once

#include "services.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>

namespace corvalis {

// A screen's controller: its state and behaviour. The view (QML) named by gorunum() lays it out and forwards
// keys and pointer actions to it. The screen stack owns it from the push on.
class Ekran : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool gosteriliyor READ gosteriliyor NOTIFY gosteriliyorChanged)

public:
    explicit Ekran(QObject* parent = nullptr) : QObject(parent) {}

    // The QML view of this screen (a file of the Corvalis module).
    virtual QUrl gorunum() const = 0;
    // A dialog is drawn over the screen below it, which stays visible.
    virtual bool diyalog() const { return false; }
    // A view too large to build between two frames is built a piece per frame; gosterildi() follows once it
    // is complete.
    virtual bool agirGorunum() const { return false; }
    // Asked before a back request (Escape is the screen's own business; this serves the back mouse button
    // and other outside requests). May ask the user. False keeps the screen.
    virtual QCoro::Task<bool> geriIzni() { co_return true; }

    // Key presses and auto-repeats from the view; true when handled (consumed).
    Q_INVOKABLE virtual bool tus(int key, int modifiers, const QString& text, bool autoRepeat) {
        return false;
    }

    // The platform services (clock, HTTP, player factory, ...) lent to the application at start-up.
    const Platform& hizmetler() const;

    // From its push until it is taken off the stack. Cheap: checked after every await.
    bool gosteriliyor() const { return m_gosteriliyor; }

    // Takes this screen off the stack with a result for whoever awaits it.
    Q_INVOKABLE void kapat(const QVariant& sonuc = {});

signals:
    void gosteriliyorChanged();
    void kapandi(const QVariant& sonuc);

protected:
    // Called once when the screen is on the stack and its view has been created (or at push without a view).
    virtual void gosterildi() {}

private:
    friend class Gezgin;
    bool m_gosteriliyor = false;
    bool m_gosterildiCagrildi = false;
};

} // namespace corvalis
