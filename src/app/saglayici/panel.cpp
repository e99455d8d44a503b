/*
 * Holds the operator-service client: base addresses, user-agent headers, a device identity and the
 * guide request. One Panel is registered process-wide in the constructor and reached through
 * ornek(). kimlik() builds the identity on its first call from the preferences store, a network
 * interface and random values, then caches it; kimlikAlanlari() and epg() both rely on it. epg()
 * posts the identity plus a channel list to each base address in turn and parses the first usable
 * answer off the calling thread.
 */
#include "panel.h"

#include "cozumleyici.h"
#include "preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <optional>

#ifndef CORVALIS_PANEL_URL
#define CORVALIS_PANEL_URL ""
#endif

namespace corvalis {

namespace {

const QString kCihazAnahtari = QStringLiteral("cihaz");

// Trailing slashes are cut so that appending "/api/v1/epg" never gives a double slash, e.g. " x/ "
// becomes "x".
QString tabanSade(QString s) {
    s = s.trimmed();
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

// Takes the first non-loopback interface whose address has the 17-character "AA:BB:CC:DD:EE:FF"
// form and is not all zeros, upper-cased to match rastgeleMac().
QString arayuzMaci() {
    for (const QNetworkInterface& arayuz : QNetworkInterface::allInterfaces()) {
        if (arayuz.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
        const QString mac = arayuz.hardwareAddress().toUpper();
        if (mac.size() == 17 && mac != QLatin1String("00:00:00:00:00:00")) return mac;
    }
    return {};
}

QString rastgeleHex(int bayt) {
    QByteArray b(bayt, Qt::Uninitialized);
    // fillRange writes whole 32-bit words, so only bayt / 4 words are filled; for 16 bytes that is
    // 4 words, giving 32 hex digits, exactly what the check in kimlik() accepts.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), bayt / 4);
    return QString::fromLatin1(b.toHex());
}

// A locally administered unicast address, so it can never collide with a real vendor address.
QString rastgeleMac() {
    QByteArray b(8, Qt::Uninitialized);
    // Two words fill all 8 bytes; the last two are then dropped to leave a 6-byte address.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), 2);
    b.resize(6);
    // Clearing the low two bits of the first byte and setting bit 1 marks the address unicast and
    // locally administered.
    b[0] = char((uchar(b[0]) & 0xfc) | 0x02);
    return QString::fromLatin1(b.toHex(':')).toUpper();
}

qint64 saniye(const QDateTime& t) {
    // Floor, not truncation: -1500 ms gives -2 s where integer division would give -1.
    return qint64(std::floor(double(t.toMSecsSinceEpoch()) / 1000.0));
}

} // namespace

namespace {
Panel* g_ornek = nullptr;
}

Panel::Panel(const Platform& platform) : m_platform(platform) {
    // Only one Panel may exist at a time; ornek() returns it until it is destroyed.
    Q_ASSERT(!g_ornek);
    g_ornek = this;
}

Panel::~Panel() {
    g_ornek = nullptr;
}

Panel& Panel::ornek() {
    if (!g_ornek) qFatal("Panel used before the start-up built the application's services");
    return *g_ornek;
}

QStringList Panel::tabanlar() {
    // A non-empty environment value replaces the built-in address entirely.
    const QString ortam = tabanSade(qEnvironmentVariable("TAVRIK_PANEL"));
    if (!ortam.isEmpty()) return {ortam};
    const QString yerlesik = tabanSade(QStringLiteral(CORVALIS_PANEL_URL));
    if (yerlesik.isEmpty()) return {};
    return {yerlesik};
}

HttpHeaders Panel::uaBaslik() {
    return {{QByteArrayLiteral("User-Agent"), QByteArrayLiteral("Corvalis.Mac.1.8.0")}};
}

QVariantMap Panel::uaBaslikHaritasi() {
    return {{QStringLiteral("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0")}};
}

QString Panel::operatorUa() {
    return QStringLiteral("CorvalisMasaustu/1.8.0 (mac)");
}

HttpHeaders Panel::operatorBaslik() {
    return {{QByteArrayLiteral("User-Agent"), operatorUa().toUtf8()}};
}

QString Panel::_belirtec(const QString& mac, const QString& key) {
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(mac.toUtf8(), key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

const CihazKimligi& Panel::kimlik() {
    auto& yuva = m_kimlik;
    if (yuva) return *yuva;
    PreferencesStore* tercihler = m_platform.preferences;
    QJsonObject kayit;
    if (tercihler) {
        if (const auto metin = tercihler->value(kCihazAnahtari))
            kayit = QJsonDocument::fromJson(metin->toUtf8()).object();
    }
    bool degisti = false;
    QString key = kayit.value(QStringLiteral("key")).toString();
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    // A stored key that is missing or not 32 lower-case hex digits is replaced, and the record is
    // marked for saving.
    if (!hex32.match(key).hasMatch()) {
        key = rastgeleHex(16);
        kayit.insert(QStringLiteral("key"), key);
        degisti = true;
    }
    // A live interface address always wins and is not saved; the stored or random address is used
    // only when no interface qualifies, so it stays stable across runs.
    QString mac = arayuzMaci();
    if (mac.isEmpty()) {
        mac = kayit.value(QStringLiteral("mac")).toString();
        if (mac.size() != 17) {
            mac = rastgeleMac();
            kayit.insert(QStringLiteral("mac"), mac);
            degisti = true;
        }
    }
    // The preferences are written only when something new was made.
    if (degisti && tercihler)
        tercihler->setValue(kCihazAnahtari,
                            QString::fromUtf8(QJsonDocument(kayit).toJson(QJsonDocument::Compact)));
    yuva = CihazKimligi{mac, key, _belirtec(mac, key)};
    return *yuva;
}

FormFields Panel::kimlikAlanlari() {
    const CihazKimligi& k = kimlik();
    return {{QStringLiteral("mac"), k.mac},
            {QStringLiteral("key"), k.key},
            {QStringLiteral("belirtec"), k.belirtec}};
}

QCoro::Task<QHash<QString, QList<Program>>> Panel::epg(QList<Kanal> kanallar, QDateTime bas, QDateTime son) {
    using Sonuc = QHash<QString, QList<Program>>;
    const QStringList adresler = tabanlar();
    Http* http = m_platform.http;
    // With no channels, addresses or HTTP client, no request is made.
    if (kanallar.isEmpty() || adresler.isEmpty() || !http) co_return Sonuc{};

    QJsonArray liste;
    // Only the first kEpgKanalSiniri channels are sent; later ones are dropped.
    for (qsizetype i = 0; i < kanallar.size() && i < kEpgKanalSiniri; ++i) {
        const Kanal& k = kanallar.at(i);
        liste.append(QJsonObject{{QStringLiteral("sid"), k.sid},
                                 {QStringLiteral("epg_id"), k.epgId},
                                 {QStringLiteral("ad"), k.ad}});
    }
    FormFields alanlar = kimlikAlanlari();
    alanlar.append(
        {QStringLiteral("kanallar"), QString::fromUtf8(QJsonDocument(liste).toJson(QJsonDocument::Compact))});
    alanlar.append({QStringLiteral("bas"), QString::number(saniye(bas))});
    alanlar.append({QStringLiteral("son"), QString::number(saniye(son))});

    for (const QString& taban : adresler) {
        const QUrl adres(taban + QStringLiteral("/api/v1/epg"));
        const HttpHeaders basliklar = operatorBaslik();
        const HttpResponse cevap = co_await http->postForm(adres, alanlar, basliklar, kEpgZamanAsimiMs);
        // A transport error or any status other than 200 moves on to the next address.
        if (cevap.error != HttpError::None || cevap.status != 200) continue;
        std::optional<Sonuc> sonuc;
        bool bozuk = false;
        try {
            // The body is copied into the job, which rejects a malformed body by throwing; any
            // throw lands in the catch below.
            auto gelecek = cozum::arkaplanda([g = cevap.body]() mutable {
                if (!cozum::katiGovde(g))
                    throw XtreamHatasi(XtreamHatasi::Tur::Bicim, XtreamHatasi::bicimMetni());
                return cozum::panelEpg(g);
            });
            sonuc = co_await gelecek;
        } catch (...) {
            bozuk = true;
        }
        // A body that failed to parse also moves on to the next address; the first one that parses
        // is returned.
        if (bozuk) continue;
        Sonuc harita = sonuc ? std::move(*sonuc) : Sonuc{};
        co_return harita;
    }
    co_return Sonuc{};
}

} // namespace corvalis
