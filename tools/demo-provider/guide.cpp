/*
 * Generates repeatable programme schedules and formats them as the provider's guide answers and as
 * the operator service's guide map. Time is cut into two-hour blocks. Each block's layout, titles
 * and descriptions come from mix of the channel id and the block number, so the same channel and
 * time always give the same programmes. A channel's GuideMode decides which of the answers list
 * its programmes.
 */
#include "guide.h"

#include "jsonwriter.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace demo {

namespace {

constexpr int64_t blockSeconds = 7200;
constexpr int64_t day = 86400;

// Slot lengths in minutes, with a zero ending a row. Every row sums to 120, so a block's
// programmes fill it exactly.
const std::array<std::array<int, 4>, 6> patterns = {{
    {60, 60, 0, 0},
    {30, 30, 60, 0},
    {90, 30, 0, 0},
    {45, 45, 30, 0},
    {120, 0, 0, 0},
    {30, 90, 0, 0},
}};

const std::array titles = {
    "Akşam Haberleri",
    "Gün Başlarken",
    "Belgesel: Doğanın Sırları",
    "Çizgi Film Kuşağı",
    "Spor Özeti",
    "Le Journal de 20 h",
    "Météo régionale",
    "Tagesschau am Abend",
    "Straßenfeger",
    "Dizi: Güneşin Kızları",
    "Sinema: Işıklar Sönmesin",
    "Müzik Saati",
    "Öğle Haberleri",
    "Şarkılar Seni Söyler",
    "Ça se discute",
    "Grüne Wiesen",
};

} // namespace

