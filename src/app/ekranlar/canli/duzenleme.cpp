// Arranging the channel list in place (favourites, deleting, move mode), the search, and the programme guide
// of the playing channel.
#include "canliekran.h"

#include "ayarlarekran.h"
#include "clock.h"
#include "dil.h"
#include "duzen.h"
#include "epg.h"
#include "tema.h"

namespace corvalis {

// Toggles the cursor channel's favourite state; favoriDegis reports whether it was added.
void CanliEkran::_favori() {
    if (kanalSayisi() == 0) return;
    const bool eklendi = Duzen::ornek().favoriDegis(m_kanalModeli->kanal(_kanalSira).sid);
    _yerindeKur();
    bildir(this, eklendi ? dil(QStringLiteral("Favorilere eklendi"))
                         : dil(QStringLiteral("Favorilerden çıkarıldı")));
}

// The scroll offset is saved before the rebuild and restored on the next event-loop turn, clamped
// to the largest scroll: rows × row height − view height, at least 0. For example, 10 rows of 40
// in a 300-high view allow 100, so a saved 250 becomes 100.
void CanliEkran::_yerindeKur() {
    // The rows are made anew, which takes the view back to its top: the list stays where it was, with the
    // cursor in sight.
    const int ofset = m_kanalKaydirma;
    _kanallariKur();
    hizmetler().clock->singleShot(0, this, [this, ofset] {
        const int enCok = std::max(0, kanalSayisi() * kSatirYuksekligi - int(m_kanalYukseklik));
        m_kanalKaydirma = std::clamp(ofset, 0, enCok);
        emit kaydirmaIstegi();
        _gorunurYapSimdi();
    });
}

// Removes the cursor channel from the current category. The message depends on the category:
// favourites, recently watched, or any other, where the channel is hidden and can be brought back
// from the category menu.
void CanliEkran::_sil() {
    if (kanalSayisi() == 0) return;
    const QString id = katId();
    const Kanal k = m_kanalModeli->kanal(_kanalSira);
    Duzen::ornek().kanalSil(id, k.sid);
    _yerindeKur();
    if (id == Duzen::kFav)
        bildir(this, dil(QStringLiteral("Favorilerden çıkarıldı")));
    else if (id == Duzen::kSon)
        bildir(this, dil(QStringLiteral("Son izlenenlerden çıkarıldı")));
    else
        bildir(this, dil(QStringLiteral("{0} silindi (kategori menüsünden geri getirilebilir)"), {k.ad}));
}

bool CanliEkran::tasinabilir() const {
    // "Tümü" keeps no order of its own: a move there would only move the cursor.
    return kanalSayisi() > 0 && katId() != Duzen::kTum;
}

// Drag and drop. yeni is an insertion slot from 0 to n, where n means after the last row. Moving
// down shifts the slot by one once the source row is taken out: in five rows, row 1 dropped at
// slot 4 ends at index 3. Dropping onto its own slot or the one right after it does nothing, and
// drops are ignored during keyboard move mode.
void CanliEkran::kanalBirak(int eski, int yeni) {
    const int n = kanalSayisi();
    if (!tasinabilir() || _tasiyor || eski < 0 || eski >= n || yeni < 0 || yeni > n) return;
    if (eski < yeni) --yeni;
    if (eski == yeni) return;
    Duzen::ornek().kanalTasi(katId(), _kanallar(), eski, yeni);
    // The cursor follows the moved channel.
    _kanalSira = yeni;
    _kanallariKur();
    bildir(this, dil(QStringLiteral("Yeni sıra kaydedildi")));
}

// Keyboard move mode: shifts the cursor channel by adim within the list and saves each step
// through kanalTasi.
void CanliEkran::_tasi(int adim) {
    const int hedef = _kanalSira + adim;
    if (!_tasiyor || hedef < 0 || hedef >= kanalSayisi()) return;
    Duzen::ornek().kanalTasi(katId(), _kanallar(), _kanalSira, hedef);
    _kanalSira = hedef;
    _kanallariKur();
    _gorunurYap();
}

// Every step was already saved by _tasi, so ending move mode only updates the state and shows the
// message.
void CanliEkran::_tasiBitir() {
    if (!_tasiyor) return;
    _tasiyor = false;
    emit altDurumDegisti();
    emit secimDegisti();
    bildir(this, dil(QStringLiteral("Yeni sıra kaydedildi")));
}

// Switches to the "Tümü" category and focuses the search field, or opens the search dialog when
// that category is hidden.
void CanliEkran::_ara() {
    const int tum = _katBul(Duzen::kTum);
    if (tum < 0) {
        // "Tümü" is hidden: the search dialog.
        emit aramaPenceresiIstegi();
        return;
    }
    _listeUyandir();
    if (_katSira != tum) {
        _katSira = tum;
        // The cursor returns to the top when the category changes.
        _kanalSira = 0;
        _kanallariKur();
    }
    _katOdakta = false;
    emit secimDegisti();
    emit aramaOdakIstegi();
}

// An empty sid ends the search without a choice; focus goes back either way. A channel that is
// found is played and scrolled into view.
void CanliEkran::aramaSonucu(const QString& sid) {
    emit odakIstegi();
    if (sid.isEmpty() || !gosteriliyor()) return;
    if (_konumla(sid)) {
        emit secimDegisti();
        _oynat();
        _gorunurYap();
    } else {
        emit secimDegisti();
    }
}

// Case-insensitive substring match over m_gorunur, stopping at 50 results. An empty query gives an
// empty list.
QVariantList CanliEkran::aramaPenceresiSonuclari(const QString& metin) const {
    QVariantList out;
    const QString aranan = metin.toLower();
    if (aranan.isEmpty()) return out;
    for (const Kanal& k : m_gorunur) {
        if (!k.ad.toLower().contains(aranan)) continue;
        out.append(QVariant::fromValue(k));
        if (out.size() == 50) break;
    }
    return out;
}

QString CanliEkran::imlecAdi() const {
    return kanalSayisi() > 0 ? m_kanalModeli->kanal(std::clamp(_kanalSira, 0, kanalSayisi() - 1)).ad
                             : QString();
}

bool CanliEkran::menuFavori() const {
    return kanalSayisi() > 0 && Duzen::ornek().favoriMi(m_kanalModeli->kanal(_kanalSira).sid);
}

// Whether a custom order is stored for this category, which the "sifirla" menu entry removes.
bool CanliEkran::siraVar() const {
    return Duzen::ornek().sira.contains(katId());
}

QString CanliEkran::menuKategoriAdi() const {
    return _kategoriler.isEmpty() ? QString()
                                  : _kategoriler.at(std::clamp(_katSira, 0, int(_kategoriler.size()) - 1)).ad;
}

// Number of channels hidden from the current category.
int CanliEkran::silinenSayisi() const {
    return int(Duzen::ornek().gizli.value(katId()).boyut());
}

// A right click first selects the category and rebuilds its channel list, so the menu acts on it.
void CanliEkran::katSagTiklandi(int i) {
    if (i < 0 || i >= _kategoriler.size()) return;
    _katSira = i;
    _katOdakta = true;
    _kanallariKur();
    emit secimDegisti();
}

void CanliEkran::kanalSagTiklandi(int i) {
    if (i < 0 || i >= kanalSayisi()) return;
    _kanalSira = i;
    _katOdakta = false;
    emit secimDegisti();
}

// Focus comes back first. Each action then needs the screen to be shown and at least one channel.
// "sifirla" drops the stored order for the category and saves.
void CanliEkran::menuSecildi(const QString& deger) {
    emit odakIstegi();
    if (!gosteriliyor() || kanalSayisi() == 0) return;
    if (deger == QLatin1String("oynat")) {
        _oynat();
    } else if (deger == QLatin1String("tasi")) {
        if (!tasinabilir()) return;
        _tasiyor = true;
        emit altDurumDegisti();
        emit secimDegisti();
    } else if (deger == QLatin1String("fav")) {
        _favori();
    } else if (deger == QLatin1String("sil")) {
        _sil();
    } else if (deger == QLatin1String("sifirla")) {
        Duzen::ornek().sira.remove(katId());
        Duzen::ornek().kaydet();
        _kanallariKur();
        bildir(this, dil(QStringLiteral("Sıra sıfırlandı")));
    }
}

// "gizle" hides the current category, except favourites, and jumps back to the first one. "geri"
// brings back the channels deleted from it. "duzenle" opens the category settings.
void CanliEkran::katMenuSecildi(const QString& deger) {
    emit odakIstegi();
    if (!gosteriliyor()) return;
    if (deger == QLatin1String("gizle")) {
        if (katId() == Duzen::kFav) return;
        Duzen::ornek().katGizleDegis(katId());
        _katSira = 0;
        _kategorileriKur();
        bildir(this, dil(QStringLiteral("Gizlendi (Ayarlar → Kategoriler)")));
    } else if (deger == QLatin1String("geri")) {
        Duzen::ornek().gizli.remove(katId());
        Duzen::ornek().kaydet();
        _kanallariKur();
        bildir(this, dil(QStringLiteral("Geri getirildi")));
    } else if (deger == QLatin1String("duzenle")) {
        _kategorileriDuzenle();
    }
}

// Waits for the settings screen to close, then rebuilds the categories, which may have changed
// there.
QCoro::Task<> CanliEkran::_kategorileriDuzenle() {
    QPointer<CanliEkran> bu(this);
    auto ayarlar = ayarlarAc(QPointer<Ekran>(this), AyarlarEkran::Kategoriler);
    co_await std::move(ayarlar);
    if (!bu || !bu->gosteriliyor()) co_return;
    bu->_kategorileriKur();
    emit bu->odakIstegi();
}

// The info box's programme line.

QDateTime CanliEkran::simdi() const {
    return hizmetler().clock->now();
}

// Live: the first short-guide programme that has not ended is "now", the next entry in the list is
// "later", and progress is elapsed time over length. For 20:00–21:00 at 20:15, progress is 0.25.
CanliEkran::BilgiProgrami CanliEkran::bilgiProgrami() const {
    BilgiProgrami b;
    if (_arsiv) {
        // Catch-up: the programme being watched, whatever is on air meanwhile, and the one that follows it
        // (what plays at its end) when a guide of this channel names it: it starts where the recording ends,
        // within a minute before or a quarter of an hour after (guides leave small gaps). The short guide
        // names only what is on air now, which follows a recording of yesterday only in its clock time.
        b.simdi = *_arsiv;
        b.kayittan = true;
        const double sure = arsivSure();
        // Progress is set only for a length of at least one second, which avoids dividing by zero.
        if (sure >= 1) b.ilerleme = std::clamp(arsivKonum() / sure, 0.0, 1.0);
        const qint64 son = _arsiv->son.toSecsSinceEpoch();
        // The full guide is searched before the short one, and the first match wins.
        for (const QList<Program>* liste : {&_akis, &_kisaAkis}) {
            for (const Program& q : *liste) {
                const qint64 bas = q.bas.toSecsSinceEpoch();
                // For a recording ending at 21:00, the next programme must start between 20:59 and
                // 21:15 and end after 21:00.
                if (q.son.toSecsSinceEpoch() > son && bas >= son - 60 && bas <= son + 15 * 60) {
                    b.sonra = q;
                    break;
                }
            }
            if (b.sonra) break;
        }
        return b;
    }
    const QDateTime an = simdi();
    for (qsizetype i = 0; i < _kisaAkis.size(); ++i) {
        const Program& p = _kisaAkis.at(i);
        if (p.son < an) continue;
        b.simdi = p;
        if (i + 1 < _kisaAkis.size()) b.sonra = _kisaAkis.at(i + 1);
        const qint64 sure = p.bas.secsTo(p.son);
        if (sure >= 1) b.ilerleme = std::clamp(double(p.bas.secsTo(an)) / double(sure), 0.0, 1.0);
        break;
    }
    return b;
}

QString CanliEkran::bilgiSatiri() const {
    // Styled text: every text from the provider, the operator or the translation table is escaped first.
    const BilgiProgrami b = bilgiProgrami();
    if (!b.simdi) return dil(QStringLiteral("Program bilgisi yok")).toHtmlEscaped();
    const auto saat = [](const QDateTime& t) { return t.toLocalTime().toString(QStringLiteral("HH:mm")); };
    // Labels are bold amber, and their spaces become non-breaking so a label never wraps. The
    // times hold only digits and a colon.
    const auto parca = [](const QString& etiket, const QString& zaman, const QString& ad) {
        return QStringLiteral("<b><font color=\"#FFC107\">%1</font></b>%2 %3")
            .arg(etiket.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")), zaman,
                 ad.toHtmlEscaped());
    };
    // A recording shows its whole span: its start alone would read like a time on air today.
    QString satir = b.kayittan
                        ? parca(dil(QStringLiteral("Kayıttan")) + QLatin1Char(' '),
                                saat(b.simdi->bas) + QStringLiteral("–") + saat(b.simdi->son), b.simdi->ad)
                        : parca(dil(QStringLiteral("Şimdi ")), saat(b.simdi->bas), b.simdi->ad);
    if (b.sonra)
        satir += QStringLiteral("&nbsp;&nbsp;&nbsp;·&nbsp;&nbsp;&nbsp;") +
                 parca(dil(QStringLiteral("Sonra ")), saat(b.sonra->bas), b.sonra->ad);
    return satir;
}

// The programme guide panel.

void CanliEkran::_akisAc() {
    // Toggles the guide panel, which needs a playing channel. Opening it returns to today and
    // loads the guide again.
    if (!_oynayan) {
        bildir(this, dil(QStringLiteral("Önce bir kanal açın")));
        return;
    }
    if (_akisAcik) {
        _akisAcik = false;
        emit altDurumDegisti();
        return;
    }
    _akisAcik = true;
    _akisGun = 0;
    emit altDurumDegisti();
    _akisYukle(*_oynayan);
}

// Clears the list and the cache, marks the guide as loading, and fetches the channel's whole
// guide. The result is dropped if the channel changed meanwhile; otherwise the view scrolls to the
// current programme.
QCoro::Task<> CanliEkran::_akisYukle(Kanal k) {
    _akisYukleniyor = true;
    _akis.clear();
    m_akisOnbellegi.reset();
    _akisGun = 0;
    emit akisDegisti();
    QPointer<CanliEkran> bu(this);
    auto is = Epg::tum(k);
    const QList<Program> sonuc = co_await std::move(is);
    if (!bu || !bu->gosteriliyor() || !bu->_oynayan || bu->_oynayan->sid != k.sid) co_return;
    bu->_akis = sonuc;
    bu->m_akisOnbellegi.reset();
    bu->_akisYukleniyor = false;
    emit bu->akisDegisti();
    bu->_akisSimdiyeKaydir();
}

// Local midnight at the start of the day that contains the given time.
QDateTime CanliEkran::_gunBasi(const QDateTime& zaman) {
    const QDateTime yerel = zaman.toLocalTime();
    return QDateTime(yerel.date(), QTime(0, 0));
}

QList<QDateTime> CanliEkran::_akisGunleri() const {
    return _akisOnbellegi().gunler;
}

// A two-level cache. The day list is rebuilt when the local date changes or after a reset, and the
// programme list when the chosen day changes. Each programme that ends after today's midnight adds
// the day it starts on, or today if it started earlier. The days are sorted and at most five are
// kept.
const CanliEkran::AkisOnbellegi& CanliEkran::_akisOnbellegi() const {
    const QDateTime bugun = _gunBasi(hizmetler().clock->now());
    AkisOnbellegi& o = m_akisOnbellegi ? *m_akisOnbellegi : m_akisOnbellegi.emplace();
    if (o.bugun != bugun.date()) {
        // Setting gun to -1 forces the programme list below to be rebuilt.
        o = AkisOnbellegi{bugun.date(), {}, {}, -1, {}, {}};
        // Each time is read once: a time in the local zone is converted anew on every read or comparison.
        o.zamanlar.reserve(size_t(_akis.size()));
        const qint64 bugunSn = bugun.toSecsSinceEpoch();
        QSet<qint64> gunler;
        qint64 sonGunBas = -1, sonGunSon = -1; // the day last seen: its programmes need no conversion
        for (const Program& p : _akis) {
            const qint64 bas = p.bas.toSecsSinceEpoch(), son = p.son.toSecsSinceEpoch();
            o.zamanlar.emplace_back(bas, son);
            // Times of programmes that ended before today are still stored, so zamanlar stays
            // index-aligned with _akis.
            if (son <= bugunSn) continue;
            const qint64 an = std::max(bas, bugunSn);
            // A programme on the same day as the previous one needs no new day conversion.
            if (an >= sonGunBas && an < sonGunSon) continue;
            const QDateTime gun = _gunBasi(bas < bugunSn ? bugun : p.bas);
            sonGunBas = gun.toSecsSinceEpoch();
            sonGunSon = QDateTime(gun.date().addDays(1), QTime(0, 0)).toSecsSinceEpoch();
            if (!gunler.contains(sonGunBas)) {
                gunler.insert(sonGunBas);
                o.gunler.append(gun);
            }
        }
        std::sort(o.gunler.begin(), o.gunler.end());
        if (o.gunler.size() > 5) o.gunler.resize(5);
    }
    if (o.gun == _akisGun) return o;
    o.gun = _akisGun;
    o.programlar.clear();
    o.liste.clear();
    if (o.gunler.isEmpty()) return o;
    // A day ends at the next local midnight (23 or 25 hours on the days the clocks change).
    const QDateTime gun = o.gunler.at(std::clamp(_akisGun, 0, int(o.gunler.size()) - 1));
    const qint64 bas = gun.toSecsSinceEpoch();
    const qint64 son = QDateTime(gun.date().addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    // Overlap test: a programme is kept if it ends after the day starts and starts before the day
    // ends, so one that crosses midnight appears on both days.
    for (qsizetype i = 0; i < _akis.size(); ++i)
        if (o.zamanlar[size_t(i)].second > bas && o.zamanlar[size_t(i)].first < son)
            o.programlar.append(_akis.at(i));
    o.liste.reserve(o.programlar.size());
    for (const Program& p : std::as_const(o.programlar))
        o.liste.append(QVariant::fromValue(p));
    return o;
}

// Gives "Bugün" and "Yarın" for today and tomorrow; other days read as day, month and weekday, for
// example "5 Mart Çarşamba", with the names passed through the translation table. dayOfWeek counts
// from Monday as 1, matching the order of the array.
QString CanliEkran::_gunAdi(const QDateTime& gun) const {
    static const char* const aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    static const char* const gunAdlari[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                            "Cuma",      "Cumartesi", "Pazar"};
    const QDate bugun = hizmetler().clock->now().toLocalTime().date();
    const qint64 fark = bugun.daysTo(gun.date());
    if (fark == 0) return dil(QStringLiteral("Bugün"));
    if (fark == 1) return dil(QStringLiteral("Yarın"));
    const QDate t = gun.date();
    return QStringLiteral("%1 %2 %3")
        .arg(t.day())
        .arg(dil(QString::fromUtf8(aylar[t.month() - 1])),
             dil(QString::fromUtf8(gunAdlari[t.dayOfWeek() - 1])));
}

// The new day is clamped to the available days.
void CanliEkran::_akisGunDegis(int adim) {
    const int n = int(_akisGunleri().size());
    if (n == 0) return;
    _akisGun = std::clamp(_akisGun + adim, 0, n - 1);
    emit akisDegisti();
    _akisSimdiyeKaydir();
}

void CanliEkran::akisGunSec(int i) {
    const int n = int(_akisGunleri().size());
    if (n == 0) return;
    _akisGun = std::clamp(i, 0, n - 1);
    emit akisDegisti();
    _akisSimdiyeKaydir();
    emit odakIstegi();
}

// Row to scroll to. It is set only for today: the first programme that has not ended, minus one so
// the programme before it stays visible. It is 0 when none qualifies. If the first programme still
// running is at index 4, the row is 3.
int CanliEkran::akisSimdiSatiri() const {
    const AkisOnbellegi& o = _akisOnbellegi();
    if (o.gunler.isEmpty() || _akisGun != 0) return 0;
    const QList<Program>& liste = o.programlar;
    const QDateTime simdi = hizmetler().clock->now();
    int b = -1;
    for (int i = 0; i < liste.size(); ++i) {
        if (liste.at(i).son > simdi) {
            b = i;
            break;
        }
    }
    return b < 0 ? 0 : std::clamp(b - 1, 0, int(liste.size()));
}

void CanliEkran::_akisSimdiyeKaydir() {
    emit akisKonumIstegi(akisSimdiSatiri());
}

QVariantList CanliEkran::akisGunleriListesi() const {
    QVariantList out;
    for (const QDateTime& g : _akisGunleri())
        out.append(_gunAdi(g));
    return out;
}

QVariantList CanliEkran::akisProgramlari() const {
    return _akisOnbellegi().liste;
}

} // namespace corvalis
