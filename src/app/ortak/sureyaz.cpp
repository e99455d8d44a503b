/*
 * Formats a second count for display, minutes and seconds always with two digits.
 */
#include "sureyaz.h"

#include <algorithm>

namespace corvalis {

QString sureYaz(qint64 saniye) {
    // Negative input shows as "00:00"; 3725 gives hour 1 and "02:05", so "1:02:05".
    const qint64 s = std::max<qint64>(0, saniye);
    const qint64 saat = s / 3600;
    const QString dakikaSaniye = QStringLiteral("%1:%2")
                                     .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                                     .arg(s % 60, 2, 10, QLatin1Char('0'));
    return saat > 0 ? QString::number(saat) + QLatin1Char(':') + dakikaSaniye : dakikaSaniye;
}

} // namespace corvalis
