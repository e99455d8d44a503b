/*
 * Medya builds short media files in a directory by running the ffmpeg command line, and
 * YerelSunucu serves a directory over HTTP with cpp-httplib. Set dizin and call hazirla before
 * using any Medya path; hazirla only creates files that are missing or empty, so later runs reuse
 * earlier output. YerelSunucu binds and starts its listening thread in the constructor and stops
 * it in the destructor. The server thread records each request's User-Agent under a mutex, and the
 * test thread reads it through sonUserAgent.
 */
#pragma once

// Small test media made with ffmpeg on first use, and a loopback HTTP server that serves them.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <atomic>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <thread>

namespace corvalis::test {

// Runs ffmpeg from PATH with error-only logging, and -y overwrites existing outputs. It returns
// true only if ffmpeg finished within 120 s with exit code 0, so a missing binary or a timeout
// gives false.
inline bool ffmpeg(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

struct Medya {
    // The output directory; each path accessor appends a fixed file name to it, so it must be set
    // before hazirla or any path is used.
    QString dizin;

    // 320x240 test picture, 8 s, two audio tracks: "tur" (440 Hz) and "eng" (880 Hz).
    QString ikiDil() const { return dizin + "/iki_dil.ts"; }
    // Red with a green top quarter, 30 s, one subtitle "Merhaba dünya" all along.
    QString resim() const { return dizin + "/resim.mkv"; }
    // 2 s, ends quickly.
    QString kisa() const { return dizin + "/kisa.ts"; }
    // Interlaced MPEG-2, 10 s.
    QString orgulu() const { return dizin + "/orgulu.ts"; }
    // Progressive 8-bit 4:2:0 H.264 with sound, 8 s.
    QString h264() const { return dizin + "/h264.ts"; }

    bool hazirla() {
        QDir().mkpath(dizin);
        // A zero-length file counts as missing, so a file left empty by a failed run is built
        // again.
        auto need = [](const QString& f) { return !QFile::exists(f) || QFile(f).size() == 0; };
        // ok is combined with &=, so one failed file makes the result false while the remaining
        // files are still attempted.
        bool ok = true;
        // Three lavfi inputs, a picture and two tones, are each mapped to their own stream; the
        // per-stream metadata tags the first audio track tur and the second eng.
        if (need(ikiDil()))
            ok &= ffmpeg({"-f",
                          "lavfi",
                          "-i",
                          "testsrc2=size=320x240:rate=25",
                          "-f",
                          "lavfi",
                          "-i",
                          "sine=frequency=440:sample_rate=48000",
                          "-f",
                          "lavfi",
                          "-i",
                          "sine=frequency=880:sample_rate=48000",
                          "-t",
                          "8",
                          "-map",
                          "0:v",
                          "-map",
                          "1:a",
                          "-map",
                          "2:a",
                          "-metadata:s:a:0",
                          "language=tur",
                          "-metadata:s:a:1",
                          "language=eng",
                          "-c:v",
                          "mpeg2video",
                          "-q:v",
                          "4",
                          "-c:a",
                          "mp2",
                          "-f",
                          "mpegts",
                          ikiDil()});
        // The subtitle is written as an SRT file beside the media and muxed as the third input; it
        // is rewritten only when resim has to be rebuilt.
        if (need(resim())) {
            const QString srt = dizin + "/altyazi.srt";
            QFile f(srt);
            ok &= f.open(QIODevice::WriteOnly);
            f.write("1\n00:00:00,000 --> 00:00:30,000\nMerhaba dünya\n\n");
            f.close();
            ok &= ffmpeg(
                {"-f",   "lavfi",
                 "-i",   "color=c=red:size=320x240:rate=25,drawbox=x=0:y=0:w=320:h=60:color=green:t=fill",
                 "-f",   "lavfi",
                 "-i",   "sine=frequency=440:sample_rate=48000",
                 "-i",   srt,
                 "-t",   "30",
                 "-map", "0:v",
                 "-map", "1:a",
                 "-map", "2:s",
                 "-c:v", "mpeg2video",
                 "-q:v", "2",
                 "-c:a", "mp2",
                 "-c:s", "srt",
                 resim()});
        }
        if (need(kisa()))
            ok &= ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-f", "lavfi", "-i",
                          "sine=frequency=440:sample_rate=48000", "-t", "2", "-c:v", "mpeg2video", "-c:a",
                          "mp2", "-f", "mpegts", kisa()});
        // The interlace filter plus the +ilme+ildct flags and -top 1 encode top-field-first
        // interlaced MPEG-2, so the stream carries field-level interlacing.
        if (need(orgulu()))
            ok &= ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25", "-t", "10", "-vf",
                          "interlace=scan=tff", "-c:v", "mpeg2video", "-flags", "+ilme+ildct", "-top", "1",
                          "-q:v", "4", "-f", "mpegts", orgulu()});
        // Uses libx264, so this file needs an ffmpeg built with it; yuv420p fixes the output at
        // 8-bit 4:2:0.
        if (need(h264()))
            ok &= ffmpeg({"-f",      "lavfi",    "-i",       "testsrc2=size=320x240:rate=25",
                          "-f",      "lavfi",    "-i",       "sine=frequency=440:sample_rate=48000",
                          "-t",      "8",        "-c:v",     "libx264",
                          "-preset", "veryfast", "-pix_fmt", "yuv420p",
                          "-c:a",    "aac",      "-f",       "mpegts",
                          h264()});
        return ok;
    }
};

// Serves a directory on a free loopback port from a background thread; remembers the last User-Agent.
class YerelSunucu {
public:
    // Mounts the directory at the root. It registers a pre-routing hook that records the
    // User-Agent and returns Unhandled so normal routing still serves the file. It binds a free
    // loopback port before starting the thread, so m_port is set by the time the constructor
    // returns.
    explicit YerelSunucu(const QString& dizin) {
        m_server.set_mount_point("/", dizin.toStdString());
        m_server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(m_lock);
            m_userAgent = req.get_header_value("User-Agent");
            return httplib::Server::HandlerResponse::Unhandled;
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    // stop must come before join, otherwise the join would wait on a thread still inside
    // listen_after_bind.
    ~YerelSunucu() {
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }
    // Builds the URL of a file under the served directory; the name is inserted as given, without
    // escaping.
    QString adres(const QString& dosya) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(dosya);
    }
    QString sonUserAgent() {
        std::lock_guard lock(m_lock);
        return QString::fromStdString(m_userAgent);
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Guards m_userAgent, which the server thread writes and the test thread reads.
    std::mutex m_lock;
    // Empty until the first request arrives; holds only the header of the latest request.
    std::string m_userAgent;
};

} // namespace corvalis::test
