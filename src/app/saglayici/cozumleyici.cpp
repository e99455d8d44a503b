#include "cozumleyici.h"

#include "dil.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <simdjson.h>

namespace corvalis::cozum {

using namespace simdjson;

namespace {

[[noreturn]] void bicimHatasi() {
    throw XtreamHatasi(XtreamHatasi::Tur::Bicim, XtreamHatasi::bicimMetni());
}

QString utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Numbers keep their integer digits exactly (64-bit ids and beyond); reals get their shortest notation.
QString sayiMetni(std::string_view ham) {
    while (!ham.empty() &&
           (ham.back() == ' ' || ham.back() == '\n' || ham.back() == '\r' || ham.back() == '\t'))
        ham.remove_suffix(1);
    if (ham.find_first_of(".eE") == std::string_view::npos)
        return QString::fromLatin1(ham.data(), qsizetype(ham.size()));
    double d = 0;
    const auto [ptr, ec] = std::from_chars(ham.data(), ham.data() + ham.size(), d);
    if (ec != std::errc()) return QString::fromLatin1(ham.data(), qsizetype(ham.size()));
    char buf[40];
    const auto sonuc = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, sonuc.ptr - buf);
}

QString gercekMetni(double d) {
    char buf[40];
    const auto sonuc = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, sonuc.ptr - buf);
}

// Text form of an on-demand value. Containers have no text form here and give "".
QString metin(ondemand::value& v) {
    switch (v.type()) {
    case ondemand::json_type::string:
        return utf8(v.get_string());
    case ondemand::json_type::number:
        return sayiMetni(v.raw_json_token());
    case ondemand::json_type::boolean:
        return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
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

// Runs `yap` on every object item of a top-level array; an answer that is not an array gives an empty list.
template <typename T, typename F> QList<T> liste(const QByteArray& govde, F&& yap) {
    Gorunum g(govde);
    ondemand::parser parser;
    QList<T> out;
    try {
        ondemand::document doc = parser.iterate(g.view());
        if (doc.type() != ondemand::json_type::array) {
            // Not a list: an empty list when it is JSON at all, a format failure when it is not.
            dom::parser denetci;
            if (denetci.parse(g.veri, g.boy, false).error() != SUCCESS) bicimHatasi();
            return {};
        }
        for (auto oge : doc.get_array()) {
            ondemand::value v = oge.value();
            if (v.type() != ondemand::json_type::object) continue;
            ondemand::object o = v.get_object();
            yap(o, out);
        }
    } catch (const simdjson_error&) {
        bicimHatasi();
    }
    return out;
}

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

QList<Kategori> kategoriler(const QByteArray& govde) {
    return liste<Kategori>(govde, [](ondemand::object& o, QList<Kategori>& out) {
        Kategori k;
        for (auto alan : o) {
            const std::string_view ad = alan.unescaped_key();
            ondemand::value v = alan.value();
            if (ad == "category_id")
                k.id = metin(v);
            else if (ad == "category_name")
                k.ad = metin(v);
        }
        out.append(std::move(k));
    });
}

QList<Kanal> kanallar(const QByteArray& govde) {
    return liste<Kanal>(govde, [](ondemand::object& o, QList<Kanal>& out) {
        Kanal k;
        for (auto alan : o) {
            const std::string_view ad = alan.unescaped_key();
            ondemand::value v = alan.value();
            if (ad == "stream_id")
                k.sid = metin(v);
            else if (ad == "name")
                k.ad = metin(v).trimmed();
            else if (ad == "stream_icon")
                k.logo = metin(v);
            else if (ad == "category_id")
                k.kategoriId = metin(v);
            else if (ad == "epg_channel_id")
                k.epgId = metin(v);
            else if (ad == "stream_type")
                k.radyo = metin(v) == QLatin1String("radio_streams");
        }
        out.append(std::move(k));
    });
}

namespace {
// One title of a list answer. `son` selects the newest-titles reading (untrimmed name, "added" falling back
// to "last_modified", the extension kept for series too).
Afis afisYap(ondemand::object& o, bool dizi, bool son) {
    Afis a;
    a.dizi = dizi;
    const std::string_view idAnahtari = dizi ? "series_id" : "stream_id";
    const std::string_view resimAnahtari = dizi ? "cover" : "stream_icon";
    QString eklenme, degisme;
    bool eklenmeVar = false;
    for (auto alan : o) {
        const std::string_view ad = alan.unescaped_key();
        ondemand::value v = alan.value();
        if (ad == idAnahtari) {
            a.id = metin(v);
        } else if (ad == "name") {
            a.ad = son ? metin(v) : metin(v).trimmed();
        } else if (ad == resimAnahtari) {
            a.resim = metin(v);
        } else if (ad == "rating") {
            a.puan = puan(metin(v));
        } else if (ad == "category_id") {
            a.kategoriId = metin(v);
        } else if (ad == "container_extension") {
            if (son || !dizi) a.uzanti = metin(v);
        } else if (ad == "added") {
            eklenmeVar = !v.is_null();
            eklenme = metin(v);
        } else if (ad == "last_modified") {
            degisme = metin(v);
        }
    }
    if (son)
        a.eklenme = tamSayi(eklenmeVar ? eklenme : degisme, 0);
    else
        a.eklenme = tamSayi(dizi ? degisme : eklenme, 0);
    return a;
}
} // namespace

QList<Afis> filmler(const QByteArray& govde) {
    return liste<Afis>(govde,
                       [](ondemand::object& o, QList<Afis>& out) { out.append(afisYap(o, false, false)); });
}

QList<Afis> diziler(const QByteArray& govde) {
    return liste<Afis>(govde,
                       [](ondemand::object& o, QList<Afis>& out) { out.append(afisYap(o, true, false)); });
}

QList<Afis> sonAfisler(const QByteArray& govde, bool dizi) {
    constexpr int kSayi = 20;
    // A min-heap of the 20 newest so far: a list of 250k titles never lives in memory at once.
    const auto yeni = [](const Afis& a, const Afis& b) { return a.eklenme > b.eklenme; };
    QList<Afis> yigin = liste<Afis>(govde, [&](ondemand::object& o, QList<Afis>& out) {
        Afis a = afisYap(o, dizi, true);
        if (out.size() < kSayi) {
            out.append(std::move(a));
            std::push_heap(out.begin(), out.end(), yeni);
        } else if (a.eklenme > out.front().eklenme) {
            std::pop_heap(out.begin(), out.end(), yeni);
            out.back() = std::move(a);
            std::push_heap(out.begin(), out.end(), yeni);
        }
    });
    std::sort_heap(yigin.begin(), yigin.end(), yeni);
    return yigin;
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
        bolum.sezon = int(tamSayi(alan(o, "season"), 1));
        bolum.no = int(tamSayi(alan(o, "episode_num"), 0));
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
