/*
 * Makes the demo's media with ffmpeg in a cache directory and hands it back. liveFile and
 * movieFile choose a file name and pass a generator to ensure, which runs it once under a
 * temporary name and renames the result into place. Live loops are then trimmed by trimLoop before
 * the rename. hls splits a live loop into two-second HLS segments, and bytes keeps file contents
 * in memory. Separate mutexes guard the per-path lock table, the byte cache and the HLS cache.
 * Per-path mutexes plus a .lock file keep makers from racing, both within one process and across
 * processes.
 */
#include "media.h"

#include "tsloop.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace demo {

namespace fs = std::filesystem;

namespace {

std::string hex(uint64_t v) {
    char buffer[17];
    // Zero-padded to 16 hex digits, so names built from it have a fixed length.
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

uint64_t hashText(const std::string& s) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ULL;
    return h;
}

std::string tempName(const std::string& path) {
    static std::atomic<int> counter{0};
    // The pid plus a process-wide atomic counter keep temporary names distinct among threads and
    // among servers sharing the directory, e.g. "movie.mp4.tmp4312-0".
    return path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// A filter argument value: ffmpeg filter graphs treat \ ' : , as special.
std::string filterEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        // For example, "/fonts/a:b.ttf" becomes "/fonts/a\:b.ttf".
        if (c == '\\' || c == '\'' || c == ':' || c == ',' || c == '[' || c == ']' || c == ';')
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

} // namespace

Media::Media(std::string cacheDir, int movieSeconds)
    : m_dir(std::move(cacheDir)), m_movieSeconds(movieSeconds) {
    std::error_code ec;
    // Creation errors are swallowed through ec; an existing directory is not an error.
    fs::create_directories(m_dir, ec);
    fs::create_directories(m_dir + "/text", ec);
    for (const char* f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        // The first font path that exists wins; if neither exists, m_font stays empty and the
        // drawtext filters get no fontfile option.
        if (fs::exists(f)) {
            m_font = f;
            break;
        }
    }
}

bool Media::runFfmpeg(const std::vector<std::string>& args) {
    // -nostdin and -y keep ffmpeg from reading input or refusing to overwrite the temporary file;
    // only errors are logged.
    std::vector<std::string> all = {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdin and stdout go to /dev/null, and stderr is appended to ffmpeg-errors.log, the file that
    // ensure's failure message points to.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string errLog = m_dir + "/ffmpeg-errors.log";
    posix_spawn_file_actions_addopen(&actions, 2, errLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    // posix_spawnp searches PATH for ffmpeg; rc is nonzero only when the process cannot be
    // started, not when ffmpeg later fails.
    int rc = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "demo-provider: cannot start ffmpeg\n");
        return false;
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it, so the status is read only after the child
    // has ended.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Success means a normal exit with status 0; death by a signal counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Media::ensure(const std::string& path, const std::function<bool(const std::string&)>& make) {
    // Fast path with no locking: once a file exists, it is never made again.
    if (fs::exists(path)) return true;
    std::shared_ptr<std::mutex> lock;
    {
        std::lock_guard guard(m_mutex);
        // One mutex per path, held through a shared pointer so it stays alive after the table lock
        // is released; threads wanting the same file queue on it while other paths proceed.
        auto& slot = m_locks[path];
        if (!slot) slot = std::make_shared<std::mutex>();
        lock = slot;
    }
    std::lock_guard guard(*lock);
    // Checked again because the thread that held the lock before this one may have just made the
    // file.
    if (fs::exists(path)) return true;
    // Other servers on the same directory wait for the one making the file instead of making it again.
    std::string lockPath = path + ".lock";
    // If the lock file cannot be opened, generation goes ahead without the lock between processes.
    int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd >= 0)
        while (::flock(lockFd, LOCK_EX) < 0 && errno == EINTR) {
        }
    // Closing the descriptor releases the flock on every return path below.
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) ::close(fd);
        }
    } unlock{lockFd};
    // Third check: another process may have finished the file while this one waited on flock.
    if (fs::exists(path)) return true;
    std::string tmp = tempName(path);
    bool ok = make(tmp);
    std::error_code ec;
    // The rename happens only after make succeeds, so nothing half-written ever appears under the
    // final name.
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) {
        // remove_all also clears a temporary directory, such as the one hls makes.
        fs::remove_all(tmp, ec);
        std::fprintf(stderr, "demo-provider: could not generate %s (see %s/ffmpeg-errors.log)\n",
                     path.c_str(), m_dir.c_str());
        return false;
    }
    return true;
}

