// The controls of the on-demand player: keyboard map, seeking, volume, speed, bars, menus and track labels.
#include "oynaticiekran.h"

#include "ayar.h"
#include "clock.h"
#include "dil.h"
#include "pencere.h"
#include "tema.h"

#include <QGuiApplication>
#include <QHash>
#include <QStyleHints>
#include <cmath>

namespace corvalis {

namespace {
// The arrow keys seek kKucukSar seconds, and Shift with an arrow seeks kBuyukSar. Up and Down
// change the volume by kSesAdimi on the 0–100 scale.
constexpr double kKucukSar = 10;
constexpr double kBuyukSar = 60;
constexpr double kSesAdimi = 5;

// A disabled row that only labels the group of entries under it.
QVariantMap baslikOgesi(const QString& metin) {
    return {{QStringLiteral("tur"), QStringLiteral("baslik")},
            {QStringLiteral("metin"), metin},
            {QStringLiteral("etkin"), false}};
}

// The prefix keeps the entry text aligned: a check mark for the selected entry, blank spaces for
// the others.
QString isaret(bool secili) {
    return secili ? QStringLiteral("✓ ") : QStringLiteral("    ");
}

// A selectable row; the view passes its "iz" and "id" back to izSec.
QVariantMap izOgesi(const QString& metin, const QString& iz, const QString& id, bool secili) {
    return {{QStringLiteral("tur"), QStringLiteral("oge")},
            {QStringLiteral("metin"), metin},
            {QStringLiteral("etkin"), true},
            {QStringLiteral("iz"), iz},
            {QStringLiteral("id"), id},
            {QStringLiteral("secili"), secili}};
}

// "auto" and "no" are engine choices rather than stream tracks, so _izMenu adds them itself and
// skips them here.
bool gercekIz(const PlayerTrack& t) {
    return t.id != QLatin1String("auto") && t.id != QLatin1String("no");
}
} // namespace

const QList<double>& OynaticiEkran::hizAdimlari() {
    static const QList<double> adimlar{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 5.0};
    return adimlar;
}

// Falls back to 400 ms when QGuiApplication gives no style hints.
int OynaticiEkran::ciftTiklamaMs() {
    return QGuiApplication::styleHints() ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 400;
}

// Returns true when the key was handled. N on the last item returns false so the key can go on to
// other handlers.
bool OynaticiEkran::tus(int key, int modifiers, const QString&, bool) {
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_K:
    case Qt::Key_MediaTogglePlayPause:
        _oynatDuraklat();
        return true;
    case Qt::Key_Left:
        _sar(shift ? -kBuyukSar : -kKucukSar);
        return true;
    case Qt::Key_Right:
        _sar(shift ? kBuyukSar : kKucukSar);
        return true;
    case Qt::Key_Up:
        _ses(kSesAdimi);
        return true;
    case Qt::Key_Down:
        _ses(-kSesAdimi);
        return true;
    case Qt::Key_F:
    case Qt::Key_F11:
        _tamEkran();
        return true;
    case Qt::Key_O:
        _oranDegistir();
        return true;
    case Qt::Key_Period:
    case Qt::Key_Greater:
    case Qt::Key_BracketRight:
        _hizAdim(1);
        return true;
    case Qt::Key_Comma:
    case Qt::Key_Less:
    case Qt::Key_BracketLeft:
        _hizAdim(-1);
        return true;
    case Qt::Key_0:
        _hizAyarla(1.0);
        return true;
    case Qt::Key_M:
        _sessiz();
        return true;
    case Qt::Key_N:
        if (!_sonrakiVar()) return false;
        _git(_i + 1);
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        _geri();
        return true;
    }
    return false;
}

void OynaticiEkran::_oynatDuraklat() {
    _p->playOrPause();
    _cubukGoster();
}

