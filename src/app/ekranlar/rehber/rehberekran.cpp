/*
 * The programme guide: a grid of channels in rows against a moving time window, with a cursor made
 * of a row and a moment. Rows follow the layout's category order, optionally with favourites
 * first; each row's guide data (Satir) is stored by the channel's place in the visible catalogue,
 * not by its row, so reordering keeps what was loaded, with m_yerler mapping row to place and
 * m_yerdenSatir place to row. Guide data is fetched lazily for the rows in view and their
 * neighbours, and each finished fetch calls _getir for the next. Programmes are kept compactly, as
 * second counts plus offsets into one UTF-8 byte array per row. A repeating timer refreshes the
 * marks of now and the day list, and once the screen is hidden it counts as closed and stops
 * refreshing, fetching and playing.
 */
#include "rehberekran.h"

#include "arsiv.h"
#include "canliekran.h"
#include "clock.h"
#include "dil.h"
#include "duzen.h"
#include "epg.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "tema.h"
#include "veri.h"

#include <QPointer>
#include <QTimeZone>
#include <algorithm>

namespace corvalis {

namespace {
// Seconds in a day; a stored programme length is capped at seven of these.
constexpr qint64 kGun = 86400;
// Days listed around today at most, whatever a guide claims.
constexpr int kGunSiniri = 14;

// Rounds down to a multiple of adim, also for negative values: 3700 with a step of 1800 gives
// 3600, and -10 gives -1800 rather than 0, because the remainder is made non-negative first.
qint64 asagiYuvarla(qint64 sn, qint64 adim) {
    return sn - ((sn % adim) + adim) % adim;
}
} // namespace

namespace {
constexpr int kAciklamaSiniri = 4000; // bytes of a description kept; guides send a few hundred
}

// The name's bytes sit in the row's own text array at the programme's offset, so p must come from
// this row's list; offsets into another row's array would read the wrong text.
QString RehberEkran::ad(int satir, const RehberProgrami& p) const {
    const Satir& s = m_veri.at(size_t(m_yerler.at(satir)));
    return QString::fromUtf8(s.metin.constData() + p.metin, p.adBoy);
}

namespace {
// The programme's times and archive marks, without its texts (enough for the catch-up rules).
Program zamanlar(const RehberProgrami& r) {
    // Only the times and marks are converted, so the cell and catch-up checks never decode any
    // text.
    Program p;
    // In UTC: comparing times in the local zone converts them anew each time, which costs dearly per cell.
    p.bas = QDateTime::fromSecsSinceEpoch(r.bas, QTimeZone::utc());
    p.son = QDateTime::fromSecsSinceEpoch(r.son(), QTimeZone::utc());
    // A negative mark leaves the archive flag unset (unknown); otherwise 1 means archived and 0
    // means not.
    if (r.arsiv >= 0) p.arsiv = r.arsiv == 1;
    // Stored in minutes to fit 16 bits and turned back into seconds here: 180 becomes 10800.
    if (r.sunucuFarkiDk != RehberProgrami::kFarkYok) p.sunucuFarki = int(r.sunucuFarkiDk) * 60;
    return p;
}
} // namespace

// The description's bytes follow the name's directly, so its offset is the name's offset plus the
// name's length.
Program RehberEkran::program(int satir, const RehberProgrami& r) const {
    const Satir& s = m_veri.at(size_t(m_yerler.at(satir)));
    Program p = zamanlar(r);
    p.ad = QString::fromUtf8(s.metin.constData() + r.metin, r.adBoy);
    p.aciklama = QString::fromUtf8(s.metin.constData() + r.metin + r.adBoy, r.aciklamaBoy);
    return p;
}

// --- model
// ---------------------------------------------------------------------------------------------------

RehberModeli::RehberModeli(RehberEkran* ekran) : QAbstractListModel(ekran), m_ekran(ekran) {}

// A flat list: only the invisible root has rows, one per channel in the current order.
int RehberModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_ekran->kanalSayisi();
}

// Rows past the channel count give an empty value rather than reading outside the row tables.
QVariant RehberModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_ekran->kanalSayisi()) return {};
    const int r = index.row();
    const Kanal& k = m_ekran->kanal(r);
    switch (role) {
    case SidRol:
        return k.sid;
    case AdRol:
        return k.ad;
    case LogoRol:
        return k.logo;
    case NumaraRol:
        // The number is the 1-based position in the current order, so it changes when favourites
        // are moved first.
        return r + 1;
    case DurumRol:
        return int(m_ekran->durum(r));
    case FavoriRol:
        return m_ekran->favori(r);
    case EtiketRol:
        return m_ekran->favori(r) ? QStringLiteral("★ ") + Dil::yalit(k.ad) : Dil::yalit(k.ad);
    default:
        return {};
    }
}

