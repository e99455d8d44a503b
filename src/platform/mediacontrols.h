#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace corvalis {

// What the desktop's media controls show: the item that plays and what can be done with it.
struct MediaState {
    enum class Status { Stopped, Playing, Paused };
    Status status = Status::Stopped;
    // Changes whenever another item plays; empty with nothing to show.
    QString trackId;
    QString title;
    QString artist;
    QUrl artUrl;
    // Seconds; 0 when the item has no length (live streams).
    double length = 0;
    // 0..1
    double volume = 1;
    double rate = 1;
    double minimumRate = 1;
    double maximumRate = 1;
    bool canPlay = false;
    bool canPause = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canSeek = false;
    bool operator==(const MediaState&) const = default;
};

// The desktop's media controls (media keys, the shell's player panel). The application publishes what plays
// and answers the commands they send. Times are in seconds.
class MediaControls : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void publish(const MediaState& state) = 0;
    // The position of the item that plays; kept to answer when asked, not announced.
    virtual void setPosition(double seconds) = 0;
    // The position jumped (a seek, by whatever means).
    virtual void seeked(double seconds) = 0;

signals:
    void playPauseRequested();
    void playRequested();
    void pauseRequested();
    void stopRequested();
    void nextRequested();
    void previousRequested();
    // Relative to the position.
    void seekRequested(double offset);
    // Absolute, for the item named (stale requests name an item that no longer plays).
    void positionRequested(const QString& trackId, double seconds);
    void volumeRequested(double volume);
    void rateRequested(double rate);
    void raiseRequested();
    void quitRequested();
};

} // namespace corvalis
