#include "anaekran.h"

#include "ayar.h"
#include "ayarlarekran.h"
#include "canliekran.h"
#include "clock.h"
#include "dil.h"
#include "dizidetay.h"
#include "duzen.h"
#include "filmdetay.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "icerikekran.h"
#include "platformaccess.h"
#include "radyoekran.h"
#include "soru.h"
#include "veri.h"
#include "windowmanager.h"

#include <QHash>
#include <QPointer>

namespace corvalis {

namespace {
constexpr int kGuncellemeGecikmesiMs = 3000;

template <typename T> QVariantList degerler(const QList<T>& liste) {
    QVariantList out;
    out.reserve(liste.size());
    for (const T& x : liste)
        out.append(QVariant::fromValue(x));
    return out;
}
} // namespace

AnaEkran::Baglantilar AnaEkran::varsayilan() {
    Baglantilar b;
    b.son = [] { return Duzen::ornek().son; };
    b.kanallar = [] { return Veri::ornek().kanallar(); };
    b.kategoriler = [] { return Veri::ornek().kategoriler(); };
    b.yetiskinMi = [](const QString& ad) { return Ayar::yetiskinMi(ad); };
    b.filmler = [] { return Veri::ornek().gorunurFilmler(); };
    b.diziler = [] { return Veri::ornek().gorunurDiziler(); };
    b.bitis = [] { return Veri::ornek().bitis(); };
    b.radyo = [] { return new RadyoEkran(); };
    b.icerik = [](bool dizi) -> Ekran* { return new IcerikEkran(dizi); };
    b.canli = [](QString kanal, QString kategori) -> Ekran* {
        return new CanliEkran(std::move(kanal), std::move(kategori));
    };
    b.ayarlar = [] { return ayarlarAc(gezgin()->ust()); };
    b.detay = [](Afis afis) -> Ekran* {
        return afis.dizi ? static_cast<Ekran*>(new DiziDetay(std::move(afis)))
                         : static_cast<Ekran*>(new FilmDetay(std::move(afis)));
    };
    // Screens not built yet have no opener here: otomatikGuncelleme (otomatikGuncellemeDenetle).
    b.soru = [](QString metin) { return Soru::sor(std::move(metin)); };
    b.kapat = [] { platform().window->close(); };
    return b;
}

AnaEkran::AnaEkran(QObject* parent) : AnaEkran(varsayilan(), parent) {}

AnaEkran::AnaEkran(Baglantilar baglantilar, QObject* parent) : Ekran(parent), m_b(std::move(baglantilar)) {
    _menuKur();
    yenile();
    platform().clock->singleShot(kGuncellemeGecikmesiMs, this, [this] {
        if (gosteriliyor() && m_b.otomatikGuncelleme) m_b.otomatikGuncelleme();
    });
}

QUrl AnaEkran::gorunum() const {
    return gorunumAdresi("ekranlar/ana/AnaEkranGorunumu.qml");
}

void AnaEkran::_menuKur() {
    // The one place where each screen of the menu is opened.
    _menu = {
        {dil(QStringLiteral("Kanallar")), QStringLiteral("canli"),
         [this] {
             if (m_b.canli) _ac(m_b.canli(QString(), QString()));
         }},
        {dil(QStringLiteral("Filmler")), QStringLiteral("film"),
         [this] {
             if (m_b.icerik) _ac(m_b.icerik(false));
         }},
        {dil(QStringLiteral("Diziler")), QStringLiteral("dizi"),
         [this] {
             if (m_b.icerik) _ac(m_b.icerik(true));
         }},
        {dil(QStringLiteral("Radyo")), QStringLiteral("radyo"),
         [this] {
             if (m_b.radyo) _ac(m_b.radyo());
         }},
        {dil(QStringLiteral("Ayarlar")), QStringLiteral("ayarlar"), [this] { _ayarlar(); }},
        {dil(QStringLiteral("Çıkış")), QStringLiteral("cikis"), [this] { _cikis(); }},
    };
}

QVariantList AnaEkran::menu() const {
    QVariantList out;
    for (const _MenuOge& o : _menu)
        out.append(QVariantMap{{QStringLiteral("ad"), o.ad}, {QStringLiteral("ikon"), o.ikon}});
    return out;
}

QVariantList AnaEkran::sonKanallarListesi() const {
    return degerler(m_son);
}
QVariantList AnaEkran::filmler() const {
    return degerler(m_filmler);
}
QVariantList AnaEkran::diziler() const {
    return degerler(m_diziler);
}

void AnaEkran::yenile() {
    m_son = sonKanallar(m_b.son ? m_b.son() : QStringList(), m_b.kanallar ? m_b.kanallar() : QList<Kanal>(),
                        m_b.kategoriler ? m_b.kategoriler() : QList<Kategori>(), m_b.yetiskinMi);
    m_filmler = m_b.filmler ? m_b.filmler() : QList<Afis>();
    m_diziler = m_b.diziler ? m_b.diziler() : QList<Afis>();
    m_bitis = m_b.bitis ? m_b.bitis() : QString();
    emit yenilendi();
}

QList<Kanal> AnaEkran::sonKanallar(const QStringList& son, const QList<Kanal>& kanallar,
                                   const QList<Kategori>& kategoriler,
                                   const std::function<bool(const QString&)>& yetiskinMi) {
    if (son.isEmpty()) return {};
    // One pass over the (possibly huge) channel list, keeping only the wanted sids.
    QHash<QString, qsizetype> ilk;
    for (const QString& sid : son)
        ilk.insert(sid, -1);
    for (qsizetype i = 0; i < kanallar.size(); ++i) {
        const Kanal& k = kanallar.at(i);
        if (k.radyo) continue;
        auto it = ilk.find(k.sid);
        if (it != ilk.end() && it.value() < 0) it.value() = i;
    }
    QHash<QString, QString> katAdi;
    for (const Kategori& k : kategoriler)
        if (!katAdi.contains(k.id)) katAdi.insert(k.id, k.ad);
    QList<Kanal> out;
    for (const QString& sid : son) {
        const qsizetype i = ilk.value(sid, -1);
        if (i < 0) continue;
        const Kanal& k = kanallar.at(i);
        const auto kat = katAdi.constFind(k.kategoriId);
        if (kat != katAdi.cend() && yetiskinMi && yetiskinMi(kat.value())) continue;
        out.append(k);
    }
    return out;
}

QString AnaEkran::rozet(const QString& puan) {
    if (puan.isEmpty() || puan == QLatin1String("0")) return {};
    return QStringLiteral("★ ") + puan;
}

QString AnaEkran::afisAdresi(const QString& resim) {
    return resim.startsWith(QLatin1String("http")) ? resim : QString();
}

bool AnaEkran::tus(int key, int, const QString&, bool) {
    const int n = int(_menu.size());
    switch (key) {
    case Qt::Key_Down:
        _secili = (_secili + 1) % n;
        emit seciliChanged();
        return true;
    case Qt::Key_Up:
        _secili = (_secili + n - 1) % n;
        emit seciliChanged();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        calistir(_secili);
        return true;
    case Qt::Key_Escape:
        _cikis();
        return true;
    }
    return false;
}

void AnaEkran::sec(int i) {
    if (i < 0 || i >= _menu.size() || i == _secili) return;
    _secili = i;
    emit seciliChanged();
}

void AnaEkran::calistir(int i) {
    if (i < 0 || i >= _menu.size()) return;
    sec(i);
    const auto eylem = _menu.at(i).eylem;
    eylem();
}

void AnaEkran::kanalAc(const QString& sid) {
    if (m_b.canli) _ac(m_b.canli(sid, QStringLiteral("__son__")));
}

void AnaEkran::afisAc(int satir, bool dizi) {
    const QList<Afis>& liste = dizi ? m_diziler : m_filmler;
    if (satir < 0 || satir >= liste.size() || !m_b.detay) return;
    _ac(m_b.detay(liste.at(satir)));
}

QCoro::Task<> AnaEkran::_ac(Ekran* ekran) {
    if (!ekran) co_return;
    QPointer<AnaEkran> bu(this);
    co_await gezgin()->itVeBekle(ekran);
    if (bu && bu->gosteriliyor()) bu->yenile();
}

QCoro::Task<> AnaEkran::_ayarlar() {
    if (!m_b.ayarlar) co_return;
    QPointer<AnaEkran> bu(this);
    const auto ayarlar = m_b.ayarlar;
    co_await ayarlar();
    if (bu && bu->gosteriliyor()) bu->yenile();
}

QCoro::Task<> AnaEkran::_cikis() {
    if (m_soruyor || !m_b.soru) co_return;
    m_soruyor = true;
    QPointer<AnaEkran> bu(this);
    const auto soru = m_b.soru;
    const bool evet = co_await soru(dil(QStringLiteral("Uygulamadan çıkılsın mı?")));
    if (!bu) co_return;
    m_soruyor = false;
    if (evet && m_b.kapat) m_b.kapat();
}

} // namespace corvalis
