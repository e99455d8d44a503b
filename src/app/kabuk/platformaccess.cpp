/*
 * Keeps a process-wide copy of the platform services; setPlatform() overwrites it.
 */
#include "platformaccess.h"

namespace corvalis {

namespace {
Platform g_platform;
}

const Platform& platform() {
    return g_platform;
}

void setPlatform(const Platform& services) {
    g_platform = services;
}

} // namespace corvalis
