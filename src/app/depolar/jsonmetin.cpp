/*
 * Reads stored JSON records with simdjson and writes JSON text by hand. kayitAc parses a byte
 * buffer and hands back its root object. jsonDizgisiEkle and jsonDizgisi build escaped string
 * literals, and jsonDegerMetni turns a Qt JSON value into plain text.
 */
#include "jsonmetin.h"

#include "gunluk.h"

#include <QVariant>
#include <charconv>

namespace corvalis {

bool kayitAc(simdjson::dom::parser& ayristirici, const QByteArray& utf8, simdjson::dom::object& nesne,
             const char* ad) {
    simdjson::dom::element kok;
    // parse and get return an error code that is zero on success, so both steps must succeed; a
    // parse error or a root that is not an object (an array, a number) falls through to the
    // warning.
    if (!ayristirici.parse(utf8.constData(), size_t(utf8.size())).get(kok) && !kok.get_object().get(nesne))
        return true;
    qCWarning(lcDepolar, "stored record \"%s\" is not a JSON object; the defaults apply", ad);
    return false;
}

void jsonDizgisiEkle(QString& out, const QString& s) {
    out += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

QString jsonDizgisi(const QString& s) {
    QString out;
    // Room for the text and the two quotes; escapes can still make the string grow.
    out.reserve(s.size() + 2);
    jsonDizgisiEkle(out, s);
    return out;
}

QString jsonDegerMetni(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const QVariant ham = v.toVariant();
        // An integer-valued number is held as LongLong in the variant and printed as a whole
        // number, so 12 gives "12" and not a floating form.
        if (ham.typeId() == QMetaType::LongLong) return QString::number(ham.toLongLong());
        char buf[40];
        // to_chars without a format writes the shortest text that reads back to the same double,
        // e.g. 0.1 gives "0.1".
        const auto son = std::to_chars(buf, buf + sizeof buf, v.toDouble());
        return QString::fromLatin1(buf, son.ptr - buf);
    }
    // Null, absent, arrays and objects all give an empty string.
    default:
        return {};
    }
}

} // namespace corvalis
