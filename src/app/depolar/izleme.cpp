/*
 * Keeps how far each item was watched, plus a continue-watching list, in memory and persists both
 * as one JSON record under the preference key "izleme". yukle takes the preferences store from the
 * platform, clears all state and parses the stored text with simdjson through _oku. konumYaz,
 * devamEkle and sifirla change state and then call _yaz, which trims old positions, writes
 * kayitMetni and emits degisti. m_konum and m_sira always change together through _konumKoy, so
 * m_sira holds exactly the keys of m_konum in writing order.
 */
#include "izleme.h"

#include "jsonmetin.h"
#include "preferences.h"
#include "tekil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <simdjson.h>

namespace corvalis {

namespace {

const QString kAnahtar = QStringLiteral("izleme");
constexpr qint64 kEnAzDevam = 30;    // seconds before a position is worth resuming
constexpr double kBitisOrani = 0.95; // watched share that counts as finished
constexpr qint64 kBitisKalan = 120;  // seconds left that count as finished ...
constexpr qint64 kUzunSure = 600;    // ... on items longer than this
// Longer durations are held here: whole seconds stay exact and no arithmetic on them can overflow.
constexpr double kEnUzunSure = 9007199254740992.0; // 2^53

QString metin(std::string_view v) {
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

// Converts a parsed simdjson element, recursively, into the matching Qt JSON value so
// continue-watching entries can be held as QJsonObject; each value_unsafe call follows a switch on
// the element's own type.
QJsonValue qJson(simdjson::dom::element e) {
    using simdjson::dom::element_type;
    switch (e.type()) {
    case element_type::ARRAY: {
        QJsonArray a;
        const simdjson::dom::array dizi = e.get_array().value_unsafe();
        for (simdjson::dom::element o : dizi)
            a.append(qJson(o));
        return a;
    }
    case element_type::OBJECT: {
        QJsonObject o;
        const simdjson::dom::object nesne = e.get_object().value_unsafe();
        for (auto [k, v] : nesne)
            o.insert(metin(k), qJson(v));
        return o;
    }
    case element_type::INT64:
        return qint64(e.get_int64().value_unsafe());
    // QJsonValue has no unsigned integer, so these become double; values above 2^53 lose
    // precision.
    case element_type::UINT64:
        return double(e.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return e.get_double().value_unsafe();
    case element_type::STRING: {
        const std::string_view v = e.get_string().value_unsafe();
        return metin(v);
    }
    case element_type::BOOL:
        return e.get_bool().value_unsafe();
    case element_type::NULL_VALUE:
        break;
    }
    return QJsonValue::Null;
}

} // namespace

namespace {
Izleme* g_ornek = nullptr;
}

Izleme::Izleme(const Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    tekilKaydet(g_ornek, this);
}

Izleme::~Izleme() {
    tekilKaydet<Izleme>(g_ornek, nullptr);
}

Izleme& Izleme::ornek() {
    return tekilOrnek(g_ornek);
}

Izleme* Izleme::create(QQmlEngine*, QJSEngine*) {
    // CppOwnership stops the QML engine from deleting the singleton, which C++ owns.
    QJSEngine::setObjectOwnership(&ornek(), QJSEngine::CppOwnership);
    return &ornek();
}

QCoro::Task<> Izleme::yukle() {
    m_tercihler = m_platform.preferences;
    m_konum.clear();
    m_sira.clear();
    m_devam.clear();
    // State is cleared first so a reload never mixes old and new entries; a missing value reads as
    // an empty object, leaving everything empty.
    if (m_tercihler) _oku(m_tercihler->value(kAnahtar).value_or(QStringLiteral("{}")));
    emit degisti();
    co_return;
}

// "konum" then "devam"; a malformed member ends the reading and is itself not taken.
void Izleme::_oku(const QString& kayit) {
    using namespace simdjson;
    const QByteArray utf8 = kayit.toUtf8();
    dom::parser ayristirici;
    dom::object nesne;
    if (!kayitAc(ayristirici, utf8, nesne, "izleme")) return;
    dom::element e;
    if (nesne.at_key("konum").get(e) == SUCCESS) {
        dom::object konumlar;
        if (e.get_object().get(konumlar)) return;
        // Pairs are gathered here and applied only after every member parsed, so one malformed
        // pair means no position is taken and "devam" is never read.
        QList<std::pair<QString, Konum>> okunan;
        for (auto [anahtar, deger] : konumlar) {
            dom::array cift;
            int64_t p = 0, d = 0;
            if (deger.get_array().get(cift) || cift.size() != 2 || cift.at(0).get_int64().get(p) ||
                cift.at(1).get_int64().get(d))
                return;
            okunan.append({metin(anahtar), {p, d}});
        }
        for (const auto& [anahtar, k] : std::as_const(okunan))
            _konumKoy(anahtar, k);
    }
    if (nesne.at_key("devam").get(e) == SUCCESS) {
        dom::array dizi;
        if (e.get_array().get(dizi)) return;
        QList<QJsonObject> okunan;
        for (dom::element o : dizi) {
            // A single non-object entry discards the whole list, leaving m_devam empty as yukle
            // left it.
            if (!o.is_object()) return;
            okunan.append(qJson(o).toObject());
        }
        m_devam = std::move(okunan);
    }
}

void Izleme::_konumKoy(const QString& anahtar, Konum k) {
    // Rewriting a key moves it to the end of m_sira, so it counts as most recently written and is
    // trimmed last.
    if (m_konum.contains(anahtar)) m_sira.removeOne(anahtar);
    m_konum.insert(anahtar, k);
    m_sira.append(anahtar);
}

void Izleme::konumYaz(const QString& anahtar, double konum, double sure) {
    // A duration under one second or not finite writes nothing.
    if (!(sure >= 1) || !std::isfinite(sure)) // also catches NaN
        return;
    sure = std::min(sure, kEnUzunSure);
    const qint64 d = qint64(sure);
    // A negative position would collide with the finished marker.
    const qint64 p = std::isfinite(konum) && konum > 0 ? qint64(std::min(konum, sure)) : 0;
    // Example: d 3600, p 3500 is finished (3500 ≥ 3420); d 400, p 300 is not, since 300 < 380 and
    // 400 is not over 600.
    const bool biten = double(p) >= kBitisOrani * double(d) || (d - p < kBitisKalan && d > kUzunSure);
    _konumKoy(anahtar, {biten ? kBitti : p, d});
    _yaz();
}

std::optional<Izleme::Konum> Izleme::kayit(const QString& anahtar) const {
    const auto it = m_konum.constFind(anahtar);
    if (it == m_konum.cend()) return std::nullopt;
    return *it;
}

std::optional<qint64> Izleme::konum(const QString& anahtar) const {
    const auto k = kayit(anahtar);
    // kBitti is -1, below kEnAzDevam, so finished items also return none.
    if (!k || k->konum < kEnAzDevam) return std::nullopt;
    return k->konum;
}

bool Izleme::bitti(const QString& anahtar) const {
    const auto k = kayit(anahtar);
    return k && k->konum == kBitti;
}

double Izleme::ilerleme(const QString& anahtar) const {
    const auto k = kayit(anahtar);
    if (!k || k->sure < 1) return 0;
    // A finished item gives -1 / sure, which the clamp turns into 0.
    return std::clamp(double(k->konum) / double(k->sure), 0.0, 1.0);
}

void Izleme::devamEkle(const QJsonObject& kayit) {
    const QString tur = jsonDegerMetni(kayit.value(QStringLiteral("tur")));
    const QString id = jsonDegerMetni(kayit.value(QStringLiteral("id")));
    // Earlier entries with the same "tur" and "id" are removed so the item appears once, at the
    // front.
    m_devam.removeIf([&](const QJsonObject& o) {
        return jsonDegerMetni(o.value(QStringLiteral("tur"))) == tur &&
               jsonDegerMetni(o.value(QStringLiteral("id"))) == id;
    });
    m_devam.prepend(kayit);
    if (m_devam.size() > kDevamEnCok) m_devam.resize(kDevamEnCok);
    _yaz();
}

QList<QJsonObject> Izleme::devamListesi(const QString& tur) const {
    QList<QJsonObject> sonuc;
    for (const QJsonObject& o : m_devam)
        if (jsonDegerMetni(o.value(QStringLiteral("tur"))) == tur) sonuc.append(o);
    return sonuc;
}

void Izleme::sifirla() {
    m_konum.clear();
    m_sira.clear();
    m_devam.clear();
    _yaz();
}

QString Izleme::kayitMetni() const {
    // Built by hand in m_sira order, because simdjson iterates object members in document order,
    // so _oku restores the same writing order.
    QString s = QStringLiteral("{\"konum\":{");
    for (qsizetype i = 0; i < m_sira.size(); ++i) {
        const Konum k = m_konum.value(m_sira.at(i));
        if (i > 0) s += QLatin1Char(',');
        jsonDizgisiEkle(s, m_sira.at(i));
        s += QLatin1String(":[") + QString::number(k.konum) + QLatin1Char(',') + QString::number(k.sure) +
             QLatin1Char(']');
    }
    QJsonArray devam;
    for (const QJsonObject& o : m_devam)
        devam.append(o);
    s += QLatin1String("},\"devam\":") +
         QString::fromUtf8(QJsonDocument(devam).toJson(QJsonDocument::Compact)) + QLatin1Char('}');
    return s;
}

void Izleme::_yaz() {
    // Trimming drops the front of m_sira, the least recently written keys; with 503 keys the first
    // 3 are removed.
    if (m_sira.size() > kKonumEnCok) {
        const qsizetype fazla = m_sira.size() - kKonumEnCok;
        for (qsizetype i = 0; i < fazla; ++i)
            m_konum.remove(m_sira.at(i));
        m_sira.remove(0, fazla);
    }
    // Without a store, for example before yukle, nothing is persisted but the signal still fires.
    if (m_tercihler) m_tercihler->setValue(kAnahtar, kayitMetni());
    emit degisti();
}

} // namespace corvalis
