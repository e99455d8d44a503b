#include "mpvplayer.h"

#include "awaitsignal.h"
#include "logging.h"

#include <QDir>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrl>
#include <condition_variable>
#include <mpv/client.h>
#include <mutex>
#include <thread>

namespace corvalis {

namespace {

std::atomic<int> g_liveCores{0};

QThreadPool& teardownPool() {
    // Destroyed at exit, which waits for every core still shutting down.
    static QThreadPool pool;
    return pool;
}

MpvCore makeCore() {
    mpv_handle* h = mpv_create();
    if (!h) return {};
    ++g_liveCores;
    return MpvCore(h, [](mpv_handle* handle) {
        // Shutting a core down can wait on network reads; never on the UI thread.
        teardownPool().start([handle] {
            mpv_terminate_destroy(handle);
            --g_liveCores;
        });
    });
}

QString escapeListItem(QString s) {
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char(','), QStringLiteral("\\,"));
    return s;
}

QString nodeString(const mpv_node& node) {
    switch (node.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_INT64:
        return QString::number(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return QString::number(node.u.double_);
    case MPV_FORMAT_FLAG:
        return node.u.flag ? QStringLiteral("yes") : QStringLiteral("no");
    default:
        return {};
    }
}

QList<PlayerTrack> parseTracks(const mpv_node& node) {
    QList<PlayerTrack> tracks;
    if (node.format != MPV_FORMAT_NODE_ARRAY) return tracks;
    for (int i = 0; i < node.u.list->num; ++i) {
        const mpv_node& item = node.u.list->values[i];
        if (item.format != MPV_FORMAT_NODE_MAP) continue;
        PlayerTrack t;
        for (int k = 0; k < item.u.list->num; ++k) {
            const QByteArray key = item.u.list->keys[k];
            const mpv_node& v = item.u.list->values[k];
            if (key == "id")
                t.id = nodeString(v);
            else if (key == "type")
                t.type = nodeString(v);
            else if (key == "title")
                t.title = nodeString(v);
            else if (key == "lang")
                t.language = nodeString(v);
            else if (key == "codec")
                t.codec = nodeString(v);
        }
        tracks.append(t);
    }
    return tracks;
}

QList<PlayerTrack> withPseudo(const QList<PlayerTrack>& all, const QString& type) {
    QList<PlayerTrack> out{{QStringLiteral("auto"), type, {}, {}, {}},
                           {QStringLiteral("no"), type, {}, {}, {}}};
    for (const auto& t : all)
        if (t.type == type) out.append(t);
    return out;
}

} // namespace

QString defaultDemuxerLavfOptions() {
    return QStringLiteral("seg_max_retry=5,strict=experimental,allowed_extensions=ALL,"
                          "protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]");
}

QString redactSecrets(QString text, const QStringList& secrets) {
    static const QRegularExpression userInfo(QStringLiteral("(\\b[a-zA-Z][a-zA-Z0-9+.-]*://)[^/@\\s]+@"));
    text.replace(userInfo, QStringLiteral("\\1***@"));
    for (const QString& secret : secrets) {
        if (secret.isEmpty()) continue;
        text.replace(secret, QStringLiteral("***"));
        // Addresses carry the secret percent-encoded as well.
        const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(secret));
        if (encoded != secret) text.replace(encoded, QStringLiteral("***"), Qt::CaseInsensitive);
    }
    return text;
}

bool waitForMpvTeardown(int ms) {
    return teardownPool().waitForDone(ms) && g_liveCores == 0;
}
int liveMpvCores() {
    return g_liveCores;
}

// One pending asynchronous engine request; awaited through its finished() signal. Deleted with the player,
// which resumes its awaiter with a failure.
class MpvReply : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int error = 0;
    std::optional<QString> value;
signals:
    void finished();
};

// The value of a property change, read in the format the table asked for (anything else reads as empty).
struct MpvPlayer::Value {
    const mpv_event_property& p;
    bool has() const { return p.format != MPV_FORMAT_NONE && p.data; }
    bool flag() const { return has() && p.format == MPV_FORMAT_FLAG && *static_cast<int*>(p.data) != 0; }
    double real() const {
        return has() && p.format == MPV_FORMAT_DOUBLE ? *static_cast<double*>(p.data) : 0.0;
    }
    int integer() const {
        return has() && p.format == MPV_FORMAT_INT64 ? int(*static_cast<int64_t*>(p.data)) : 0;
    }
    QString text() const {
        return has() && p.format == MPV_FORMAT_STRING ? QString::fromUtf8(*static_cast<char**>(p.data))
                                                      : QString();
    }
};

