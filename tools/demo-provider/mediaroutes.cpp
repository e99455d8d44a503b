/*
 * Serves the media side of the provider over HTTP: endless live transport streams, sliding live
 * HLS playlists, catch-up recordings, HLS segments, movie and episode files, and generated
 * artwork. Each handler logs the request, and most then check the account and look the id up in
 * the shared catalogue before asking the media store for bytes. Most routes also fetch an injected
 * fault keyed by path and stream id and hand it to sendBody or sendJson. Live and catch-up
 * transport streams share sendLive, which loops one generated file, offsets its timestamps per
 * loop and paces chunks by their PCR against a steady clock. Playlists name segment numbers that
 * grow without end, and the segment route maps each number back to a file by modulo and shifts its
 * timestamps by whole loops.
 */
#include "server.h"
#include "tsloop.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

namespace demo {

namespace {

// A catch-up recording sends this much at once: a player can seek a little ahead without a reopen.
constexpr double archiveHeadStart = 10.0;

// "YYYY-MM-DD:HH-MM" as seconds of a wall clock (read as if it were UTC); nullopt when malformed.
std::optional<int64_t> wallClockMinute(const std::string& text) {
    // The trailing %c only matches when characters follow the minute, which makes sscanf return 6,
    // so only an exact five-field text passes.
    int y, mo, d, h, mi;
    char tail;
    if (text.size() != 16 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d:%2d-%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return std::nullopt;
    // Years before 1970 are refused, so the result never precedes the epoch.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || y < 1970) return std::nullopt;
    // The tm is zero-initialised, so seconds are 0, and timegm reads the fields as UTC whatever
    // the local zone; for example, 1970-01-01:00-01 gives 60.
    tm parts{};
    parts.tm_year = y - 1900;
    parts.tm_mon = mo - 1;
    parts.tm_mday = d;
    parts.tm_hour = h;
    parts.tm_min = mi;
    return int64_t(timegm(&parts));
}

// Per-connection state of one live transport stream, kept alive by a shared_ptr across the content
// provider's repeated calls: the file bytes, the read position, how many times the file has
// wrapped, the timestamp rewriter, when sending began, and the PCR of the first paced chunk (-1
// until one is seen).
struct LiveState {
    Body data;
    size_t pos = 0;
    int64_t loop = 0;
    TsRewriter rewriter{true};
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    int64_t firstPcr = -1;
    std::optional<FaultRule> fault;
};

// For example, 1500 ms gives 1.5.
double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Any extension other than mkv or ts is served as mp4.
const char* contentTypeFor(const std::string& extension) {
    if (extension == "mkv") return "video/x-matroska";
    if (extension == "ts") return "video/mp2t";
    return "video/mp4";
}

} // namespace

// Streams the channel's live file as endless MPEG-TS. Each provider call sends packets up to and
// including the next one carrying a PCR, at most 100 of them, after sleeping until that PCR is
// due. headStart lets the stream run that many seconds ahead of real time, and a positive length
// ends it once that many seconds of PCR have passed since the first. The answer is 503 when the
// file cannot be produced or is shorter than one packet.
void Server::sendLive(httplib::Response& res, const Channel& channel, const std::optional<FaultRule>& fault,
                      double headStart, double length) {
    // The lambda captures the state by shared_ptr because it is stored in the response and called
    // after this method returns.
    auto state = std::make_shared<LiveState>();
    state->data = m_media.bytes(m_media.liveFile(channel));
    // At least one whole packet is required, so a wrap at the top of the packet loop always leaves
    // a full packet to copy.
    if (!state->data || state->data->size() < tsPacket) {
        res.status = 503;
        res.set_content("media could not be generated", "text/plain");
        return;
    }
    state->fault = fault;
    // Each wrap of the file adds this many 90 kHz ticks to the timestamps, so time keeps rising
    // across loops; for example, a 20-second loop would give 1,800,000 ticks.
    const int64_t loopTicks = int64_t(std::llround(liveLoopSeconds * 90000));
    res.set_content_provider("video/mp2t",
                             [this, state, loopTicks, headStart, length](size_t, httplib::DataSink& sink) {
                                 // Returning false makes httplib close the connection.
                                 if (m_stopping) return false;
                                 double elapsed = seconds(std::chrono::steady_clock::now() - state->start);
                                 bool corrupt = false;
                                 // A fault takes effect only after the stream has run for the
                                 // rule's after seconds. A stall sleeps up to an hour before
                                 // closing, a drop or truncate closes at once, and malformed keeps
                                 // streaming but zeroes each packet's first byte, the sync byte.
                                 if (state->fault && elapsed >= state->fault->after) {
                                     switch (state->fault->kind) {
                                     case FaultKind::Stall:
                                         pause(3600, &sink);
                                         return false;
                                     case FaultKind::Drop:
                                     case FaultKind::Truncate:
                                         return false;
                                     case FaultKind::Malformed:
                                         corrupt = true;
                                         break;
                                     // Other kinds, such as status and delay, are applied by both
                                     // calling routes before this method is reached, so they pass
                                     // through here.
                                     default:
                                         break;
                                     }
                                 }
                                 const std::string& data = *state->data;
                                 std::string chunk;
                                 chunk.reserve(100 * tsPacket);
                                 int64_t pcr = -1;
                                 // Collecting packets until one carries a PCR makes each chunk end
                                 // on a timing point. The 100-packet cap bounds a chunk when PCRs
                                 // are sparse.
                                 while (chunk.size() < 100 * tsPacket) {
                                     // When less than a full packet remains, any trailing partial
                                     // packet is dropped, reading restarts at 0, and the loop
                                     // count grows so the rewriter adds loop × loopTicks.
                                     if (state->pos + tsPacket > data.size()) {
                                         state->pos = 0;
                                         ++state->loop;
                                     }
                                     uint8_t packet[tsPacket];
                                     // Rewriting works on this local copy, so the file bytes other
                                     // connections read stay unchanged.
                                     std::memcpy(packet, data.data() + state->pos, tsPacket);
                                     state->pos += tsPacket;
                                     state->rewriter.rewrite(packet, state->loop * loopTicks);
                                     // Corruption is applied after the rewrite, so the rewriter
                                     // still sees a valid packet.
                                     if (corrupt) packet[0] = 0;
                                     chunk.append(reinterpret_cast<const char*>(packet), tsPacket);
                                     // The PCR is read after the rewrite, so it already includes
                                     // the loop offset and keeps rising across wraps.
                                     if (auto p = TsRewriter::pcr(packet)) {
                                         pcr = *p;
                                         break;
                                     }
                                 }
                                 if (pcr >= 0) {
                                     // PCR counts 27 MHz ticks, and due times are measured from
                                     // the first PCR sent. For example, a PCR 54,000,000 ticks
                                     // past the first is due 2 s after start, or at once with a 10
                                     // s head start until 12 s have passed.
                                     if (state->firstPcr < 0) state->firstPcr = pcr;
                                     // With a length of 600, the first chunk whose PCR reaches 600
                                     // s past the first ends the stream, and that chunk is not
                                     // sent.
                                     if (length > 0 && double(pcr - state->firstPcr) / 27e6 >= length) {
                                         sink.done();
                                         return true;
                                     }
                                     double due = double(pcr - state->firstPcr) / 27e6 - headStart;
                                     // A false return from pause ends the stream.
                                     if (due > elapsed && !pause(due - elapsed, &sink)) return false;
                                 }
                                 // A chunk with no PCR in its 100 packets is sent at once, without
                                 // pacing.
                                 return sink.write(chunk.data(), chunk.size());
                             });
}

// Answers a catch-up request given a stream, a start in the server's wall clock and a length in
// minutes. The answer is either a paced transport stream or a finished HLS playlist. Only time
// already recorded is served: the start must lie within the channel's archive days and before now,
// and the length is cut at now.
void Server::archiveRoute(const httplib::Request& req, httplib::Response& res, const std::string& user,
                          const std::string& pass, const std::string& stream, const std::string& start,
                          const std::string& duration, const std::string& extension) {
    log(req);
    if (!authorised(user, pass)) {
        res.status = 401;
        return;
    }
    char* end = nullptr;
    long id = std::strtol(stream.c_str(), &end, 10);
    long minutes = std::strtol(duration.c_str(), &end, 10);
    auto wall = wallClockMinute(start);
    // A duration must be 1 to 1440 minutes, one day at most.
    if (stream.empty() || duration.empty() || *end || !wall || minutes < 1 || minutes > 24 * 60) {
        res.status = 400;
        return;
    }
    if (!m_catalogue->hasChannel(int(id))) {
        res.status = 404;
        return;
    }
    // The fault key uses the request path and the stream id as written in the request.
    auto fault = transportFault(RequestKey{req.path, {}, stream});
    if (fault && fault->kind == FaultKind::Status) {
        sendJson(res, {}, fault);
        return;
    }
    Channel channel = m_catalogue->channel(int(id));
    const int64_t now = std::time(nullptr);
    // The start is given in the server's clock, so serverOffset is taken off to get UTC; with a
    // three-hour offset, 12:00 on the server becomes 09:00 UTC.
    const int64_t from = *wall - m_catalogue->serverOffset();
    // Only what was recorded: inside the channel's archive days and before now.
    if (channel.archiveDays <= 0 || from < now - channel.archiveDays * 86400 || from >= now) {
        res.status = 404;
        return;
    }
    // For example, a recording that began 20 minutes ago but asks for 60 minutes is cut to 1200
    // seconds.
    const double length = double(std::min<int64_t>(minutes * 60, now - from));
    // A delay fault sleeps before anything is sent. If pause returns false, the handler returns
    // without setting a body.
    if (fault && fault->kind == FaultKind::Delay && !pause(fault->delayMs / 1000.0)) return;
    if (extension == "ts") {
        // The transport-stream form is the live file again, run 10 s ahead of real time and ended
        // after length seconds.
        sendLive(res, channel, fault, archiveHeadStart, length);
        return;
    }
    // HLS: a finished playlist over the channel's segments.
    HlsSet set = m_media.hls(m_media.liveFile(channel));
    if (set.segments.empty()) {
        res.status = 503;
        return;
    }
    // The target duration is the longest segment rounded up, for example 5.2 s gives 6, so every
    // EXTINF fits within it.
    double longest = 0;
    for (double d : set.durations)
        longest = std::max(longest, d);
    // Segment URIs carry the account credentials and are served by the /hls segment route.
    std::string base = "/hls/" + user + "/" + pass + "/" + std::to_string(id) + "/";
    std::string playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-PLAYLIST-TYPE:VOD\n#EXT-X-TARGETDURATION:" +
                           std::to_string(int(std::ceil(longest))) + "\n#EXT-X-MEDIA-SEQUENCE:0\n";
    double sum = 0;
    // Segments are listed, wrapping round the set by modulo, until their durations sum to at least
    // length. For example, 4 s segments for a 10 s length give three entries, 12 s in all.
    for (int64_t n = 0; sum < length; ++n) {
        double d = set.durations[size_t(n % int64_t(set.segments.size()))];
        char extinf[64];
        std::snprintf(extinf, sizeof extinf, "#EXTINF:%.3f,\n", d);
        playlist += extinf + base + std::to_string(n) + ".ts\n";
        sum += d;
    }
    playlist += "#EXT-X-ENDLIST\n";
    sendBody(res, std::make_shared<const std::string>(playlist), "application/vnd.apple.mpegurl", fault);
}

void Server::mediaRoutes() {
    // Builds the fault key from the path and the third capture, which is the stream id in the
    // live, segment and file routes.
    auto streamKey = [](const httplib::Request& req) {
        return RequestKey{req.path, {}, req.matches[3].str()};
    };

    // A .ts request streams without end through sendLive. A .m3u8 request gets a four-entry
    // sliding playlist.
    m_http.Get(R"(/live/([^/]+)/([^/]+)/(\d+)\.(ts|m3u8))", [this, streamKey](const httplib::Request& req,
                                                                              httplib::Response& res) {
        log(req);
        if (!authorised(req.matches[1], req.matches[2])) {
            res.status = 401;
            return;
        }
        // atoi is enough here because the pattern admits only digits.
        int id = std::atoi(req.matches[3].str().c_str());
        if (!m_catalogue->hasChannel(id)) {
            res.status = 404;
            return;
        }
        auto fault = transportFault(streamKey(req));
        if (fault && fault->kind == FaultKind::Status) {
            sendJson(res, {}, fault);
            return;
        }
        if (fault && fault->kind == FaultKind::Delay && !pause(fault->delayMs / 1000.0)) return;
        Channel channel = m_catalogue->channel(id);
        if (req.matches[4] == "ts") {
            sendLive(res, channel, fault);
            return;
        }
        HlsSet set = m_media.hls(m_media.liveFile(channel));
        if (set.segments.empty()) {
            res.status = 503;
            return;
        }
        // A sliding window over an endless sequence of segments; the sequence follows the wall clock.
        double elapsed = seconds(std::chrono::steady_clock::now() - m_started) + 4 * set.total;
        // Example: segments of 4, 4 and 2 s (total 10) and 43 s elapsed give loops 4, within 3,
        // index 0 and current 12. With within at 9, index stops at 2, because the last segment is
        // never stepped past.
        int64_t loops = int64_t(elapsed / set.total);
        double within = elapsed - loops * set.total, sum = 0;
        size_t index = 0;
        while (index + 1 < set.segments.size() && sum + set.durations[index] <= within)
            sum += set.durations[index++];
        int64_t current = loops * int64_t(set.segments.size()) + int64_t(index);
        double longest = 0;
        for (double d : set.durations)
            longest = std::max(longest, d);
        std::string base =
            "/hls/" + req.matches[1].str() + "/" + req.matches[2].str() + "/" + std::to_string(id) + "/";
        std::string playlist =
            "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + std::to_string(int(std::ceil(longest))) +
            "\n#EXT-X-MEDIA-SEQUENCE:" + std::to_string(current - 3) + "\n";
        // The entries run from current - 3 to current, each with the duration of file n mod count,
        // the same file the segment route sends for n.
        for (int64_t n = current - 3; n <= current; ++n) {
            char extinf[64];
            std::snprintf(extinf, sizeof extinf, "#EXTINF:%.3f,\n",
                          set.durations[size_t(n % int64_t(set.segments.size()))]);
            playlist += extinf + base + std::to_string(n) + ".ts\n";
        }
        sendBody(res, std::make_shared<const std::string>(playlist), "application/vnd.apple.mpegurl", fault);
    });

    // Sends segment n of the endless sequence: file n mod count, with timestamps shifted by n /
    // count whole loops. For example, with 3 files, n = 7 sends file 1 shifted by 2 × total ×
    // 90000 ticks.
    m_http.Get(R"(/hls/([^/]+)/([^/]+)/(\d+)/(\d+)\.ts)", [this, streamKey](const httplib::Request& req,
                                                                            httplib::Response& res) {
        log(req);
        if (!authorised(req.matches[1], req.matches[2])) {
            res.status = 401;
            return;
        }
        int id = std::atoi(req.matches[3].str().c_str());
        if (!m_catalogue->hasChannel(id)) {
            res.status = 404;
            return;
        }
        HlsSet set = m_media.hls(m_media.liveFile(m_catalogue->channel(id)));
        if (set.segments.empty()) {
            res.status = 503;
            return;
        }
        int64_t n = std::atoll(req.matches[4].str().c_str());
        int64_t count = int64_t(set.segments.size());
        auto data = m_media.bytes(set.segments[size_t(n % count)]);
        if (!data) {
            res.status = 503;
            return;
        }
        int64_t loop = n / count;
        int64_t offset = loop * int64_t(std::llround(set.total * 90000));
        sendBody(res,
                 std::make_shared<const std::string>(shiftedSegment(*data, offset, loop, set.payloadPackets)),
                 "video/mp2t", transportFault(streamKey(req)));
    });

    // The path form of catch-up: the captures are user, password, duration, start, stream and
    // extension, reordered for archiveRoute.
    m_http.Get(R"(/timeshift/([^/]+)/([^/]+)/(\d+)/([^/]+)/(\d+)\.(ts|m3u8))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   archiveRoute(req, res, req.matches[1], req.matches[2], req.matches[5], req.matches[4],
                                req.matches[3], req.matches[6]);
               });
    // The query form always answers as a transport stream.
    m_http.Get("/streaming/timeshift.php", [this](const httplib::Request& req, httplib::Response& res) {
        archiveRoute(req, res, req.get_param_value("username"), req.get_param_value("password"),
                     req.get_param_value("stream"), req.get_param_value("start"),
                     req.get_param_value("duration"), "ts");
    });