QHash<int, QByteArray> RehberModeli::roleNames() const {
    return {{SidRol, "sid"},     {AdRol, "ad"},         {LogoRol, "logo"},    {NumaraRol, "numara"},
            {DurumRol, "durum"}, {FavoriRol, "favori"}, {EtiketRol, "etiket"}};
}

// Clamps the range to existing rows and emits nothing when it ends up empty, for instance when
// there are no channels.
void RehberModeli::satirDegisti(int ilk, int son, const QList<int>& roller) {
    ilk = std::max(ilk, 0);
    son = std::min(son, rowCount() - 1);
    if (ilk > son) return;
    emit dataChanged(index(ilk), index(son), roller);
}

// --- screen
// --------------------------------------------------------------------------------------------------

RehberEkran::RehberEkran(bool secimIcin, QObject* parent)
    : Ekran(parent), m_secimIcin(secimIcin), m_model(new RehberModeli(this)) {
    // The window starts one step before the step that holds now, so with a 1800-second step and
    // now at 10:47 it begins at 10:00.
    const qint64 simdi = hizmetler().clock->now().toSecsSinceEpoch();
    m_imlecZaman = simdi;
    m_pencereBas = asagiYuvarla(simdi, kAdimSn) - kAdimSn;
    // Earliest and latest both start at now, so the day list holds at least today before any guide
    // arrives.
    m_enErken = m_enGec = simdi;
    _kanallariKur();
    // The last watched channel, when still listed, becomes the cursor row; otherwise the cursor
    // stays on the first row.
    if (const auto son = Duzen::ornek().sonKanal) {
        for (int i = 0; i < kanalSayisi(); ++i)
            if (kanal(i).sid == *son) {
                m_imlecSatir = i;
                break;
            }
    }
    // A repeating timer, started only when the screen is shown.
    m_tazele = hizmetler().clock->createTimer();
    m_tazele->setSingleShot(false);
    m_bugun = hizmetler().clock->now().date();
    connect(m_tazele.get(), &Timer::timeout, this, [this] {
        if (m_kapandi) return;
        // A change of date renames the day chips (today, tomorrow, yesterday move on).
        if (const QDate bugun = hizmetler().clock->now().date(); bugun != m_bugun) {
            m_bugun = bugun;
            emit gunlerDegisti();
        }
        emit pencereDegisti();
        // Every row with cells: those kept beyond the view show the marks of now too once scrolled in.
        _hucrelerDegisti(0, kanalSayisi() - 1);
        emit imlecDegisti();
    });
    // Hiding closes the screen for good: nothing in this code resets m_kapandi, so refreshes,
    // layout rebuilds, fetches and playback stop from then on.
    connect(this, &Ekran::gosteriliyorChanged, this, [this] {
        if (gosteriliyor()) return;
        m_kapandi = true;
        m_tazele->stop();
    });
    // Any change of the layout rebuilds the rows and their order.
    connect(&Duzen::ornek(), &Duzen::degisti, this, [this] {
        if (m_kapandi) return;
        _kanallariKur();
    });
}

RehberEkran::~RehberEkran() {
    m_kapandi = true;
}

QUrl RehberEkran::gorunum() const {
    return gorunumAdresi("ekranlar/rehber/RehberEkranGorunumu.qml");
}

void RehberEkran::gosterildi() {
    m_tazele->start(kTazeleMs);
    emit satirGoster(m_imlecSatir);
    _getir();
}