struct MpvPlayer::Property {
    const char* name;
    mpv_format format;
    void (*changed)(MpvPlayer& self, const Value& v);
};

struct MpvPlayer::Gate {
    std::mutex lock;
    std::condition_variable changed;
    // Chain changes sent and not yet applied.
    int inFlight = 0;
    // The current file's decoders are starting, up to its first playback restart: chain changes wait.
    bool decoding = false;
    bool stop = false;
    mpv_handle* client = nullptr;
    std::thread thread;
};

MpvPlayer::MpvPlayer(const PlayerConfig& config, WakeLock* wakeLock, QObject* parent)
    : Player(parent), m_config(config), m_wakeLock(wakeLock), m_gate(std::make_unique<Gate>()) {
    m_core = makeCore();
    if (!m_core) {
        qCWarning(lcPlayer) << "mpv_create failed";
        return;
    }
    mpv_handle* h = m_core.get();
    auto opt = [h](const char* name, const QString& value) {
        const int err = mpv_set_option_string(h, name, value.toUtf8().constData());
        if (err < 0)
            qCDebug(lcPlayer) << "option" << name << value
                              << mpv_error_string(err); // unknown to older engines
    };
    // A libmpv video output cannot start before the surface has a render context; the surface switches to it.
    const QString vo =
        config.videoOutput == QLatin1String("libmpv") ? QStringLiteral("null") : config.videoOutput;
    const QString cache = QString::number(config.cacheBytes);
    opt("idle", QStringLiteral("yes"));
    opt("pause", QStringLiteral("yes"));
    opt("keep-open", QStringLiteral("yes"));
    opt("audio-display", QStringLiteral("no"));
    opt("network-timeout", QStringLiteral("5"));
    opt("cache", QStringLiteral("yes"));
    opt("cache-on-disk", QStringLiteral("yes"));
    // The engine has no cache directory of its own when embedded; its cache files are unlinked at once.
    opt("cache-dir", QDir::tempPath());
    opt("hr-seek", QStringLiteral("yes"));
    opt("hr-seek-framedrop", QStringLiteral("no"));
    opt("subs-fallback", QStringLiteral("yes"));
    opt("subs-with-matching-audio", QStringLiteral("yes"));
    opt("osc", QStringLiteral("no"));
    opt("osd-level", QStringLiteral("0"));
    opt("title", config.title);
    opt("demuxer-max-bytes", cache);
    opt("demuxer-max-back-bytes", cache);
    opt("vo", vo);
    opt("demuxer-lavf-o", defaultDemuxerLavfOptions());
    opt("sub-ass", QStringLiteral("no"));
    opt("sub-visibility", QStringLiteral("no"));
    opt("secondary-sub-visibility", QStringLiteral("no"));
    // Addresses are opened as given: the engine's youtube-dl hook would add two script round trips to every
    // open and hand an address that fails to an outside program.
    opt("ytdl", QStringLiteral("no"));
    // The engine's own on-screen scripts (statistics, console, menus) are never shown here; each would start
    // an interpreter thread with every player and hold up its shutdown by tens of milliseconds.
    for (const char* script : {"load-scripts", "load-stats-overlay", "load-osd-console", "load-auto-profiles",
                               "load-select", "load-commands", "load-context-menu", "load-positioning"})
        opt(script, QStringLiteral("no"));
    // Tests and benchmarks run without a sound device.
    const QByteArray ao = qgetenv("CORVALIS_MPV_AO");
    if (!ao.isEmpty()) opt("ao", QString::fromUtf8(ao));
    // Without a sound device the engine would end an audio-only stream as failed, and reconnecting could
    // never help: it plays on without sound, and the user is told why.
    m_aoNullChosen = ao == "null";
    opt("audio-fallback-to-null", QStringLiteral("yes"));
    if (mpv_initialize(h) < 0) {
        qCWarning(lcPlayer) << "mpv_initialize failed";
        m_core.reset();
        return;
    }
    mpv_request_log_messages(
        h, qEnvironmentVariableIsSet("CORVALIS_MPV_LOG") ? "v" : config.logLevel.toUtf8().constData());
    startGate();
    // The reply id of an observed property is its place in the table plus one.
    const auto observed = properties();
    for (size_t i = 0; i < observed.size(); ++i)
        mpv_observe_property(h, i + 1, observed[i].name, observed[i].format);
    // Runs on an engine thread: it only queues a drain on the UI thread, calling no engine function.
    mpv_set_wakeup_callback(
        h,
        [](void* ctx) {
            auto* self = static_cast<MpvPlayer*>(ctx);
            if (!self->m_drainQueued->exchange(true))
                QMetaObject::invokeMethod(self, &MpvPlayer::drain, Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer() {
    release();
}

void MpvPlayer::startGate() {
    Gate* g = m_gate.get();
    g->client = mpv_create_client(m_core.get(), "gate");
    if (!g->client) {
        qCWarning(lcPlayer) << "mpv_create_client failed";
        return;
    }
    // Held until the video chain changes sent before it have been applied; see setChainProperty.
    mpv_hook_add(g->client, 0, "on_preloaded", 0);
    g->thread = std::thread([g, this] {
        for (;;) {
            const mpv_event* e = mpv_wait_event(g->client, -1);
            if (e->event_id == MPV_EVENT_SHUTDOWN) return;
            std::unique_lock l(g->lock);
            if (g->stop) return;
            if (e->event_id == MPV_EVENT_HOOK) {
                const quint64 id = static_cast<const mpv_event_hook*>(e->data)->id;
                g->changed.wait(l, [g] { return g->inFlight == 0 || g->stop; });
                if (g->stop) return;
                g->decoding = true;
                l.unlock();
                mpv_hook_continue(g->client, id);
            } else if ((e->event_id == MPV_EVENT_PLAYBACK_RESTART || e->event_id == MPV_EVENT_END_FILE) &&
                       g->decoding) {
                g->decoding = false;
                l.unlock();
                // The player outlives this thread (stopGate joins it).
                QMetaObject::invokeMethod(this, &MpvPlayer::applyDeferredChain, Qt::QueuedConnection);
            }
        }
    });
}

void MpvPlayer::stopGate() {
    Gate* g = m_gate.get();
    if (!g->client) return;
    {
        std::lock_guard l(g->lock);
        g->stop = true;
    }
    g->changed.notify_all();
    mpv_wakeup(g->client);
    g->thread.join();
    mpv_destroy(g->client);
    g->client = nullptr;
}

void MpvPlayer::release() {
    if (!m_core) return;
    mpv_handle* h = m_core.get();
    // After this returns no wakeup callback runs any more (the engine calls it under the same lock).
    mpv_set_wakeup_callback(h, nullptr, nullptr);
    const char* stopCmd[] = {"stop", nullptr};
    mpv_command_async(h, 0, stopCmd);
    // The core's shutdown waits for every client of it.
    stopGate();
    m_core.reset();
    m_deferredChain.clear();
    const auto pending = m_replies;
    m_replies.clear();
    for (const auto& reply : pending)
        delete reply.data();
    if (m_playing) {
        m_playing = false;
        emit playingChanged(false);
    }
}

void MpvPlayer::drain() {
    m_drainQueued->store(false);
    QPointer<MpvPlayer> self(this);
    while (self && m_core) {
        mpv_event* event = mpv_wait_event(m_core.get(), 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        handle(*event);
    }
}

void MpvPlayer::handle(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handleProperty(event.reply_userdata, *static_cast<mpv_event_property*>(event.data));
        break;
    case MPV_EVENT_LOG_MESSAGE:
        handleLog(*static_cast<mpv_event_log_message*>(event.data));
        break;
    case MPV_EVENT_START_FILE:
        m_loading = true;
        m_started = false;
        updateDerived();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        m_loading = false;
        m_started = true;
        if (std::exchange(m_hwdecToCheck, false) && !m_hwdecChecking) checkHardwareDecoding();
        updateDerived();
        break;
    case MPV_EVENT_END_FILE:
        m_loading = false;
        m_started = false;
        updateDerived();
        break;
    case MPV_EVENT_SHUTDOWN:
        release();
        break;
    case MPV_EVENT_GET_PROPERTY_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
    case MPV_EVENT_COMMAND_REPLY: {
        QPointer<MpvReply> reply = m_replies.take(event.reply_userdata);
        if (!reply) break;
        reply->error = event.error;
        if (event.event_id == MPV_EVENT_GET_PROPERTY_REPLY && event.error >= 0) {
            const auto* prop = static_cast<mpv_event_property*>(event.data);
            if (prop->format == MPV_FORMAT_STRING && prop->data)
                reply->value = QString::fromUtf8(*static_cast<char**>(prop->data));
        }
        emit reply->finished();
        delete reply.data();
        break;
    }
    default:
        break;
    }
}

std::span<const MpvPlayer::Property> MpvPlayer::properties() {
    // Every engine property the player follows, with what a change does.
    static const Property table[] = {
        {"time-pos", MPV_FORMAT_DOUBLE,
         [](MpvPlayer& self, const Value& v) {
             self.m_position = std::max(0.0, v.real());
             if (self.m_position < self.m_emittedPosition ||
                 self.m_position - self.m_emittedPosition >= 0.25) {
                 if (self.m_position != self.m_emittedPosition) {
                     self.m_emittedPosition = self.m_position;
                     emit self.positionChanged(self.m_position);
                 }
             }
         }},
        {"duration", MPV_FORMAT_DOUBLE,
         [](MpvPlayer& self, const Value& v) {
             const double d = std::max(0.0, v.real());
             if (d != self.m_duration) {
                 self.m_duration = d;
                 emit self.durationChanged(d);
             }
         }},
        {"pause", MPV_FORMAT_FLAG,
         [](MpvPlayer& self, const Value& v) {
             self.m_pause = v.flag();
             self.updateDerived();
         }},
        {"idle-active", MPV_FORMAT_FLAG,
         [](MpvPlayer& self, const Value& v) {
             self.m_idle = v.flag();
             self.updateDerived();
         }},
        {"paused-for-cache", MPV_FORMAT_FLAG,
         [](MpvPlayer& self, const Value& v) {
             self.m_pausedForCache = v.flag();
             self.updateDerived();
         }},
        {"eof-reached", MPV_FORMAT_FLAG,
         [](MpvPlayer& self, const Value& v) {
             const bool eof = v.flag();
             if (eof != self.m_eof) {
                 self.m_eof = eof;
                 // Listeners of the end see the stream already stopped.
                 QPointer<MpvPlayer> alive(&self);
                 self.updateDerived();
                 if (alive) emit self.completedChanged(eof);
             }
         }},
        {"track-list", MPV_FORMAT_NODE,
         [](MpvPlayer& self, const Value& v) {
             self.m_tracks = v.has() && v.p.format == MPV_FORMAT_NODE
                                 ? parseTracks(*static_cast<mpv_node*>(v.p.data))
                                 : QList<PlayerTrack>{};
             emit self.tracksChanged();
         }},
        {"volume", MPV_FORMAT_DOUBLE,
         [](MpvPlayer& self, const Value& v) {
             const double volume = v.real();
             if (v.has() && volume != self.m_volume) {
                 self.m_volume = volume;
                 emit self.volumeChanged(volume);
             }
         }},
        {"current-ao", MPV_FORMAT_STRING,
         [](MpvPlayer& self, const Value& v) {
             if (v.text() != QLatin1String("null") || self.m_aoNullChosen || self.m_noAudioReported) return;
             self.m_noAudioReported = true;
             emit self.noAudioDevice();
         }},
        {"aid", MPV_FORMAT_STRING, [](MpvPlayer& self, const Value& v) { self.setTrack(self.m_aid, v); }},
        {"sid", MPV_FORMAT_STRING, [](MpvPlayer& self, const Value& v) { self.setTrack(self.m_sid, v); }},
        {"sub-text", MPV_FORMAT_STRING,
         [](MpvPlayer& self, const Value& v) {
             const QString t = v.text();
             if (t != self.m_subText) {
                 self.m_subText = t;
                 emit self.subtitleTextChanged(t);
             }
         }},
        {"video-params/w", MPV_FORMAT_INT64,
         [](MpvPlayer& self, const Value& v) {
             self.setSize(self.m_videoWidth, v, &MpvPlayer::videoSizeChanged);
         }},
        {"video-params/h", MPV_FORMAT_INT64,
         [](MpvPlayer& self, const Value& v) {
             self.setSize(self.m_videoHeight, v, &MpvPlayer::videoSizeChanged);
         }},
        {"video-params/dw", MPV_FORMAT_INT64,
         [](MpvPlayer& self, const Value& v) {
             self.setSize(self.m_displayWidth, v, &MpvPlayer::displaySizeChanged);
         }},
        {"video-params/dh", MPV_FORMAT_INT64,
         [](MpvPlayer& self, const Value& v) {
             self.setSize(self.m_displayHeight, v, &MpvPlayer::displaySizeChanged);
         }},
    };
    return table;
}

void MpvPlayer::setTrack(QString& target, const Value& v) {
    QString id = v.has() ? v.text() : QStringLiteral("no");
    if (id.isEmpty() || id == QLatin1String("false")) id = QStringLiteral("no");
    if (id != target) {
        target = id;
        emit tracksChanged();
    }
}

void MpvPlayer::setSize(int& target, const Value& v, void (MpvPlayer::*changed)()) {
    const int size = v.integer();
    if (size != target) {
        target = size;
        emit(this->*changed)();
    }
}

void MpvPlayer::handleProperty(quint64 id, const mpv_event_property& p) {
    const auto observed = properties();
    if (id >= 1 && id <= observed.size()) observed[id - 1].changed(*this, Value{p});
}

void MpvPlayer::handleLog(const mpv_event_log_message& m) {
    const QString prefix = QString::fromUtf8(m.prefix);
    const QString text = redactSecrets(QString::fromUtf8(m.text).trimmed(), m_config.secrets);
    if (m_log.size() >= 400) m_log.removeFirst();
    m_log.append(prefix + QStringLiteral(": ") + text);
    // The engine's own log, for diagnosis (CORVALIS_MPV_LOG raises its level); only ever in redacted form.
    qCDebug(lcPlayer).noquote() << "engine" << m_log.constLast();
    if (m.log_level > MPV_LOG_LEVEL_ERROR) return;
    static const QStringList prefixes{QStringLiteral("file"), QStringLiteral("vd"), QStringLiteral("ad"),
                                      QStringLiteral("cplayer"), QStringLiteral("stream")};
    if (prefixes.contains(prefix) ||
        (prefix == QLatin1String("ffmpeg") && text.startsWith(QLatin1String("tcp:"))))
        emit errorOccurred(text);
}

void MpvPlayer::updateDerived() {
    // Playing: a stream whose playback has begun, not paused by the user, not at its end and not gone. A
    // pause of the engine to refill its cache (paused-for-cache) is buffering, not a stop.
    const bool playing = m_core && m_started && !m_pause && !m_idle && !m_eof;
    const bool buffering = m_core && (m_loading || m_pausedForCache);
    const bool playingChanged_ = playing != m_playing, bufferingChanged_ = buffering != m_buffering;
    m_playing = playing;
    m_buffering = buffering;
    // A handler may delete the player.
    QPointer<MpvPlayer> self(this);
    if (playingChanged_) emit playingChanged(playing);
    if (self && bufferingChanged_) emit bufferingChanged(buffering);
}

MpvReply* MpvPlayer::newReply() {
    auto* reply = new MpvReply(this);
    m_replies.insert(m_nextReply, reply);
    return reply;
}

void MpvPlayer::command(const QStringList& args) {
    if (!m_core) return;
    QList<QByteArray> utf8;
    std::vector<const char*> argv;
    for (const auto& a : args)
        utf8.append(a.toUtf8());
    for (const auto& a : utf8)
        argv.push_back(a.constData());
    argv.push_back(nullptr);
    mpv_command_async(m_core.get(), 0, argv.data());
}

void MpvPlayer::setString(const char* name, const QString& value) {
    if (!m_core) return;
    const QByteArray v = value.toUtf8();
    const char* data = v.constData();
    mpv_set_property_async(m_core.get(), 0, name, MPV_FORMAT_STRING, &data);
}

void MpvPlayer::setDouble(const char* name, double value) {
    if (!m_core) return;
    mpv_set_property_async(m_core.get(), 0, name, MPV_FORMAT_DOUBLE, &value);
}

QCoro::Task<bool> MpvPlayer::open(const QString& url, const QMap<QString, QString>& headers,
                                  std::optional<double> start) {
    if (!m_core) co_return false;
    QStringList fields;
    for (auto it = headers.begin(); it != headers.end(); ++it)
        fields.append(escapeListItem(it.key() + QStringLiteral(": ") + it.value()));
    QList<QPair<QByteArray, QByteArray>> options;
    options.append({"http-header-fields", fields.join(QLatin1Char(',')).toUtf8()});
    if (start && *start > 0) options.append({"start", QByteArray::number(*start, 'f', 3)});
    // Looking for a hardware decoder costs every file's start several milliseconds (a channel change
    // feels it); on a machine shown to have none the file is decoded in software at once. Given with the
    // file, the value also holds when a change made while the last file played was undone at its end.
    if (!m_hwdec.isEmpty())
        options.append({"hwdec", m_noHardwareDecoder ? QByteArray("no") : m_hwdec.toUtf8()});

    const QByteArray urlUtf8 = url.toUtf8();
    std::vector<mpv_node> args;
    auto str = [](const char* s) {
        mpv_node n{};
        n.format = MPV_FORMAT_STRING;
        n.u.string = const_cast<char*>(s);
        return n;
    };
    std::vector<char*> keys;
    std::vector<mpv_node> values;
    for (const auto& [k, v] : options) {
        keys.push_back(const_cast<char*>(k.constData()));
        values.push_back(str(v.constData()));
    }
    mpv_node_list optionList{int(keys.size()), values.data(), keys.data()};
    args.push_back(str("loadfile"));
    args.push_back(str(urlUtf8.constData()));
    args.push_back(str("replace"));
    // From client API 2.3 on, loadfile takes an insertion index before the options.
    if (mpv_client_api_version() >= MPV_MAKE_VERSION(2, 3)) args.push_back(str("-1"));
    mpv_node optionNode{};
    optionNode.format = MPV_FORMAT_NODE_MAP;
    optionNode.u.list = &optionList;
    args.push_back(optionNode);
    mpv_node_list argList{int(args.size()), args.data(), nullptr};
    mpv_node cmd{};
    cmd.format = MPV_FORMAT_NODE_ARRAY;
    cmd.u.list = &argList;

    MpvReply* reply = newReply();
    const quint64 id = m_nextReply++;
    const int err = mpv_command_node_async(m_core.get(), id, &cmd);
    if (err < 0) {
        m_replies.remove(id);
        delete reply;
        co_return false;
    }
    m_loading = true;
    m_started = false;
    m_hwdecToCheck = m_hwdec.startsWith(QLatin1String("auto")) && !m_noHardwareDecoder;
    updateDerived();
    setString("pause", QStringLiteral("no"));
    if (!co_await untilSignal(reply, &MpvReply::finished)) co_return false;
    co_return reply->error >= 0; // reply is alive until the emission returns
}

void MpvPlayer::playOrPause() {
    command({QStringLiteral("cycle"), QStringLiteral("pause")});
}
void MpvPlayer::play() {
    setString("pause", QStringLiteral("no"));
}
void MpvPlayer::pause() {
    setString("pause", QStringLiteral("yes"));
}
void MpvPlayer::stop() {
    command({QStringLiteral("stop")});
}
void MpvPlayer::seek(double seconds) {
    command({QStringLiteral("seek"), QString::number(seconds, 'f', 3), QStringLiteral("absolute")});
}
void MpvPlayer::setVolume(double volume) {
    setDouble("volume", std::clamp(volume, 0.0, 100.0));
}
void MpvPlayer::setSpeed(double speed) {
    setDouble("speed", speed);
}
void MpvPlayer::setAudioTrack(const QString& id) {
    setString("aid", id);
}
void MpvPlayer::setSubtitleTrack(const QString& id) {
    setString("sid", id);
}
void MpvPlayer::setVideoOutput(const QString& vo) {
    setChainProperty("vo", vo);
}

QCoro::Task<bool> MpvPlayer::setChainProperty(QByteArray name, QString value) {
    if (!m_core) co_return false;
    Gate* g = m_gate.get();
    bool defer = false;
    {
        std::lock_guard l(g->lock);
        defer = g->decoding;
        if (!defer) ++g->inFlight;
    }
    // A newer value supersedes one still waiting: the gate thread ends a file's start before this thread
    // applies what waited for it.
    m_deferredChain.removeIf([&](const auto& change) { return change.first == name; });
    if (name == "hwdec") {
        m_hwdec = value;
        m_noHardwareDecoder = false;
        m_hwdecToCheck = false;
        ++m_hwdecAsked;
    }
    if (defer) {
        m_deferredChain.append({name, value});
        co_return true;
    }
    const auto applied = [g] {
        {
            std::lock_guard l(g->lock);
            --g->inFlight;
        }
        g->changed.notify_all();
    };
    MpvReply* reply = newReply();
    const quint64 id = m_nextReply++;
    const QByteArray v = value.toUtf8();
    const char* data = v.constData();
    if (mpv_set_property_async(m_core.get(), id, name.constData(), MPV_FORMAT_STRING, &data) < 0) {
        m_replies.remove(id);
        delete reply;
        applied();
        co_return false;
    }
    // A player released meanwhile has stopped its gate.
    if (!co_await untilSignal(reply, &MpvReply::finished)) co_return false;
    const bool ok = reply->error >= 0; // reply is alive until the emission returns
    applied();
    co_return ok;
}

QCoro::Task<> MpvPlayer::checkHardwareDecoding() {
    m_hwdecChecking = true;
    const quint64 asked = m_hwdecAsked;
    QPointer<MpvPlayer> self(this);
    // Asked together: each is answered in order, whichever is awaited first.
    QCoro::Task<std::optional<QString>> current = engineProperty(QStringLiteral("hwdec-current"));
    QCoro::Task<std::optional<QString>> codec = engineProperty(QStringLiteral("video-format"));
    QCoro::Task<std::optional<QString>> format = engineProperty(QStringLiteral("video-params/pixelformat"));
    const std::optional<QString> c = co_await std::move(current);
    const std::optional<QString> v = co_await std::move(codec);
    const std::optional<QString> f = co_await std::move(format);
    if (!self) co_return;
    m_hwdecChecking = false;
    if (asked != m_hwdecAsked) co_return;
    // Every hardware decoder the engine knows decodes 8-bit 4:2:0 H.264; one that did not take such a file
    // is not there (another codec or format may just be one the hardware lacks).
    m_noHardwareDecoder = c && (c->isEmpty() || *c == QLatin1String("no")) && v == QStringLiteral("h264") &&
                          f == QStringLiteral("yuv420p");
}

void MpvPlayer::applyDeferredChain() {
    const auto changes = std::exchange(m_deferredChain, {});
    for (const auto& [name, value] : changes)
        setChainProperty(name, value);
}

QCoro::Task<bool> MpvPlayer::setEngineProperty(const QString& name, const QString& value) {
    if (name == QLatin1String("vo") || name == QLatin1String("hwdec")) {
        QCoro::Task<bool> chain = setChainProperty(name.toUtf8(), value);
        co_return co_await std::move(chain);
    }
    if (!m_core) co_return false;
    MpvReply* reply = newReply();
    const quint64 id = m_nextReply++;
    const QByteArray v = value.toUtf8();
    const char* data = v.constData();
    if (mpv_set_property_async(m_core.get(), id, name.toUtf8().constData(), MPV_FORMAT_STRING, &data) < 0) {
        m_replies.remove(id);
        delete reply;
        co_return false;
    }
    if (!co_await untilSignal(reply, &MpvReply::finished)) co_return false;
    co_return reply->error >= 0;
}

QCoro::Task<std::optional<QString>> MpvPlayer::engineProperty(const QString& name) {
    if (!m_core) co_return std::nullopt;
    MpvReply* reply = newReply();
    const quint64 id = m_nextReply++;
    if (mpv_get_property_async(m_core.get(), id, name.toUtf8().constData(), MPV_FORMAT_STRING) < 0) {
        m_replies.remove(id);
        delete reply;
        co_return std::nullopt;
    }
    if (!co_await untilSignal(reply, &MpvReply::finished)) co_return std::nullopt;
    co_return reply->value;
}

QList<PlayerTrack> MpvPlayer::audioTracks() const {
    return withPseudo(m_tracks, QStringLiteral("audio"));
}
QList<PlayerTrack> MpvPlayer::subtitleTracks() const {
    return withPseudo(m_tracks, QStringLiteral("sub"));
}

std::unique_ptr<Player> MpvPlayerFactory::create(const PlayerConfig& config) {
    return std::make_unique<MpvPlayer>(config, m_wakeLock);
}

} // namespace corvalis

#include "mpvplayer.moc"
