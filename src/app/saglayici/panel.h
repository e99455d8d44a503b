#pragma once

#include "http.h"
#include "kayitlar.h"
#include "services.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace corvalis {

// The identity this device presents to the operator service.
struct CihazKimligi {
    QString mac;      // MAC address of the first non-loopback interface, else a stable random one
    QString key;      // random 128-bit value made on first run (32 hex digits)
    QString belirtec; // HMAC-SHA256 of the MAC under the key, hex
};

// Client of the operator service: base addresses, user agents, device identity and the guide request. A
// process-wide service built once by the start-up (the identity is made once per run); the addresses and user
// agents need no instance.
class Panel {
public:
    explicit Panel(const Platform& platform);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    static Panel& ornek();

    // TAVRIK_PANEL alone when set and not empty, otherwise the built-in list (empty when the build sets
    // none).
    static QStringList tabanlar();
    // The header every provider request and every stream request carries.
    static HttpHeaders uaBaslik();
    static QVariantMap uaBaslikHaritasi();
    // The user agent of operator requests.
    static QString operatorUa();
    static HttpHeaders operatorBaslik();

    // Made once per run from the preferences store (key "cihaz"); the first call creates and keeps it.
    const CihazKimligi& kimlik();
    // Form fields "mac", "key" and "belirtec" for operator requests.
    FormFields kimlikAlanlari();

    // Operator guide of the first 60 channels for the window [bas, son]. Never fails; empty when nothing
    // known.
    QCoro::Task<QHash<QString, QList<Program>>> epg(QList<Kanal> kanallar, QDateTime bas, QDateTime son);

    static constexpr int kEpgKanalSiniri = 60;
    static constexpr int kEpgZamanAsimiMs = 12000;

    // For tests: forget the identity so the next call reads the preferences again.
    void _kimlikUnut() { m_kimlik.reset(); }
    static QString _belirtec(const QString& mac, const QString& key);

private:
    const Platform& m_platform;
    std::optional<CihazKimligi> m_kimlik;
};

} // namespace corvalis
