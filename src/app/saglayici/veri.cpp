#include "veri.h"

#include "awaitsignal.h"
#include "ayar.h"
#include "clock.h"
#include "cozumleyici.h"
#include "dil.h"
#include "jsonmetin.h"
#include "tekil.h"

namespace corvalis {

namespace {

template <typename T> struct Sonuc {
    std::optional<T> deger;
    std::exception_ptr hata;
};

// Awaits a task and keeps its failure instead of passing it on, so that a group of tasks can all finish
// first.
template <typename T> QCoro::Task<Sonuc<T>> yakala(QCoro::Task<T> is) {
    Sonuc<T> s;
    try {
        s.deger = co_await std::move(is);
    } catch (...) {
        s.hata = std::current_exception();
    }
    co_return s;
}

struct BolunmusKanallar {
    QList<Kanal> tv;
    QList<Kanal> radyo;
    QHash<QString, qsizetype> sira;
    // The TV channels outside the adult categories (made only when there are some).
    QList<Kanal> gorunur;
};

} // namespace

namespace {
Veri* g_ornek = nullptr;
}

Veri::Veri(const Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    tekilKaydet(g_ornek, this);
}

Veri::~Veri() {
    tekilKaydet<Veri>(g_ornek, nullptr);
}

Veri& Veri::ornek() {
    return tekilOrnek(g_ornek);
}

// The adult rule is the settings': whether adult content is allowed, and which category names are adult.
bool Veri::_izinli() const {
    return Ayar::ornek().yetiskin();
}

bool Veri::_yetiskinMi(const QString& ad) const {
    return Ayar::yetiskinMi(ad);
}

void Veri::_sifirla() {
    m_xtream.reset();
    m_kategoriler.clear();
    m_kanallar.clear();
    m_radyolar.clear();
    m_kanalSirasi.clear();
    m_gorunur.reset();
    m_hesap = {};
    m_filmler.clear();
    m_diziler.clear();
    m_filmKategorileri.reset();
    m_diziKategorileri.reset();
    ++m_nesil;
    m_filmBekleyen.reset();
    m_diziBekleyen.reset();
}

QCoro::Task<> Veri::yukle(QVariantMap hesapKaydi) {
    const quint64 nesil = ++m_nesil;
    const auto x =
        std::make_shared<const Xtream>(m_platform, hesapKaydi.value(QStringLiteral("domain")).toString(),
                                       hesapKaydi.value(QStringLiteral("username")).toString(),
                                       hesapKaydi.value(QStringLiteral("password")).toString());
    // All start here; each is awaited to its end before any result is looked at. The movie and series
    // category lists only tell the newest rows which titles are adult: their failure empties nothing else.
    auto kategoriIsi = yakala(x->canliKategoriler());
    auto kanalIsi = yakala(x->canliKanallar());
    auto hesapIsi = yakala(x->hesap());
    auto filmIsi = x->sonFilmler();
    auto diziIsi = x->sonDiziler();
    auto filmKategoriIsi = yakala(x->filmKategoriler());
    auto diziKategoriIsi = yakala(x->diziKategoriler());
    Sonuc<QList<Kategori>> kategori = co_await std::move(kategoriIsi);
    Sonuc<QList<Kanal>> kanal = co_await std::move(kanalIsi);
    Sonuc<QJsonObject> hesapBilgisi = co_await std::move(hesapIsi);
    QList<Afis> sonFilmler = co_await std::move(filmIsi);
    QList<Afis> sonDiziler = co_await std::move(diziIsi);
    Sonuc<QList<Kategori>> filmKategori = co_await std::move(filmKategoriIsi);
    Sonuc<QList<Kategori>> diziKategori = co_await std::move(diziKategoriIsi);
    if (nesil != m_nesil) throw XtreamHatasi(XtreamHatasi::Tur::Hesap, QStringLiteral("superseded"));
    if (kategori.hata) std::rethrow_exception(kategori.hata);
    if (kanal.hata) std::rethrow_exception(kanal.hata);
    // A refused account must not open an empty home screen: 401 / 403 on the account request, or an account
    // answer that does not accept it. Other failures of this request leave the account information empty.
    if (hesapBilgisi.hata) {
        try {
            std::rethrow_exception(hesapBilgisi.hata);
        } catch (const XtreamHatasi& e) {
            if (e.reddedildi()) throw;
        } catch (...) {
        }
    } else if (!XtreamHatasi::hesapKabul(*hesapBilgisi.deger)) {
        throw XtreamHatasi(XtreamHatasi::Tur::Ret, XtreamHatasi::retMetni());
    }

    // The visible channels are made here too: with 50,000 channels they take longer than a frame, and the
    // first screen to ask for them would otherwise wait.
    const QSet<QString> gizli = _yetiskinKat(*kategori.deger);
    auto bolme = cozum::arkaplanda([liste = std::move(*kanal.deger), gizli] {
        BolunmusKanallar b;
        b.sira.reserve(liste.size());
        for (const Kanal& k : liste) {
            if (k.radyo) {
                b.radyo.append(k);
            } else {
                // `kanal` answers the first entry of a sid; later duplicates do not replace it.
                if (!b.sira.contains(k.sid)) b.sira.insert(k.sid, b.tv.size());
                b.tv.append(k);
                if (!gizli.isEmpty() && !gizli.contains(k.kategoriId)) b.gorunur.append(k);
            }
        }
        b.gorunur.squeeze();
        return b;
    });
    BolunmusKanallar bolunmus = co_await bolme;
    if (nesil != m_nesil) throw XtreamHatasi(XtreamHatasi::Tur::Hesap, QStringLiteral("superseded"));

    // The full catalogues loaded so far belong to the previous client.
    if (m_xtream) {
        m_filmBekleyen.reset();
        m_diziBekleyen.reset();
    }
    m_xtream = x;
    m_kategoriler = std::move(*kategori.deger);
    m_kanallar = std::move(bolunmus.tv);
    m_gorunur.reset();
    if (!gizli.isEmpty()) m_gorunur = GorunurKanallar{m_kanallar, gizli, std::move(bolunmus.gorunur)};
    m_radyolar = std::move(bolunmus.radyo);
    m_kanalSirasi = std::move(bolunmus.sira);
    m_hesap = hesapBilgisi.deger.value_or(QJsonObject());
    m_filmler = std::move(sonFilmler);
    m_diziler = std::move(sonDiziler);
    m_filmKategorileri = filmKategori.deger;
    m_diziKategorileri = diziKategori.deger;
    emit yuklendi();
}

QSet<QString> Veri::_yetiskinKat() const {
    return _yetiskinKat(m_kategoriler);
}

QSet<QString> Veri::_yetiskinKat(const QList<Kategori>& kategoriler) const {
    QSet<QString> kat;
    if (_izinli()) return kat;
    for (const Kategori& k : kategoriler)
        if (_yetiskinMi(k.ad)) kat.insert(k.id);
    return kat;
}

QList<Kanal> Veri::gorunurKanallar() const {
    const QSet<QString> gizli = _yetiskinKat();
    if (gizli.isEmpty()) return m_kanallar;
    // The same channels under the same adult categories give the same list: it is made once and shared, so
    // that a screen asking again copies nothing and the layout store sees the list it saw before.
    if (m_gorunur && m_gorunur->gizli == gizli && m_gorunur->kaynak.constData() == m_kanallar.constData() &&
        m_gorunur->kaynak.size() == m_kanallar.size())
        return m_gorunur->liste;
    QList<Kanal> out;
    out.reserve(m_kanallar.size());
    for (const Kanal& k : m_kanallar)
        if (!gizli.contains(k.kategoriId)) out.append(k);
    out.squeeze();
    m_gorunur = GorunurKanallar{m_kanallar, gizli, out};
    return out;
}

QList<Kategori> Veri::suz(const QList<Kategori>& liste) const {
    if (_izinli()) return liste;
    QList<Kategori> out;
    out.reserve(liste.size());
    for (const Kategori& k : liste)
        if (!(_yetiskinMi(k.ad))) out.append(k);
    return out;
}

QList<Kategori> Veri::_kanalKategorileri(const QList<Kanal>& kanallar) const {
    QSet<QString> dolu;
    for (const Kanal& k : kanallar)
        dolu.insert(k.kategoriId);
    QList<Kategori> out;
    for (const Kategori& k : m_kategoriler)
        if (dolu.contains(k.id)) out.append(k);
    return suz(out);
}

QList<Afis> Veri::_gorunurAfisler(const QList<Afis>& afisler,
                                  const std::optional<QList<Kategori>>& kategoriler) const {
    if (_izinli()) return afisler;
    if (!kategoriler) return {};
    QSet<QString> gizli;
    for (const Kategori& k : *kategoriler)
        if (_yetiskinMi(k.ad)) gizli.insert(k.id);
    if (gizli.isEmpty()) return afisler;
    QList<Afis> out;
    for (const Afis& a : afisler)
        if (!gizli.contains(a.kategoriId)) out.append(a);
    return out;
}

QList<Afis> Veri::gorunurFilmler() const {
    return _gorunurAfisler(m_filmler, m_filmKategorileri);
}

QList<Afis> Veri::gorunurDiziler() const {
    return _gorunurAfisler(m_diziler, m_diziKategorileri);
}

QList<Kategori> Veri::tvKategoriler() const {
    return _kanalKategorileri(m_kanallar);
}

QList<Kategori> Veri::radyoKategoriler() const {
    return _kanalKategorileri(m_radyolar);
}

std::optional<Kanal> Veri::kanal(const QString& sid) const {
    const auto it = m_kanalSirasi.constFind(sid);
    if (it == m_kanalSirasi.cend()) return std::nullopt;
    return m_kanallar.at(*it);
}

bool Veri::yetiskinKanal(const Kanal& kanal) const {
    for (const Kategori& k : m_kategoriler)
        if (k.id == kanal.kategoriId) return _yetiskinMi(k.ad);
    return false;
}

QString Veri::bitis() const {
    bool ok = false;
    const qint64 saniye =
        jsonDegerMetni(m_hesap.value(QStringLiteral("exp_date"))).trimmed().toLongLong(&ok, 10);
    if (!ok) return {};
    const auto son = cozum::saniyeden(saniye);
    if (!son) return {};
    const QDateTime simdi = m_platform.clock->now();
    const qint64 gun = simdi.secsTo(*son) / 86400; // truncated toward zero
    const QString ikinci =
        gun < 0 ? dil(QStringLiteral("süresi doldu")) : dil(QStringLiteral("{0} gün kaldı"), {gun});
    const QDate tarih = son->toLocalTime().date();
    return dil(QStringLiteral("Bitiş: {0}/{1}/{2}\n{3}"),
               {QStringLiteral("%1").arg(tarih.day(), 2, 10, QLatin1Char('0')),
                QStringLiteral("%1").arg(tarih.month(), 2, 10, QLatin1Char('0')),
                QString::number(tarih.year()), ikinci});
}

QCoro::Task<Katalog> Veri::filmListesi() {
    return _liste(false);
}

QCoro::Task<Katalog> Veri::diziListesi() {
    return _liste(true);
}

QCoro::Task<Katalog> Veri::_liste(bool dizi) {
    std::shared_ptr<BekleyenKatalog>& yuva = dizi ? m_diziBekleyen : m_filmBekleyen;
    std::shared_ptr<BekleyenKatalog> bekleyen = yuva;
    if (!bekleyen) {
        if (!m_xtream) throw XtreamHatasi(XtreamHatasi::Tur::Hesap, QStringLiteral("no account loaded"));
        bekleyen = std::make_shared<BekleyenKatalog>();
        yuva = bekleyen;
        // Runs on by itself; every caller waits on the shared record.
        [[maybe_unused]] auto is = _listeYukle(bekleyen, m_xtream, dizi);
    }
    if (!bekleyen->bitti) co_await untilSignal(bekleyen.get(), &BekleyenKatalog::tamamlandi);
    if (bekleyen->hata) std::rethrow_exception(bekleyen->hata);
    // A named copy: every waiter takes its own, none may move out of the shared result.
    Katalog kopya = *bekleyen->sonuc;
    co_return kopya;
}

QCoro::Task<> Veri::_listeYukle(std::shared_ptr<BekleyenKatalog> bekleyen, std::shared_ptr<const Xtream> x,
                                bool dizi) {
    auto kategoriIsi = yakala(dizi ? x->diziKategoriler() : x->filmKategoriler());
    auto afisIsi = yakala(dizi ? x->diziler() : x->filmler());
    Sonuc<QList<Kategori>> kategori = co_await std::move(kategoriIsi);
    Sonuc<AfisListesi> afis = co_await std::move(afisIsi);
    if (kategori.hata || afis.hata) {
        bekleyen->hata = kategori.hata ? kategori.hata : afis.hata;
        std::shared_ptr<BekleyenKatalog>& yuva = dizi ? m_diziBekleyen : m_filmBekleyen;
        if (yuva == bekleyen) yuva.reset();
    } else {
        bekleyen->sonuc = Katalog{std::move(*kategori.deger), std::move(*afis.deger)};
    }
    bekleyen->bitti = true;
    emit bekleyen->tamamlandi();
}

} // namespace corvalis
