/*
 * Defines the platform library's logging categories; each logs info and above unless its debug
 * output is switched on.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcPlayer, "corvalis.player", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWakeLock, "corvalis.wakelock", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHttp, "corvalis.http", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWindow, "corvalis.window", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMpris, "corvalis.mpris", QtInfoMsg)