// Standard base64 with '=' padding. Each 3 input bytes give 4 characters. A leftover of 1 byte
// ends in "==", a leftover of 2 bytes ends in "=", and empty input gives "".
std::string base64(const std::string& in) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        out += {table[v >> 18], table[(v >> 12) & 63], table[(v >> 6) & 63], table[v & 63]};
    }
    if (i + 1 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16;
        out += {table[v >> 18], table[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += {table[v >> 18], table[(v >> 12) & 63], table[(v >> 6) & 63], '='};
    }
    return out;
}

// Formats seconds as UTC text. Callers add the server offset themselves when they want
// server-local text.
std::string utcText(int64_t seconds) {
    time_t t = static_cast<time_t>(seconds);
    tm parts{};
    gmtime_r(&t, &parts);
    char buffer[32];
    strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

// Returns every programme that overlaps [from, to) in order, including one that started before
// from.
std::vector<Programme> schedule(const Catalogue& catalogue, int channelId, int64_t from, int64_t to) {
    std::vector<Programme> out;
    if (to <= from) return out;
    std::string channelName = catalogue.channel(channelId).name;
    // Rounds the first block down for negative times: from=-1 gives -1/7200 = 0, minus 1, so block
    // -1.
    for (int64_t block = from / blockSeconds - (from < 0 ? 1 : 0); block * blockSeconds < to; ++block) {
        uint64_t h = mix(uint64_t(channelId) * 1000003 + uint64_t(block));
        const auto& pattern = patterns[h % patterns.size()];
        int64_t start = block * blockSeconds;
        for (int k = 0; k < 4 && pattern[k]; ++k) {
            int64_t end = start + pattern[k] * 60;
            if (end > from && start < to) {
                uint64_t ph = mix(h + k);
                Programme p;
                p.start = start;
                p.end = end;
                p.title = titles[ph % titles.size()];
                // About one programme in five has ph % 5 == 0 and gets an empty description.
                if (ph % 5)
                    p.description = p.title + " — " + channelName + " ekranlarında. Bölüm " +
                                    std::to_string(1 + ph % 40) + ".";
                out.push_back(std::move(p));
            }
            start = end;
        }
    }
    return out;
}

bool archived(const Channel& c, const Programme& p, int64_t now) {
    // Example: with archiveDays=2, a programme counts if it has ended and started no more than
    // 172800 seconds before now.
    return c.archiveDays > 0 && p.end <= now && p.start >= now - c.archiveDays * day;
}

namespace {

std::string listingsJson(const Catalogue& catalogue, int channelId, const std::vector<Programme>& list,
                         int64_t now, bool table) {
    Channel c = catalogue.channel(channelId);
    std::string out;
    JsonObject root(out);
    std::string& arr = root.key("epg_listings");
    arr.push_back('[');
    for (size_t i = 0; i < list.size(); ++i) {
        const Programme& p = list[i];
        if (i) arr.push_back(',');
        JsonObject o(arr);
        // The id mixes the start minute with the channel id. Each time is sent both as
        // server-local text and as a UTC timestamp.
        o.str("id", std::to_string(p.start / 60 + channelId)).str("epg_id", std::to_string(channelId));
        o.str("title", base64(p.title)).str("lang", "tr");
        // Server-local texts, as real servers send them.
        o.str("start", utcText(p.start + catalogue.serverOffset()))
            .str("end", utcText(p.end + catalogue.serverOffset()));
        o.str("description", base64(p.description)).str("channel_id", c.epgId);
        o.str("start_timestamp", std::to_string(p.start)).str("stop_timestamp", std::to_string(p.end));
        o.str("stream_id", std::to_string(channelId));
        if (table)
            o.num("now_playing", p.start <= now && now < p.end ? 1 : 0)
                .num("has_archive", archived(c, p, now) ? 1 : 0);
    }
    arr.push_back(']');
    return out;
}

bool providerHasGuide(GuideMode m) {
    return m == GuideMode::Provider || m == GuideMode::ProviderStale;
}

} // namespace

// The limit is clamped to 1..50, so 0 gives 1 and 80 gives 50. Channels without a provider guide
// get an empty listing.
std::string shortEpgJson(const Catalogue& catalogue, int channelId, int limit, int64_t now) {
    std::vector<Programme> list;
    GuideMode mode = catalogue.guideMode(channelId);
    if (catalogue.hasChannel(channelId) && providerHasGuide(mode)) {
        limit = std::clamp(limit, 1, 50);
        if (mode == GuideMode::ProviderStale) {
            auto past = schedule(catalogue, channelId, now - day, now);
            // Only the tail can end after now, because the list is in order. This drops the
            // programme that is still running.
            while (!past.empty() && past.back().end > now)
                past.pop_back();
            size_t first = past.size() > size_t(limit) ? past.size() - limit : 0;
            list.assign(past.begin() + first, past.end());
        } else {
            // This starts with the programme running at now, then keeps the first limit
            // programmes.
            list = schedule(catalogue, channelId, now, now + day);
            if (list.size() > size_t(limit)) list.resize(limit);
        }
    }
    return listingsJson(catalogue, channelId, list, now, false);
}

std::string simpleDataTableJson(const Catalogue& catalogue, int channelId, int64_t now) {
    std::vector<Programme> list;
    if (catalogue.hasChannel(channelId) && providerHasGuide(catalogue.guideMode(channelId)))
        list = schedule(catalogue, channelId, now - tableDaysBack * day, now + tableDaysAhead * day);
    return listingsJson(catalogue, channelId, list, now, true);
}

std::string operatorGuideJson(const Catalogue& catalogue, const std::vector<std::string>& sids, int64_t from,
                              int64_t to) {
    // The range is capped at five days after from.
    to = std::min(to, from + 5 * day);
    std::string out;
    JsonObject root(out);
    std::string& map = root.key("programlar");
    JsonObject programmes(map);
    for (const std::string& sid : sids) {
        char* end = nullptr;
        long id = std::strtol(sid.c_str(), &end, 10);
        // An id must be a whole decimal number naming a known channel. Any other sid is left out.
        if (sid.empty() || *end || !catalogue.hasChannel(int(id))) continue;
        GuideMode mode = catalogue.guideMode(int(id));
        // Only channels whose guide the operator holds appear. Others are absent, not listed with
        // an empty array.
        if (mode != GuideMode::OperatorOnly && mode != GuideMode::ProviderStale) continue;
        std::string& arr = programmes.key(sid);
        arr.push_back('[');
        bool first = true;
        for (const Programme& p : schedule(catalogue, int(id), from, to)) {
            if (!first) arr.push_back(',');
            first = false;
            JsonObject o(arr);
            o.str("t", p.title);
            // For example, channel 9 sends "b" and "s" as strings, while channel 10 sends them as
            // numbers.
            if (id % 3 == 0) // some operators send the times as text
                o.str("b", std::to_string(p.start)).str("s", std::to_string(p.end));
            else
                o.num("b", p.start).num("s", p.end);
            o.str("a", p.description);
        }
        arr.push_back(']');
    }
    return out;
}

} // namespace demo