void OynaticiEkran::_sar(double delta) {
    // The target is clamped at 0 and, when the duration is known, kept one second before the end.
    // With position 95, duration 100 and delta 10, the target 105 becomes 99.
    double hedef = std::max(0.0, _p->position() + delta);
    const double sure = _p->duration();
    if (sure > 0 && hedef > sure) hedef = std::max(0.0, sure - 1);
    _p->seek(hedef);
    _cubukGoster();
}

void OynaticiEkran::_ses(double delta) {
    // Clamped to 0..100: a volume of 98 plus 5 gives 100, and the notice shows it rounded.
    const double v = std::clamp(_p->volume() + delta, 0.0, 100.0);
    _p->setVolume(v);
    bildir(this, dil(QStringLiteral("Ses: {0}"), {qRound(v)}));
}

void OynaticiEkran::_sessiz() {
    // Toggles only between 0 and 100, so an earlier volume of 40 comes back as 100.
    _p->setVolume(_p->volume() > 0 ? 0 : 100);
}

void OynaticiEkran::sesAyarla(double deger) {
    _p->setVolume(std::clamp(deger, 0.0, 100.0));
}

void OynaticiEkran::_hizAdim(int adim) {
    const QList<double>& adimlar = hizAdimlari();
    // indexOf matches exactly. A speed that is not one of the steps starts from 1.0's index. At
    // 5.0 a step of +1 clamps to the last index and stays at 5.0.
    qsizetype i = adimlar.indexOf(_hiz);
    if (i < 0) i = adimlar.indexOf(1.0);
    _hizAyarla(adimlar.at(std::clamp<qsizetype>(i + adim, 0, adimlar.size() - 1)));
}

void OynaticiEkran::_hizAyarla(double deger) {
    // _hiz is static, so this also sets the speed that later players of the run open at.
    _hiz = deger;
    emit hizChanged();
    _p->setSpeed(deger);
    bildir(this, dil(QStringLiteral("Hız: {0}"), {_hizAdi(deger)}));
    _cubukGoster();
}

QString OynaticiEkran::_hizAdi(double deger) {
    // Whole speeds print without decimals: 2.0 gives "2x", and 0.75 gives "0.75x".
    if (deger == std::floor(deger)) return QString::number(qint64(deger)) + QLatin1Char('x');
    return QString::number(deger, 'g', QLocale::FloatingPointShortest) + QLatin1Char('x');
}

void OynaticiEkran::_tamEkran() {
    Pencere::ornek().degistir();
    // Toggling fullscreen rebuilds the window state, so the view is asked to hand the keyboard
    // back.
    emit odakIstendi();
}

void OynaticiEkran::_oranDegistir() {
    const QString oran = Ayar::ornek().sonrakiOran();
    bildir(this, dil(QStringLiteral("Görüntü: {0}"), {Ayar::oranAdi(oran)}));
}

void OynaticiEkran::_sonraki() {
    if (_sonrakiVar()) _git(_i + 1);
}

void OynaticiEkran::_cubukGoster() {
    // The signal fires only on a real change. The hide timer restarts on every call, so any
    // activity keeps the bars up for another kGizleMs.
    if (!_cubukGorunur) {
        _cubukGorunur = true;
        emit cubukGorunurChanged();
    }
    _gizleKur();
}

void OynaticiEkran::_gizleKur() {
    // Stopping first makes the countdown restart from the full interval. After _kapat, no new
    // countdown starts.
    _gizleSayaci->stop();
    if (!_kapandi) _gizleSayaci->start(kGizleMs);
}

void OynaticiEkran::suruklemeBasladi(double ms) {
    // While this flag is set, the hide timeout leaves the bars visible and the view shows
    // _surukleKonum instead of the engine position.
    _surukleniyor = true;
    _surukleKonum = ms;
    emit suruklemeChanged();
}

void OynaticiEkran::suruklemeSurdu(double ms) {
    // Updates that arrive without a started drag are ignored.
    if (!_surukleniyor) return;
    _surukleKonum = ms;
    emit suruklemeChanged();
}

