/*
 * Keeps the provider account and its password. HesapKaynagi::kayit looks for a record in the
 * TAVRIK_HESAP file, then the account signed in this run, then the stored server and user name
 * with the keyring password. girisYap checks the credentials with the provider, lets
 * Hesap::denetle reset the previous account's stores when the identity key changes, stores server
 * and user name, and writes the password to the keyring without waiting. AnahtarlikKasasi runs
 * each keyring job under a KasaBekleyici that ends on the job's finish or on a timeout from the
 * injected clock. cikisYap clears the session, the preference and the keyring entry.
 */
#include "hesap.h"

#include "awaitsignal.h"
#include "ayar.h"
#include "clock.h"
#include "dil.h"
#include "duzen.h"
#include "gunluk.h"
#include "izleme.h"
#include "preferences.h"
#include "tekil.h"
#include "xtream.h"

#include <QCoroFuture>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <qt6keychain/keychain.h>

namespace corvalis {

namespace {

// Preference key holding the identity key (Hesap::anahtar) of the account the stores belong to.
const QString kBaglama = QStringLiteral("hesap");

// Ends when the keyring job finished or when the keyring did not answer in time (no Secret Service, a
// prompt nobody answers); the job cleans up after itself either way.
class KasaBekleyici : public QObject {
    Q_OBJECT
public:
    // The timer starts before the job, so a job that never finishes still ends the wait after
    // sinirMs. Both connections use this waiter as context, so a job finishing after the waiter is
    // gone does not reach it.
    KasaBekleyici(QKeychain::Job* is, int sinirMs, Clock* saat) {
        is->setAutoDelete(true);
        connect(is, &QKeychain::Job::finished, this, [this](QKeychain::Job* j) {
            hata = j->error();
            // Only a read job carries text; write and delete jobs leave metin empty.
            if (auto* okuma = qobject_cast<QKeychain::ReadPasswordJob*>(j)) metin = okuma->textData();
            bitir();
        });
        m_zaman = saat->createTimer(this);
        m_zaman->setSingleShot(true);
        connect(m_zaman.get(), &Timer::timeout, this, [this] {
            // A timeout counts as an error, so oku then returns none, yaz false and var false.
            hata = QKeychain::OtherError;
            bitir();
        });
        m_zaman->start(sinirMs);
        is->start();
    }
    bool bitti = false;
    QKeychain::Error hata = QKeychain::NoError;
    QString metin;
signals:
    void sonuc();

private:
    void bitir() {
        // Whichever of finish and timeout comes first decides; the later one is ignored and sonuc
        // is emitted once.
        if (bitti) return;
        bitti = true;
        m_zaman->stop();
        emit sonuc();
    }
    std::unique_ptr<Timer> m_zaman;
};

QCoro::Task<std::unique_ptr<KasaBekleyici>> calistir(QKeychain::Job* is, int sinirMs, Clock* saat) {
    auto b = std::make_unique<KasaBekleyici>(is, sinirMs, saat);
    // If the job already finished inside the constructor, sonuc was emitted before anyone
    // listened; waiting for it then would never resume.
    if (!b->bitti) co_await untilSignal(b.get(), &KasaBekleyici::sonuc);
    co_return b;
}

} // namespace

// ---- Hesap
// -------------------------------------------------------------------------------------------------

QString Hesap::anahtar(const QVariantMap& kayit) {
    static const QRegularExpression sema(QStringLiteral("^https?://"));
    QString sunucu = kayit.value(QStringLiteral("domain")).toString().trimmed().toLower();
    sunucu.remove(sema);
    while (sunucu.endsWith(QLatin1Char('/')))
        sunucu.chop(1);
    const QString kullanici = kayit.value(QStringLiteral("username")).toString().trimmed();
    return sunucu + QLatin1Char('|') + kullanici;
}

QCoro::Task<> Hesap::denetle(QVariantMap kayit) {
    const QString k = anahtar(kayit);
    PreferencesStore* tercihler = HesapKaynagi::ornek().m_platform.preferences;
    const std::optional<QString> eski = tercihler->value(kBaglama);
    // No stored key yet (the first sign-in) resets nothing; only a different key does.
    if (eski && *eski != k) {
        // The previous account's layout, progress and last station go; the other settings stay.
        Izleme::ornek().sifirla();
        Duzen::ornek().sifirla();
        Ayar::ornek().setSonRadyo(QString());
        Ayar::ornek().kaydet();
    }
    // The key is written only when it changed, and the write is awaited before returning.
    if (!eski || *eski != k) co_await tercihler->setValue(kBaglama, k);
}

// ---- AnahtarlikKasasi
// --------------------------------------------------------------------------------------

AnahtarlikKasasi::AnahtarlikKasasi(Clock* saat, QString servis, int sinirMs)
    : m_saat(saat), m_servis(std::move(servis)), m_sinirMs(sinirMs) {}

QCoro::Task<std::optional<QString>> AnahtarlikKasasi::oku(QString anahtar) {
    auto* is = new QKeychain::ReadPasswordJob(m_servis);
    is->setKey(anahtar);
    auto b = co_await calistir(is, m_sinirMs, m_saat);
    // Any failure, a missing entry or a timeout included, yields none.
    if (b->hata != QKeychain::NoError) co_return std::nullopt;
    co_return b->metin;
}

QCoro::Task<bool> AnahtarlikKasasi::yaz(QString anahtar, QString parola) {
    auto* is = new QKeychain::WritePasswordJob(m_servis);
    is->setKey(anahtar);
    is->setTextData(parola);
    // No clear-text fallback: without a keyring the password stays in memory only.
    is->setInsecureFallback(false);
    auto b = co_await calistir(is, m_sinirMs, m_saat);
    co_return b->hata == QKeychain::NoError;
}

QCoro::Task<> AnahtarlikKasasi::sil(QString anahtar) {
    auto* is = new QKeychain::DeletePasswordJob(m_servis);
    is->setKey(anahtar);
    co_await calistir(is, m_sinirMs, m_saat);
}

QCoro::Task<bool> AnahtarlikKasasi::var() {
    auto* is = new QKeychain::ReadPasswordJob(m_servis);
    // A probe with key "-": EntryNotFound also proves that a keyring answered.
    is->setKey(QStringLiteral("-"));
    auto b = co_await calistir(is, m_sinirMs, m_saat);
    co_return b->hata == QKeychain::NoError || b->hata == QKeychain::EntryNotFound;
}

// ---- HesapKaynagi
// ------------------------------------------------------------------------------------------

QCoro::Task<QString> HesapKaynagi::saglayiciyaSor(const Platform& platform, QVariantMap kayit) {
    const Xtream x(platform, kayit.value(QStringLiteral("domain")).toString(),
                   kayit.value(QStringLiteral("username")).toString(),
                   kayit.value(QStringLiteral("password")).toString());
    QJsonObject bilgi;
    std::optional<XtreamHatasi> hata;
    QString baska;
    // Exceptions are only recorded here; the messages are chosen after the try block.
    try {
        bilgi = co_await x.hesap();
    } catch (const XtreamHatasi& e) {
        hata = e;
    } catch (const std::exception& e) {
        baska = QString::fromUtf8(e.what());
    }
    const QString yanlis = dil(QStringLiteral("Kullanıcı adı veya parola hatalı."));
    const QString tanimsiz = dil(QStringLiteral(
        "Bu adres bir IPTV sunucusu gibi yanıt vermedi. Sağlayıcınızın verdiği adresi girin."));
    // Order of verdicts: refusal means a wrong account, a format error means no IPTV server, any
    // other provider error or exception becomes the connection message with its text, an empty
    // answer means no IPTV server, and an "auth" that XtreamHatasi::hesapKabul rejects means a
    // wrong account.
    if (hata) {
        if (hata->reddedildi()) co_return yanlis;
        if (hata->tur() == XtreamHatasi::Tur::Bicim) co_return tanimsiz;
        co_return dil(
            QStringLiteral("Sunucuya bağlanılamadı ({0}). Adresi ve internet bağlantınızı denetleyin."),
            {dil(hata->mesaj())});
    }
    if (!baska.isEmpty())
        co_return dil(
            QStringLiteral("Sunucuya bağlanılamadı ({0}). Adresi ve internet bağlantınızı denetleyin."),
            {baska});
    if (bilgi.isEmpty()) co_return tanimsiz;
    if (!XtreamHatasi::hesapKabul(bilgi)) co_return yanlis;
    co_return QString();
}

namespace {
HesapKaynagi* g_ornek = nullptr;
}

HesapKaynagi& HesapKaynagi::ornek() {
    return tekilOrnek(g_ornek);
}

std::unique_ptr<HesapKaynagi> HesapKaynagi::uygulamaninki(const Platform& platform) {
    auto k = std::make_unique<HesapKaynagi>(platform, std::make_unique<AnahtarlikKasasi>(platform.clock));
    tekilKaydet(g_ornek, k.get());
    return k;
}

HesapKaynagi::HesapKaynagi(const Platform& platform, std::unique_ptr<ParolaKasasi> kasa, QObject* parent)
    : QObject(parent), m_platform(platform), m_kasa(std::move(kasa)) {}

HesapKaynagi::~HesapKaynagi() {
    // Unregisters only while the registration still points here, so destroying a replaced instance
    // leaves the newer one registered.
    if (g_ornek == this) tekilKaydet<HesapKaynagi>(g_ornek, nullptr);
}

void HesapKaynagi::setKasa(std::unique_ptr<ParolaKasasi> kasa) {
    m_kasa = std::move(kasa);
}

QString HesapKaynagi::sunucuDuzelt(const QString& girilen) {
    QString metin = girilen.trimmed();
    if (metin.isEmpty()) return {};
    static const QRegularExpression semaVar(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (!semaVar.match(metin).hasMatch()) metin.prepend(QStringLiteral("http://"));
    QUrl adres(metin, QUrl::StrictMode);
    const QString sema = adres.scheme().toLower();
    if (!adres.isValid() || adres.host().isEmpty() ||
        (sema != QLatin1String("http") && sema != QLatin1String("https")))
        return {};
    adres.setScheme(sema);
    // Credentials never travel inside the stored address.
    adres.setUserInfo(QString());
    QString yol = adres.path();
    static const QRegularExpression dosya(QStringLiteral("/(player_api|get)\\.php$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = dosya.match(yol);
    if (m.hasMatch()) {
        yol.truncate(m.capturedStart());
        // Query and fragment are dropped only with a pasted PHP file; other addresses keep them.
        adres.setQuery(QString());
        adres.setFragment(QString());
    }
    while (yol.endsWith(QLatin1Char('/')))
        yol.chop(1);
    adres.setPath(yol);
    return adres.toString(QUrl::FullyEncoded);
}

std::optional<QVariantMap> HesapKaynagi::ortamKaydi() {
    const QString yol = qEnvironmentVariable("TAVRIK_HESAP");
    if (yol.isEmpty()) return std::nullopt;
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        qCWarning(lcHesap, "TAVRIK_HESAP: cannot read the account file");
        return std::nullopt;
    }
    // Unreadable JSON gives an empty object, whose empty fields fail the check below. Values are
    // turned into text through QVariant; the password may be empty.
    const QJsonObject o = QJsonDocument::fromJson(dosya.readAll()).object();
    QVariantMap kayit;
    for (const char* alan : {"domain", "username", "password"})
        kayit.insert(QLatin1String(alan), o.value(QLatin1String(alan)).toVariant().toString());
    if (kayit.value(QStringLiteral("domain")).toString().trimmed().isEmpty() ||
        kayit.value(QStringLiteral("username")).toString().trimmed().isEmpty()) {
        qCWarning(lcHesap, "TAVRIK_HESAP: the account file lacks \"domain\" or \"username\"");
        return std::nullopt;
    }
    return kayit;
}

QCoro::Task<std::optional<QVariantMap>> HesapKaynagi::kayit() {
    // After a sign-in or sign-out m_ortamKapali is set, so the file no longer overrides the
    // account for the rest of the run.
    if (!m_ortamKapali)
        if (auto r = ortamKaydi()) co_return r;
    if (m_oturum) {
        // A copy: QCoro's co_return moves from an lvalue, which would empty the member.
        std::optional<QVariantMap> kopya = m_oturum;
        co_return kopya;
    }
    const std::optional<QString> saklanan = m_platform.preferences->value(kTercih);
    if (!saklanan) co_return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(saklanan->toUtf8()).object();
    const QString sunucu = o.value(QStringLiteral("domain")).toString();
    const QString kullanici = o.value(QStringLiteral("username")).toString();
    if (sunucu.isEmpty() || kullanici.isEmpty()) co_return std::nullopt;
    // Server and user name are kept for the form's prefill even when the password below cannot be
    // read.
    m_sonSunucu = sunucu;
    m_sonKullanici = kullanici;
    QVariantMap r{{QStringLiteral("domain"), sunucu}, {QStringLiteral("username"), kullanici}};
    const std::optional<QString> parola = co_await m_kasa->oku(Hesap::anahtar(r));
    // A stored account without a readable password counts as no account.
    if (!parola) co_return std::nullopt;
    r.insert(QStringLiteral("password"), *parola);
    co_return r;
}

QCoro::Task<QString> HesapKaynagi::girisYap(QString sunucu, QString kullanici, QString parola) {
    kullanici = kullanici.trimmed();
    // The typed values are kept before validation, so a failed attempt still prefills the form
    // with them.
    m_sonKullanici = kullanici;
    m_sonSunucu = sunucu.trimmed();
    if (sunucu.trimmed().isEmpty() || kullanici.isEmpty() || parola.isEmpty())
        co_return dil(QStringLiteral("Sunucu adresi, kullanıcı adı ve parola gerekli."));
    const QString taban = sunucuDuzelt(sunucu);
    if (taban.isEmpty()) co_return dil(QStringLiteral("Sunucu adresi geçersiz."));
    m_sonSunucu = taban;
    const QVariantMap r{{QStringLiteral("domain"), taban},
                        {QStringLiteral("username"), kullanici},
                        {QStringLiteral("password"), parola}};
    // Tracks whether this source is destroyed while the coroutine waits; after Hesap::denetle a
    // destroyed source returns "" without touching its members.
    QPointer<HesapKaynagi> bu(this);
    const QString hata = co_await saglayiciyaSor(m_platform, r);
    if (!hata.isEmpty()) co_return hata;
    // The provider accepted the account: only now may the stores be bound to it (and reset).
    co_await Hesap::denetle(r);
    if (!bu) co_return QString();

    QJsonObject saklanan{{QStringLiteral("domain"), taban}, {QStringLiteral("username"), kullanici}};
    // Only server and user name go to the preferences; the password stays in m_oturum and the
    // keyring.
    m_platform.preferences->setValue(
        kTercih, QString::fromUtf8(QJsonDocument(saklanan).toJson(QJsonDocument::Compact)));
    m_oturum = r;
    m_ortamKapali = true;
    emit degisti();
    // The keyring may ask the user (unlock, a first keyring); the account is usable for this run meanwhile.
    _kasayaYaz(Hesap::anahtar(r), parola);
    co_return QString();
}

// Records in m_anahtarlikYok whether the keyring took the password; the QPointer guards against
// the source being destroyed while the keyring waits on the user.
QCoro::Task<> HesapKaynagi::_kasayaYaz(QString anahtar, QString parola) {
    QPointer<HesapKaynagi> bu(this);
    ParolaKasasi* kasa = m_kasa.get();
    // A missing store counts as not stored.
    const bool kasada = kasa && co_await kasa->yaz(anahtar, parola);
    if (bu) bu->m_anahtarlikYok = !kasada;
}

QCoro::Task<bool> HesapKaynagi::anahtarlikDenetle() {
    // A missing store counts as no keyring.
    const bool var = m_kasa && co_await m_kasa->var();
    m_anahtarlikYok = !var;
    co_return var;
}

QCoro::Task<> HesapKaynagi::cikisYap() {
    // The record only names the keyring entry to delete: the session first, then the stored
    // preference (its key needs no password), then the TAVRIK_HESAP file only while it is still in
    // use.
    QVariantMap r;
    if (m_oturum)
        r = *m_oturum;
    else if (const auto saklanan = m_platform.preferences->value(kTercih))
        r = QJsonDocument::fromJson(saklanan->toUtf8()).object().toVariantMap();
    else if (const auto ortam = ortamKaydi(); ortam && !m_ortamKapali)
        r = *ortam;
    if (!r.isEmpty()) {
        m_sonSunucu = r.value(QStringLiteral("domain")).toString();
        m_sonKullanici = r.value(QStringLiteral("username")).toString();
    }
    m_oturum.reset();
    m_ortamKapali = true;
    m_anahtarlikYok = false;
    m_platform.preferences->remove(kTercih);
    emit degisti();
    // The signed-out state is stored and announced before the keyring deletion is awaited, so a
    // slow keyring does not delay it.
    if (!r.isEmpty() && m_kasa) co_await m_kasa->sil(Hesap::anahtar(r));
}

} // namespace corvalis

#include "hesap.moc"