std::string Media::textFile(const std::string& text) {
    // Named by the text's hash, so identical labels share one file under text/.
    std::string path = m_dir + "/text/" + hex(hashText(text)) + ".txt";
    ensure(path, [&](const std::string& tmp) {
        std::ofstream(tmp, std::ios::binary) << text;
        return true;
    });
    return path;
}

namespace {

bool makeSeamless(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    in.close();
    // The loop length in 90 kHz MPEG-TS clock ticks: 8 s × 90000 = 720000.
    std::string trimmed = trimLoop(data.str(), int64_t(liveLoopSeconds * 90000));
    // The trimmed data replaces the temporary file in place, before ensure renames it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << trimmed;
    // An empty trimmed result counts as failure, so ensure discards the file.
    return out.good() && !trimmed.empty();
}

} // namespace

std::string Media::liveVariant(const std::string& name, const std::string& label, LiveKind kind,
                               int variant) {
    std::string path = m_dir + "/" + name;
    // The loop length in whole seconds ("8"), used as the duration of every source.
    std::string loop = std::to_string(int(liveLoopSeconds));
    ensure(path, [&](const std::string& tmp) {
        std::vector<std::string> args;
        if (kind == LiveKind::Radio) {
            // Two tones, f and 1.5 f, with the second pulsing at 0.5 Hz; variant 1 gives 330 Hz
            // and 495 Hz.
            double f = 220 + 110 * variant;
            std::ostringstream expr;
            expr << "aevalsrc=0.2*sin(2*PI*" << f << "*t)+0.12*sin(2*PI*" << f * 1.5
                 << "*t)*(0.5+0.5*sin(2*PI*0.5*t)):s=48000:d=" << loop;
            args = {"-f",
                    "lavfi",
                    "-i",
                    expr.str(),
                    "-c:a",
                    "aac",
                    "-b:a",
                    "96k",
                    "-ac",
                    "2",
                    "-metadata",
                    "service_name=" + label,
                    "-pes_payload_size",
                    "0",
                    "-f",
                    "mpegts",
                    tmp};
            return runFfmpeg(args) && makeSeamless(tmp);
        }
        bool interlaced = kind == LiveKind::Interlaced;
        std::string font = m_font.empty() ? std::string() : "fontfile=" + filterEscape(m_font) + ":";
        std::string vf;
        // tinterlace weaves fields from pairs of source frames, which is why the interlaced source
        // below runs at 50 fps instead of 25.
        if (interlaced) vf += "tinterlace=mode=interleave_top,";
        // Each variant step rotates the hue by 80 degrees (variant 3 gives h=240), so loops that
        // share a pattern still look different.
        if (variant > 0) vf += "hue=h=" + std::to_string(variant * 80) + ",";
        // drawtext reads the label from a hashed text file instead of the filter string, so only
        // the file path needs escaping; the second drawtext prints the running timestamp in the
        // corner.
        vf += "drawtext=" + font + "textfile=" + filterEscape(textFile(label)) +
              ":fontsize=18:fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=4:x=(w-tw)/2:y=h-th-12";
        vf += ",drawtext=" + font +
              "text='%{pts\\:hms}':fontsize=14:fontcolor=yellow:box=1:boxcolor=black@0.5:x=8:y=8";
        // Input 0 is the test picture and input 1 a tone of 440 + 60 × variant Hz; dual audio adds
        // input 2 at 880 Hz.
        args = {"-f",
                "lavfi",
                "-i",
                std::string("testsrc2=size=320x180:rate=") + (interlaced ? "50" : "25") + ":duration=" + loop,
                "-f",
                "lavfi",
                "-i",
                "sine=frequency=" + std::to_string(440 + 60 * variant) +
                    ":beep_factor=2:sample_rate=48000:duration=" + loop};
        bool dual = kind == LiveKind::DualAudio;
        if (dual)
            args.insert(args.end(),
                        {"-f", "lavfi", "-i", "sine=frequency=880:sample_rate=48000:duration=" + loop});
        args.insert(args.end(), {"-vf", vf, "-map", "0:v", "-map", "1:a"});
        if (dual) args.insert(args.end(), {"-map", "2:a"});
        // Keyframes every 25 frames, with none added at scene cuts, give the HLS segmenter regular
        // places to cut.
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "25",
                                 "-keyint_min", "25", "-sc_threshold", "0", "-b:v", "350k", "-maxrate",
                                 "350k", "-bufsize", "700k"});
        if (interlaced)
            args.insert(args.end(), {"-flags", "+ildct+ilme", "-x264-params", "interlaced=1:tff=1"});
        args.insert(args.end(), {"-c:a", "aac", "-b:a", "64k", "-ac", "2"});
        // The first audio track is tagged Turkish and the second English, matching the 440 Hz /
        // 880 Hz label in liveFile.
        if (dual)
            args.insert(args.end(), {"-metadata:s:a:0", "language=tur", "-metadata:s:a:1", "language=eng"});
        args.insert(args.end(),
                    {"-metadata", "service_name=" + label, "-pes_payload_size", "0", "-f", "mpegts", tmp});
        return runFfmpeg(args) && makeSeamless(tmp);
    });
    return path;
}

