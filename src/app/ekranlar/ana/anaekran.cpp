/*
 * Drives the home screen. It builds a fixed menu and, in yenile, reads the recent channels,
 * visible movies and series and the expiry text from the stores, handing them to QML as variant
 * lists. Keys move a wrapping menu selection, and calistir opens the chosen screen through _ac,
 * which waits for it to close and then reads the rows again so changes made there show. Exit asks
 * for confirmation before closing the window, and an update check runs 3 s after construction if
 * the screen is shown by then. sonKanallar is a static filter over the channel list that needs no
 * screen.
 */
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
#include "guncellepaneli.h"
#include "icerikekran.h"
#include "radyoekran.h"
#include "rehberekran.h"
#include "soru.h"
#include "veri.h"
#include "windowmanager.h"

#include <QHash>
#include <QPointer>

namespace corvalis {

namespace {
// The delay before the automatic update check, so it starts after the home screen is up.
constexpr int kGuncellemeGecikmesiMs = 3000;

// Wraps each element in a QVariant so a typed list can be returned as a QVariantList property.
template <typename T> QVariantList degerler(const QList<T>& liste) {
    QVariantList out;
    out.reserve(liste.size());
    for (const T& x : liste)
        out.append(QVariant::fromValue(x));
    return out;
}
} // namespace

AnaEkran::AnaEkran(QObject* parent) : Ekran(parent) {
    _menuKur();
    yenile();
    // Runs only if the home screen is shown at that moment; if another screen covers it after 3 s,
    // the check is skipped.
    hizmetler().clock->singleShot(kGuncellemeGecikmesiMs, this, [this] {
        if (gosteriliyor()) _otomatikGuncelleme();
    });
}

QUrl AnaEkran::gorunum() const {
    return gorunumAdresi("ekranlar/ana/AnaEkranGorunumu.qml");
}

void AnaEkran::_menuKur() {
    using T = _MenuOge::Tur;
    // The list index is what secili, sec and calistir use, so the order here is the order on
    // screen.
    _menu = {
        {T::Kanallar, dil(QStringLiteral("Kanallar")), QStringLiteral("canli")},
        {T::Filmler, dil(QStringLiteral("Filmler")), QStringLiteral("film")},
        {T::Diziler, dil(QStringLiteral("Diziler")), QStringLiteral("dizi")},
        {T::Radyo, dil(QStringLiteral("Radyo")), QStringLiteral("radyo")},
        {T::Ayarlar, dil(QStringLiteral("Ayarlar")), QStringLiteral("ayarlar")},
        // Entries beyond the first five go before the exit, which stays last.
        {T::Rehber, dil(QStringLiteral("Yayın Rehberi")), QStringLiteral("rehber")},
        {T::Cikis, dil(QStringLiteral("Çıkış")), QStringLiteral("cikis")},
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
    const Veri& veri = Veri::ornek();
    // Recomputed on every yenile, so a channel watched in a screen opened from here shows on
    // return.
    m_son = sonKanallar(Duzen::ornek().son, veri.kanallar(), veri.kategoriler(), &Ayar::yetiskinMi);
    m_filmler = veri.gorunurFilmler();
    m_diziler = veri.gorunurDiziler();
    m_bitis = veri.bitis();
    emit yenilendi();
}

QList<Kanal> AnaEkran::sonKanallar(const QStringList& son, const QList<Kanal>& kanallar,
                                   const QList<Kategori>& kategoriler,
                                   const std::function<bool(const QString&)>& yetiskinMi) {
    if (son.isEmpty()) return {};
    // One pass over the (possibly huge) channel list, keeping only the wanted sids.
    QHash<QString, qsizetype> ilk;
    // -1 marks a wanted sid not found yet; a sid listed twice becomes a single key.
    for (const QString& sid : son)
        ilk.insert(sid, -1);
    for (qsizetype i = 0; i < kanallar.size(); ++i) {
        const Kanal& k = kanallar.at(i);
        if (k.radyo) continue;
        auto it = ilk.find(k.sid);
        // Only the first TV channel with a sid is kept, because the slot is filled once. Example:
        // son ["a","b"], channels [a radio, a, b, a] gives a at index 1 and b at index 2.
        if (it != ilk.end() && it.value() < 0) it.value() = i;
    }
    QHash<QString, QString> katAdi;
    // The first category with a given id wins, in the same first-match manner as the channel
    // lookup.
    for (const Kategori& k : kategoriler)
        if (!katAdi.contains(k.id)) katAdi.insert(k.id, k.ad);
    QList<Kanal> out;
    // The output follows the order of son, not of the channel list; a sid that appears twice in
    // son yields its channel twice.
    for (const QString& sid : son) {
        const qsizetype i = ilk.value(sid, -1);
        if (i < 0) continue;
        const Kanal& k = kanallar.at(i);
        const auto kat = katAdi.constFind(k.kategoriId);
        // A channel whose category is unknown is kept, and a null yetiskinMi keeps every channel.
        if (kat != katAdi.cend() && yetiskinMi && yetiskinMi(kat.value())) continue;
        out.append(k);
    }
    return out;
}

QString AnaEkran::rozet(const QString& puan) {
    // Example: "7.5" gives "★ 7.5"; "" and "0" give no badge.
    if (puan.isEmpty() || puan == QLatin1String("0")) return {};
    return QStringLiteral("★ ") + puan;
}

QString AnaEkran::afisAdresi(const QString& resim) {
    // Any text that begins with "http", https included, is loaded; local paths and empty text show
    // the placeholder.
    return resim.startsWith(QLatin1String("http")) ? resim : QString();
}

bool AnaEkran::tus(int key, int, const QString&, bool) {
    const int n = int(_menu.size());
    switch (key) {
    case Qt::Key_Down:
        // The selection wraps: with seven entries, Down from 6 gives 0 and Up from 0 gives (0 + 7
        // - 1) % 7 = 6.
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
    // Out-of-range or unchanged indexes emit nothing.
    if (i < 0 || i >= _menu.size() || i == _secili) return;
    _secili = i;
    emit seciliChanged();
}

void AnaEkran::calistir(int i) {
    if (i < 0 || i >= _menu.size()) return;
    // Selecting first leaves the run entry highlighted when its screen closes.
    sec(i);
    // The one place where each screen of the menu is opened.
    switch (_menu.at(i).tur) {
    case _MenuOge::Tur::Kanallar:
        _ac(new CanliEkran(QString(), QString()));
        break;
    case _MenuOge::Tur::Filmler:
        _ac(new IcerikEkran(false));
        break;
    case _MenuOge::Tur::Diziler:
        _ac(new IcerikEkran(true));
        break;
    case _MenuOge::Tur::Radyo:
        _ac(new RadyoEkran);
        break;
    case _MenuOge::Tur::Ayarlar:
        _ayarlar();
        break;
    case _MenuOge::Tur::Rehber:
        _ac(new RehberEkran);
        break;
    case _MenuOge::Tur::Cikis:
        _cikis();
        break;
    }
}

void AnaEkran::kanalAc(const QString& sid) {
    _ac(new CanliEkran(sid, QStringLiteral("__son__")));
}

void AnaEkran::afisAc(int satir, bool dizi) {
    const QList<Afis>& liste = dizi ? m_diziler : m_filmler;
    if (satir < 0 || satir >= liste.size()) return;
    // _detay picks the screen from afis.dizi, not from which row was clicked.
    _ac(_detay(liste.at(satir)));
}

Ekran* AnaEkran::_detay(const Afis& afis) {
    if (afis.dizi) return new DiziDetay(afis);
    return new FilmDetay(afis);
}

QCoro::Task<> AnaEkran::_otomatikGuncelleme() {
    const QPointer<Ekran> baglam(this);
    co_await otomatikGuncellemeDenetle(baglam);
}

QCoro::Task<> AnaEkran::_ac(Ekran* ekran) {
    if (!ekran) co_return;
    QPointer<AnaEkran> bu(this);
    // itVeBekle resumes only when the pushed screen closes.
    co_await gezgin()->itVeBekle(ekran);
    // The home screen may be deleted while waiting, for example when a language change rebuilds
    // the stack, hence the pointer check.
    if (bu && bu->gosteriliyor()) bu->yenile();
}

QCoro::Task<> AnaEkran::_ayarlar() {
    QPointer<AnaEkran> bu(this);
    const QPointer<Ekran> baglam(this);
    // Asks the settings password when one is set, then opens the settings.
    co_await ayarlarAc(baglam);
    if (bu && bu->gosteriliyor()) bu->yenile();
}

QCoro::Task<> AnaEkran::_cikis() {
    // Escape pressed again while the question is open does not ask a second time.
    if (m_soruyor) co_return;
    m_soruyor = true;
    QPointer<AnaEkran> bu(this);
    const QString metin = dil(QStringLiteral("Uygulamadan çıkılsın mı?"));
    const bool evet = co_await Soru::sor(metin);
    if (!bu) co_return;
    m_soruyor = false;
    // The window service closes the window only on a yes answer.
    if (evet) hizmetler().window->close();
}

} // namespace corvalis
