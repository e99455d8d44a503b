/*
 * Implements the settings screen with six tabs: Account, Categories, Player, Parental lock,
 * General and Update. Focus is either on the tab list or inside the content at a row and column;
 * satirlar gives the column count of each row of the current tab, and _odakKur clamps the focus to
 * it. _odakDuzelt clamps again whenever the stores or the update panel change that shape. Enter
 * calls _bas, which maps the focused cell to the tab's action, and most actions write to the Ayar
 * or Duzen store. Actions that ask a question or a password guard with m_soruyor and, after each
 * await, check that the screen still exists and, where needed, that the tab is still shown.
 * ayarlarAc asks for the settings password before it pushes the screen.
 */
#include "ayarlarekran.h"

#include "acilis.h"
#include "anaekran.h"
#include "ayar.h"
#include "ayarsifresi.h"
#include "dil.h"
#include "duzen.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "jsonmetin.h"
#include "resimler.h"
#include "sifresor.h"
#include "soru.h"
#include "tema.h"
#include "veri.h"

#include <QPointer>

namespace corvalis {

namespace {

// Stream formats; their order is the column order of the Player tab's first row, which _bas
// indexes into.
const QStringList& bicimler() {
    static const QStringList l{QStringLiteral("ts"), QStringLiteral("m3u8")};
    return l;
}
const QList<int>& tamponlar() {
    // Buffer sizes, the columns of the Player tab's third row.
    static const QList<int> l{16, 32, 64, 128};
    return l;
}
const QStringList& dilDegerleri() {
    // The first, empty value is the entry labelled with the device-language text; the other codes
    // pick a fixed language.
    static const QStringList l{QString(), QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("fr"),
                               QStringLiteral("de")};
    return l;
}

} // namespace

AyarlarEkran::AyarlarEkran(int sekme, QObject* parent)
    : Ekran(parent), _sekme(sekmeSiniri(sekme)), m_kategoriler(new KategoriModeli(this)) {
    m_hesapBilgisi = hesapSatirlari(Veri::ornek().hesap(), Veri::ornek().bitis());
    const QString kod = Dil::ornek().kod();
    m_dilBasligi = dilBasligi(kod);
    const QStringList adlar{cihazDiliEtiketi(kod), QStringLiteral("Türkçe"), QStringLiteral("English"),
                            QStringLiteral("Français"), QStringLiteral("Deutsch")};
    // Labels and values are paired by index, and both lists have five entries.
    for (qsizetype i = 0; i < adlar.size(); ++i)
        m_diller.append(QVariantMap{{QStringLiteral("deger"), dilDegerleri().at(i)},
                                    {QStringLiteral("ad"), adlar.at(i)}});
    kategorileriOku();
    // The tabs draw from the stores: a change made anywhere shows at once.
    connect(&Duzen::ornek(), &Duzen::degisti, this, &AyarlarEkran::kategorileriOku);
    connect(&Ayar::ornek(), &Ayar::degisti, this, &AyarlarEkran::_odakDuzelt);
    connect(this, &Ekran::gosteriliyorChanged, this, &AyarlarEkran::_guncellePaneliKur);
    // Called now, before the push, so a screen that opens on the Update tab has its panel ready.
    _guncellePaneliKur();
}

int AyarlarEkran::sekmeSiniri(int sekme) {
    // Any value outside the range from Hesap to Genel falls back to Guncelle, e.g. -1 or 7 opens
    // the Update tab.
    return sekme >= Hesap && sekme <= Genel ? sekme : Guncelle;
}

QUrl AyarlarEkran::gorunum() const {
    return gorunumAdresi("ekranlar/ayarlar/AyarlarEkranGorunumu.qml");
}

QVariantList AyarlarEkran::sekmeler() const {
    // The order must match the tab numbers used by _sekme, sekmeSec and satirlar.
    const std::pair<const char*, const char*> sekmeler[] = {
        {"Hesap", "hesap"},          {"Kategoriler", "liste"}, {"Oynatıcı", "oynat"},
        {"Ebeveyn kilidi", "kilit"}, {"Genel", "ayar"},        {"Güncelle", "guncelle"}};
    QVariantList out;
    for (const auto& [ad, ikon] : sekmeler)
        out.append(QVariantMap{{QStringLiteral("ad"), dil(QString::fromUtf8(ad))},
                               {QStringLiteral("ikon"), QString::fromLatin1(ikon)}});
    return out;
}

// ---- Account

QStringList AyarlarEkran::hesapSatirlari(const QJsonObject& hesap, const QString& bitis) {
    // Returns three rows, user name, end date and trial, each falling back to a dash when empty.
    const QString tire = QStringLiteral("—");
    QString isim = jsonDegerMetni(hesap.value(QStringLiteral("username")));
    if (isim.isEmpty()) isim = tire;
    // Only the first line of bitis is used, with the translated "Bitiş: " prefix cut out; "Bitiş:
    // X\n…" gives "X".
    QString tarih = bitis.section(QLatin1Char('\n'), 0, 0);
    const QString onek = dil(QStringLiteral("Bitiş: "));
    if (const qsizetype i = tarih.indexOf(onek); i >= 0) tarih.remove(i, onek.size());
    if (tarih.isEmpty()) tarih = tire;
    // jsonDegerMetni makes the number 1 and the string "1" compare alike.
    const bool deneme = jsonDegerMetni(hesap.value(QStringLiteral("is_trial"))) == QLatin1String("1");
    return {isim, tarih, dil(deneme ? QStringLiteral("Evet") : QStringLiteral("Hayır"))};
}

QString AyarlarEkran::surumEtiketi() const {
#if defined(Q_OS_MACOS)
    const QString sistem = QStringLiteral("mac");
#else
    const QString sistem = QStringLiteral("linux");
#endif
    const PackageInfo* paket = hizmetler().package;
    // With no package service, only the system name and a trailing space remain.
    return sistem + QLatin1Char(' ') + (paket ? paket->version() : QString());
}

QCoro::Task<> AyarlarEkran::_hesabiDegistir() {
    if (m_soruyor) co_return;
    m_soruyor = true;
    QPointer<AyarlarEkran> bu(this);
    const bool evet = co_await Soru::sor(
        dil(QStringLiteral("Hesap değiştirilsin mi? Giriş bilgilerini yeniden girmeniz gerekir.")));
    if (!bu) co_return;
    m_soruyor = false;
    // The tab is checked again after the question, because the user may have left the Account tab
    // meanwhile.
    if (evet && _sekmeGorunur(Hesap)) co_await hesapDegistir();
}

// ---- Categories

void AyarlarEkran::kategorileriOku() {
    const Duzen& duzen = Duzen::ornek();
    // gizli is a parallel list: entry i says whether category i is hidden.
    const QList<Kategori> liste = duzen.kategoriler(Veri::ornek().tvKategoriler(), true);
    QList<bool> gizli;
    gizli.reserve(liste.size());
    for (const Kategori& k : liste)
        gizli.append(duzen.katGizli.iceriyor(k.id));
    m_kategoriler->kur(liste, gizli);
    // The number of categories may have changed, so the focus is clamped again.
    _odakDuzelt();
}

void AyarlarEkran::katDegis(int i) {
    const QList<Kategori>& liste = m_kategoriler->liste();
    if (i < 0 || i >= liste.size()) return;
    // The favourites category cannot be hidden; the user gets a message instead.
    if (liste.at(i).id == Duzen::kFav) {
        bildir(this, dil(QStringLiteral("Favoriler gizlenemez")));
        return;
    }
    Duzen::ornek().katGizleDegis(liste.at(i).id);
}

void AyarlarEkran::_tasi(int i, int d) {
    // Read again first so that i refers to the order now stored, not to an older copy in the
    // model.
    kategorileriOku();
    QList<Kategori> liste = m_kategoriler->liste();
    const int j = i + d;
    if (i < 0 || i >= liste.size() || j < 0 || j >= liste.size()) return;
    // Example: i = 2 and d = -1 give j = 1, so the category at 2 moves to 1 and the one at 1 moves
    // to 2.
    liste.insert(j, liste.takeAt(i));
    Duzen::ornek().katSiraYaz(liste);
}

void AyarlarEkran::surukle(int a, int b) {
    const QList<Kategori>& liste = m_kategoriler->liste();
    // b may equal the list size, to drop past the last entry.
    if (a < 0 || a >= liste.size() || b < 0 || b > liste.size()) return;
    Duzen::ornek().katSiraYaz(suruklenmis(liste, a, b));
}

void AyarlarEkran::katSifirla() {
    Duzen::ornek().katSifirla();
    bildir(this, dil(QStringLiteral("Sıfırlandı")));
}

// ---- Player

void AyarlarEkran::_d(const std::function<void()>& degisiklik) {
    // Every player setting is saved as soon as it changes.
    degisiklik();
    Ayar::ornek().kaydet();
}

void AyarlarEkran::bicimSec(const QString& v) {
    _d([&] { Ayar::ornek().setBicim(v); });
}
void AyarlarEkran::oranSec(const QString& v) {
    _d([&] { Ayar::ornek().setOran(v); });
}
void AyarlarEkran::tamponSec(int v) {
    _d([&] { Ayar::ornek().setTampon(v); });
}
void AyarlarEkran::donanimSec(bool v) {
    _d([&] { Ayar::ornek().setDonanim(v); });
}

// ---- Parental lock

QCoro::Task<bool> AyarlarEkran::_eskiDogrula() {
    // With no password set there is nothing to verify.
    if (!Ayar::ornek().sifreVar()) co_return true;
    QPointer<AyarlarEkran> bu(this);
    const std::optional<QString> girilen =
        co_await _SifreSor::sor(dil(QStringLiteral("Mevcut şifre")), false);
    // No value means the password dialog was cancelled.
    if (!girilen) co_return false;
    if (!sifreDene(*girilen)) {
        // The message appears only if the parental tab is still shown.
        if (bu && bu->_sekmeGorunur(Ebeveyn)) bildir(bu.data(), dil(QStringLiteral("Şifre yanlış")));
        co_return false;
    }
    co_return true;
}

QCoro::Task<> AyarlarEkran::_sifreBelirle() {
    if (m_soruyor) co_return;
    m_soruyor = true;
    QPointer<AyarlarEkran> bu(this);
    const bool tamam = co_await _eskiDogrula();
    if (!bu) co_return;
    // Each path after the first await releases m_soruyor; a deleted screen returns before touching
    // it.
    if (!tamam || !_sekmeGorunur(Ebeveyn)) {
        m_soruyor = false;
        co_return;
    }
    const std::optional<QString> yeni =
        co_await _SifreSor::sor(dil(QStringLiteral("Yeni şifre (en az 4 hane)")), true);
    if (!bu) co_return;
    m_soruyor = false;
    // No value means the new password was cancelled, or the user left the tab while being asked.
    if (!yeni || !_sekmeGorunur(Ebeveyn)) co_return;
    corvalis::sifreKaydet(*yeni);
    bildir(this, dil(QStringLiteral("Ayarlar şifresi kaydedildi")));
}

QCoro::Task<> AyarlarEkran::_sifreKaldir() {
    if (m_soruyor) co_return;
    m_soruyor = true;
    QPointer<AyarlarEkran> bu(this);
    const bool tamam = co_await _eskiDogrula();
    if (!bu) co_return;
    m_soruyor = false;
    if (!tamam || !_sekmeGorunur(Ebeveyn)) co_return;
    // The store's removal, not this screen's action of the same name.
    corvalis::sifreKaldir();
    bildir(this, dil(QStringLiteral("Ayarlar şifresi kaldırıldı")));
}

QCoro::Task<> AyarlarEkran::_yetiskin(bool deger) {
    if (m_soruyor) co_return;
    // Turning adult content on needs the current password; turning it off does not ask.
    if (deger) {
        m_soruyor = true;
        QPointer<AyarlarEkran> bu(this);
        const bool tamam = co_await _eskiDogrula();
        if (!bu) co_return;
        m_soruyor = false;
        if (!tamam) co_return;
    }
    Ayar& ayar = Ayar::ornek();
    ayar.setYetiskin(deger);
    ayar.kaydet();
}

// ---- General

QString AyarlarEkran::dilBasligi(const QString& kod) {
    // The heading keeps the English word next to the current language, so the row can be found in
    // any language.
    if (kod == QLatin1String("tr")) return QStringLiteral("Dil / Language");
    if (kod == QLatin1String("fr")) return QStringLiteral("Langue / Language");
    if (kod == QLatin1String("de")) return QStringLiteral("Sprache / Language");
    return QStringLiteral("Language");
}

QString AyarlarEkran::cihazDiliEtiketi(const QString& kod) {
    if (kod == QLatin1String("tr")) return QStringLiteral("Cihaz dili");
    if (kod == QLatin1String("fr")) return QStringLiteral("Langue de l'appareil");
    if (kod == QLatin1String("de")) return QStringLiteral("Gerätesprache");
    return QStringLiteral("Device language");
}

void AyarlarEkran::dilSec(const QString& kod) {
    // Ignored while the screen is not shown.
    if (!gosteriliyor()) return;
    Ayar& ayar = Ayar::ornek();
    ayar.setArayuzDili(kod);
    ayar.kaydet();
    Dil& d = Dil::ornek();
    const QString once = d.kod();
    d.kur(ayar.arayuzDili());
    // When the effective language is unchanged, e.g. choosing the device language that is already
    // in use, nothing is rebuilt.
    if (d.kod() == once) return;
    // Every screen is built again in the new language: the home screen, and this tab over it. Queued, so the
    // key or pointer handler that chose the language is over before its view goes.
    QMetaObject::invokeMethod(
        gezgin(),
        [] {
            // The stack becomes a new home screen with the settings over it, open on the General
            // tab where the choice was made.
            gezgin()->hepsiniDegistir({new AnaEkran, new AyarlarEkran(Genel)});
        },
        Qt::QueuedConnection);
}

void AyarlarEkran::onbellekTemizle() {
    Resimler::ornek().temizle();
    bildir(this, dil(QStringLiteral("Önbellek temizlendi")));
}

QCoro::Task<> AyarlarEkran::_duzenSifirla() {
    if (m_soruyor) co_return;
    m_soruyor = true;
    QPointer<AyarlarEkran> bu(this);
    const bool evet = co_await Soru::sor(
        dil(QStringLiteral("Kanal sırası, silinen kanallar ve favoriler sıfırlansın mı?")));
    if (!bu) co_return;
    m_soruyor = false;
    if (!evet) co_return;
    Duzen::ornek().hepsiniSifirla();
    // The confirmation appears only if the General tab is still shown.
    if (_sekmeGorunur(Genel)) bildir(this, dil(QStringLiteral("Düzen sıfırlandı")));
}

// ---- Frame and keyboard

void AyarlarEkran::sekmeSec(int i) {
    // Choosing the current tab again still moves the focus back to the tab list.
    if (i < 0 || i > Guncelle) return;
    if (i != _sekme) {
        _sekme = i;
        // A tab is drawn afresh each time it is shown.
        if (_sekme == Kategoriler) kategorileriOku();
        _guncellePaneliKur();
        emit sekmeChanged();
    }
    _odakKur(false, 0, 0);
}

void AyarlarEkran::_guncellePaneliKur() {
    // Before the push the screen is not shown yet, but it opens on this tab.
    const bool gerekli = _sekme == Guncelle && (gosteriliyor() || !m_gosterildi);
    if (gosteriliyor()) m_gosterildi = true;
    // Already in the wanted state: nothing is built or closed.
    if (gerekli == bool(m_guncellePaneli)) return;
    if (m_guncellePaneli) {
        m_guncellePaneli->kapat();
        m_guncellePaneli->deleteLater();
        m_guncellePaneli = nullptr;
        return;
    }
    m_guncellePaneli = new GuncellePaneli(this);
    connect(m_guncellePaneli, &GuncellePaneli::degisti, this, &AyarlarEkran::_odakDuzelt);
    // The panel's check starts as soon as it is made.
    m_guncellePaneli->_denetle();
}

QList<int> AyarlarEkran::satirlar() const {
    switch (_sekme) {
    case Hesap:
        return {1};
    case Kategoriler: {
        // Each category row has three columns (hide toggle, up, down) and is followed by a
        // one-column reset row, matching _bas.
        QList<int> s(m_kategoriler->sayi(), 3);
        s.append(1);
        return s;
    }
    case Oynatici:
        // Player rows: formats, ratios, buffers and the one-column hardware toggle.
        return {int(bicimler().size()), int(Ayar::oranlar().size()), int(tamponlar().size()), 1};
    case Ebeveyn:
        // With a password set, row 0 offers change and remove; otherwise only set. Row 1 is the
        // adult toggle.
        return {Ayar::ornek().sifreVar() ? 2 : 1, 1};
    case Genel:
        // General rows: languages, clearing the cache and resetting the layout.
        return {int(dilDegerleri().size()), 1, 1};
    case Guncelle:
        // With no panel or no buttons the tab has no rows, so the focus cannot enter it.
        if (const int n = m_guncellePaneli ? int(m_guncellePaneli->dugmeler().size()) : 0; n > 0) return {n};
        return {};
    }
    return {};
}

void AyarlarEkran::_odakKur(bool icerikte, int satir, int sutun) {
    const QList<int> s = satirlar();
    // A tab with no rows keeps the focus on the tab list.
    if (s.isEmpty()) icerikte = false;
    if (icerikte) {
        // Example: five categories and satir 12 after PageDown give row 5, the reset row, and then
        // column 0 because that row has a single column.
        satir = std::clamp(satir, 0, int(s.size()) - 1);
        sutun = std::clamp(sutun, 0, s.at(satir) - 1);
    } else {
        satir = sutun = 0;
    }
    // odakChanged is emitted only when the focus really moves.
    if (icerikte == m_icerikte && satir == m_odakSatir && sutun == m_odakSutun) return;
    m_icerikte = icerikte;
    m_odakSatir = satir;
    m_odakSutun = sutun;
    emit odakChanged();
}

void AyarlarEkran::_odakDuzelt() {
    if (m_icerikte) _odakKur(true, m_odakSatir, m_odakSutun);
}

void AyarlarEkran::odakla(int satir, int sutun) {
    _odakKur(true, satir, sutun);
}

void AyarlarEkran::sekmelereDon() {
    _odakKur(false, 0, 0);
}

void AyarlarEkran::_bas() {
    const int r = m_odakSatir;
    const int c = m_odakSutun;
    switch (_sekme) {
    case Hesap:
        hesabiDegistir();
        break;
    case Kategoriler: {
        const int n = m_kategoriler->sayi();
        // Row n, after the last category, is the reset row.
        if (r >= n) {
            katSifirla();
        } else if (c == 0) {
            katDegis(r);
        } else {
            // Column 1 moves the category up and column 2 moves it down.
            const int d = c == 1 ? -1 : 1;
            const int j = r + d;
            _tasi(r, d);
            // The cursor travels with the moved category.
            if (j >= 0 && j < n) _odakKur(true, j, c);
        }
        break;
    }
    case Oynatici:
        if (r == 0)
            bicimSec(bicimler().at(c));
        else if (r == 1)
            oranSec(Ayar::oranlar().at(c));
        else if (r == 2)
            tamponSec(tamponlar().at(c));
        else
            donanimSec(!Ayar::ornek().donanim());
        break;
    case Ebeveyn:
        if (r == 0 && c == 0)
            sifreBelirle();
        else if (r == 0)
            sifreKaldir();
        else
            yetiskinSec(!Ayar::ornek().yetiskin());
        break;
    case Genel:
        if (r == 0)
            dilSec(dilDegerleri().at(c));
        else if (r == 1)
            onbellekTemizle();
        else
            duzenSifirla();
        break;
    case Guncelle:
        // The column is checked against the current buttons, which may have changed since the
        // focus was set.
        if (m_guncellePaneli && c < m_guncellePaneli->dugmeler().size())
            m_guncellePaneli->bas(m_guncellePaneli->dugmeler().at(c));
        break;
    }
}

bool AyarlarEkran::tus(int key, int, const QString&, bool autoRepeat) {
    if (key == Qt::Key_Escape) {
        // An auto-repeated Escape is consumed but does not go back through further screens.
        if (!autoRepeat) gezgin()->geri();
        return true;
    }
    if (!m_icerikte) {
        switch (key) {
        case Qt::Key_Up:
            // Moving in the tab list stops at the first and last tab instead of wrapping.
            sekmeSec(std::max(0, _sekme - 1));
            return true;
        case Qt::Key_Down:
            sekmeSec(std::min(int(Guncelle), _sekme + 1));
            return true;
        case Qt::Key_Right:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            _odakKur(true, 0, 0);
            return true;
        }
        return false;
    }
    // PageUp and PageDown jump ten rows; _odakKur clamps the result.
    const int sayfa = 10;
    switch (key) {
    case Qt::Key_Up:
        _odakKur(true, m_odakSatir - 1, m_odakSutun);
        return true;
    case Qt::Key_Down:
        _odakKur(true, m_odakSatir + 1, m_odakSutun);
        return true;
    case Qt::Key_PageUp:
        _odakKur(true, m_odakSatir - sayfa, m_odakSutun);
        return true;
    case Qt::Key_PageDown:
        _odakKur(true, m_odakSatir + sayfa, m_odakSutun);
        return true;
    case Qt::Key_Left:
        // Left at the first column goes back to the tab list.
        if (m_odakSutun > 0)
            _odakKur(true, m_odakSatir, m_odakSutun - 1);
        else
            sekmelereDon();
        return true;
    case Qt::Key_Backtab:
        sekmelereDon();
        return true;
    case Qt::Key_Right:
        _odakKur(true, m_odakSatir, m_odakSutun + 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Auto-repeat is ignored, so holding Enter does not toggle a setting over and over.
        if (!autoRepeat) _bas();
        return true;
    }
    return false;
}

// ---- Opening

QCoro::Task<> ayarlarAc(QPointer<Ekran> baglam, int sekme) {
    // The settings password is asked before the screen is built, from whichever screen opens the
    // settings.
    if (Ayar::ornek().sifreVar()) {
        const std::optional<QString> girilen =
            co_await _SifreSor::sor(dil(QStringLiteral("Ayarlar şifresi")), false);
        if (!girilen) co_return;
        if (!sifreDene(*girilen)) {
            if (baglam && baglam->gosteriliyor()) bildir(baglam.data(), dil(QStringLiteral("Şifre yanlış")));
            co_return;
        }
    }
    // Not pushed if the calling screen is gone or hidden, for example after the user moved on
    // while the password was asked.
    if (!baglam || !baglam->gosteriliyor()) co_return;
    // Returns only when the settings screen closes, so the caller can read its rows again
    // afterwards.
    co_await gezgin()->itVeBekle(new AyarlarEkran(sekme));
}

} // namespace corvalis
