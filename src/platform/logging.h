#pragma once

#include <QLoggingCategory>

// The platform library's logging categories, one per service, declared once here. Debug output is off by
// default; QT_LOGGING_RULES="corvalis.*.debug=true" turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)   // corvalis.player: the libmpv player and its video surface
Q_DECLARE_LOGGING_CATEGORY(lcWakeLock) // corvalis.wakelock
Q_DECLARE_LOGGING_CATEGORY(lcHttp)     // corvalis.http
Q_DECLARE_LOGGING_CATEGORY(lcWindow)   // corvalis.window: the window manager
Q_DECLARE_LOGGING_CATEGORY(lcMpris)    // corvalis.mpris: the media controls on the session bus
