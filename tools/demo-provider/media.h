#pragma once

#include "catalogue.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

// Length of every live loop; the stream's timestamps advance by this much per loop.
constexpr double liveLoopSeconds = 8.0;
constexpr int defaultMovieSeconds = 30;

struct HlsSet {
    std::vector<std::string> segments; // file paths
    std::vector<double> durations;
    double total = 0;
    std::map<int, int> payloadPackets; // per PID, in one loop
};

// Media files made with ffmpeg on first use into the cache directory. Concurrent users (threads and other
// processes sharing the directory) are safe: files appear by an atomic rename.
class Media {
public:
    explicit Media(std::string cacheDir, int movieSeconds = defaultMovieSeconds);

    // Live loop (MPEG-TS) of a channel: own burnt-in name for the first 64 channels, shared patterns after.
    std::string liveFile(const Channel& channel);
    std::string movieFile(FileKind kind);
    HlsSet hls(const std::string& tsFile);

    // The bytes of a (small) media file, read once and kept.
    std::shared_ptr<const std::string> bytes(const std::string& path);

    // Writes the shared set (generic live loops, special channels, radio, movies, their HLS) and returns
    // the number of failures.
    int generateAll();

    const std::string& dir() const { return m_dir; }

private:
    bool ensure(const std::string& path, const std::function<bool(const std::string& tmp)>& make);
    std::string liveVariant(const std::string& name, const std::string& label, LiveKind kind, int variant);
    bool runFfmpeg(const std::vector<std::string>& args);
    std::string textFile(const std::string& text);

    std::string m_dir;
    int m_movieSeconds;
    std::string m_font;
    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<std::mutex>> m_locks;
    std::mutex m_bytesMutex;
    std::map<std::string, std::shared_ptr<const std::string>> m_bytes;
    std::mutex m_hlsMutex;
    std::map<std::string, HlsSet> m_hls;
};

} // namespace demo
