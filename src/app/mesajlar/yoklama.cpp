/*
 * Turns the body of a message poll into messages. It refuses non-UTF-8 or non-JSON input by
 * throwing, and it returns none unless the answer is an object whose "durum" is "ok". Otherwise it
 * keeps every object element that has a decimal id.
 */
#include "yoklama.h"

#include "cozumleyici.h"
#include "jsonmetin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <stdexcept>

namespace corvalis {

std::optional<qint64> mesajKimligi(const QJsonValue& deger) {
    // The pattern allows only an optional sign and digits, so "12.5" or "1e3" give none, and " 42
    // " is trimmed to 42. toLongLong fails only when the value exceeds qint64.
    static const QRegularExpression ondalik(QStringLiteral("^[+-]?[0-9]+$"));
    const QString metin = jsonDegerMetni(deger).trimmed();
    if (!ondalik.match(metin).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 n = metin.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

std::optional<QList<Mesaj>> yoklamaCevabi(const QByteArray& govde) {
    if (!cozum::gecerliUtf8(govde)) throw std::runtime_error("utf-8");
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(govde, &hata);
    if (hata.error != QJsonParseError::NoError) throw std::runtime_error("json");
    if (!belge.isObject()) return std::nullopt;
    const QJsonObject o = belge.object();
    if (jsonDegerMetni(o.value(QStringLiteral("durum"))) != QLatin1String("ok")) return std::nullopt;
    QList<Mesaj> liste;
    // A missing or non-array "mesajlar" reads as an empty array, so such an answer gives an empty
    // list rather than none.
    const QJsonArray dizi = o.value(QStringLiteral("mesajlar")).toArray();
    for (const QJsonValue oge : dizi) {
        if (!oge.isObject()) continue;
        const QJsonObject m = oge.toObject();
        const std::optional<qint64> id = mesajKimligi(m.value(QStringLiteral("id")));
        if (!id) continue;
        liste.append({*id, jsonDegerMetni(m.value(QStringLiteral("baslik"))),
                      jsonDegerMetni(m.value(QStringLiteral("metin")))});
    }
    return liste;
}

} // namespace corvalis