    // Builds the movie or series file handler, where series chooses which catalogue the id is
    // checked against. The URL extension must equal the one the catalogue gives the title, or the
    // answer is 404. The bytes come from one generated file per container kind, whatever the
    // title.
    auto fileRoute = [this, streamKey](bool series) {
        return [this, streamKey, series](const httplib::Request& req, httplib::Response& res) {
            log(req);
            if (!authorised(req.matches[1], req.matches[2])) {
                res.status = 401;
                return;
            }
            int id = std::atoi(req.matches[3].str().c_str());
            std::string extension = req.matches[4];
            std::string expected;
            // For series the id names an episode, and the extension comes from that episode's
            // series. A movie id that is unknown leaves expected empty.
            if (!series && m_catalogue->hasMovie(id))
                expected = m_catalogue->movieExtension(id);
            else if (auto e = series ? m_catalogue->episode(id) : std::nullopt)
                expected = m_catalogue->episodeExtension(e->seriesId);
            if (expected.empty() || expected != extension) {
                res.status = 404;
                return;
            }
            auto fault = transportFault(streamKey(req));
            auto data = m_media.bytes(m_media.movieFile(Catalogue::fileKindFor(extension)));
            if (!data) {
                res.status = 503;
                return;
            }
            sendBody(res, data, contentTypeFor(extension), fault);
        };
    };
    m_http.Get(R"(/movie/([^/]+)/([^/]+)/(\d+)\.(\w+))", fileRoute(false));
    m_http.Get(R"(/series/([^/]+)/([^/]+)/(\d+)\.(\w+))", fileRoute(true));

