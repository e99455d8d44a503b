#include "resimler.h"

#include "clock.h"
#include "http.h"
#include "privatefiles.h"
#include "services.h"
#include "tekil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent>
#include <algorithm>
#include <vector>

namespace corvalis {

namespace {

constexpr int kIndirmeSuresi = 20000;
// No real poster or logo comes near this; a larger body is refused before it is decoded or stored.
constexpr qint64 kResimSiniri = 20ll * 1024 * 1024;

QImage coz(const QByteArray& veri, QSize istenen) {
    QBuffer tampon;
    tampon.setData(veri);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    const QSize asil = okuyucu.size();
    if (asil.isValid() && (istenen.width() > 0 || istenen.height() > 0)) {
        QSize hedef = asil;
        if (istenen.width() > 0 && istenen.height() > 0)
            hedef = asil.scaled(istenen, Qt::KeepAspectRatio);
        else if (istenen.width() > 0)
            hedef =
                QSize(istenen.width(), qMax(1, int(qint64(asil.height()) * istenen.width() / asil.width())));
        else
            hedef = QSize(qMax(1, int(qint64(asil.width()) * istenen.height() / asil.height())),
                          istenen.height());
        // Never enlarge: the view scales up itself.
        if (hedef.width() < asil.width()) okuyucu.setScaledSize(hedef);
    }
    return okuyucu.read();
}

QImage diskten(const QString& yol, QSize boyut, const QDateTime& simdi) {
    QFile f(yol);
    if (yol.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    QImage r = coz(f.readAll(), boyut);
    // The file's time records when it was last shown, for the pruning below.
    if (!r.isNull() && simdi.isValid()) f.setFileTime(simdi, QFileDevice::FileModificationTime);
    return r;
}

} // namespace

qint64 Resimler::buda(const QString& klasor, qint64 sinir) {
    struct Dosya {
        QString yol;
        qint64 boyut;
        qint64 zaman;
    };
    // Each time is read once: sorting by QFileInfo times converts them to local time at every comparison.
    std::vector<Dosya> dosyalar;
    QDirIterator it(klasor, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const QFileInfo d = it.fileInfo();
        dosyalar.push_back({d.absoluteFilePath(), d.size(), d.lastModified().toMSecsSinceEpoch()});
    }
    std::sort(dosyalar.begin(), dosyalar.end(),
              [](const Dosya& a, const Dosya& b) { return a.zaman > b.zaman; });
    qint64 toplam = 0, kalan = 0;
    for (const Dosya& d : dosyalar) { // newest first
        toplam += d.boyut;
        if (toplam > sinir)
            QFile::remove(d.yol);
        else
            kalan = toplam;
    }
    return kalan;
}

namespace {

struct Cozulen {
    QImage resim;
    qint64 yazilan = 0; // bytes stored on disk
};

// Only a picture that decodes is kept, and none that was fetched before a clearing.
Cozulen cozVeSakla(const QByteArray& veri, QSize boyut, const QString& yol, int nesil,
                   const std::atomic<int>* guncelNesil) {
    Cozulen c{coz(veri, boyut)};
    if (!c.resim.isNull() && !yol.isEmpty() && nesil == guncelNesil->load()) {
        makePrivateDirectory(QFileInfo(yol).absolutePath());
        QSaveFile f(yol);
        if (f.open(QIODevice::WriteOnly) && makePrivate(f) && f.write(veri) == veri.size() && f.commit())
            c.yazilan = veri.size();
    }
    return c;
}

} // namespace

// One request of the image provider. The provider's response may be destroyed (cancelled) on its own thread
// while the load goes on; the response detaches itself under the lock.
struct Resimler::Istek {
    QString adres;
    QSize boyut;
    QMutex kilit;
    QQuickImageResponse* yanit = nullptr;
    QImage resim;
    QString hata;
    bool iptal = false;

