#pragma once

#include <QUrl>

namespace corvalis {

// The address of a view file of the Corvalis QML module, by its path inside src/app.
inline QUrl gorunumAdresi(const char* yol) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Corvalis/") + QLatin1String(yol));
}

} // namespace corvalis