    // The image is drawn from a name: logo with no prefix for channels, poster or backdrop with m
    // for movies or s for series, and episode with no prefix for episode stills. Any other
    // combination, or an unknown id, gives 404.
    m_http.Get(R"(/img/(logo|poster|backdrop|episode)/([ms]?)(\d+)\.png)", [this](const httplib::Request& req,
                                                                                  httplib::Response& res) {
        log(req);
        std::string shape = req.matches[1], prefix = req.matches[2];
        int id = std::atoi(req.matches[3].str().c_str());
        std::string name;
        Images::Shape kind = Images::Shape::Poster;
        if (shape == "logo" && prefix.empty() && m_catalogue->hasChannel(id)) {
            name = m_catalogue->channel(id).name;
            kind = Images::Shape::Logo;
        } else if ((shape == "poster" || shape == "backdrop") && prefix == "m" && m_catalogue->hasMovie(id)) {
            name = m_catalogue->movieName(id);
        } else if ((shape == "poster" || shape == "backdrop") && prefix == "s" &&
                   m_catalogue->hasSeries(id)) {
            name = m_catalogue->seriesName(id);
        } else if (shape == "episode" && prefix.empty()) {
            if (auto e = m_catalogue->episode(id)) {
                name = m_catalogue->seriesName(e->seriesId) + " · " + m_catalogue->episodeTitle(*e);
                kind = Images::Shape::Still;
            }
        }
        if (name.empty()) {
            res.status = 404;
            return;
        }
        // Backdrop overrides the kind after the name lookup, so the movie and series branches each
        // serve both poster and backdrop.
        if (shape == "backdrop") kind = Images::Shape::Backdrop;
        auto fault = transportFault(RequestKey{req.path, {}, std::to_string(id)});
        sendBody(res, m_images.png(kind, req.path, name), "image/png", fault);
    });
}

} // namespace demo
