#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace corvalis {

class WakeLock;

// How a player is created. Every player shares the engine defaults; these are the per-screen choices.
struct PlayerConfig {
    // "libmpv" renders through a video surface; "null" plays without a picture (radio).
    QString videoOutput = QStringLiteral("libmpv");
    QString title = QStringLiteral("Corvalis Player");
    QString logLevel = QStringLiteral("error");
    // Applied to both demuxer-max-bytes and demuxer-max-back-bytes.
    qint64 cacheBytes = 32LL * 1024 * 1024;
    // Texts (the account's user name and password) removed from every error text the player reports.
    QStringList secrets;
};

// One audio, video or subtitle track. The pseudo tracks "auto" and "no" lead the audio and subtitle lists.
struct PlayerTrack {
    QString id;
    QString type; // "audio", "video", "sub"
    QString title;
    QString language;
    QString codec;
    bool operator==(const PlayerTrack&) const = default;
};

// One playback engine. Reads are served from values the engine reported last; writes are asynchronous.
// Times are in seconds.
class Player : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY completedChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY videoSizeChanged)

public:
    using QObject::QObject;

    // Opens a media address and starts playing at once (from start when given). Completes when the engine
    // has taken the request; false when it refused it or the player was released.
    virtual QCoro::Task<bool> open(const QString& url, const QMap<QString, QString>& headers = {},
                                   std::optional<double> start = std::nullopt) = 0;
    virtual void playOrPause() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(double seconds) = 0;
    // 0..100
    virtual void setVolume(double volume) = 0;
    virtual void setSpeed(double speed) = 0;
    // A track id, or "auto" / "no".
    virtual void setAudioTrack(const QString& id) = 0;
    virtual void setSubtitleTrack(const QString& id) = 0;
    // Engine properties as text. Both complete when the engine answered; a failure gives false / nothing.
    virtual QCoro::Task<bool> setEngineProperty(const QString& name, const QString& value) = 0;
    virtual QCoro::Task<std::optional<QString>> engineProperty(const QString& name) = 0;
    // Whether a libmpv engine stands behind this player (engine properties mean something).
    virtual bool hasEngine() const = 0;
    // Stops playback and lets go of the engine; the object stays usable as an inert player until deleted.
    virtual void release() = 0;

    // Playing: the opened stream has begun to play and is neither paused, ended, failed nor closed. A short
    // refill of the cache while it plays keeps it playing (buffering() shows the refill); a stream that
    // drops, ends or fails stops playing. Opening another stream stops playing until that one begins.
    virtual bool playing() const = 0;
    virtual bool completed() const = 0;
    virtual bool buffering() const = 0;
    virtual double position() const = 0;
    virtual double duration() const = 0;
    virtual double volume() const = 0;
    virtual QList<PlayerTrack> audioTracks() const = 0;
    virtual QList<PlayerTrack> subtitleTracks() const = 0;
    virtual QString audioTrack() const = 0;
    virtual QString subtitleTrack() const = 0;
    virtual QString subtitleText() const = 0;
    // 0 until the engine reports a picture.
    virtual int videoWidth() const = 0;
    virtual int videoHeight() const = 0;
    // Kept while a video surface shows this player's picture playing; may be null.
    virtual WakeLock* wakeLock() const = 0;

signals:
    void playingChanged(bool playing);
    void completedChanged(bool completed);
    void bufferingChanged(bool buffering);
    // Throttled: at most one per quarter second of playback, and on every jump.
    void positionChanged(double position);
    void durationChanged(double duration);
    void volumeChanged(double volume);
    void errorOccurred(const QString& text);
    // No sound device could be opened: playback goes on without sound. Once per player.
    void noAudioDevice();
    void tracksChanged();
    void subtitleTextChanged(const QString& text);
    void videoSizeChanged();
};

class PlayerFactory {
public:
    virtual ~PlayerFactory() = default;
    virtual std::unique_ptr<Player> create(const PlayerConfig& config) = 0;
};

// The demuxer-lavf-o options every player is created with; a screen that sets the property adds to these.
QString defaultDemuxerLavfOptions();

// Removes every non-empty secret (and any user-info of an address) from a text meant for a log or the screen.
QString redactSecrets(QString text, const QStringList& secrets);

} // namespace corvalis
