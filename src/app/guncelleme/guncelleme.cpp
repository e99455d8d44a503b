/*
 * Checks for, downloads and opens a newer desktop installation package. denetle asks each panel
 * base address in turn for this platform's offer, and returns what the first one answering with a
 * JSON object says. indir streams the offered file into a fresh private temporary folder, writing
 * and hashing it on a worker thread. It keeps the file only when the request, the writing and the
 * SHA-256 all succeed. kur hands the file to the desktop opener, and one instance is registered
 * process-wide through tekilKaydet and reached by ornek.
 */
#include "guncelleme.h"

#include "dil.h"
#include "gunluk.h"
#include "opener.h"
#include "panel.h"
#include "privatefiles.h"
#include "tekil.h"
#include "xtreamhatasi.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>
#include <memory>
#include <stdlib.h>

namespace corvalis {

namespace {

// The registered instance: set by the constructor, cleared by the destructor.
Guncelleme* g_ornek = nullptr;

// Reported by surum when the platform gives no package or an empty version.
const QString kKurulu = QStringLiteral("1.8.0");

HttpHeaders indirmeBasligi() {
    return {{QByteArrayLiteral("User-Agent"), QByteArrayLiteral("CorvalisMasaustu/1.8.0")}};
}

// A response with no transport error but a non-200 status falls through the switch to "HTTP
// <status>".
QString istekHatasi(const HttpResponse& cevap) {
    switch (cevap.error) {
    case HttpError::Timeout:
        return dil(XtreamHatasi::zamanAsimiMetni());
    case HttpError::Network:
        return dil(XtreamHatasi::agMetni(cevap.failure));
    case HttpError::TooLarge:
        return dil(QStringLiteral("İndirilen dosya duyurulan boyutu aştı"));
    case HttpError::None:
        break;
    }
    return QStringLiteral("HTTP ") + QString::number(cevap.status);
}

// A fresh folder only this user can enter, in the system temporary directory.
QString yeniKlasor(const QString& gecici) {
    if (gecici.isEmpty() || !QDir().mkpath(gecici)) return {};
    QByteArray sablon =
        QFile::encodeName(QDir(gecici).absoluteFilePath(QStringLiteral("corvalis-guncelleme-XXXXXX")));
    // mkdtemp replaces the six X's in place and creates the directory with owner-only permissions,
    // so the buffer then holds the created path.
    if (!::mkdtemp(sablon.data())) return {};
    return QFile::decodeName(sablon);
}

// Receives the downloaded pieces in order on a worker thread: appends each to the file and to the incremental
// digest, and gives the finished digest once, when the file is closed.
class _Toplayici : public std::enable_shared_from_this<_Toplayici> {
public:
    explicit _Toplayici(const QString& yol) : m_dosya(yol) {}

