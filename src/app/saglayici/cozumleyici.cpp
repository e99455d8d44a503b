#include "cozumleyici.h"

#include "dil.h"
#include "katlama.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <simdjson.h>
#include <thread>

namespace corvalis::cozum {

using namespace simdjson;

namespace {

constexpr int kEnYuksekPuan = 10;

[[noreturn]] void bicimHatasi() {
    throw XtreamHatasi(XtreamHatasi::Tur::Bicim, XtreamHatasi::bicimMetni());
}

QString utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString gercekMetni(double d) {
    char buf[40];
    const auto sonuc = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, sonuc.ptr - buf);
}

// Text form of a DOM value. An array of scalars reads as its items joined with ", " (some servers send genres
// and casts as arrays); objects give "".
QString metin(dom::element e) {
    switch (e.type()) {
    case dom::element_type::STRING:
        return utf8(std::string_view(e));
    case dom::element_type::INT64:
        return QString::number(int64_t(e));
    case dom::element_type::UINT64:
        return QString::number(uint64_t(e));
    case dom::element_type::DOUBLE:
        return gercekMetni(double(e));
    case dom::element_type::BOOL:
        return bool(e) ? QStringLiteral("true") : QStringLiteral("false");
    case dom::element_type::ARRAY: {
        QStringList parcalar;
        for (dom::element x : dom::array(e)) {
            if (x.is_array() || x.is_object() || x.is_null()) continue;
            parcalar << metin(x);
        }
        return parcalar.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

qint64 tamSayi(const QString& s, qint64 varsayilan) {
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok, 10);
    return ok ? n : varsayilan;
}

// Season and episode numbers beyond int keep their order instead of wrapping around.
int intAraliginda(qint64 n) {
    return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A parse view of a body: the body itself when it has room for the parser's padding, else a padded copy.
struct Gorunum {
    explicit Gorunum(const QByteArray& g) {
        if (size_t(g.capacity() - g.size()) >= SIMDJSON_PADDING) {
            veri = g.constData();
            boy = size_t(g.size());
            kapasite = size_t(g.capacity());
        } else {
            kopya = padded_string(g.constData(), size_t(g.size()));
            veri = kopya.data();
            boy = kopya.size();
            kapasite = boy + SIMDJSON_PADDING;
        }
    }
    padded_string_view view() const { return padded_string_view(veri, boy, kapasite); }
    const char* veri = nullptr;
    size_t boy = 0;
    size_t kapasite = 0;
    padded_string kopya;
};

// A DOM parse of a small answer.
struct Belge {
    explicit Belge(const QByteArray& govde) : g(govde) {
        if (parser.parse(g.veri, g.boy, false).get(kok) != SUCCESS) bicimHatasi();
    }
    Gorunum g;
    dom::parser parser;
    dom::element kok;
};

using Nesne = std::optional<dom::object>;

std::optional<dom::element> uye(const Nesne& o, std::string_view ad) {
    dom::element e;
    if (!o || (*o)[ad].get(e) != SUCCESS) return std::nullopt;
    return e;
}
QString alan(const Nesne& o, std::string_view ad) {
    const auto e = uye(o, ad);
    return e ? metin(*e) : QString();
}
// The first of the keys that is present and not null.
std::optional<dom::element> ilk(const Nesne& o, std::initializer_list<std::string_view> adlar) {
    for (const auto ad : adlar) {
        const auto e = uye(o, ad);
        if (e && !e->is_null()) return e;
    }
    return std::nullopt;
}
QString ilkMetin(const Nesne& o, std::initializer_list<std::string_view> adlar) {
    const auto e = ilk(o, adlar);
    return e ? metin(*e) : QString();
}
Nesne nesne(std::optional<dom::element> e) {
    if (!e || !e->is_object()) return std::nullopt;
    return dom::object(*e);
}

QJsonValue jsonDegeri(dom::element e) {
    switch (e.type()) {
    case dom::element_type::ARRAY: {
        QJsonArray a;
        for (dom::element x : dom::array(e))
            a.append(jsonDegeri(x));
        return a;
    }
    case dom::element_type::OBJECT: {
        QJsonObject o;
        for (auto [k, v] : dom::object(e))
            o.insert(utf8(k), jsonDegeri(v));
        return o;
    }
    case dom::element_type::INT64:
        return QJsonValue(qint64(int64_t(e)));
    case dom::element_type::UINT64: {
        const uint64_t u = e;
        return u <= uint64_t(std::numeric_limits<qint64>::max()) ? QJsonValue(qint64(u))
                                                                 : QJsonValue(double(u));
    }
    case dom::element_type::DOUBLE:
        return double(e);
    case dom::element_type::STRING:
        return utf8(std::string_view(e));
    case dom::element_type::BOOL:
        return bool(e);
    default:
        return QJsonValue(QJsonValue::Null);
    }
}

Bilgi bilgiYap(const Nesne& info, const QString& uzanti, const SureKaliplari& kaliplar) {
    Bilgi b;
    b.ozet = ilkMetin(info, {"plot", "description"}).trimmed();
    b.oyuncular = ilkMetin(info, {"cast", "actors"}).trimmed();
    b.yonetmen = ilkMetin(info, {"director"}).trimmed();
    b.turler = ilkMetin(info, {"genre"}).trimmed();
    b.yil = yil(ilkMetin(info, {"releasedate", "releaseDate", "release_date", "year"}));
    b.sure =
        sure(ilkMetin(info, {"duration_secs"}), ilkMetin(info, {"duration", "episode_run_time"}), kaliplar);
    b.puan = puan(ilkMetin(info, {"rating"}));
    b.resim = ilkMetin(info, {"movie_image", "cover_big", "cover"});
    if (const auto fon = ilk(info, {"backdrop_path"})) {
        if (fon->is_array()) {
            dom::array a = *fon;
            b.fon = a.size() ? metin(a.at(0)) : QString();
        } else {
            b.fon = metin(*fon);
        }
    }
    b.uzanti = uzanti;
    return b;
}

// Dart-compatible range of a date: +-8.64e15 ms around the epoch.
constexpr qint64 kEnUzakSaniye = 8'640'000'000'000LL;

std::optional<QDateTime> isoZaman(const QString& s) {
    static const QRegularExpression desen(QStringLiteral(
        "^\\s*([+-]?\\d{4,6})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?\\s*"
        "(Z|z|[+-]\\d{2}(?::?\\d{2})?)?\\s*$"));
    const auto m = desen.match(s);
    if (!m.hasMatch()) return std::nullopt;
    const QDate tarih(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (m.hasCaptured(7)) ms = m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime saat(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, ms);
    if (!tarih.isValid() || !saat.isValid()) return std::nullopt;
    if (!m.hasCaptured(8)) return QDateTime(tarih, saat);
    const QString bolge = m.captured(8);
    int fark = 0;
    if (bolge.compare(QLatin1String("z"), Qt::CaseInsensitive) != 0) {
        const QString rakam = QString(bolge).remove(QLatin1Char(':'));
        const int isaret = rakam.startsWith(QLatin1Char('-')) ? -1 : 1;
        fark =
            isaret * (rakam.mid(1, 2).toInt() * 3600 + (rakam.size() > 3 ? rakam.mid(3, 2).toInt() * 60 : 0));
    }
    return QDateTime(tarih, saat, QTimeZone(fark)).toLocalTime();
}

// `zaman`: a timestamp, else an ISO-style text, else now. Throws when the timestamp is out of range.
QDateTime zaman(const QString& damga, const QString& metin, const QDateTime& simdi) {
    bool ok = false;
    const qint64 n = damga.trimmed().toLongLong(&ok, 10);
    if (ok) {
        const auto z = saniyeden(n);
        if (!z) throw XtreamHatasi(XtreamHatasi::Tur::Bicim, XtreamHatasi::bicimMetni());
        return *z;
    }
    if (const auto z = isoZaman(metin)) return *z;
    return simdi;
}

qint64 panelSaniye(const std::optional<dom::element>& e) {
    if (!e) return 0;
    switch (e->type()) {
    case dom::element_type::INT64:
        return int64_t(*e);
    case dom::element_type::UINT64:
        return qint64(std::min<uint64_t>(uint64_t(*e), uint64_t(kEnUzakSaniye)));
    case dom::element_type::DOUBLE: {
        const double d = *e;
        return std::isfinite(d) ? qint64(std::clamp<double>(std::floor(d), -kEnUzakSaniye, kEnUzakSaniye))
                                : 0;
    }
    case dom::element_type::STRING: {
        const QString s = metin(*e).trimmed();
        bool ok = false;
        const qint64 n = s.toLongLong(&ok, 10);
        if (ok) return n;
        const double d = s.toDouble(&ok);
        return ok && std::isfinite(d)
                   ? qint64(std::clamp<double>(std::floor(d), -kEnUzakSaniye, kEnUzakSaniye))
                   : 0;
    }
    default:
        return 0;
    }
}

bool rakamlar(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

SureKaliplari SureKaliplari::simdiki() {
    return {dil(QStringLiteral("{0} dk")), dil(QStringLiteral("{0} sa {1} dk"))};
}

ParcaAkisi::ParcaAkisi(QList<QByteArray> parcalar) : m_ilan(0), m_ilkGeldi(true), m_bitti(true) {
    for (QByteArray& p : parcalar) {
        m_ilan += p.size();
        m_parcalar.push_back(std::move(p));
    }
}

void ParcaAkisi::ver(QByteArrayView parca, qint64 ilan) {
    {
        std::lock_guard k(m_kilit);
        if (m_birakildi || m_kesildi || m_bitti) return;
        if (!m_ilkGeldi) {
            m_ilkGeldi = true;
            m_ilan = ilan;
        }
        if (!parca.isEmpty()) {
            m_parcalar.push_back(parca.toByteArray());
            m_bekleyen += parca.size();
        }
        if (m_akis && m_bekleyen > kTutmaSiniri) m_akis->hold();
    }
    m_geldi.notify_all();
}

void ParcaAkisi::bitir() {
    {
        std::lock_guard k(m_kilit);
        m_bitti = true;
    }
    m_geldi.notify_all();
}

// The flow is released outside the lock: a release on the download's own thread hands the waiting bytes over
// at once, which takes the lock again.
void ParcaAkisi::kes() {
    std::deque<QByteArray> atilan;
    {
        std::lock_guard k(m_kilit);
        m_kesildi = true;
        atilan.swap(m_parcalar);
        m_bekleyen = 0;
    }
    m_geldi.notify_all();
    if (m_akis) m_akis->release();
}

void ParcaAkisi::birak() {
    std::deque<QByteArray> atilan;
    {
        std::lock_guard k(m_kilit);
        m_birakildi = true;
        atilan.swap(m_parcalar);
        m_bekleyen = 0;
    }
    // The rest of the answer is dropped as it comes; holding it back would only run the transfer into its
    // idle deadline.
    if (m_akis) m_akis->release();
}

bool ParcaAkisi::al(QByteArray& parca) {
    std::unique_lock k(m_kilit);
    m_geldi.wait(k, [this] { return m_kesildi || m_bitti || !m_parcalar.empty(); });
    if (m_kesildi) throw XtreamHatasi(XtreamHatasi::Tur::Ag, XtreamHatasi::agMetni(NetworkFailure::Dropped));
    if (m_parcalar.empty()) return false;
    parca = std::move(m_parcalar.front());
    m_parcalar.pop_front();
    m_bekleyen -= parca.size();
    const bool surdur = m_akis && m_bekleyen <= kSurdurmeSiniri;
    k.unlock();
    if (surdur) m_akis->release();
    return true;
}

qint64 ParcaAkisi::boyTahmini() {
    std::unique_lock k(m_kilit);
    m_geldi.wait(k, [this] { return m_kesildi || m_bitti || m_ilkGeldi; });
    if (m_kesildi) throw XtreamHatasi(XtreamHatasi::Tur::Ag, XtreamHatasi::agMetni(NetworkFailure::Dropped));
    return m_ilkGeldi ? m_ilan : 0;
}

QThreadPool* akisHavuzu() {
    // Never destroyed: a parse still waiting at exit must not hold up the end of the process.
    static QThreadPool* havuz = [] {
        auto* h = new QThreadPool;
        h->setMaxThreadCount(16);
        return h;
    }();
    return havuz;
}

bool gecerliUtf8(const QByteArray& veri) {
    return simdjson::validate_utf8(veri.constData(), size_t(veri.size()));
}

static void dolgu(QByteArray& govde) {
    if (size_t(govde.capacity() - govde.size()) < SIMDJSON_PADDING)
        govde.reserve(govde.size() + qsizetype(SIMDJSON_PADDING));
}

QByteArray saglayiciGovdesi(QByteArray govde) {
    if (!gecerliUtf8(govde)) govde = QString::fromUtf8(govde).toUtf8();
    dolgu(govde);
    return govde;
}

QByteArray saglayiciGovdesi(QList<QByteArray> parcalar) {
    if (parcalar.size() == 1) return saglayiciGovdesi(std::move(parcalar.first()));
    qsizetype boy = 0;
    for (const QByteArray& p : parcalar)
        boy += p.size();
    QByteArray govde;
    govde.reserve(boy + qsizetype(SIMDJSON_PADDING));
    for (QByteArray& p : parcalar) {
        govde.append(p);
        p = QByteArray(); // the pieces go as soon as they are copied
    }
    return saglayiciGovdesi(std::move(govde));
}

bool katiGovde(QByteArray& govde) {
    if (!gecerliUtf8(govde)) return false;
    dolgu(govde);
    return true;
}

QString puan(const QString& metin) {
    bool ok = false;
    const double x = metin.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(x) || !(x > 0)) return {};
    // Ratings are out of ten; a larger value is a provider's error, not a hundred-digit badge.
    if (x >= kEnYuksekPuan) return QString::number(kEnYuksekPuan);
    if (x == std::floor(x)) return QString::number(x, 'f', 0);
    // One decimal, exact ties rounded up (7.25 -> 7.3); printf alone would round ties to even. Only values
    // close to a tie need the exact decimal expansion.
    double yuvarlak = x;
    const double onluk = x * 10;
    if (std::abs(onluk - std::floor(onluk) - 0.5) < 1e-6) {
        char tam[400];
        std::snprintf(tam, sizeof tam, "%.60f", x);
        const char* nokta = std::strchr(tam, '.');
        bool esit = nokta && nokta[2] == '5';
        for (const char* p = nokta ? nokta + 3 : tam; esit && *p; ++p)
            esit = *p == '0';
        if (esit) yuvarlak = std::floor(onluk + 0.5) / 10;
    }
    return QString::number(yuvarlak, 'f', 1);
}

QString sure(const QString& saniye, const QString& metin, const SureKaliplari& kaliplar) {
    bool ok = false;
    const qint64 sn = saniye.trimmed().toLongLong(&ok, 10);
    if (ok && sn > 0) {
        const qint64 sa = sn / 3600, dk = (sn % 3600) / 60;
        return sa == 0 ? Dil::doldur(kaliplar.dk, {dk}) : Dil::doldur(kaliplar.saDk, {sa, dk});
    }
    const QStringList parca = metin.split(QLatin1Char(':'));
    if (parca.size() == 3 && parca[0].size() >= 1 && parca[0].size() <= 2 && parca[1].size() == 2 &&
        parca[2].size() == 2 && rakamlar(parca[0]) && rakamlar(parca[1]) && rakamlar(parca[2])) {
        const int sa = parca[0].toInt(), dk = parca[1].toInt();
        return sa > 0 ? Dil::doldur(kaliplar.saDk, {sa, dk}) : Dil::doldur(kaliplar.dk, {dk});
    }
    if (rakamlar(metin)) return Dil::doldur(kaliplar.dk, {metin});
    return metin;
}

QString yil(const QString& metin) {
    const auto rakam = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    for (qsizetype i = 0; i + 4 <= metin.size(); ++i) {
        const QStringView bas = QStringView(metin).mid(i, 2);
        if ((bas == u"19" || bas == u"20") && rakam(metin[i + 2]) && rakam(metin[i + 3]))
            return metin.mid(i, 4);
    }
    return {};
}

QString coz(const QString& metin) {
    if (metin.isEmpty() || metin.size() % 4 != 0) return metin;
    for (QChar c : metin)
        if (c.unicode() > 0x7f) return metin;
    const auto sonuc =
        QByteArray::fromBase64Encoding(metin.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sonuc || !gecerliUtf8(*sonuc)) return metin;
    // Plain words such as "Film" are valid Base64 too; their decoding is control characters, not text.
    for (char c : *sonuc)
        if ((uchar(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7f) return metin;
    return QString::fromUtf8(*sonuc);
}

std::optional<QDateTime> saniyeden(qint64 saniye) {
    if (saniye > kEnUzakSaniye || saniye < -kEnUzakSaniye) return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(saniye);
}

namespace {

bool bosluk(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A value as the record builders read it, pointing into the parser's copy of the part being read: no text is
// made until a record needs it.
struct Ham {
    dom::element e;
    bool var = false;
};

// The text form of a scalar value, as UTF-8; containers and null give "".
std::string_view yazi(const Ham& h, std::string& yedek) {
    if (!h.var) return {};
    char buf[40];
    std::to_chars_result r{};
    switch (h.e.type()) {
    case dom::element_type::STRING:
        return std::string_view(h.e);
    case dom::element_type::INT64:
        r = std::to_chars(buf, buf + sizeof buf, int64_t(h.e));
        break;
    case dom::element_type::UINT64:
        r = std::to_chars(buf, buf + sizeof buf, uint64_t(h.e));
        break;
    case dom::element_type::DOUBLE:
        r = std::to_chars(buf, buf + sizeof buf, double(h.e));
        break;
    case dom::element_type::BOOL:
        return bool(h.e) ? "true" : "false";
    default:
        return {};
    }
    yedek.assign(buf, r.ptr);
    return yedek;
}

QString yaziQ(const Ham& h) {
    std::string yedek;
    return utf8(yazi(h, yedek));
}

// Whole integer of a value's text, `varsayilan` when it is none.
qint64 tamSayi(const Ham& h, qint64 varsayilan) {
    std::string yedek;
    const std::string_view s = yazi(h, yedek);
    const bool isaretli = !s.empty() && s.front() == '-';
    if (s.size() > size_t(isaretli) && s.size() <= 18 &&
        std::all_of(s.begin() + isaretli, s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        qint64 n = 0;
        std::from_chars(s.data(), s.data() + s.size(), n);
        return n;
    }
    return tamSayi(utf8(s), varsayilan);
}

// The text without the white space at both ends (as QString::trimmed does).
std::string_view kirp(std::string_view s, std::string& yedek) {
    const auto ascii = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && ascii(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && ascii(s.back()))
        s.remove_suffix(1);
    if (s.empty() || (uchar(s.front()) < 0x80 && uchar(s.back()) < 0x80)) return s;
    yedek = utf8(s).trimmed().toStdString();
    return yedek;
}

// One parser per worker thread for the parts; a part that had to grow large gets a parser of its own, so
// that no thread keeps a large one.
dom::parser& ayristirici(size_t boy, std::optional<dom::parser>& yerel) {
    thread_local dom::parser ortak;
    if (boy <= size_t(4 * kBolumBoyu)) return ortak;
    yerel.emplace();
    return *yerel;
}

// What a part's texts may point into besides the part itself; kept until the collector confirmed the part.
struct BolumArtigi {
    QByteArray duzeltilmis;
    std::optional<dom::parser> yerel;
};

// Reads one part: a complete JSON text that is, for every part but the last, an array. Returns false when a
// part that is not the last does not read whole; the last part's failures are the answer's.
// `veri` has SIMDJSON_PADDING readable bytes after `boy`.
template <typename T> bool bolumOku(const char* veri, size_t boy, bool son, T& t, BolumArtigi& artik) {
    QByteArray& duzeltilmis = artik.duzeltilmis;
    if (!simdjson::validate_utf8(veri, boy)) {
        duzeltilmis = QString::fromUtf8(veri, qsizetype(boy)).toUtf8();
        duzeltilmis.reserve(duzeltilmis.size() + qsizetype(SIMDJSON_PADDING));
        veri = duzeltilmis.constData();
        boy = size_t(duzeltilmis.size());
    }
    dom::parser& parser = ayristirici(boy, artik.yerel);
    dom::element kok;
    if (parser.parse(veri, boy, false).get(kok) != SUCCESS) {
        if (!son) return false;
        bicimHatasi();
    }
    // Not a list: an empty list when it is JSON at all.
    if (!kok.is_array()) return son;
    for (dom::element oge : dom::array(kok))
        if (oge.is_object()) t.oge(dom::object(oge));
    return true;
}

// Where the answer can be cut between two items: the comma of the last "}" "," "{" in the text, -1 when
// there is none. A cut inside a string or a nested list makes the part before it unreadable, which
// bolumOku notices; then the reader waits for a later cut.
qsizetype kesimYeri(const QByteArray& metin) {
    const char* bas = metin.constData();
    const char* son = bas + metin.size();
    while (son > bas) {
        const char* v = static_cast<const char*>(memrchr(bas, ',', size_t(son - bas)));
        if (!v) return -1;
        const char* sonra = v + 1;
        while (sonra < bas + metin.size() && bosluk(*sonra))
            ++sonra;
        const char* once = v;
        while (once > bas && bosluk(once[-1]))
            --once;
        if (sonra < bas + metin.size() && *sonra == '{' && once > bas && once[-1] == '}') return v - bas;
        son = v;
    }
    return -1;
}

// Cuts a list answer into parts of about `bolumBoyu` bytes as it arrives, each cut between two items, so that
// every part but the last is a JSON array of its own; the pieces are freed as they are taken. Each part goes
// to `ver(bytes, son)` as soon as it is cut, with room for the parser's padding. An answer that is not a list
// is one last part.
template <typename V, typename T> void bol(ParcaAkisi& akis, size_t bolumBoyu, V&& ver, T&& bosTampon) {
    const qint64 tahmin = akis.boyTahmini();
    const size_t enCok = bolumBoyu + 65536;
    const size_t ilkBoy = tahmin >= 0 ? std::min(enCok, size_t(tahmin)) : enCok;
    const auto yeniTampon = [&] {
        QByteArray t = bosTampon();
        t.reserve(qsizetype(ilkBoy + 2 + SIMDJSON_PADDING));
        return t;
    };
    QByteArray tampon = yeniTampon();
    QByteArray parca;
    qsizetype icinde = 0;
    bool tukendi = false;
    // Fills the buffer up to `istenen` bytes; true once the answer has no more bytes.
    const auto doldur = [&](size_t istenen) {
        while (!tukendi && size_t(tampon.size()) < istenen) {
            if (icinde == parca.size()) {
                parca = QByteArray();
                icinde = 0;
                if (!akis.al(parca)) tukendi = true;
                continue;
            }
            const qsizetype al =
                qsizetype(std::min<size_t>(size_t(parca.size() - icinde), istenen - tampon.size()));
            const qsizetype gereken = tampon.size() + al + qsizetype(SIMDJSON_PADDING);
            if (tampon.capacity() < gereken) tampon.reserve(std::max(gereken, tampon.capacity() * 2));
            tampon.append(parca.constData() + icinde, al);
            icinde += al;
        }
        return tukendi;
    };
    const auto sonBolum = [&] {
        dolgu(tampon);
        ver(std::move(tampon), true);
    };

    size_t hedef = bolumBoyu;
    bool ilk = true;
    for (;;) {
        const bool bitti = doldur(hedef);
        if (ilk) {
            qsizetype i = 0;
            while (i < tampon.size() && bosluk(tampon.at(i)))
                ++i;
            if (i == tampon.size() && !bitti) {
                hedef = size_t(tampon.size()) * 2;
                continue;
            }
            if (i == tampon.size() || tampon.at(i) != '[') {
                doldur(SIZE_MAX);
                return sonBolum();
            }
        }
        if (bitti) return sonBolum();
        const qsizetype kesim = kesimYeri(tampon);
        if (kesim <= 0) {
            hedef = size_t(tampon.size()) * 2;
            continue;
        }
        QByteArray sonraki = yeniTampon();
        sonraki.append('[');
        sonraki.append(tampon.constData() + kesim + 1, tampon.size() - kesim - 1);
        tampon.resize(kesim);
        tampon.append(']');
        dolgu(tampon);
        ver(std::move(tampon), false);
        tampon = std::move(sonraki);
        ilk = false;
        hedef = bolumBoyu;
    }
}

// How many threads besides the calling one read the parts of a large answer.
int yardimciSayisi() {
    static const int n = std::clamp(QThread::idealThreadCount() - 1, 0, 3);
    return n;
}

// Reads the object items of a list answer that arrived in pieces. The answer is cut into parts (bol), which
// helper threads and the calling thread read at the same time, each part into a collector of its own made by
// `yeni()`: a collector gets oge(object) per item and onayla() once its part read whole, while the part's
// texts are still there. `al(collector)` receives the collectors on the calling thread in answer order, each
// as soon as it and the ones before it are ready, and the part's bytes are freed then. A part that does not
// read whole was cut inside a text or a nested list: it is read again together with the part after it.
template <typename T, typename Yeni, typename Al>
void listeyiOku(ParcaAkisi& akis, size_t bolumBoyu, Yeni yeni, Al al) {
    // However the reading ends, the pieces that still come are not kept.
    const auto birak = qScopeGuard([&akis] { akis.birak(); });
    struct Is {
        QByteArray veri;
        bool son = false;
        bool bitti = false;
        bool butun = false; // read whole
        std::optional<T> t;
        std::exception_ptr hata;
    };
    // A deque keeps its elements in place as it grows; it is only touched under the lock.
    std::deque<Is> isler;
    std::mutex kilit;
    std::condition_variable degisti;
    size_t siradaki = 0; // the next part nobody reads yet
    size_t alinan = 0;   // the next part for `al`
    bool bolundu = false, dur = false;

    const auto oku = [&yeni](Is& is) {
        is.t.reset();
        is.hata = nullptr;
        is.butun = false;
        try {
            T t = yeni();
            BolumArtigi artik;
            if (bolumOku(is.veri.constData(), size_t(is.veri.size()), is.son, t, artik)) {
                t.onayla();
                is.t.emplace(std::move(t));
                is.butun = true;
            }
        } catch (...) {
            is.hata = std::current_exception();
        }
    };
    // Takes and reads the next unread part; false when there is none yet.
    const auto birAl = [&](std::unique_lock<std::mutex>& k) {
        if (siradaki >= isler.size()) return false;
        Is& is = isler[siradaki++];
        k.unlock();
        oku(is);
        k.lock();
        is.bitti = true;
        degisti.notify_all();
        return true;
    };

    std::vector<std::thread> yardimcilar;
    const auto yardimci = [&] {
        std::unique_lock k(kilit);
        for (;;) {
            degisti.wait(k, [&] { return dur || bolundu || siradaki < isler.size(); });
            if (dur) return;
            if (!birAl(k) && bolundu) return;
        }
    };
    const auto durdur = qScopeGuard([&] {
        {
            std::lock_guard k(kilit);
            dur = true;
        }
        degisti.notify_all();
        for (std::thread& t : yardimcilar)
            t.join();
    });

    // Hands the ready parts to `al` in order, and reads unread parts itself (or waits) until no more than
    // `kalabilir` parts are left unhanded.
    std::vector<QByteArray> bosTamponlar; // buffers of handed parts, for the next ones
    const auto topla = [&](size_t kalabilir) {
        std::unique_lock k(kilit);
        for (;;) {
            Is* is = alinan < isler.size() && isler[alinan].bitti ? &isler[alinan] : nullptr;
            // A part that did not read whole and is not the last (the last one throws) waits for the next
            // one.
            Is* sonraki = nullptr;
            if (is && !is->butun && !is->hata) {
                sonraki = alinan + 1 < isler.size() && isler[alinan + 1].bitti ? &isler[alinan + 1] : nullptr;
                if (!sonraki) is = nullptr;
            }
            if (!is) {
                if (isler.size() - alinan <= kalabilir) return;
                if (!birAl(k)) degisti.wait(k);
                continue;
            }
            k.unlock();
            if (sonraki) {
                // Cut inside a text or a nested list: read again joined to the next part.
                QByteArray birlesik;
                birlesik.reserve(is->veri.size() + sonraki->veri.size() + qsizetype(SIMDJSON_PADDING));
                birlesik.append(is->veri.constData(), is->veri.size() - 1);
                birlesik.append(',');
                birlesik.append(sonraki->veri.constData() + 1, sonraki->veri.size() - 1);
                is->veri = QByteArray();
                is->t.reset();
                sonraki->veri = std::move(birlesik);
                oku(*sonraki);
            } else {
                if (is->hata) std::rethrow_exception(is->hata);
                al(std::move(*is->t));
                is->t.reset();
            }
            QByteArray tampon = std::move(is->veri);
            tampon.resize(0);
            k.lock();
            if (tampon.capacity() > 0) bosTamponlar.push_back(std::move(tampon));
            ++alinan;
        }
    };
    // At most this many parts are cut and not yet handed: the cutting waits for the readers, which bounds the
    // memory and lets the buffers go round.
    const size_t enCokAcik = size_t(2 * (yardimciSayisi() + 1));

    bol(
        akis, bolumBoyu,
        [&](QByteArray veri, bool son) {
            {
                std::lock_guard k(kilit);
                Is& is = isler.emplace_back();
                is.veri = std::move(veri);
                is.son = son;
            }
            degisti.notify_one();
            // Helpers start with the second part: a small answer is read on this thread alone.
            if (isler.size() == 2) {
                try {
                    for (int i = 0; i < yardimciSayisi(); ++i)
                        yardimcilar.emplace_back(yardimci);
                } catch (const std::system_error&) { // fewer threads: this one reads the rest
                }
            }
            topla(enCokAcik);
        },
        [&] {
            std::lock_guard k(kilit);
            QByteArray t;
            if (!bosTamponlar.empty()) {
                t = std::move(bosTamponlar.back());
                bosTamponlar.pop_back();
            }
            return t;
        });
    {
        std::lock_guard k(kilit);
        bolundu = true;
    }
    degisti.notify_all();
    topla(0);
}

// A collector that keeps its records in a list.
template <typename K> struct ListeToplayici {
    QList<K> liste;
    void onayla() {}
};

struct KategoriToplayici : ListeToplayici<Kategori> {
    void oge(dom::object o) {
        Kategori k;
        for (auto [ad, v] : o) {
            if (ad == "category_id")
                k.id = yaziQ({v, true});
            else if (ad == "category_name")
                k.ad = yaziQ({v, true});
        }
        liste.append(std::move(k));
    }
};

// Days of catch-up a channel offers: "tv_archive" on (1, "1" or true) and a positive "tv_archive_duration"
// (a number or its text); 0 otherwise. Held to a year so that day arithmetic cannot overflow.
int arsivGunu(const Ham& arsiv, const Ham& sure) {
    std::string y1, y2;
    const QString acik = utf8(yazi(arsiv, y1)).trimmed();
    if (acik != QLatin1String("1") && acik != QLatin1String("true")) return 0;
    bool ok = false;
    const double gun = utf8(yazi(sure, y2)).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(gun) || gun < 1) return 0;
    return int(std::min(gun, 365.0));
}

struct KanalToplayici : ListeToplayici<Kanal> {
    void oge(dom::object o) {
        Ham sid, ad, logo, kategori, epg, tur, arsiv, arsivSure;
        for (auto [a, e] : o) {
            const Ham v{e, true};
            if (a == "stream_id")
                sid = v;
            else if (a == "name")
                ad = v;
            else if (a == "stream_icon")
                logo = v;
            else if (a == "category_id")
                kategori = v;
            else if (a == "epg_channel_id")
                epg = v;
            else if (a == "stream_type")
                tur = v;
            else if (a == "tv_archive")
                arsiv = v;
            else if (a == "tv_archive_duration")
                arsivSure = v;
        }
        std::string yedek, y;
        Kanal k;
        k.sid = yaziQ(sid);
        k.sidOzeti = Kanal::ozet(k.sid);
        const std::string_view adMetni = kirp(yazi(ad, yedek), yedek);
        k.ad = utf8(adMetni);
        katlanmis.resize(kucukUtf8EnCok(adMetni.size()));
        k.anahtar = utf8({katlanmis.data(), size_t(kucukUtf8(adMetni, katlanmis.data()) - katlanmis.data())});
        k.logo = yaziQ(logo);
        // Channels come grouped by category: one text per run of them.
        const std::string_view kat = yazi(kategori, y);
        if (liste.isEmpty() || kat != sonKategori) {
            sonKategori.assign(kat);
            k.kategoriId = utf8(kat);
        } else {
            k.kategoriId = liste.constLast().kategoriId;
        }
        k.epgId = yaziQ(epg);
        k.radyo = tur.var && tur.e.is_string() && std::string_view(tur.e) == "radio_streams";
        k.arsivGun = arsivGunu(arsiv, arsivSure);
        liste.append(std::move(k));
    }
    std::string sonKategori;
    std::string katlanmis;
};

// The fields of one title as read, before any record is made.
struct HamAfis {
    Ham id, ad, resim, puan, kategori, uzanti, eklenme, degisme;
    bool eklenmeVar = false;
};

HamAfis afisOku(dom::object o, bool dizi) {
    HamAfis h;
    // Keys are told apart by their length first: most of an item's keys are compared with nothing.
    for (auto [a, e] : o) {
        const Ham v{e, true};
        switch (a.size()) {
        case 4:
            if (a == "name") h.ad = v;
            break;
        case 5:
            if (a == "added") {
                h.eklenmeVar = !e.is_null();
                h.eklenme = v;
            } else if (dizi && a == "cover") {
                h.resim = v;
            }
            break;
        case 6:
            if (a == "rating") h.puan = v;
            break;
        case 9:
            if (a == (dizi ? "series_id" : "stream_id")) h.id = v;
            break;
        case 11:
            if (a == "category_id")
                h.kategori = v;
            else if (!dizi && a == "stream_icon")
                h.resim = v;
            break;
        case 13:
            if (a == "last_modified") h.degisme = v;
            break;
        case 19:
            if (a == "container_extension") h.uzanti = v;
            break;
        default:
            break;
        }
    }
    return h;
}

struct AfisToplayici {
    AfisKurucu kurucu;
    bool dizi;
    AfisToplayici(bool d, qsizetype tahmin) : kurucu(d, tahmin), dizi(d) {}
    void onayla() {}
    void oge(dom::object o) {
        const HamAfis h = afisOku(o, dizi);
        std::string y[7];
        kurucu.ekle(yazi(h.id, y[0]), kirp(yazi(h.ad, y[1]), y[2]), yazi(h.resim, y[3]), yazi(h.puan, y[4]),
                    tamSayi(dizi ? h.degisme : h.eklenme, 0), yazi(h.kategori, y[5]),
                    dizi ? std::string_view() : yazi(h.uzanti, y[6]));
    }
};

// The newest titles: only the date of each title is read; a record is made for the titles that are among the
// newest when their part ends.
struct SonToplayici {
    static constexpr int kSayi = 20;
    struct Aday {
        qint64 eklenme = 0;
        qint64 sira = 0;
        HamAfis ham;
        std::optional<Afis> afis;
    };
    bool dizi;
    qint64 sira = 0; // items read
    std::vector<Aday> yigin;
    explicit SonToplayici(bool d) : dizi(d) {}
    // The heap's top is the oldest of the kept titles; of two with the same date the later one goes first.
    static bool yeni(const Aday& a, const Aday& b) {
        return a.eklenme != b.eklenme ? a.eklenme > b.eklenme : a.sira < b.sira;
    }
    void oge(dom::object o) {
        const qint64 s = sira++;
        HamAfis h = afisOku(o, dizi);
        const qint64 e = tamSayi(h.eklenmeVar ? h.eklenme : h.degisme, 0);
        if (yigin.size() == kSayi && e <= yigin.front().eklenme) return;
        if (yigin.size() == kSayi) {
            std::pop_heap(yigin.begin(), yigin.end(), yeni);
            yigin.pop_back();
        }
        yigin.push_back({e, s, h, std::nullopt});
        std::push_heap(yigin.begin(), yigin.end(), yeni);
    }
    void onayla() {
        for (Aday& a : yigin) {
            if (a.afis) continue;
            Afis f;
            f.dizi = dizi;
            f.id = yaziQ(a.ham.id);
            f.ad = yaziQ(a.ham.ad);
            f.resim = yaziQ(a.ham.resim);
            f.puan = puan(yaziQ(a.ham.puan));
            f.kategoriId = yaziQ(a.ham.kategori);
            f.uzanti = yaziQ(a.ham.uzanti);
            f.eklenme = a.eklenme;
            a.afis = std::move(f);
            a.ham = {};
        }
    }
};

} // namespace

QList<Kategori> kategoriler(ParcaAkisi& akis, qsizetype bolum) {
    QList<Kategori> liste;
    listeyiOku<KategoriToplayici>(
        akis, size_t(bolum), [] { return KategoriToplayici(); },
        [&](KategoriToplayici&& t) { liste.append(std::move(t.liste)); });
    return liste;
}

QList<Kanal> kanallar(ParcaAkisi& akis, qsizetype bolum) {
    // A channel item takes some 250 bytes of an answer or more.
    const qsizetype boy = qsizetype(std::max<qint64>(akis.boyTahmini(), 0));
    QList<Kanal> liste;
    liste.reserve(boy / 250);
    const qsizetype bolumde = std::min<qsizetype>(boy, bolum) / 250;
    listeyiOku<KanalToplayici>(
        akis, size_t(bolum),
        [bolumde] {
            KanalToplayici t;
            t.liste.reserve(bolumde);
            return t;
        },
        [&](KanalToplayici&& t) {
            // The first channel of a part shares the category text of the part before when it continues its
            // run.
            if (!liste.isEmpty() && !t.liste.isEmpty() &&
                t.liste.first().kategoriId == liste.constLast().kategoriId) {
                const QString ortak = liste.constLast().kategoriId;
                const QString ilk = t.liste.first().kategoriId;
                for (Kanal& k : t.liste) {
                    if (k.kategoriId.constData() != ilk.constData()) break;
                    k.kategoriId = ortak;
                }
            }
            liste.append(std::move(t.liste));
        });
    liste.squeeze();
    return liste;
}

static AfisListesi afisler(ParcaAkisi& akis, bool dizi, qsizetype bolum) {
    // A title item takes some 300 bytes of an answer or more.
    const qsizetype boy = qsizetype(std::max<qint64>(akis.boyTahmini(), 0));
    AfisKurucu kurucu(dizi, boy / 300);
    const qsizetype bolumde = std::min<qsizetype>(boy, bolum) / 300;
    listeyiOku<AfisToplayici>(
        akis, size_t(bolum), [dizi, bolumde] { return AfisToplayici(dizi, bolumde); },
        [&](AfisToplayici&& t) { kurucu.katil(std::move(t.kurucu)); });
    return kurucu.bitir();
}

AfisListesi filmler(ParcaAkisi& akis, qsizetype bolum) {
    return afisler(akis, false, bolum);
}

AfisListesi diziler(ParcaAkisi& akis, qsizetype bolum) {
    return afisler(akis, true, bolum);
}

QList<Afis> sonAfisler(ParcaAkisi& akis, bool dizi, qsizetype bolum) {
    constexpr size_t kSayi = SonToplayici::kSayi;
    std::vector<SonToplayici::Aday> adaylar;
    qint64 onceki = 0; // items in the parts before
    const auto ayikla = [&adaylar] {
        std::sort(adaylar.begin(), adaylar.end(), SonToplayici::yeni);
        if (adaylar.size() > kSayi) adaylar.resize(kSayi);
    };
    listeyiOku<SonToplayici>(
        akis, size_t(bolum), [dizi] { return SonToplayici(dizi); },
        [&](SonToplayici&& t) {
            for (SonToplayici::Aday& a : t.yigin) {
                a.sira += onceki;
                adaylar.push_back(std::move(a));
            }
            onceki += t.sira;
            if (adaylar.size() > 4 * kSayi) ayikla();
        });
    ayikla();
    QList<Afis> out;
    out.reserve(qsizetype(adaylar.size()));
    for (SonToplayici::Aday& a : adaylar)
        out.append(std::move(*a.afis));
    return out;
}

QList<Kategori> kategoriler(QList<QByteArray> parcalar, qsizetype bolum) {
    ParcaAkisi akis(std::move(parcalar));
    return kategoriler(akis, bolum);
}
QList<Kanal> kanallar(QList<QByteArray> parcalar, qsizetype bolum) {
    ParcaAkisi akis(std::move(parcalar));
    return kanallar(akis, bolum);
}
AfisListesi filmler(QList<QByteArray> parcalar, qsizetype bolum) {
    ParcaAkisi akis(std::move(parcalar));
    return filmler(akis, bolum);
}
AfisListesi diziler(QList<QByteArray> parcalar, qsizetype bolum) {
    ParcaAkisi akis(std::move(parcalar));
    return diziler(akis, bolum);
}
QList<Afis> sonAfisler(QList<QByteArray> parcalar, bool dizi, qsizetype bolum) {
    ParcaAkisi akis(std::move(parcalar));
    return sonAfisler(akis, dizi, bolum);
}

QList<Kategori> kategoriler(const QByteArray& govde) {
    return kategoriler(QList<QByteArray>{govde});
}
QList<Kanal> kanallar(const QByteArray& govde) {
    return kanallar(QList<QByteArray>{govde});
}
AfisListesi filmler(const QByteArray& govde) {
    return filmler(QList<QByteArray>{govde});
}
AfisListesi diziler(const QByteArray& govde) {
    return diziler(QList<QByteArray>{govde});
}
QList<Afis> sonAfisler(const QByteArray& govde, bool dizi) {
    return sonAfisler(QList<QByteArray>{govde}, dizi);
}
QJsonObject sunucuBilgisi(const QByteArray& govde) {
    Belge b(govde);
    const auto bilgi = uye(nesne(b.kok), "server_info");
    if (!bilgi || !bilgi->is_object()) return {};
    return jsonDegeri(*bilgi).toObject();
}

std::optional<int> sunucuFarki(const QString& yerelMetin, const QString& damga) {
    bool ok = false;
    const qint64 utc = damga.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    // Date and time apart: a server-local time need not exist in the viewer's zone (a spring-forward hour).
    const QString m = yerelMetin.trimmed();
    const QDate gun = QDate::fromString(m.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime saat = QTime::fromString(m.mid(11), QStringLiteral("HH:mm:ss"));
    if (m.size() != 19 || !gun.isValid() || !saat.isValid()) return std::nullopt;
    // Read as if it were UTC: the difference to the true moment is the server's offset.
    const QDateTime sanki(gun, saat, QTimeZone::utc());
    const qint64 fark = sanki.toSecsSinceEpoch() - utc;
    // Zones step by quarter hours (the two times may be read a moment apart) and lie within -12 h and +14 h.
    const qint64 ceyrek = qint64(std::llround(double(fark) / 900.0)) * 900;
    if (ceyrek < -12 * 3600 || ceyrek > 14 * 3600) return std::nullopt;
    return int(ceyrek);
}

QJsonObject hesap(const QByteArray& govde) {
    Belge b(govde);
    const Nesne kok = nesne(b.kok);
    const Nesne bilgi = nesne(uye(kok, "user_info"));
    if (!bilgi) return {};
    return jsonDegeri(dom::element(*uye(kok, "user_info"))).toObject();
}

Bilgi filmBilgi(const QByteArray& govde, const SureKaliplari& kaliplar) {
    Belge b(govde);
    const Nesne kok = nesne(b.kok);
    if (!kok) return {};
    const Nesne info = nesne(uye(kok, "info"));
    const Nesne film = nesne(uye(kok, "movie_data"));
    return bilgiYap(info, alan(film, "container_extension"), kaliplar);
}

DiziBilgi diziBilgi(const QByteArray& govde, const SureKaliplari& kaliplar) {
    Belge b(govde);
    const Nesne kok = nesne(b.kok);
    if (!kok) return {};
    const Nesne info = nesne(uye(kok, "info"));

    QList<dom::element> ham;
    if (const auto bolumler = uye(kok, "episodes")) {
        if (bolumler->is_object()) {
            for (auto [sezon, dizi] : dom::object(*bolumler)) {
                if (!dizi.is_array()) continue;
                for (dom::element x : dom::array(dizi))
                    ham.append(x);
            }
        } else if (bolumler->is_array()) {
            for (dom::element x : dom::array(*bolumler)) {
                if (x.is_array()) {
                    for (dom::element y : dom::array(x))
                        ham.append(y);
                } else {
                    ham.append(x);
                }
            }
        }
    }

    DiziBilgi sonuc;
    for (const dom::element& x : ham) {
        if (!x.is_object()) continue;
        const Nesne o = dom::object(x);
        const Nesne e = nesne(uye(o, "info"));
        Bolum bolum;
        bolum.id = alan(o, "id");
        bolum.sezon = intAraliginda(tamSayi(alan(o, "season"), 1));
        bolum.no = intAraliginda(tamSayi(alan(o, "episode_num"), 0));
        bolum.ad = alan(o, "title").trimmed();
        bolum.uzanti = alan(o, "container_extension");
        bolum.sure = sure(alan(e, "duration_secs"), alan(e, "duration"), kaliplar);
        bolum.ozet = alan(e, "plot").trimmed();
        bolum.resim = alan(e, "movie_image");
        sonuc.sezonlar[bolum.sezon].append(std::move(bolum));
    }
    for (auto& liste : sonuc.sezonlar)
        std::stable_sort(liste.begin(), liste.end(),
                         [](const Bolum& a, const Bolum& b) { return a.no < b.no; });
    sonuc.bilgi = bilgiYap(info, QString(), kaliplar);
    return sonuc;
}

QList<Program> epg(const QByteArray& govde, const QDateTime& simdi) {
    Belge b(govde);
    const auto listeler = uye(nesne(b.kok), "epg_listings");
    QList<Program> sonuc;
    if (!listeler || !listeler->is_array()) return sonuc;
    for (dom::element x : dom::array(*listeler)) {
        if (!x.is_object()) continue;
        const Nesne o = dom::object(x);
        Program p;
        p.ad = coz(alan(o, "title"));
        p.bas = zaman(alan(o, "start_timestamp"), alan(o, "start"), simdi);
        p.son = zaman(alan(o, "stop_timestamp"), alan(o, "end"), simdi);
        p.aciklama = coz(alan(o, "description"));
        const QString arsiv = alan(o, "has_archive").trimmed();
        if (!arsiv.isEmpty()) p.arsiv = arsiv == QLatin1String("1") || arsiv == QLatin1String("true");
        p.sunucuFarki = sunucuFarki(alan(o, "start"), alan(o, "start_timestamp"));
        sonuc.append(std::move(p));
    }
    return sonuc;
}

std::optional<QHash<QString, QList<Program>>> panelEpg(const QByteArray& govde) {
    Belge b(govde);
    const Nesne programlar = nesne(uye(nesne(b.kok), "programlar"));
    if (!programlar) return std::nullopt;
    QHash<QString, QList<Program>> sonuc;
    for (auto [sid, dizi] : *programlar) {
        if (!dizi.is_array()) continue;
        QList<Program> liste;
        for (dom::element x : dom::array(dizi)) {
            if (!x.is_object()) continue;
            const Nesne o = dom::object(x);
            Program p;
            p.ad = alan(o, "t");
            p.bas = *saniyeden(std::clamp(panelSaniye(uye(o, "b")), -kEnUzakSaniye, kEnUzakSaniye));
            p.son = *saniyeden(std::clamp(panelSaniye(uye(o, "s")), -kEnUzakSaniye, kEnUzakSaniye));
            p.aciklama = alan(o, "a");
            liste.append(std::move(p));
        }
        sonuc.insert(utf8(sid), std::move(liste));
    }
    return sonuc;
}

} // namespace corvalis::cozum