// The cursor's channel is remembered by sid so the cursor can find it again after the rows are
// reordered.
void RehberEkran::_kanallariKur() {
    const QString seciliSid =
        kanalSayisi() > 0 ? kanal(std::clamp(m_imlecSatir, 0, kanalSayisi() - 1)).sid : QString();
    Veri& veri = Veri::ornek();
    Duzen& duzen = Duzen::ornek();
    const QList<Kanal> gorunur = veri.gorunurKanallar();
    // Loaded row data is thrown away only when the number of visible channels changes; with the
    // same count, each place keeps its entry.
    if (gorunur.size() != m_gorunur.size()) m_veri = std::vector<Satir>(size_t(gorunur.size()));
    m_gorunur = gorunur;
    // The layout's order: categories as the user ordered them, channels as ordered within each; what "Tümü"
    // leaves out (hidden categories, removed channels) stays out.
    const QList<int> tum = duzen.kanalYerleri(Duzen::kTum, m_gorunur);
    // Each place gets a rank from its first appearance while walking the categories in the user's
    // order; for categories A with places 3, 1 and B with 1, 5, places 3, 1, 5 get ranks 0, 1, 2.
    // Places in no category keep the maximum and, through the stable sort, fall to the end in the
    // order "Tümü" gives.
    std::vector<int> sira(size_t(m_gorunur.size()), std::numeric_limits<int>::max());
    int n = 0;
    for (const Kategori& kat : duzen.kategoriler(veri.tvKategoriler())) {
        // The favourites, recent and all pseudo-categories are skipped so they do not decide the
        // order.
        if (kat.id == Duzen::kFav || kat.id == Duzen::kSon || kat.id == Duzen::kTum) continue;
        for (int yer : duzen.kanalYerleri(kat.id, m_gorunur))
            if (sira[size_t(yer)] == std::numeric_limits<int>::max()) sira[size_t(yer)] = n++;
    }
    QList<int> yerler = tum;
    std::stable_sort(yerler.begin(), yerler.end(),
                     [&](int a, int b) { return sira[size_t(a)] < sira[size_t(b)]; });
    // The sid set behind the favourite star and the favori role.
    m_favoriler = QSet<QString>(duzen.fav.cbegin(), duzen.fav.cend());
    // Favourites first: the favourite places in their own order, then every other place in the
    // order just computed.
    if (m_favorilerOnce) {
        const QList<int> favori = duzen.kanalYerleri(Duzen::kFav, m_gorunur);
        const QSet<int> favKume(favori.cbegin(), favori.cend());
        QList<int> once = favori;
        for (int yer : yerler)
            if (!favKume.contains(yer)) once.append(yer);
        yerler = once;
    }
    // The reset brackets the swap of m_yerler so a view never reads rows from the old order
    // against the new tables.
    m_model->sifirlamaBasla();
    m_yerler = yerler;
    // The inverse table: each listed place gets its row and every unlisted place keeps -1, which
    // _yukle uses to spot channels no longer shown.
    m_yerdenSatir.assign(size_t(m_gorunur.size()), -1);
    for (int i = 0; i < m_yerler.size(); ++i)
        m_yerdenSatir[size_t(m_yerler.at(i))] = i;
    // With no remembered sid, or when that channel is gone, the cursor falls back to the first
    // row.
    m_imlecSatir = 0;
    for (int i = 0; i < m_yerler.size() && !seciliSid.isEmpty(); ++i)
        if (kanal(i).sid == seciliSid) {
            m_imlecSatir = i;
            break;
        }
    m_model->sifirlamaBitti();
    emit kanallarDegisti();
    emit imlecDegisti();
    emit satirGoster(m_imlecSatir);
    _getir();
}

bool RehberEkran::favori(int satir) const {
    return m_favoriler.contains(kanal(satir).sid);
}

RehberEkran::Durum RehberEkran::durum(int satir) const {
    return m_veri.at(size_t(m_yerler.at(satir))).durum;
}

const std::vector<RehberProgrami>& RehberEkran::programlar(int satir) const {
    return m_veri.at(size_t(m_yerler.at(satir))).liste;
}

// Fractional seconds from the window's start, used to place the line of now between whole seconds.
double RehberEkran::simdiSn() const {
    return double(hizmetler().clock->now().toMSecsSinceEpoch()) / 1000.0 - double(m_pencereBas);
}

// Builds the cells of one row for the current window, reading the clock once so every cell judges
// now, past and archive against the same moment.
void RehberEkran::hucreler(int satir, std::vector<RehberHucresi>& out) const {
    out.clear();
    const auto& liste = programlar(satir);
    const qint64 son = m_pencereBas + m_pencereSn;
    const QDateTime simdi = hizmetler().clock->now().toUTC();
    const qint64 an = simdi.toSecsSinceEpoch();
    const Kanal& k = kanal(satir);
    const int secili = satir == m_imlecSatir ? seciliProgram() : -1;
    // The first programme that ends inside or after the window (the list is in start order).
    auto it = std::partition_point(liste.begin(), liste.end(),
                                   [&](const RehberProgrami& p) { return p.son() <= m_pencereBas; });
    for (; it != liste.end() && it->bas < son; ++it) {
        if (it->son() <= m_pencereBas) continue;
        RehberHucresi h;
        h.ad = Dil::yalit(ad(satir, *it));
        // A programme that began before the window gets a negative position, while its shown time
        // is clamped to the window's start.
        h.konum = double(it->bas - m_pencereBas);
        h.sure = double(it->sure);
        h.zaman = double(std::max(it->bas, m_pencereBas));
        h.simdi = it->bas <= an && an < it->son();
        h.gecmis = it->son() <= an;
        h.arsiv = Arsiv::oynatilabilir(k, zamanlar(*it), simdi);
        h.secili = int(it - liste.begin()) == secili;
        out.push_back(std::move(h));
    }
}