    bool ac() {
        // NewOnly fails when the file already exists, so an existing file is never overwritten.
        if (!m_dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
        makePrivate(m_dosya);
        return true;
    }
    void ekle(QByteArray parca) {
        // Each piece is chained onto the previous future, so pieces are written and hashed one at
        // a time in arrival order. The shared pointer keeps the collector alive until the last
        // task has run. After a failed write, later pieces are still hashed but no longer written.
        m_sira = m_sira.then(QtFuture::Launch::Async, [self = shared_from_this(), parca = std::move(parca)] {
            if (!self->m_hata && self->m_dosya.write(parca) != parca.size()) self->m_hata = true;
            self->m_ozet.addData(parca);
        });
    }
    // The lower-case hexadecimal digest once everything is written; empty when writing failed.
    QFuture<QByteArray> kapat() {
        // Runs after every queued write. A flush or close error also marks failure, so a partly
        // written file gives an empty digest.
        return m_sira.then(QtFuture::Launch::Async, [self = shared_from_this()] {
            if (!self->m_dosya.flush()) self->m_hata = true;
            self->m_dosya.close();
            if (self->m_dosya.error() != QFileDevice::NoError) self->m_hata = true;
            return self->m_hata ? QByteArray() : self->m_ozet.result().toHex();
        });
    }

private:
    QFile m_dosya;
    QCryptographicHash m_ozet{QCryptographicHash::Sha256};
    bool m_hata = false; // touched on the worker only
    // Starts ready so that the first ekle runs at once.
    QFuture<void> m_sira = QtFuture::makeReadyFuture();
};

} // namespace

Guncelleme::Guncelleme(const Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    tekilKaydet(g_ornek, this);
}

Guncelleme::~Guncelleme() {
    tekilKaydet<Guncelleme>(g_ornek, nullptr);
}

Guncelleme& Guncelleme::ornek() {
    return tekilOrnek(g_ornek);
}

QString Guncelleme::anahtar() {
    // Chooses by the architecture the program was built for, not the one it runs on; a macOS arm64
    // build gives "mac-arm".
    const bool arm = QSysInfo::buildCpuArchitecture().contains(QLatin1String("arm64"));
#if defined(Q_OS_MACOS)
    return arm ? QStringLiteral("mac-arm") : QStringLiteral("mac-intel");
#else
    return arm ? QStringLiteral("linux-arm64") : QStringLiteral("linux-x64");
#endif
}

QString Guncelleme::paketUzantisi() {
#if defined(Q_OS_MACOS)
    return QStringLiteral(".dmg");
#else
    return QStringLiteral(".deb");
#endif
}

QString Guncelleme::surum() const {
    const PackageInfo* paket = m_platform.package;
    const QString s = paket ? paket->version() : QString();
    return s.isEmpty() ? kKurulu : s;
}

QString Guncelleme::boyutMetni(qint64 boyut) {
    // Example: 157286400 bytes gives " (150 MB)". Anything under 1 MiB gives empty text, so
    // nothing is appended.
    constexpr qint64 mb = 1048576;
    if (boyut < mb) return {};
    return QStringLiteral(" (") + QString::number(double(boyut) / double(mb), 'f', 0) +
           QStringLiteral(" MB)");
}

QString Guncelleme::dosyaAdi(const QString& surum) {
    static const QRegularExpression disarida(QStringLiteral("[^A-Za-z0-9._-]"));
    // Keeps only letters, digits, dot, underscore and hyphen, up to 64 characters, so a version
    // cannot bring path separators. For example, "1.9.0 beta" becomes "1.9.0beta".
    QString s = QString(surum).remove(disarida).left(64);
    if (s.isEmpty()) s = QStringLiteral("0");
    return QStringLiteral("corvalis-player-") + s + paketUzantisi();
}

QCoro::Task<std::optional<YeniSurum>> Guncelleme::denetle() {
    const QStringList tabanlar = Panel::tabanlar();
    Http* http = m_platform.http;
    const QString kurulu = surum();
    // Used when there are no base addresses or no HTTP client, so the final error always carries a
    // reason.
    QString sonHata = dil(XtreamHatasi::agMetni(NetworkFailure::HostNotFound));
    for (const QString& taban : tabanlar) {
        if (!http) break;
        const QUrl adres(taban + QStringLiteral("/api/v1/surum-platform?platform=") + anahtar());
        const HttpHeaders basliklar = Panel::operatorBaslik();
        HttpResponse cevap = co_await http->get(adres, basliklar, kDenetimZamanAsimiMs);
        // A transport error or a non-200 status moves on to the next base, keeping its text for
        // the final error.
        if (cevap.error != HttpError::None || cevap.status != 200) {
            sonHata = istekHatasi(cevap);
            qCDebug(lcGuncelleme) << "update check:" << taban << "failed:" << sonHata;
            continue;
        }
        const SurumCevabi okunan = surumCevabi(taban, cevap.body, kurulu);
        if (okunan.tur == SurumCevabi::Tur::JsonDegil) {
            sonHata = dil(XtreamHatasi::bicimMetni());
            qCDebug(lcGuncelleme) << "update check:" << taban << "answered no JSON";
            continue;
        }
        if (okunan.tur == SurumCevabi::Tur::NesneDegil) {
            sonHata = QStringLiteral("yanıt");
            qCDebug(lcGuncelleme) << "update check:" << taban << "answered no object";
            continue;
        }
        // The first base address that answers with an object decides.
        const std::optional<YeniSurum> sonuc = okunan.teklif;
        qCDebug(lcGuncelleme) << "update check:" << taban << "offers"
                              << (sonuc ? sonuc->surum : QStringLiteral("nothing"));
        co_return sonuc;
    }
    // Reached only when every base failed or none was tried.
    throw GuncellemeHatasi(dil(QStringLiteral("Güncelleme sunucusuna ulaşılamadı ({0})"), {sonHata}));
}

QCoro::Task<QString> Guncelleme::indir(YeniSurum guncelleme) {
    const QUrl adres(guncelleme.url);
    Http* http = m_platform.http;
    const Paths* yollar = m_platform.paths;
    if (guncelleme.url.isEmpty() || !adres.isValid() || !http)
        throw GuncellemeHatasi(dil(QStringLiteral("Güncelleme adresi geçersiz")));
    // Falls back to the system temporary directory when the platform gives no paths.
    const QString klasor = yeniKlasor(yollar ? yollar->temporary() : QDir::tempPath());
    if (klasor.isEmpty()) throw GuncellemeHatasi(dil(QStringLiteral("Dosya yazılamadı")));
    const QString dosya = QDir(klasor).absoluteFilePath(dosyaAdi(guncelleme.surum));
    // Each failure after the folder exists removes the whole folder, file included.
    const auto sil = [klasor] { QDir(klasor).removeRecursively(); };

    auto toplayici = std::make_shared<_Toplayici>(dosya);
    if (!toplayici->ac()) {
        sil();
        throw GuncellemeHatasi(dil(QStringLiteral("Dosya yazılamadı")));
    }
    const qint64 boyut = guncelleme.boyut;
    // The announced size bounds the body; without one, the hard cap does.
    const DownloadLimits sinirlar(kIndirmeBeklemeMs, 0,
                                  boyut > 0 ? std::min(boyut, kEnBuyukPaket) : kEnBuyukPaket);
    const QPointer<Guncelleme> self(this);
    // Progress prefers the length the response announces, falling back to the offer's size; with
    // neither, no progress is emitted. Example: 30 of 120 MB emits 0.25. The QPointer skips
    // progress once the updater is gone.
    ChunkHandler parca = [toplayici, self, boyut](QByteArrayView p, qint64 alinan, qint64 duyurulan) {
        toplayici->ekle(p.toByteArray());
        const qint64 toplam = duyurulan >= 0 ? duyurulan : boyut;
        if (toplam > 0 && self) emit self->indirmeIlerledi(std::min(1.0, double(alinan) / double(toplam)));
    };
    const HttpHeaders basliklar = indirmeBasligi();
    const HttpResponse cevap = co_await http->download(adres, basliklar, sinirlar, parca);
    // The file is closed and its digest awaited even after a failed download, so no worker is
    // still writing when the folder is removed.
    QFuture<QByteArray> kapanis = toplayici->kapat();
    const QByteArray ozet = co_await kapanis;

    if (cevap.error != HttpError::None || cevap.status != 200) {
        sil();
        qCDebug(lcGuncelleme) << "download of" << guncelleme.surum << "failed:" << istekHatasi(cevap);
        throw GuncellemeHatasi(istekHatasi(cevap));
    }
    if (ozet.isEmpty()) {
        sil();
        throw GuncellemeHatasi(dil(QStringLiteral("Dosya yazılamadı")));
    }
    // Always compared: an offer without a digest never passes.
    if (QString::fromLatin1(ozet) != guncelleme.sha256.toLower()) {
        sil();
        qCDebug(lcGuncelleme) << "download of" << guncelleme.surum << "refused: SHA-256" << ozet;
        throw GuncellemeHatasi(dil(QStringLiteral("İndirilen dosya bozuk (SHA-256 tutmadı)")));
    }
    co_return dosya;
}

QCoro::Task<> Guncelleme::kur(QString dosya) {
    const QFileInfo bilgi(dosya);
    // Accepts only an absolute path to an existing regular file ending in this platform's package
    // extension.
    if (!bilgi.isAbsolute() || !bilgi.isFile() || !dosya.endsWith(paketUzantisi()))
        throw GuncellemeHatasi(dil(QStringLiteral("Bu dosya bir kurulum paketi değil")));
    DesktopOpener* acici = m_platform.opener;
    if (!acici)
        throw GuncellemeHatasi(
            dil(QStringLiteral("Kurulum penceresi açılamadı ({0})"), {QStringLiteral("-")}));
    const OpenResult sonuc = co_await acici->open(bilgi.absoluteFilePath());
    if (!sonuc.ok()) {
        qCDebug(lcGuncelleme) << "desktop opener failed:" << sonuc.errorText;
        throw GuncellemeHatasi(dil(QStringLiteral("Kurulum penceresi açılamadı ({0})"), {sonuc.errorText}));
    }
}

bool Guncelleme::otomatikIlkKez() {
    // True only on the first call for an instance, so the automatic path runs at most once.
    if (m_otomatikYapildi) return false;
    m_otomatikYapildi = true;
    return true;
}

} // namespace corvalis
