#pragma once

#include "player.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <deque>

namespace corvalis {

// A scriptable Player for screen tests: the test sets what the engine would report and raises its events.
// Property reads answer from per-property queues of scripted values (then from `properties`); every write
// is recorded and also stored in `properties`.
class FakePlayer : public Player {
    Q_OBJECT
public:
    explicit FakePlayer(const PlayerConfig& config = {}, WakeLock* wakeLock = nullptr,
                        QObject* parent = nullptr);

    QCoro::Task<bool> open(const QString& url, const QMap<QString, QString>& headers = {},
                           std::optional<double> start = std::nullopt) override;
    void playOrPause() override;
    void play() override { setPlaying(true); }
    void pause() override { setPlaying(false); }
    void stop() override;
    void seek(double seconds) override;
    void setVolume(double volume) override;
    void setSpeed(double speed) override { speed_ = speed; }
    void setAudioTrack(const QString& id) override;
    void setSubtitleTrack(const QString& id) override;
    QCoro::Task<bool> setEngineProperty(const QString& name, const QString& value) override;
    QCoro::Task<std::optional<QString>> engineProperty(const QString& name) override;
    bool hasEngine() const override { return engine && !released; }
    void release() override;

    bool playing() const override { return playing_; }
    bool completed() const override { return completed_; }
    bool buffering() const override { return buffering_; }
    double position() const override { return position_; }
    double duration() const override { return duration_; }
    double volume() const override { return volume_; }
    QList<PlayerTrack> audioTracks() const override { return audio_; }
    QList<PlayerTrack> subtitleTracks() const override { return subtitles_; }
    QString audioTrack() const override { return audioTrack_; }
    QString subtitleTrack() const override { return subtitleTrack_; }
    QString subtitleText() const override { return subtitleText_; }
    int videoWidth() const override { return width_; }
    int videoHeight() const override { return height_; }
    WakeLock* wakeLock() const override { return wakeLock_; }

    // Scripting: each setter emits the matching event when the value changes.
    void setPlaying(bool playing);
    void setCompleted(bool completed);
    // A cache refill: buffering only, the stream goes on playing.
    void setBuffering(bool buffering);
    // The stream begins to play after an open with startsOnOpen false.
    void beginPlayback();
    // The connection is lost: the stream ends (completed) and stops playing.
    void dropStream();
    // The engine reports an error and the stream stops playing.
    void failStream(const QString& text);
    void setPosition(double position);
    void setDuration(double duration);
    void setVideoSize(int width, int height);
    void setSubtitleText(const QString& text);
    // Tracks without the pseudo tracks; "auto" and "no" are put in front.
    void setTracks(const QList<PlayerTrack>& audio, const QList<PlayerTrack>& subtitles);
    void raiseError(const QString& text) { emit errorOccurred(text); }
    // Queues the answers of successive reads of a property; an answer of nullopt is a failed read.
    void scriptReads(const QString& name, const QList<std::optional<QString>>& answers);
    // Makes writes of a property fail.
    void failWrites(const QString& name) { failingWrites.insert(name); }

    PlayerConfig config;
    bool engine = true;
    bool released = false;
    bool openSucceeds = true;
    // Whether an accepted open plays at once; otherwise it stays connecting (buffering) until
    // beginPlayback().
    bool startsOnOpen = true;
    // Whether an open honours its start position; a stream that cannot seek starts at 0 instead.
    bool honoursStart = true;
    QHash<QString, QString> properties;
    QList<QPair<QString, QString>> writes;
    QStringList reads;
    QSet<QString> failingWrites;
    struct Opened {
        QString url;
        QMap<QString, QString> headers;
        std::optional<double> start;
    };
    QList<Opened> opened;
    QList<double> seeks;
    double speed_ = 1.0;

private:
    QHash<QString, std::deque<std::optional<QString>>> m_scripted;
    WakeLock* wakeLock_ = nullptr;
    bool playing_ = false;
    bool completed_ = false;
    bool buffering_ = false;
    double position_ = 0;
    double duration_ = 0;
    double volume_ = 100;
    QList<PlayerTrack> audio_;
    QList<PlayerTrack> subtitles_;
    QString audioTrack_ = QStringLiteral("auto");
    QString subtitleTrack_ = QStringLiteral("auto");
    QString subtitleText_;
    int width_ = 0;
    int height_ = 0;
};

class FakePlayerFactory : public PlayerFactory {
public:
    std::unique_ptr<Player> create(const PlayerConfig& config) override;
    // The players created so far (not owned; null once deleted).
    QList<QPointer<FakePlayer>> created;
    WakeLock* wakeLock = nullptr;
};

} // namespace corvalis
