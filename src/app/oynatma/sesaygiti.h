#pragma once

#include <QString>

namespace corvalis {

// What the playing screens tell the user when their player plays without sound for want of a sound device.
QString sesAygitiYokMetni();

} // namespace corvalis
