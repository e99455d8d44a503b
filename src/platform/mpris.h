#pragma once

#include "mediacontrols.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace corvalis {

class MprisPlayerAdaptor;

// The desktop's media controls over D-Bus: the MPRIS2 interfaces org.mpris.MediaPlayer2 and
// org.mpris.MediaPlayer2.Player at /org/mpris/MediaPlayer2 under the bus name
// org.mpris.MediaPlayer2.<name> (a second running instance takes <name>.instance<pid>). Without a connected
// bus, or when the bus refuses the name, nothing is offered and nothing is reported. Never waits for the bus.
// Calls reach it through its adaptors; it answers the ones it refuses with an error (the D-Bus context).
class MprisService : public MediaControls, protected QDBusContext {
    Q_OBJECT
public:
    // identity: the player's display name; desktopEntry: the .desktop file's name without ".desktop".
    MprisService(const QDBusConnection& bus, const QString& name, const QString& identity,
                 const QString& desktopEntry, QObject* parent = nullptr);
    ~MprisService() override;

    void publish(const MediaState& state) override;
    void setPosition(double seconds) override;
    void seeked(double seconds) override;

    // The bus name once the bus has granted it; empty before and without one.
    QString serviceName() const { return m_serviceName; }

    // Read by the adaptors.
    const MediaState& state() const { return m_state; }
    double position() const { return m_position; }
    QString identity() const { return m_identity; }
    QString desktopEntry() const { return m_desktopEntry; }
    QVariantMap metadata() const;
    QDBusObjectPath trackPath() const;
    // Answers the call being served with "not supported".
    void refuse(const QString& what);

signals:
    void serviceRegistered(const QString& name);

private:
    void requestName(const QString& name, bool fallback);
    void announce(const QString& interface, const QVariantMap& changed);

    QDBusConnection m_bus;
    MprisPlayerAdaptor* m_player = nullptr;
    QString m_identity;
    QString m_desktopEntry;
    QString m_serviceName;
    bool m_objectRegistered = false;
    MediaState m_state;
    double m_position = 0;
    quint64 m_trackNumber = 0;
};

// org.mpris.MediaPlayer2
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    explicit MprisRootAdaptor(MprisService* service);
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return m_service->identity(); }
    QString desktopEntry() const { return m_service->desktopEntry(); }
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise() { emit m_service->raiseRequested(); }
    void Quit() { emit m_service->quitRequested(); }

private:
    MprisService* m_service;
};

// org.mpris.MediaPlayer2.Player
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    explicit MprisPlayerAdaptor(MprisService* service);
    static QString statusName(MediaState::Status status);

    QString playbackStatus() const { return statusName(m_service->state().status); }
    double rate() const { return m_service->state().rate; }
    void setRate(double rate) { emit m_service->rateRequested(rate); }
    QVariantMap metadata() const { return m_service->metadata(); }
    double volume() const { return m_service->state().volume; }
    void setVolume(double volume) { emit m_service->volumeRequested(volume); }
    qlonglong position() const;
    double minimumRate() const { return m_service->state().minimumRate; }
    double maximumRate() const { return m_service->state().maximumRate; }
    bool canGoNext() const { return m_service->state().canGoNext; }
    bool canGoPrevious() const { return m_service->state().canGoPrevious; }
    bool canPlay() const { return m_service->state().canPlay; }
    bool canPause() const { return m_service->state().canPause; }
    bool canSeek() const { return m_service->state().canSeek; }
    bool canControl() const { return true; }

public slots:
    void Next() { emit m_service->nextRequested(); }
    void Previous() { emit m_service->previousRequested(); }
    void Pause() { emit m_service->pauseRequested(); }
    void PlayPause() { emit m_service->playPauseRequested(); }
    void Stop() { emit m_service->stopRequested(); }
    void Play() { emit m_service->playRequested(); }
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    // No address scheme is supported (SupportedUriSchemes is empty): the caller gets an error.
    void OpenUri(const QString& uri);

signals:
    void Seeked(qlonglong position);

private:
    friend class MprisService;
    MprisService* m_service;
};

} // namespace corvalis
