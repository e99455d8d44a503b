#pragma once

#include <QByteArray>
#include <simdjson.h>

namespace corvalis {

// Opens a stored record for reading member by member; false when it is not a JSON object. The parser keeps the
// parsed document, so it must outlive the object.
inline bool kayitAc(simdjson::dom::parser& ayristirici, const QByteArray& utf8, simdjson::dom::object& nesne) {
    simdjson::dom::element kok;
    return !ayristirici.parse(utf8.constData(), size_t(utf8.size())).get(kok) && !kok.get_object().get(nesne);
}

} // namespace corvalis