void OynaticiEkran::suruklemeBitti(double ms) {
    // The engine seeks only when the drag ends. Milliseconds are rounded, then turned into
    // seconds: 12345.6 becomes 12.346 s.
    _p->seek(std::round(ms) / 1000.0);
    _surukleniyor = false;
    _surukleKonum = ms;
    emit suruklemeChanged();
    // A timeout during the drag did nothing, so the countdown is restarted here.
    _gizleKur();
    emit odakIstendi();
}

void OynaticiEkran::resimTiklandi() {
    // The first click starts the timer, and its timeout toggles play. Further clicks while it runs
    // are ignored. resimCiftTiklandi stops the timer, so a double click never also toggles play.
    if (_tikSayaci->isActive()) return;
    _tikSayaci->start(ciftTiklamaMs());
}

void OynaticiEkran::resimCiftTiklandi() {
    _tikSayaci->stop();
    _tamEkran();
}

QVariantList OynaticiEkran::_hizMenu() const {
    QVariantList out{baslikOgesi(dil(QStringLiteral("HIZ")))};
    for (double adim : hizAdimlari()) {
        QString metin = isaret(adim == _hiz) + _hizAdi(adim);
        // The "deger" field carries the step back to _hizAyarla. Selection uses exact equality
        // with _hiz.
        if (adim == 1.0) metin += QStringLiteral("  (normal)");
        out.append(QVariantMap{{QStringLiteral("tur"), QStringLiteral("oge")},
                               {QStringLiteral("metin"), metin},
                               {QStringLiteral("etkin"), true},
                               {QStringLiteral("deger"), adim},
                               {QStringLiteral("secili"), adim == _hiz}});
    }
    return out;
}

QVariantList OynaticiEkran::_izMenu() const {
    QList<PlayerTrack> sesler, altyazilar;
    for (const PlayerTrack& t : _p->audioTracks())
        if (gercekIz(t)) sesler.append(t);
    for (const PlayerTrack& t : _p->subtitleTracks())
        if (gercekIz(t)) altyazilar.append(t);
    const QString ses = _p->audioTrack(), altyazi = _p->subtitleTrack();
    const QString sesIz = QStringLiteral("ses"), altyaziIz = QStringLiteral("altyazi");
    const QString otomatik = QStringLiteral("auto"), kapali = QStringLiteral("no");

    QVariantList out{baslikOgesi(dil(QStringLiteral("SES")))};
    // With no real audio tracks, the menu shows one disabled entry that has an empty id.
    if (sesler.isEmpty()) {
        QVariantMap tek = izOgesi(dil(QStringLiteral("Tek ses")), sesIz, {}, false);
        tek.insert(QStringLiteral("etkin"), false);
        out.append(tek);
    }
    // "Automatic" audio is offered only when there are at least two tracks to choose between.
    if (sesler.size() > 1)
        out.append(izOgesi(dil(QStringLiteral("{0}Otomatik"), {isaret(ses == otomatik)}), sesIz, otomatik,
                           ses == otomatik));
    for (const PlayerTrack& t : std::as_const(sesler))
        out.append(izOgesi(isaret(ses == t.id) + _iz(t.language, t.title, t.id), sesIz, t.id, ses == t.id));
    out.append(
        QVariantMap{{QStringLiteral("tur"), QStringLiteral("ayirici")}, {QStringLiteral("etkin"), false}});
    out.append(baslikOgesi(dil(QStringLiteral("ALTYAZI"))));
    // "Automatic" subtitles are offered only when subtitles exist; "Off" is always listed.
    if (!altyazilar.isEmpty())
        out.append(izOgesi(dil(QStringLiteral("{0}Otomatik"), {isaret(altyazi == otomatik)}), altyaziIz,
                           otomatik, altyazi == otomatik));
    out.append(izOgesi(dil(QStringLiteral("{0}Kapalı"), {isaret(altyazi == kapali)}), altyaziIz, kapali,
                       altyazi == kapali));
    for (const PlayerTrack& t : std::as_const(altyazilar))
        out.append(izOgesi(isaret(altyazi == t.id) + _iz(t.language, t.title, t.id), altyaziIz, t.id,
                           altyazi == t.id));
    return out;
}

