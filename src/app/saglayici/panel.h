#pragma once

#include "http.h"
#include "kayitlar.h"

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

// Client of the operator service: base addresses, user agents, device identity and the guide request.
class Panel {
public:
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
    static const CihazKimligi& kimlik();
    // Form fields "mac", "key" and "belirtec" for operator requests.
    static FormFields kimlikAlanlari();

    // Operator guide of the first 60 channels for the window [bas, son]. Never fails; empty when nothing
    // known.
    static QCoro::Task<QHash<QString, QList<Program>>> epg(QList<Kanal> kanallar, QDateTime bas,
                                                           QDateTime son);

    static constexpr int kEpgKanalSiniri = 60;
    static constexpr int kEpgZamanAsimiMs = 12000;

    // For tests: forget the identity so the next call reads the preferences again.
    static void _kimlikUnut();
    static QString _belirtec(const QString& mac, const QString& key);
};

} // namespace corvalis
