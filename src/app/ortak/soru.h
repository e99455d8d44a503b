#pragma once

#include "ekran.h"

namespace corvalis {

// A modal yes/no question drawn over the current screen. "Evet" has the keyboard focus; Left / Right / Tab
// move it, Enter or Space chooses, Escape, a click outside and the back mouse button answer no.
class Soru : public Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QString metin READ metin CONSTANT)
    Q_PROPERTY(bool evetOdakta READ evetOdakta NOTIFY evetOdaktaChanged)

public:
    explicit Soru(QString metin, QObject* parent = nullptr);

    // Shows the question and waits for the answer; true only for "Evet".
    static QCoro::Task<bool> sor(QString metin);

    QUrl gorunum() const override;
    bool diyalog() const override { return true; }
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    QString metin() const { return m_metin; }
    bool evetOdakta() const { return m_evetOdakta; }

    Q_INVOKABLE void yanitla(bool evet) { kapat(evet); }
    Q_INVOKABLE void odakla(bool evet);

signals:
    void evetOdaktaChanged();

private:
    QString m_metin;
    bool m_evetOdakta = true;
};

} // namespace corvalis