void OynaticiEkran::izSec(const QString& iz, const QString& id) {
    // Any other kind is ignored, but focus is still requested.
    if (iz == QLatin1String("ses"))
        _p->setAudioTrack(id);
    else if (iz == QLatin1String("altyazi"))
        _p->setSubtitleTrack(id);
    emit odakIstendi();
}

QString OynaticiEkran::_iz(const QString& dilKodu, const QString& baslik, const QString& id) {
    static const QHash<QString, QString> adlar{
        {QStringLiteral("tur"), QStringLiteral("Türkçe")},
        {QStringLiteral("tr"), QStringLiteral("Türkçe")},
        {QStringLiteral("eng"), QStringLiteral("İngilizce")},
        {QStringLiteral("en"), QStringLiteral("İngilizce")},
        {QStringLiteral("ger"), QStringLiteral("Almanca")},
        {QStringLiteral("deu"), QStringLiteral("Almanca")},
        {QStringLiteral("de"), QStringLiteral("Almanca")},
        {QStringLiteral("fre"), QStringLiteral("Fransızca")},
        {QStringLiteral("fra"), QStringLiteral("Fransızca")},
        {QStringLiteral("fr"), QStringLiteral("Fransızca")},
        {QStringLiteral("ara"), QStringLiteral("Arapça")},
        {QStringLiteral("ar"), QStringLiteral("Arapça")},
        {QStringLiteral("rus"), QStringLiteral("Rusça")},
        {QStringLiteral("ru"), QStringLiteral("Rusça")},
        {QStringLiteral("spa"), QStringLiteral("İspanyolca")},
        {QStringLiteral("es"), QStringLiteral("İspanyolca")},
        {QStringLiteral("ita"), QStringLiteral("İtalyanca")},
        {QStringLiteral("it"), QStringLiteral("İtalyanca")},
        {QStringLiteral("bul"), QStringLiteral("Bulgarca")},
        {QStringLiteral("bg"), QStringLiteral("Bulgarca")},
    };
    const QString kod = dilKodu.toLower();
    const auto bulunan = adlar.constFind(kod);
    // Unknown codes are shown in upper case, so "pol" gives "POL". An empty code gives an empty
    // name.
    const QString ad = bulunan != adlar.cend() ? dil(bulunan.value()) : kod.toUpper();
    const QString t = baslik.trimmed();
    // With neither a language nor a title, the track is named by its id, for example "İz 3".
    if (ad.isEmpty() && t.isEmpty()) return dil(QStringLiteral("İz {0}"), {id});
    if (ad.isEmpty()) return t;
    // The title is appended only when it does not just repeat the code. "eng" with title "ENG"
    // gives "İngilizce"; with title "Commentary" it gives "İngilizce · Commentary".
    if (!t.isEmpty() && t.toLower() != kod) return ad + QStringLiteral(" · ") + t;
    return ad;
}

QString OynaticiEkran::_sure(double saniye) {
    // Negative values become 0 and fractions are cut off. 3725.9 s gives "1:02:05", and 65 s gives
    // "01:05" with no hour field.
    const qint64 s = qint64(std::max(0.0, saniye));
    const qint64 sa = s / 3600, dk = (s % 3600) / 60, sn = s % 60;
    const QString dkSn =
        QStringLiteral("%1:%2").arg(dk, 2, 10, QLatin1Char('0')).arg(sn, 2, 10, QLatin1Char('0'));
    return sa > 0 ? QString::number(sa) + QLatin1Char(':') + dkSn : dkSn;
}

} // namespace corvalis