std::string Media::liveFile(const Channel& c) {
    switch (c.kind) {
    case LiveKind::Interlaced:
        return liveVariant("live-interlaced-v2.ts", "Geçmeli Test HD (interlaced)", c.kind, 0);
    case LiveKind::DualAudio:
        return liveVariant("live-dual-audio-v2.ts", "Çift Ses: TR 440 Hz / EN 880 Hz", c.kind, 0);
    case LiveKind::Radio:
        // Radio channels share two files by id parity: id 7 uses radio-v2-1.ts at variant 1, and
        // id 14 uses radio-v2-0.ts at variant 0.
        return liveVariant("radio-v2-" + std::to_string(c.id % 2) + ".ts", "", c.kind, c.id % 2);
    case LiveKind::Plain:
        break;
    }
    std::string name = c.name;
    // Spaces are trimmed at both ends, so " News " and "News" share one file and one label.
    while (!name.empty() && name.front() == ' ')
        name.erase(0, 1);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // Channels up to id 64 get their own file, named by id plus the first 8 hex digits of the
    // name's hash, so a renamed channel gets a new file.
    if (c.id <= 64)
        return liveVariant("live-v2-ch" + std::to_string(c.id) + "-" + hex(hashText(name)).substr(0, 8) +
                               ".ts",
                           name, c.kind, c.id % 4);
    // Higher ids share four generic loops: id 70 gives variant 2, "live-v2-generic-2.ts", labelled
    // "Corvalis Demo 3".
    int variant = c.id % 4;
    return liveVariant("live-v2-generic-" + std::to_string(variant) + ".ts",
                       "Corvalis Demo " + std::to_string(variant + 1), c.kind, variant);
}