void RehberEkran::_hucrelerDegisti(int ilk, int son) {
    ilk = std::max(ilk, 0);
    son = std::min(son, kanalSayisi() - 1);
    if (ilk <= son) emit hucrelerDegisti(ilk, son);
}

// Finds the first programme that ends after the cursor; when that one starts after the cursor, the
// cursor is in a gap and -1 is returned, as it is when the list is empty.
int RehberEkran::seciliProgram() const {
    if (kanalSayisi() == 0) return -1;
    const auto& liste = programlar(m_imlecSatir);
    const auto it = std::partition_point(liste.begin(), liste.end(),
                                         [&](const RehberProgrami& p) { return p.son() <= m_imlecZaman; });
    if (it == liste.end() || it->bas > m_imlecZaman) return -1;
    return int(it - liste.begin());
}

// The cursor's channel and, when the cursor is on a programme, that programme's texts, times and
// catch-up marks, read against one clock reading.
QVariantMap RehberEkran::secili() const {
    if (kanalSayisi() == 0) return {};
    const Kanal& k = kanal(m_imlecSatir);
    QVariantMap m{{QStringLiteral("kanal"), k.ad},
                  {QStringLiteral("logo"), k.logo},
                  {QStringLiteral("numara"), m_imlecSatir + 1},
                  {QStringLiteral("yukleniyor"), durum(m_imlecSatir) != Durum::Hazir}};
    const int i = seciliProgram();
    if (i < 0) return m;
    const RehberProgrami& p = programlar(m_imlecSatir).at(size_t(i));
    const QDateTime simdi = hizmetler().clock->now().toUTC();
    const qint64 an = simdi.toSecsSinceEpoch();
    const Program pr = program(m_imlecSatir, p);
    m.insert(QStringLiteral("ad"), pr.ad);
    m.insert(QStringLiteral("aciklama"), pr.aciklama);
    m.insert(QStringLiteral("bas"), pr.bas);
    m.insert(QStringLiteral("son"), pr.son);
    m.insert(QStringLiteral("gecmis"), p.son() <= an);
    m.insert(QStringLiteral("simdi"), p.bas <= an && an < p.son());
    m.insert(QStringLiteral("arsiv"), Arsiv::oynatilabilir(k, pr, simdi));
    m.insert(QStringLiteral("basaSar"), Arsiv::basaSarilabilir(k, pr, simdi));
    return m;
}

// Time marks at each step boundary inside the window; adding step minus one before rounding down
// rounds up, so a window starting at 3700 with steps of 1800 gets its first mark at 5400, and one
// starting at 3600 at 3600. The labels are in local time.
QVariantList RehberEkran::cetvel() const {
    QVariantList out;
    const qint64 son = m_pencereBas + m_pencereSn;
    for (qint64 t = asagiYuvarla(m_pencereBas + kAdimSn - 1, kAdimSn); t < son; t += kAdimSn)
        out.append(QVariantMap{
            {QStringLiteral("x"), double(t - m_pencereBas)},
            {QStringLiteral("metin"), QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("HH:mm"))}});
    return out;
}

// Seconds of local midnight at the start of the day that holds sn.
qint64 RehberEkran::_gunBasi(qint64 sn) const {
    const QDateTime z = QDateTime::fromSecsSinceEpoch(sn);
    return QDateTime(z.date(), QTime(0, 0)).toSecsSinceEpoch();
}

// Days one away from the clock's date are named relatively; others read as day, month name and
// weekday, with dayOfWeek counting Monday as 1.
QString RehberEkran::_gunAdi(qint64 gun) const {
    static const char* const aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    static const char* const gunAdlari[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                            "Cuma",      "Cumartesi", "Pazar"};
    const QDate bugun = hizmetler().clock->now().date();
    const QDate t = QDateTime::fromSecsSinceEpoch(gun).date();
    const qint64 fark = bugun.daysTo(t);
    if (fark == 0) return dil(QStringLiteral("Bugün"));
    if (fark == 1) return dil(QStringLiteral("Yarın"));
    if (fark == -1) return dil(QStringLiteral("Dün"));
    return QStringLiteral("%1 %2 %3")
        .arg(t.day())
        .arg(dil(QString::fromUtf8(aylar[t.month() - 1])),
             dil(QString::fromUtf8(gunAdlari[t.dayOfWeek() - 1])));
}

