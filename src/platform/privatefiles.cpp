#include "privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <sys/stat.h>

namespace corvalis {

bool makePrivateDirectory(const QString& path) {
    if (path.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Walk down from the first missing component so that every folder we create is private from its start.
    QStringList missing;
    QString at = clean;
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).absolutePath();
        if (parent == at) break;
        at = parent;
    }
    for (const QString& dir : std::as_const(missing))
        if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && !QFileInfo(dir).isDir()) return false;
    if (!QFileInfo(clean).isDir()) return false;
    return ::chmod(QFile::encodeName(clean).constData(), 0700) == 0;
}

bool makePrivate(QFileDevice& file) {
    const int fd = file.handle();
    return fd >= 0 && ::fchmod(fd, 0600) == 0;
}

} // namespace corvalis