std::string Media::movieFile(FileKind kind) {
    bool multi = kind == FileKind::MultiTrack;
    // Other lengths get files of their own: several servers may share one cache directory.
    std::string suffix =
        m_movieSeconds == defaultMovieSeconds ? "" : "-" + std::to_string(m_movieSeconds) + "s";
    // With m_movieSeconds at 60 the names are "movie-60s.mp4" and "movie-multitrack-60s.mkv"; the
    // default length keeps the plain names.
    std::string path = m_dir + (multi ? "/movie-multitrack" + suffix + ".mkv" : "/movie" + suffix + ".mp4");
    std::string length = std::to_string(m_movieSeconds);
    ensure(path, [&](const std::string& tmp) {
        std::string font = m_font.empty() ? std::string() : "fontfile=" + filterEscape(m_font) + ":";
        std::string label = multi ? "Demo Film · 2 ses + altyazı" : "Demo Film";
        std::string vf =
            "drawtext=" + font + "textfile=" + filterEscape(textFile(label)) +
            ":fontsize=18:fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=4:x=(w-tw)/2:y=h-th-12,"
            "drawtext=" +
            font + "text='%{pts\\:hms}':fontsize=16:fontcolor=yellow:box=1:boxcolor=black@0.5:x=8:y=8";
        std::vector<std::string> args = {
            "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25:duration=" + length,
            "-f", "lavfi", "-i", "sine=frequency=440:beep_factor=2:sample_rate=48000:duration=" + length};
        if (multi) {
            std::string tur, eng;
            // One cue every 3 seconds, shown for 2: a 30-second movie gets 10 cues, the last from
            // 00:00:27,000 to 00:00:29,000.
            for (int i = 0; i < m_movieSeconds / 3; ++i) {
                auto stamp = [](int s) {
                    char b[32];
                    std::snprintf(b, sizeof b, "%02d:%02d:%02d,000", s / 3600, s / 60 % 60, s % 60);
                    return std::string(b);
                };
                std::string cue =
                    std::to_string(i + 1) + "\n" + stamp(i * 3) + " --> " + stamp(i * 3 + 2) + "\n";
                tur +=
                    cue + "Şimdi ağaçların gölgesinde üç çocuk oynuyor (" + std::to_string(i + 1) + ")\n\n";
                eng += cue + "Three children are playing in the shade of the trees (" +
                       std::to_string(i + 1) + ")\n\n";
            }
            std::string turFile = m_dir + "/text/subtitles-tur.srt",
                        engFile = m_dir + "/text/subtitles-eng.srt";
            // Both subtitle files are written directly at fixed names each time this generator
            // runs, not through ensure.
            std::ofstream(turFile, std::ios::binary) << tur;
            std::ofstream(engFile, std::ios::binary) << eng;
            args.insert(args.end(),
                        {"-f", "lavfi", "-i", "sine=frequency=880:sample_rate=48000:duration=" + length, "-i",
                         turFile, "-i", engFile});
            // Maps the video, both tones and both subtitle inputs (inputs 3 and 4) into the
            // Matroska output, tagging language and title per stream.
            args.insert(args.end(), {"-vf",
                                     vf,
                                     "-map",
                                     "0:v",
                                     "-map",
                                     "1:a",
                                     "-map",
                                     "2:a",
                                     "-map",
                                     "3:s",
                                     "-map",
                                     "4:s",
                                     "-c:s",
                                     "srt",
                                     "-metadata:s:a:0",
                                     "language=tur",
                                     "-metadata:s:a:0",
                                     "title=Türkçe",
                                     "-metadata:s:a:1",
                                     "language=eng",
                                     "-metadata:s:a:1",
                                     "title=English",
                                     "-metadata:s:s:0",
                                     "language=tur",
                                     "-metadata:s:s:1",
                                     "language=eng"});
        } else {
            // +faststart moves the MP4 index to the front of the file.
            args.insert(args.end(), {"-vf", vf, "-map", "0:v", "-map", "1:a", "-movflags", "+faststart"});
        }
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "50",
                                 "-b:v", "300k", "-c:a", "aac", "-b:a", "64k", "-ac", "2", "-f",
                                 multi ? "matroska" : "mp4", tmp});
        return runFfmpeg(args);
    });
    return path;
}