    void bitir(const QImage& r, const QString& h) {
        QMutexLocker l(&kilit);
        resim = r;
        hata = h;
        if (yanit) QMetaObject::invokeMethod(yanit, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }
    // The view no longer waits for it (the item went away, e.g. scrolled out of a grid).
    bool birakildi() {
        QMutexLocker l(&kilit);
        return yanit == nullptr || iptal;
    }
};

namespace {

class ResimYaniti : public QQuickImageResponse {
public:
    explicit ResimYaniti(std::shared_ptr<Resimler::Istek> istek) : m_istek(std::move(istek)) {
        QMutexLocker l(&m_istek->kilit);
        m_istek->yanit = this;
    }
    ~ResimYaniti() override {
        QMutexLocker l(&m_istek->kilit);
        m_istek->yanit = nullptr;
    }
    QQuickTextureFactory* textureFactory() const override {
        QMutexLocker l(&m_istek->kilit);
        return m_istek->resim.isNull() ? nullptr
                                       : QQuickTextureFactory::textureFactoryForImage(m_istek->resim);
    }
    void cancel() override {
        QMutexLocker l(&m_istek->kilit);
        m_istek->iptal = true;
    }
    QString errorString() const override {
        QMutexLocker l(&m_istek->kilit);
        return m_istek->hata;
    }

private:
    std::shared_ptr<Resimler::Istek> m_istek;
};

} // namespace

namespace {
// Read by the image provider's threads too; set and cleared on the UI thread while no view shows pictures.
std::atomic<Resimler*> g_ornek{nullptr};
} // namespace

Resimler::Resimler(const Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    Q_ASSERT(!g_ornek.load());
    g_ornek = this;
}

Resimler::~Resimler() {
    g_ornek = nullptr;
}

Resimler& Resimler::ornek() {
    return tekilOrnek(g_ornek.load());
}

Resimler* Resimler::create(QQmlEngine* motor, QJSEngine*) {
    QJSEngine::setObjectOwnership(&ornek(), QJSEngine::CppOwnership);
    motoraKur(motor);
    return &ornek();
}

void Resimler::motoraKur(QQmlEngine* motor) {
    if (motor && !motor->imageProvider(QLatin1String(saglayiciAdi)))
        motor->addImageProvider(QLatin1String(saglayiciAdi), new ResimSaglayici);
}

bool Resimler::yuklenebilir(const QString& adres) {
    return adres.startsWith(QLatin1String("http"));
}

QUrl Resimler::kaynak(const QString& adres) const {
    if (!yuklenebilir(adres)) return {};
    // The address travels encoded, so no part of it is read as a path; the generation keeps the views' own
    // pixmap cache from answering for a picture that was cleared.
    const QByteArray kod =
        adres.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QUrl(QStringLiteral("image://%1/%2/%3")
                    .arg(QLatin1String(saglayiciAdi))
                    .arg(m_nesil.load())
                    .arg(QString::fromLatin1(kod)));
}

QString Resimler::klasor() const {
    const Paths* yollar = m_platform.paths;
    return yollar ? yollar->applicationData() + QStringLiteral("/resimler") : QString();
}

QString Resimler::dosyaAdi(const QString& adres) {
    return QString::fromLatin1(QCryptographicHash::hash(adres.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString Resimler::dosyaYolu(const QString& adres) const {
    const QString k = klasor();
    return k.isEmpty() ? QString() : k + QLatin1Char('/') + dosyaAdi(adres);
}

QString Resimler::bellekAnahtari(const QString& adres, QSize boyut) const {
    return QStringLiteral("%1x%2 ").arg(boyut.width()).arg(boyut.height()) + adres;
}

void Resimler::bellegeKoy(const QString& anahtar, const QImage& resim, int nesil) {
    QMutexLocker l(&m_kilit);
    if (nesil != m_nesil.load()) return;
    m_bellek.insert(anahtar, new QImage(resim), qMax<qsizetype>(1, resim.sizeInBytes()));
}

void Resimler::temizle() {
    {
        QMutexLocker l(&m_kilit);
        ++m_nesil;
        m_bellek.clear();
    }
    const QString k = klasor();
    if (!k.isEmpty()) QDir(k).removeRecursively();
    m_diskBoyutu = 0;
}

void Resimler::setDiskSiniri(qint64 bayt) {
    m_diskSiniri = bayt;
    m_diskBoyutu = -1;
}

void Resimler::_budaGerekirse() {
    const QString k = klasor();
    if (k.isEmpty() || m_budaniyor) return;
    if (m_diskBoyutu >= 0 && m_diskBoyutu <= m_diskSiniri) return;
    QPointer<Resimler> self(this);
    m_budamaEki = 0;
    m_budaniyor = true;
    m_budama = QtConcurrent::run(&Resimler::buda, k, m_diskSiniri).then(this, [self](qint64 kalan) {
        if (!self) return;
        self->m_budaniyor = false;
        // Pictures stored while it ran may already take the folder past its bound again.
        self->m_diskBoyutu = kalan + self->m_budamaEki;
        self->_budaGerekirse();
    });
}

void Resimler::bellegiBosalt() {
    QMutexLocker l(&m_kilit);
    m_bellek.clear();
}

void Resimler::iste(std::shared_ptr<Istek> istek) {
    if (!yuklenebilir(istek->adres)) {
        istek->bitir({}, QStringLiteral("not an http address"));
        return;
    }
    int nesil;
    {
        QMutexLocker l(&m_kilit);
        nesil = m_nesil.load();
        if (const QImage* r = m_bellek.object(bellekAnahtari(istek->adres, istek->boyut))) {
            const QImage kopya = *r;
            l.unlock();
            istek->bitir(kopya, {});
            return;
        }
    }
    // The HTTP service lives on the UI thread.
    QMetaObject::invokeMethod(
        this, [this, istek, nesil] { yukle(istek, nesil); }, Qt::QueuedConnection);
}

QCoro::Task<> Resimler::yukle(std::shared_ptr<Istek> istek, int nesil) {
    const QString yol = dosyaYolu(istek->adres);
    const QSize boyut = istek->boyut;
    const QString anahtar = bellekAnahtari(istek->adres, boyut);

    // The stored size is learnt by a first pruning.
    _budaGerekirse();
    // A stored copy, read and decoded on a worker.
    const QDateTime simdi = m_platform.clock ? m_platform.clock->now() : QDateTime();
    QFuture<QImage> okuma = QtConcurrent::run(&diskten, yol, boyut, simdi);
    const QImage saklanan = co_await okuma;
    if (!saklanan.isNull()) {
        bellegeKoy(anahtar, saklanan, nesil);
        istek->bitir(saklanan, {});
        co_return;
    }

    // Nobody waits any more: no fetch. A later display asks again.
    if (istek->birakildi()) co_return;
    Http* http = m_platform.http;
    if (!http) {
        istek->bitir({}, QStringLiteral("no HTTP service"));
        co_return;
    }
    QPointer<Resimler> self(this);
    auto govde = std::make_shared<QByteArray>();
    ChunkHandler parca = [govde](QByteArrayView veri, qint64, qint64) { govde->append(veri); };
    auto indirme =
        http->download(QUrl(istek->adres), {}, DownloadLimits(kIndirmeSuresi, kIndirmeSuresi, kResimSiniri),
                       std::move(parca));
    const HttpResponse cevap = co_await std::move(indirme);
    if (!self) co_return;
    if (cevap.error == HttpError::TooLarge) {
        istek->bitir({}, QStringLiteral("picture larger than %1 MB").arg(kResimSiniri / (1024 * 1024)));
        co_return;
    }
    if (!cevap.ok() || govde->isEmpty()) {
        istek->bitir({}, cevap.status ? QStringLiteral("HTTP %1").arg(cevap.status) : cevap.errorText);
        co_return;
    }
    QFuture<Cozulen> cozme = QtConcurrent::run(&cozVeSakla, *govde, boyut, yol, nesil, &m_nesil);
    govde.reset();
    const Cozulen c = co_await cozme;
    if (!self) co_return;
    if (c.resim.isNull()) {
        istek->bitir({}, QStringLiteral("undecodable picture"));
        co_return;
    }
    if (m_budaniyor)
        m_budamaEki += c.yazilan;
    else if (m_diskBoyutu >= 0)
        m_diskBoyutu += c.yazilan;
    _budaGerekirse();
    bellegeKoy(anahtar, c.resim, nesil);
    istek->bitir(c.resim, {});
}

void resimOnbellegiTemizle() {
    Resimler::ornek().temizle();
}

QQuickImageResponse* ResimSaglayici::requestImageResponse(const QString& id, const QSize& requestedSize) {
    auto istek = std::make_shared<Resimler::Istek>();
    const qsizetype bolme = id.indexOf(QLatin1Char('/'));
    istek->adres = QString::fromUtf8(
        QByteArray::fromBase64(id.mid(bolme + 1).toLatin1(), QByteArray::Base64UrlEncoding));
    istek->boyut = requestedSize;
    auto* yanit = new ResimYaniti(istek);
    Resimler::ornek().iste(istek);
    return yanit;
}

} // namespace corvalis
