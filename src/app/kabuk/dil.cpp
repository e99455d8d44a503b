/*
 * Loads a table of translations from a JSON resource when the Dil singleton is first reached. It
 * answers lookups from that table for C++ callers through ceviri() and for QML qsTr() calls
 * through a translator installed on the application. Each Turkish source text maps to its English,
 * French and German forms, and Turkish itself is never looked up. kur() sets the active code,
 * raises the version counter and asks each engine recorded by motorEkle() to re-evaluate its
 * bindings. Placeholders {0}, {1}, ... are filled after the lookup.
 */
#include "dil.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTranslator>

namespace corvalis {

namespace {

// Views use qsTr(); this translator answers from the same table, so QML and C++ share one lookup.
class TabloCevirmeni : public QTranslator {
public:
    explicit TabloCevirmeni(const Dil* dil) : m_dil(dil) {}
    // Context, disambiguation and plural count are ignored: the lookup uses the source text alone,
    // in the current language. A missing text gives a null string, which Qt treats as no
    // translation, so qsTr() keeps the source text.
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        if (!sourceText) return {};
        return m_dil->tablo(QString::fromUtf8(sourceText), m_dil->kod());
    }
    // Always reports content, because its answers come from the shared table and not from a loaded
    // file.
    bool isEmpty() const override { return false; }

private:
    const Dil* m_dil;
};

QString metinBicimi(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qint64(d))) return QString::number(qint64(d));
    }
    return v.toString();
}

} // namespace

Dil::Dil() {
    tabloYukle();
}

Dil& Dil::ornek() {
    // Created on first use and never deleted, so the translator that keeps a pointer to it stays
    // valid until the process ends.
    static Dil* dil = new Dil;
    return *dil;
}

Dil* Dil::create(QQmlEngine* engine, QJSEngine*) {
    // The JavaScript engine must not take ownership of the shared instance. Recording the engine
    // here lets kur() retranslate its views later.
    QJSEngine::setObjectOwnership(&ornek(), QJSEngine::CppOwnership);
    ornek().motorEkle(engine);
    return &ornek();
}

const QStringList& Dil::kodlar() {
    static const QStringList kodlar{QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("fr"),
                                    QStringLiteral("de")};
    return kodlar;
}

void Dil::tabloYukle() {
    // A missing resource stops the process. A file that does not parse to a JSON array yields an
    // empty array, and so an empty table.
    QFile file(QStringLiteral(":/corvalis/ceviriler.json"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("translation table missing from resources");
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
    m_tablo.reserve(rows.size());
    for (const QJsonValue& row : rows) {
        const QJsonArray r = row.toArray();
        // Each row is [source, en, fr, de], and rows of any other length are skipped. A duplicate
        // key replaces the earlier translations but appears twice in m_anahtarlar.
        if (r.size() != 4) continue;
        const QString key = r.at(0).toString();
        m_anahtarlar.append(key);
        m_tablo.insert(key, {r.at(1).toString(), r.at(2).toString(), r.at(3).toString()});
    }
    // Without an application object only C++ lookups work. The translator is created once per
    // process and points at this instance, which ornek() never deletes.
    if (QCoreApplication::instance()) {
        static TabloCevirmeni* cevirmen = new TabloCevirmeni(this);
        QCoreApplication::installTranslator(cevirmen);
    }
}

// Turkish returns null at once, since the source texts are Turkish. Any code other than fr and de,
// including an unknown one, reads the English column.
QString Dil::tablo(const QString& metin, const QString& kod) const {
    if (kod == QLatin1String("tr")) return {};
    auto it = m_tablo.constFind(metin);
    if (it == m_tablo.constEnd()) return {};
    if (kod == QLatin1String("fr")) return (*it)[1];
    if (kod == QLatin1String("de")) return (*it)[2];
    return (*it)[0];
}

void Dil::motorEkle(QQmlEngine* motor) {
    if (motor && !m_motorlar.contains(motor)) m_motorlar.append(motor);
}

QString Dil::sistem() {
    return sistem(QLocale::system().name());
}

QString Dil::sistem(const QString& localeName) {
    // Lower-cases the name and returns the first supported code it starts with, so "de_AT" becomes
    // "de". An empty or unmatched name such as "es_ES" falls back to English.
    const QString name = localeName.toLower();
    for (const QString& kod : kodlar())
        if (!name.isEmpty() && name.startsWith(kod)) return kod;
    return QStringLiteral("en");
}

void Dil::kur(const QString& kod) {
    // An unsupported value, including an empty one, follows the platform locale. Nothing is
    // emitted when the effective code is unchanged; otherwise surum rises, so anything bound to it
    // sees a change.
    const QString etkin = kodlar().contains(kod) ? kod : sistem();
    if (etkin == m_kod) return;
    m_kod = etkin;
    ++m_surum;
    emit kodChanged();
    emit surumChanged();
    // Views translate with qsTr(): re-evaluate their bindings in the new language.
    for (const QPointer<QQmlEngine>& engine : std::as_const(m_motorlar))
        if (engine) engine->retranslate();
}

// Replaces every occurrence of each {i}, in order of i. A placeholder without an argument stays as
// it is: with two arguments, "{2}" remains.
QString Dil::doldur(QString metin, const QVariantList& args) {
    for (qsizetype i = 0; i < args.size(); ++i)
        metin.replace(QLatin1Char('{') + QString::number(i) + QLatin1Char('}'), metinBicimi(args.at(i)));
    return metin;
}

QString Dil::yalit(const QString& metin) {
    if (metin.isEmpty()) return metin;
    QString out;
    out.reserve(metin.size() + 2);
    out.append(QChar(0x2068));
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        // U+202A to U+202E are the embedding, pop and override controls, and U+2066 to U+2069 are
        // the isolates. Dropping them leaves the added pair as the only isolate, so "ab" followed
        // by a stray U+2069 still yields U+2068 a b U+2069.
        if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) continue;
        out.append(c);
    }
    out.append(QChar(0x2069));
    return out;
}

QString Dil::ceviri(const QString& metin, const QVariantList& args) const {
    QString s = metin;
    // A null answer, which comes for Turkish or for a text not in the table, keeps the source text
    // before the placeholders are filled.
    if (m_kod != QLatin1String("tr")) {
        const QString t = tablo(metin, m_kod);
        if (!t.isNull()) s = t;
    }
    return doldur(std::move(s), args);
}

QString dil(const QString& metin, const QVariantList& args) {
    return Dil::ornek().ceviri(metin, args);
}

} // namespace corvalis