HlsSet Media::hls(const std::string& tsFile) {
    {
        std::lock_guard guard(m_hlsMutex);
        auto it = m_hls.find(tsFile);
        // A cached set is returned without touching the disk.
        if (it != m_hls.end()) return it->second;
    }
    std::string dir = tsFile + ".hls";
    // The segment directory is built under a temporary name and renamed as a whole, so a partial
    // set never appears under the final name.
    ensure(dir, [&](const std::string& tmp) {
        fs::create_directories(tmp);
        return runFfmpeg({"-i", tsFile, "-c", "copy", "-f", "hls", "-hls_time", "2", "-hls_list_size", "0",
                          "-hls_segment_filename", tmp + "/seg%03d.ts", tmp + "/index.m3u8"});
    });
    HlsSet set;
    std::ifstream playlist(dir + "/index.m3u8");
    std::string line;
    double pending = 0;
    while (std::getline(playlist, line)) {
        if (line.rfind("#EXTINF:", 0) == 0) {
            // Each #EXTINF value is held until the next segment line: "#EXTINF:2.000000," followed
            // by "seg000.ts" gives that segment 2.0. The prefix "#EXTINF:" is 8 characters long.
            pending = std::atof(line.c_str() + 8);
        } else if (!line.empty() && line[0] != '#') {
            set.segments.push_back(dir + "/" + line);
            set.durations.push_back(pending);
        }
    }
    // The loop, not the sum of rounded durations, decides where the next copy starts.
    set.total = liveLoopSeconds;
    // Per-PID counts from payloadPackets are summed over all segments to give the totals for one
    // loop; segments that cannot be read add nothing.
    for (const std::string& segment : set.segments)
        if (auto data = bytes(segment))
            for (const auto& [pid, count] : payloadPackets(*data))
                set.payloadPackets[pid] += count;
    // An empty set is not cached, so a failed generation is tried again on the next call.
    if (!set.segments.empty()) {
        std::lock_guard guard(m_hlsMutex);
        m_hls[tsFile] = set;
    }
    return set;
}

std::shared_ptr<const std::string> Media::bytes(const std::string& path) {
    // The mutex stays held during the read, so concurrent first requests for one file load it only
    // once.
    std::lock_guard guard(m_bytesMutex);
    auto it = m_bytes.find(path);
    if (it != m_bytes.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    // An unreadable path returns null and is not cached, so a later call reads it afresh.
    if (!in) return nullptr;
    std::ostringstream data;
    data << in.rdbuf();
    auto body = std::make_shared<const std::string>(data.str());
    m_bytes[path] = body;
    return body;
}

int Media::generateAll() {
    int failures = 0;
    auto check = [&](const std::string& path) {
        if (!fs::exists(path)) ++failures;
        return path;
    };
    std::vector<std::string> live;
    // Ids 68–71 are above 64, so they produce the four shared generic loops, variants 0 to 3.
    for (int variant = 0; variant < 4; ++variant) {
        Channel c;
        c.id = 68 + variant; // 68 % 4 == 0
        live.push_back(check(liveFile(c)));
    }
    Channel special;
    special.kind = LiveKind::Interlaced;
    live.push_back(check(liveFile(special)));
    special.kind = LiveKind::DualAudio;
    live.push_back(check(liveFile(special)));
    special.kind = LiveKind::Radio;
    // Ids 7 and 14 cover both radio parities.
    for (int id : {7, 14}) {
        special.id = id;
        live.push_back(check(liveFile(special)));
    }
    for (const auto& file : live)
        if (hls(file).segments.empty()) ++failures;
    check(movieFile(FileKind::Plain));
    check(movieFile(FileKind::MultiTrack));
    // 0 means every file exists and every HLS set has segments.
    return failures;
}

} // namespace demo
