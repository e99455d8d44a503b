/*
 * Keeps the user's nine settings in memory and persists them as one JSON record under the
 * preference key "ayar". yukle resets every value to its default, reads the stored record with
 * simdjson mostly through the setters, emits degisti and then hands the interface language to Dil.
 * kaydet writes the whole record built by kayitMetni. Each setter narrows its input to an accepted
 * value and goes through _ata, which emits degisti only on a real change. ornek and create give
 * the one instance to C++ and QML.
 */
#include "ayar.h"

#include "dil.h"
#include "jsonmetin.h"
#include "preferences.h"
#include "tekil.h"

#include <QLocale>
#include <cmath>
#include <simdjson.h>

namespace corvalis {

namespace {

const QString kAnahtar = QStringLiteral("ayar");

// A JSON real number: always with a fraction or an exponent, so that it reads back as a real.
QString jsonReel(double d) {
    // Shortest round-trip text, then ".0" when it has neither a point nor an exponent: 80 gives
    // "80.0", 62.5 stays "62.5" and 1e+20 keeps its exponent.
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
}

QString metin(simdjson::dom::element e) {
    std::string_view v;
    // A non-string value reads as empty, which setBicim and setOran then turn into their defaults.
    if (e.get_string().get(v)) return {};
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

} // namespace

namespace {
Ayar* g_ornek = nullptr;
}

Ayar::Ayar(const Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    // Defaults are in place from construction, so reads before yukle see the same values a missing
    // record gives.
    _varsayilanlar();
    tekilKaydet(g_ornek, this);
}

Ayar::~Ayar() {
    tekilKaydet<Ayar>(g_ornek, nullptr);
}

Ayar& Ayar::ornek() {
    return tekilOrnek(g_ornek);
}

Ayar* Ayar::create(QQmlEngine*, QJSEngine*) {
    // C++ ownership keeps the QML engine from deleting the singleton it is handed.
    QJSEngine::setObjectOwnership(&ornek(), QJSEngine::CppOwnership);
    return &ornek();
}

const QStringList& Ayar::oranlar() {
    static const QStringList oranlar{QStringLiteral("sigdir"), QStringLiteral("doldur"),
                                     QStringLiteral("uzat")};
    return oranlar;
}

void Ayar::_varsayilanlar() {
    m_bicim = QStringLiteral("ts");
    m_donanim = true;
    m_oran = QStringLiteral("sigdir");
    m_tampon = 32;
    m_yetiskin = false;
    m_sifre.clear();
    m_sonRadyo.clear();
    m_radyoSes = 80;
    m_arayuzDili.clear();
}

QCoro::Task<> Ayar::yukle() {
    // The store is taken again on each load; with none, the defaults stand and kaydet writes
    // nothing.
    m_tercihler = m_platform.preferences;
    _varsayilanlar();
    // A missing record reads as "{}", so every value keeps the default set just before.
    if (m_tercihler) _oku(m_tercihler->value(kAnahtar).value_or(QStringLiteral("{}")));
    // One signal after the whole read, even when nothing changed.
    emit degisti();
    Dil::ornek().kur(m_arayuzDili);
    co_return;
}

// Members are read in the record's order; the first one of an unexpected type ends the reading.
void Ayar::_oku(const QString& kayit) {
    using namespace simdjson;
    const QByteArray utf8 = kayit.toUtf8();
    dom::parser ayristirici;
    dom::object nesne;
    if (!kayitAc(ayristirici, utf8, nesne, "ayar")) return;
    auto uye = [&](const char* ad, dom::element& e) { return nesne.at_key(ad).get(e) == SUCCESS; };
    dom::element e;

    if (uye("bicim", e)) setBicim(metin(e));
    // Only an explicit false turns hardware decoding off; a missing member or any other type
    // leaves it on.
    if (uye("donanim", e)) m_donanim = !(e.is_bool() && !e.get_bool().value_unsafe());
    if (uye("oran", e)) setOran(metin(e));
    if (uye("tampon", e)) {
        // An integer is clamped to 16..256, so 1000 gives 256; a number too large for int64 but
        // fitting uint64 gives 256 directly; any other type gives 32.
        if (e.is_int64())
            setTampon(int(std::clamp<int64_t>(e.get_int64().value_unsafe(), kTamponEnAz, kTamponEnCok)));
        else if (e.is_uint64())
            m_tampon = kTamponEnCok;
        else
            m_tampon = 32;
    }
    // Only an explicit true enables it; any other value disables it.
    if (uye("yetiskin", e)) m_yetiskin = e.is_bool() && e.get_bool().value_unsafe();
    if (uye("sifre", e)) {
        // A wrong type here, or for sonRadyo or radyoSes, stops the reading, so the members after
        // it keep their defaults.
        if (!e.is_string()) return;
        m_sifre = metin(e);
    }
    if (uye("sonRadyo", e)) {
        if (!e.is_string()) return;
        m_sonRadyo = metin(e);
    }
    if (uye("radyoSes", e)) {
        if (!e.is_number()) return;
        // Integers read as doubles too; setRadyoSes clamps to 0..100, so 150 gives 100.
        setRadyoSes(e.get_double().value_unsafe());
    }
    if (uye("arayuzDili", e)) setArayuzDili(metin(e));
}

QString Ayar::kayitMetni() const {
    const auto bayrak = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // All nine members in a fixed order; radyoSes always carries a fraction or exponent through
    // jsonReel.
    return QStringLiteral("{\"bicim\":") + jsonDizgisi(m_bicim) + QStringLiteral(",\"donanim\":") +
           bayrak(m_donanim) + QStringLiteral(",\"oran\":") + jsonDizgisi(m_oran) +
           QStringLiteral(",\"tampon\":") + QString::number(m_tampon) + QStringLiteral(",\"yetiskin\":") +
           bayrak(m_yetiskin) + QStringLiteral(",\"sifre\":") + jsonDizgisi(m_sifre) +
           QStringLiteral(",\"sonRadyo\":") + jsonDizgisi(m_sonRadyo) + QStringLiteral(",\"radyoSes\":") +
           jsonReel(m_radyoSes) + QStringLiteral(",\"arayuzDili\":") + jsonDizgisi(m_arayuzDili) +
           QLatin1Char('}');
}

void Ayar::kaydet() {
    // The returned future is not awaited.
    if (m_tercihler) m_tercihler->setValue(kAnahtar, kayitMetni());
}

bool Ayar::yetiskinMi(const QString& ad) {
    // Built once; matches xxx, 18+ or +18 with optional spaces between, and the listed words
    // anywhere in the name, ignoring case.
    static const QRegularExpression desen(
        QStringLiteral("xxx|18\\s*\\+|\\+\\s*18|adult|yeti[sş]kin|erotik|porn"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Letter case includes the Turkish capital İ, which the regular expression engine does not fold to i.
    if (ad.contains(QChar(0x0130)))
        return desen.match(QString(ad).replace(QChar(0x0130), QLatin1Char('I'))).hasMatch();
    return desen.match(ad).hasMatch();
}

QString Ayar::oranAdi(const QString& oran) {
    // Labels go through dil; any value other than doldur or uzat gets the fit label.
    if (oran == QLatin1String("doldur")) return dil(QStringLiteral("Doldur (kırp)"));
    if (oran == QLatin1String("uzat")) return dil(QStringLiteral("Ekrana yay"));
    return dil(QStringLiteral("Sığdır (oranı koru)"));
}

QString Ayar::sonrakiOran() {
    const qsizetype i = oranlar().indexOf(m_oran);
    // An unknown current value steps to the first; otherwise to the next, wrapping round: uzat
    // gives sigdir.
    setOran(i < 0 ? oranlar().first() : oranlar().at((i + 1) % oranlar().size()));
    kaydet();
    return m_oran;
}

VideoAyar Ayar::videoAyar() const {
    if (m_donanim) return {QStringLiteral("auto-safe"), true};
    return {QStringLiteral("no"), false};
}

template <typename T> void Ayar::_ata(T& alan, const T& deger) {
    // Equal values make no signal, so repeated writes from QML or _oku do not cascade.
    if (alan == deger) return;
    alan = deger;
    emit degisti();
}

void Ayar::setBicim(const QString& v) {
    // Anything but m3u8, empty included, falls back to ts.
    _ata(m_bicim, v == QLatin1String("m3u8") ? QStringLiteral("m3u8") : QStringLiteral("ts"));
}
void Ayar::setDonanim(bool v) {
    _ata(m_donanim, v);
}
void Ayar::setOran(const QString& v) {
    _ata(m_oran, oranlar().contains(v) ? v : oranlar().first());
}
void Ayar::setTampon(int v) {
    _ata(m_tampon, std::clamp(v, kTamponEnAz, kTamponEnCok));
}
void Ayar::setYetiskin(bool v) {
    _ata(m_yetiskin, v);
}
void Ayar::setSifre(const QString& v) {
    _ata(m_sifre, v);
}
void Ayar::setSonRadyo(const QString& v) {
    _ata(m_sonRadyo, v);
}
void Ayar::setRadyoSes(double v) {
    // NaN is dropped rather than clamped, since std::clamp passes NaN through unchanged.
    if (!std::isnan(v)) _ata(m_radyoSes, std::clamp(v, 0.0, 100.0));
}
void Ayar::setArayuzDili(const QString& v) {
    // A code Dil does not list becomes empty.
    _ata(m_arayuzDili, Dil::kodlar().contains(v) ? v : QString());
}

} // namespace corvalis