// One chip per day from the earliest to the latest programme day, cut to fourteen days either side
// of today and always including today. One second is taken off the latest end so a guide ending at
// midnight does not add the next day, and the max keeps the end from falling before the start.
QVariantList RehberEkran::gunler() const {
    QVariantList out;
    const QDate bugun = hizmetler().clock->now().date();
    QDate ilk = QDateTime::fromSecsSinceEpoch(m_enErken).date();
    QDate son = QDateTime::fromSecsSinceEpoch(std::max(m_enErken, m_enGec - 1)).date();
    ilk = std::clamp(ilk, bugun.addDays(-kGunSiniri), bugun);
    son = std::clamp(son, bugun, bugun.addDays(kGunSiniri));
    for (QDate g = ilk; g <= son; g = g.addDays(1)) {
        const qint64 sn = QDateTime(g, QTime(0, 0)).toSecsSinceEpoch();
        out.append(QVariantMap{{QStringLiteral("ad"), _gunAdi(sn)}, {QStringLiteral("gun"), double(sn)}});
    }
    return out;
}

// The cursor's day as an index into that list, or -1 when it lies outside it.
int RehberEkran::gunSira() const {
    // The same days as gunler() lists, without making their names (the chips ask on every move).
    const QDate bugun = hizmetler().clock->now().date();
    const QDate ilk =
        std::clamp(QDateTime::fromSecsSinceEpoch(m_enErken).date(), bugun.addDays(-kGunSiniri), bugun);
    const QDate son = std::clamp(QDateTime::fromSecsSinceEpoch(std::max(m_enErken, m_enGec - 1)).date(),
                                 bugun, bugun.addDays(kGunSiniri));
    const QDate imlec = QDateTime::fromSecsSinceEpoch(m_imlecZaman).date();
    return imlec < ilk || imlec > son ? -1 : int(ilk.daysTo(imlec));
}

// The window's length in seconds is the time area's width over pixels per second, at least one
// step: 1200 px at 0.5 px/s gives 2400 s. Non-positive sizes are ignored, and the visible row
// count, used by Page Up/Down, is at least 1.
void RehberEkran::boyutlar(double zamanGenisligiPx, double pikselSn, int gorunurSatir) {
    if (pikselSn <= 0 || zamanGenisligiPx <= 0) return;
    const int sn = std::max(kAdimSn, int(zamanGenisligiPx / pikselSn));
    m_gorunurSatir = std::max(1, gorunurSatir);
    if (sn == m_pencereSn) return;
    m_pencereSn = sn;
    emit pencereDegisti();
    _hucrelerDegisti(0, kanalSayisi() - 1);
}

// The rows the view shows, which decide what _getir fetches first; the end is never placed before
// the start.
void RehberEkran::gorunurSatirlar(int ilk, int son) {
    m_ilkGorunur = std::max(0, ilk);
    m_sonGorunur = std::max(m_ilkGorunur, son);
    _getir();
}

void RehberEkran::_pencere(qint64 bas) {
    if (bas == m_pencereBas) return;
    m_pencereBas = bas;
    emit pencereDegisti();
    // Only the rows that have delegates ask again; the others are read when they come into view.
    _hucrelerDegisti(0, kanalSayisi() - 1);
}

// Scrolls the window by the given seconds and, when the cursor falls outside it, clamps the cursor
// to the nearest second still inside.
void RehberEkran::kaydir(int saniye) {
    _pencere(m_pencereBas + saniye);
    // The cursor follows into the window when it fell out of it.
    if (m_imlecZaman < m_pencereBas || m_imlecZaman >= m_pencereBas + m_pencereSn) {
        m_imlecZaman = std::clamp(m_imlecZaman, m_pencereBas, m_pencereBas + m_pencereSn - 1);
        _hucrelerDegisti(m_imlecSatir, m_imlecSatir);
        emit imlecDegisti();
    }
}

// A cursor before the window moves the window to start at the cursor's step; one within half a
// step of the end moves it to start one step before the cursor's step, leaving room ahead.
void RehberEkran::_imlecGorunsun() {
    const qint64 son = m_pencereBas + m_pencereSn;
    if (m_imlecZaman < m_pencereBas)
        _pencere(asagiYuvarla(m_imlecZaman, kAdimSn));
    else if (m_imlecZaman >= son - kAdimSn / 2)
        _pencere(asagiYuvarla(m_imlecZaman, kAdimSn) - kAdimSn);
}

