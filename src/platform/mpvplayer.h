#pragma once

#include "player.h"

#include <QHash>
#include <QPointer>
#include <atomic>
#include <memory>
#include <optional>
#include <span>

struct mpv_handle;
struct mpv_event;
struct mpv_event_property;
struct mpv_event_log_message;

namespace corvalis {

// The engine core, shared by the player and the video surface's renderer, so that the core outlives the
// render context. The last owner hands the (possibly slow) destruction to a background thread.
using MpvCore = std::shared_ptr<mpv_handle>;

// Waits up to ms for engine cores still being destroyed in the background. True when none is left.
bool waitForMpvTeardown(int ms);
// Cores not yet destroyed (created and not finished tearing down).
int liveMpvCores();

class MpvReply;

class MpvPlayer : public Player {
    Q_OBJECT
public:
    MpvPlayer(const PlayerConfig& config, WakeLock* wakeLock, QObject* parent = nullptr);
    ~MpvPlayer() override;

    QCoro::Task<bool> open(const QString& url, const QMap<QString, QString>& headers = {},
                           std::optional<double> start = std::nullopt) override;
    void playOrPause() override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    void setVolume(double volume) override;
    void setSpeed(double speed) override;
    void setAudioTrack(const QString& id) override;
    void setSubtitleTrack(const QString& id) override;
    QCoro::Task<bool> setEngineProperty(const QString& name, const QString& value) override;
    QCoro::Task<std::optional<QString>> engineProperty(const QString& name) override;
    bool hasEngine() const override { return m_core != nullptr; }
    void release() override;

    bool playing() const override { return m_playing; }
    bool completed() const override { return m_eof; }
    bool buffering() const override { return m_buffering; }
    double position() const override { return m_position; }
    double duration() const override { return m_duration; }
    double volume() const override { return m_volume; }
    QList<PlayerTrack> audioTracks() const override;
    QList<PlayerTrack> subtitleTracks() const override;
    QString audioTrack() const override { return m_aid; }
    QString subtitleTrack() const override { return m_sid; }
    QString subtitleText() const override { return m_subText; }
    int videoWidth() const override { return m_videoWidth; }
    int videoHeight() const override { return m_videoHeight; }
    WakeLock* wakeLock() const override { return m_wakeLock; }

    // For the video surface: the core (null after release) and the picture's display size.
    MpvCore core() const { return m_core; }
    int displayWidth() const { return m_displayWidth; }
    int displayHeight() const { return m_displayHeight; }
    // The surface switches the video output to its renderer once its render context exists.
    void setVideoOutput(const QString& vo);
    // Lines the engine logged (after redaction); for diagnostics.
    const QStringList& recentLog() const { return m_log; }

signals:
    void displaySizeChanged();

private:
    void drain();
    void handle(const mpv_event& event);
    struct Value;
    struct Property;
    // The observed engine properties: name, format and the change handler, in one table.
    static std::span<const Property> properties();
    void handleProperty(quint64 id, const mpv_event_property& property);
    void setTrack(QString& target, const Value& v);
    void setSize(int& target, const Value& v, void (MpvPlayer::*changed)());
    void handleLog(const mpv_event_log_message& message);
    void updateDerived();
    MpvReply* newReply();
    void command(const QStringList& args);
    void setString(const char* name, const QString& value);
    void setDouble(const char* name, double value);

    // Video chain changes (output, decoding) are applied before a file's decoders start or after its playback
    // has begun: restarting the chain while the first seek of a file runs can stall the engine for good.
    QCoro::Task<bool> setChainProperty(QByteArray name, QString value);
    void applyDeferredChain();
    // Whether this machine has a hardware decoder at all, learnt from a file that played: see open().
    QCoro::Task<> checkHardwareDecoding();
    // A file's start waits at its decoders for the chain changes already sent. The wait is kept by a thread
    // of its own with a client of the same core, so that a busy UI thread never holds a start back.
    struct Gate;
    void startGate();
    void stopGate();

    MpvCore m_core;
    PlayerConfig m_config;
    bool m_aoNullChosen = false;
    bool m_noAudioReported = false;
    WakeLock* m_wakeLock = nullptr;
    std::shared_ptr<std::atomic<bool>> m_drainQueued = std::make_shared<std::atomic<bool>>(false);
    quint64 m_nextReply = 1000;
    QHash<quint64, QPointer<MpvReply>> m_replies;

    bool m_pause = true;
    bool m_idle = true;
    bool m_loading = false;
    // Playback of the current file has begun (first playback-restart since it started loading).
    bool m_started = false;
    std::unique_ptr<Gate> m_gate;
    QList<QPair<QByteArray, QString>> m_deferredChain;
    // Hardware decoding as last asked ("" until asked); whether the engine has shown that no hardware decoder
    // is there; a count of the askings, so that a check started before one is dropped.
    QString m_hwdec;
    bool m_noHardwareDecoder = false;
    bool m_hwdecChecking = false;
    quint64 m_hwdecAsked = 0;
    // The current file was opened asking for a hardware decoder, and nothing was asked since: its decoding
    // shows what the machine has (once per file).
    bool m_hwdecToCheck = false;
    bool m_pausedForCache = false;
    bool m_playing = false;
    bool m_buffering = false;
    bool m_eof = false;
    double m_position = 0;
    double m_emittedPosition = -1;
    double m_duration = 0;
    double m_volume = 100;
    QList<PlayerTrack> m_tracks;
    QString m_aid = QStringLiteral("auto");
    QString m_sid = QStringLiteral("auto");
    QString m_subText;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    int m_displayWidth = 0;
    int m_displayHeight = 0;
    QStringList m_log;
};

class MpvPlayerFactory : public PlayerFactory {
public:
    explicit MpvPlayerFactory(WakeLock* wakeLock = nullptr) : m_wakeLock(wakeLock) {}
    std::unique_ptr<Player> create(const PlayerConfig& config) override;

private:
    WakeLock* m_wakeLock;
};

} // namespace corvalis
