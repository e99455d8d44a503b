#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <simdjson.h>

namespace corvalis {

// Opens the stored record `ad` for reading member by member; false (and a log line) when it is not a JSON
// object. The parser keeps the parsed document, so it must outlive the object.
bool kayitAc(simdjson::dom::parser& ayristirici, const QByteArray& utf8, simdjson::dom::object& nesne,
             const char* ad);

// Appends s as a JSON string literal (quoted and escaped).
void jsonDizgisiEkle(QString& out, const QString& s);
QString jsonDizgisi(const QString& s);

// The text form of a JSON value: "" for null or absent, otherwise the value's usual text (12 and "12" alike).
QString jsonDegerMetni(const QJsonValue& v);

} // namespace corvalis