// Clamps to existing rows and redraws only the old and new cursor rows.
void RehberEkran::_imlecSatir(int satir) {
    if (kanalSayisi() == 0) return;
    satir = std::clamp(satir, 0, kanalSayisi() - 1);
    if (satir == m_imlecSatir) return;
    const int eski = m_imlecSatir;
    m_imlecSatir = satir;
    _hucrelerDegisti(eski, eski);
    _hucrelerDegisti(satir, satir);
    emit imlecDegisti();
    emit satirGoster(satir);
}

// Left and Right: moves the cursor to the start of the previous or next programme in the row.
void RehberEkran::_programAdim(int adim) {
    if (kanalSayisi() == 0) return;
    const auto& liste = programlar(m_imlecSatir);
    const int i = seciliProgram();
    std::optional<RehberProgrami> hedef;
    if (adim > 0) {
        const auto it =
            i >= 0 ? liste.begin() + i + 1
                   : std::partition_point(liste.begin(), liste.end(),
                                          [&](const RehberProgrami& p) { return p.bas <= m_imlecZaman; });
        if (it != liste.end()) hedef = *it;
    } else {
        const auto it =
            i >= 0 ? liste.begin() + i
                   : std::partition_point(liste.begin(), liste.end(),
                                          [&](const RehberProgrami& p) { return p.son() <= m_imlecZaman; });
        if (it != liste.begin()) hedef = *(it - 1);
    }
    if (hedef) {
        m_imlecZaman = hedef->bas;
    } else if (i >= 0) {
        // Beyond the row's guide: just past the programme's end, or half an hour before its start.
        m_imlecZaman = adim > 0 ? liste.at(size_t(i)).son() : liste.at(size_t(i)).bas - kAdimSn;
    } else {
        // No guide here: step through time instead.
        m_imlecZaman = asagiYuvarla(m_imlecZaman, kAdimSn) + (adim > 0 ? kAdimSn : -kAdimSn);
    }
    _imlecGorunsun();
    // A programme that began before the window keeps the cursor inside the window.
    if (hedef && m_imlecZaman < m_pencereBas) m_imlecZaman = m_pencereBas;
    _hucrelerDegisti(m_imlecSatir, m_imlecSatir);
    emit imlecDegisti();
}

// F2 and F3: moves to the neighbouring day chip, stopping at the first and last; nothing happens
// when the cursor's day is not listed.
void RehberEkran::_gunAdim(int adim) {
    const QVariantList g = gunler();
    const int i = gunSira();
    if (i < 0) return;
    gunSec(std::clamp(i + adim, 0, int(g.size()) - 1));
}

// The shift is computed from local times rather than whole days, so across a daylight-saving
// change the cursor keeps its clock time; the window moves by the same shift, keeping the cursor's
// place in it.
void RehberEkran::gunSec(int i) {
    const QVariantList g = gunler();
    if (i < 0 || i >= g.size()) return;
    const qint64 hedef = qint64(g.at(i).toMap().value(QStringLiteral("gun")).toDouble());
    const qint64 fark = hedef - _gunBasi(m_imlecZaman);
    if (fark == 0) return;
    // The same time of day on the other day.
    const QDateTime z = QDateTime::fromSecsSinceEpoch(m_imlecZaman);
    const QDateTime yeni(QDateTime::fromSecsSinceEpoch(hedef).date(), z.time());
    const qint64 kayma = yeni.toSecsSinceEpoch() - m_imlecZaman;
    m_imlecZaman += kayma;
    _pencere(m_pencereBas + kayma);
    _imlecGorunsun();
    _hucrelerDegisti(m_imlecSatir, m_imlecSatir);
    emit imlecDegisti();
}

// Puts the cursor on now and the window one step before the step that holds now, as at opening.
void RehberEkran::simdiyeGit() {
    const qint64 simdi = hizmetler().clock->now().toSecsSinceEpoch();
    m_imlecZaman = simdi;
    _pencere(asagiYuvarla(simdi, kAdimSn) - kAdimSn);
    _hucrelerDegisti(m_imlecSatir, m_imlecSatir);
    emit imlecDegisti();
}

// F1 toggles favourites first and rebuilds the order, keeping the cursor on its channel.
void RehberEkran::favorilerOnceDegis() {
    m_favorilerOnce = !m_favorilerOnce;
    _kanallariKur();
}

