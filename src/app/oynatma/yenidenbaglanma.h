#pragma once

#include <algorithm>

namespace corvalis {

// Pause before a reconnect attempt after `n` earlier attempts: doubling seconds up to a cap. With `ilkHemen`
// the first attempt goes at once (live: 0, 2, 4, 8, 16, 16 ... s); without it the first waits one second
// (radio with a cap of 15: 1, 2, 4, 8, 15, 15 ... s).
constexpr int yenidenBaglanmaBeklemesiMs(int n, int enCokSn, bool ilkHemen) {
    if (n <= 0) return ilkHemen ? 0 : std::min(1, enCokSn) * 1000;
    const int us = std::min(n, 30);
    const long long sn = std::min<long long>(1LL << us, enCokSn);
    return int(sn * 1000);
}

} // namespace corvalis
