/*
 * Keeps values in a public hash and counts writes per key; every write finishes at once with a
 * ready future.
 */
#include "memorypreferences.h"

#include <QFuture>

namespace corvalis {

std::optional<QString> MemoryPreferences::value(const QString& key) const {
    auto it = values.constFind(key);
    if (it == values.constEnd()) return std::nullopt;
    return *it;
}

QFuture<void> MemoryPreferences::setValue(const QString& key, const QString& value) {
    values.insert(key, value);
    ++writes[key];
    return QtFuture::makeReadyFuture();
}

QFuture<void> MemoryPreferences::remove(const QString& key) {
    values.remove(key);
    // Removing a key counts as a write too, even when the key was never set.
    ++writes[key];
    return QtFuture::makeReadyFuture();
}

} // namespace corvalis
