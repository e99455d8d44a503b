#pragma once

#include <QString>

namespace corvalis {

// A duration for the resume buttons: "mm:ss" below one hour, "h:mm:ss" from one hour on.
QString sureYaz(qint64 saniye);

} // namespace corvalis
