#pragma once

#include <QByteArray>
#include <QString>

namespace corvalis {

// The settings password. Stored as 32 lowercase hex digits of a 16-byte random salt, "$", and 64 lowercase
// hex digits of SHA-256(salt bytes + UTF-8 password); any other non-empty value is a plain password written
// by an earlier version. The password itself is never kept, logged or shown.

// The stored form of a password with the given 16-byte salt.
QString sifreBicimi(const QString& sifre, const QByteArray& tuz);
// Whether a value is in the stored form.
bool saklanmisSifreMi(const QString& deger);
// Whether an entry matches a stored value (either form). Costs the same whatever the entry.
bool sifreEslesir(const QString& saklanan, const QString& girilen);
// Tests an entry against the settings; a plain value that matches is replaced by its stored form and saved.
bool sifreDene(const QString& girilen);
// Stores a new settings password under a fresh random salt and saves.
void sifreKaydet(const QString& yeni);
// Removes the settings password and saves.
void sifreKaldir();

} // namespace corvalis
