#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

namespace corvalis {

// Search folding: "İ" and "I" become "i", the text is lower-cased, and ı ş ğ ü ö ç become their plain Latin
// base, so İZMİR, Izmir and izmir all fold to izmir. A query matches a name when the folded name contains the
// folded query.
QString kucuk(QStringView metin);

// The same folding of valid UTF-8 text, written as UTF-8 to `hedef`, which has room for
// kucukUtf8EnCok(metin.size()) bytes; returns the end of what was written. Equal to
// kucuk(QString::fromUtf8(metin)).toUtf8(), without building a QString.
char* kucukUtf8(std::string_view metin, char* hedef);
constexpr size_t kucukUtf8EnCok(size_t boy) {
    return boy + boy / 2 + 4;
}

} // namespace corvalis