// A click sets the cursor to the clicked row and moment directly, without clamping the time to the
// window or asking the view to scroll.
void RehberEkran::programTiklandi(int satir, double zamanSn) {
    if (satir < 0 || satir >= kanalSayisi()) return;
    m_imlecZaman = qint64(zamanSn);
    const int eski = m_imlecSatir;
    m_imlecSatir = satir;
    _hucrelerDegisti(eski, eski);
    _hucrelerDegisti(satir, satir);
    emit imlecDegisti();
}

void RehberEkran::programCiftTiklandi(int satir, double zamanSn) {
    programTiklandi(satir, zamanSn);
    _oynat();
}

void RehberEkran::kanalTiklandi(int satir) {
    _imlecSatir(satir);
}

// A finished programme plays from the archive, if it can, and otherwise only gives a notice; a
// current or future programme, or a gap, plays the channel live. For selection the screen closes
// with the sid and any archive programme; otherwise the live screen is opened.
void RehberEkran::_oynat() {
    if (kanalSayisi() == 0 || m_kapandi) return;
    const Kanal k = kanal(m_imlecSatir);
    const int i = seciliProgram();
    const QDateTime simdi = hizmetler().clock->now();
    std::optional<Program> arsiv;
    if (i >= 0) {
        const Program p = program(m_imlecSatir, programlar(m_imlecSatir).at(size_t(i)));
        if (p.son <= simdi) {
            if (!Arsiv::oynatilabilir(k, p, simdi)) {
                bildir(this, dil(QStringLiteral("Bu program arşivde yok")));
                return;
            }
            arsiv = p;
        }
    }
    if (m_secimIcin) {
        QVariantMap sonuc{{QStringLiteral("sid"), k.sid}};
        if (arsiv) sonuc.insert(QStringLiteral("program"), QVariant::fromValue(*arsiv));
        kapat(sonuc);
        return;
    }
    auto* canli = new CanliEkran(k.sid, Duzen::kTum);
    if (arsiv) canli->arsivleBasla(*arsiv);
    gezgin()->it(canli);
}

