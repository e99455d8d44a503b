#pragma once

#include "services.h"

namespace corvalis {

// The platform services lent to the application library by the host (or by a test).
const Platform& platform();
void setPlatform(const Platform& services);

} // namespace corvalis
