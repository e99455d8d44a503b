#pragma once

#include <QString>

class QFileDevice;

namespace corvalis {

// The user's own files (preferences holding the device key and the settings password's stored form, the
// picture cache) are kept from other accounts on the machine: folders 0700, files 0600.

// Creates the folder and its missing parents as 0700 and narrows the folder itself to 0700 when it already
// existed. Returns whether the folder exists afterwards.
bool makePrivateDirectory(const QString& path);

// Narrows an open file (for a QSaveFile: the new file that replaces the target) to 0600.
bool makePrivate(QFileDevice& file);

} // namespace corvalis