// Up and Down move one row, Page Up and Down one page of visible rows, Left and Right one
// programme; every key outside this list is left unhandled.
bool RehberEkran::tus(int key, int modifiers, const QString&, bool) {
    Q_UNUSED(modifiers);
    switch (key) {
    case Qt::Key_Up:
        _imlecSatir(m_imlecSatir - 1);
        return true;
    case Qt::Key_Down:
        _imlecSatir(m_imlecSatir + 1);
        return true;
    case Qt::Key_PageUp:
        _imlecSatir(m_imlecSatir - m_gorunurSatir);
        return true;
    case Qt::Key_PageDown:
        _imlecSatir(m_imlecSatir + m_gorunurSatir);
        return true;
    case Qt::Key_Left:
        _programAdim(-1);
        return true;
    case Qt::Key_Right:
        _programAdim(1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        _oynat();
        return true;
    case Qt::Key_F1:
        favorilerOnceDegis();
        return true;
    case Qt::Key_F2:
        _gunAdim(-1);
        return true;
    case Qt::Key_F3:
        _gunAdim(1);
        return true;
    case Qt::Key_F4:
    case Qt::Key_Home:
        simdiyeGit();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        kapat();
        return true;
    default:
        return false;
    }
}

// --- guide data
// ----------------------------------------------------------------------------------------------

void RehberEkran::_getir() {
    // Builds the fetch order: rows in view, then alternately below and above up to kKomsuSatir
    // away, with the cursor row first when it is out of view.
    if (m_kapandi || !gosteriliyor() || kanalSayisi() == 0) return;
    // The rows in view first, then those just above and below.
    const int ilk = m_ilkGorunur, son = std::min(m_sonGorunur, kanalSayisi() - 1);
    QList<int> sira;
    for (int r = ilk; r <= son; ++r)
        sira.append(r);
    for (int d = 1; d <= kKomsuSatir; ++d) {
        if (son + d < kanalSayisi()) sira.append(son + d);
        if (ilk - d >= 0) sira.append(ilk - d);
    }
    if (m_imlecSatir < ilk || m_imlecSatir > son) sira.prepend(m_imlecSatir);
    for (int r : sira) {
        // No new request starts while kPaylasim are running; finished requests call back here to
        // continue.
        if (m_istekte >= kPaylasim) return;
        Satir& s = m_veri[size_t(m_yerler.at(r))];
        // Only rows that are still empty are asked for; marking them loading before the call keeps
        // a row from being requested twice.
        if (s.durum != Durum::Bos) continue;
        s.durum = Durum::Yukleniyor;
        _yukle(m_yerler.at(r), kanal(r));
    }
}

// The channel is taken by value because the coroutine runs past its caller; the QPointer tells
// whether the screen still exists after the wait.
QCoro::Task<> RehberEkran::_yukle(int yer, Kanal k) {
    ++m_istekte;
    QPointer<RehberEkran> bu(this);
    auto is = Epg::tum(k);
    const QList<Program> liste = co_await std::move(is);
    if (!bu || bu->m_kapandi) co_return;
    --bu->m_istekte;
    // The rows may have been ordered anew meanwhile: the channel's place in the catalogue stays.
    if (yer < int(bu->m_gorunur.size()) && bu->m_gorunur.at(yer).sid == k.sid) {
        const int satir = bu->m_yerdenSatir[size_t(yer)];
        if (satir >= 0)
            bu->_satirDoldur(satir, liste);
        else
            bu->m_veri[size_t(yer)].durum = Durum::Bos;
    }
    bu->_getir();
}

// Turns a fetched list into the row's compact form: each time is converted once, the entries are
// sorted by start and trimmed so none overlap, and the texts are packed into one array.
void RehberEkran::_satirDoldur(int satir, const QList<Program>& liste) {
    Satir& s = m_veri[size_t(m_yerler.at(satir))];
    // Each time is read once: a time in the local zone is converted anew on every read or comparison.
    struct Sirali {
        qint64 bas, son;
        const Program* p;
    };
    std::vector<Sirali> sirali;
    sirali.reserve(size_t(liste.size()));
    for (const Program& p : liste) {
        // Entries without valid times, or with no length, are dropped.
        if (!p.bas.isValid() || !p.son.isValid()) continue;
        const qint64 bas = p.bas.toSecsSinceEpoch(), son = p.son.toSecsSinceEpoch();
        if (son > bas) sirali.push_back({bas, son, &p});
    }
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const Sirali& a, const Sirali& b) { return a.bas < b.bas; });
    s.liste.clear();
    s.liste.reserve(sirali.size());
    s.metin.clear();
    for (size_t i = 0; i < sirali.size(); ++i) {
        const Program& p = *sirali[i].p;
        RehberProgrami r;
        r.bas = sirali[i].bas;
        qint64 son = sirali[i].son;
        // No overlaps: a programme ends where the next one begins.
        if (i + 1 < sirali.size()) son = std::min(son, sirali[i + 1].bas);
        if (son <= r.bas) continue;
        // Lengths are capped at seven days to fit the 32-bit field.
        r.sure = qint32(std::min<qint64>(son - r.bas, 7 * kGun));
        // The name is cut to 65535 bytes so its length fits the 16-bit field.
        const QByteArray ad = p.ad.toUtf8().left(std::numeric_limits<quint16>::max());
        const QByteArray aciklama = p.aciklama.toUtf8().left(kAciklamaSiniri);
        r.metin = qint32(s.metin.size());
        r.adBoy = quint16(ad.size());
        r.aciklamaBoy = quint16(aciklama.size());
        s.metin += ad;
        s.metin += aciklama;
        if (p.arsiv) r.arsiv = *p.arsiv ? 1 : 0;
        if (p.sunucuFarki) r.sunucuFarkiDk = qint16(*p.sunucuFarki / 60);
        s.liste.push_back(r);
    }
    // The buffers are trimmed to their contents because rows are kept for the life of the screen.
    s.liste.shrink_to_fit();
    s.metin.squeeze();
    s.durum = Durum::Hazir;
    // The earliest and latest programme times over all rows feed the day list; only a change of
    // their days redraws the chips and the window.
    const qint64 eskiErken = m_enErken, eskiGec = m_enGec;
    if (!s.liste.empty()) {
        m_enErken = std::min(m_enErken, s.liste.front().bas);
        m_enGec = std::max(m_enGec, s.liste.back().son());
    }
    if (_gunBasi(eskiErken) != _gunBasi(m_enErken) || _gunBasi(eskiGec) != _gunBasi(m_enGec)) {
        emit gunlerDegisti();
        emit pencereDegisti();
    }
    m_model->satirDegisti(satir, satir, {RehberModeli::DurumRol});
    _hucrelerDegisti(satir, satir);
    if (satir == m_imlecSatir) emit imlecDegisti();
}

// A rough memory count: the row table plus each row's programme and text buffers by capacity.
qint64 RehberEkran::_bellek() const {
    qint64 n = qint64(m_veri.capacity() * sizeof(Satir));
    for (const Satir& s : m_veri)
        n += qint64(s.liste.capacity() * sizeof(RehberProgrami)) + s.metin.capacity();
    return n;
}

} // namespace corvalis
