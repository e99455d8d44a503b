#pragma once

#include "catalogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct Programme {
    int64_t start = 0; // seconds since 1970 UTC
    int64_t end = 0;
    std::string title;
    std::string description;
};

// The generated schedule of a channel: every programme that overlaps [from, to), in start order.
std::vector<Programme> schedule(const Catalogue& catalogue, int channelId, int64_t from, int64_t to);

// player_api.php answers.
std::string shortEpgJson(const Catalogue& catalogue, int channelId, int limit, int64_t now);
std::string simpleDataTableJson(const Catalogue& catalogue, int channelId, int64_t now);

// The operator service's guide for the channels it knows ({"programlar": {...}}), given the requested sids.
std::string operatorGuideJson(const Catalogue& catalogue, const std::vector<std::string>& sids, int64_t from,
                              int64_t to);

// The full guide's span around now.
constexpr int64_t tableDaysBack = 3;
constexpr int64_t tableDaysAhead = 4;

// Whether the server keeps a recording of the programme (ended, within the channel's archive days).
bool archived(const Channel& c, const Programme& p, int64_t now);

std::string base64(const std::string& data);
std::string utcText(int64_t seconds); // "YYYY-MM-DD HH:MM:SS"

} // namespace demo
