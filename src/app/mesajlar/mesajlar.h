#pragma once

#include "baslat.h"
#include "ekran.h"
#include "http.h"
#include "services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QSet>
#include <memory>
#include <optional>

namespace corvalis {

class Gezgin;
class Timer;

// Operator messages: polls the operator service for unread messages (first after 8 s, then every 60 s), shows
// each in a modal dialog over whatever screen is open, reports the confirmed ones as read, tells the service
// the device is present while a dialog waits, and sends the exit notice when the application closes. One
// instance per process (Kurulum); started by the start-up, stopped by the close handler.
class CORVALIS_APP_EXPORT Mesajlar : public QObject {
    Q_OBJECT
public:
    explicit Mesajlar(const Platform& platform, QObject* parent = nullptr);
    ~Mesajlar() override;
    static Mesajlar& ornek();

    // Starts polling, with the screen stack that shows the dialogs; nothing when already started.
    void baslat(Gezgin* anahtar);
    // Stops the first poll and the periodic one.
    void durdur();
    // The exit notice: stops polling, sends the notice to the first base address and waits for it at most
    // 2 s. Never fails.
    QCoro::Task<> cikis();

    // One tick: a poll, or a presence ping while a message dialog is open.
    QCoro::Task<> _yokla();
    // Shows one message; true when the user confirmed it, false when it was closed otherwise, none when no
    // screen was there to show it on.
    QCoro::Task<std::optional<bool>> _goster(qint64 id, QString baslik, QString metin);
    QCoro::Task<> _okundu(qint64 id);
    QCoro::Task<> _nabiz();

    bool basladi() const { return !m_anahtar.isNull(); }
    bool pencereAcik() const { return m_pencereAcik; }
    bool yoklaniyor() const { return m_yoklaniyor; }
    const QSet<qint64>& _gosterilen() const { return m_gosterilen; }

    static constexpr int kIlkYoklamaMs = 8000;
    static constexpr int kYoklamaAraligiMs = 60000;
    static constexpr int kIstekZamanAsimiMs = 10000;
    static constexpr int kCikisZamanAsimiMs = 2000;

private:
    QCoro::Task<HttpResponse> _gonder(QString taban, QString yol, FormFields ek, int zamanAsimiMs);

    const Platform& m_platform;
    QPointer<Gezgin> m_anahtar;
    std::unique_ptr<Timer> m_ilk;
    std::unique_ptr<Timer> m_periyot;
    bool m_pencereAcik = false;
    bool m_yoklaniyor = false;
    QSet<qint64> m_gosterilen;
};

// The message dialog: icon and title, the body as selectable plain text, and "OKUDUM", which has the
// keyboard and confirms. A click outside does not close it; Escape and the back mouse button close it
// without confirming.
class MesajPenceresi : public corvalis::Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QString baslik READ baslik CONSTANT)
    Q_PROPERTY(QString metin READ metin CONSTANT)

public:
    MesajPenceresi(QString baslik, QString metin, QObject* parent = nullptr);

    QUrl gorunum() const override;
    bool diyalog() const override { return true; }
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    // The title, or the translated "Mesaj" when the operator sent none.
    QString baslik() const;
    QString metin() const { return m_metin; }

    Q_INVOKABLE void okudum() { kapat(true); }
    // Lines of the body 1.4 times their height apart.
    Q_INVOKABLE void satirAraligiKur(QQuickTextDocument* belge) const;

private:
    QString m_baslik;
    QString m_metin;
};

} // namespace corvalis
