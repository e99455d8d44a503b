/*
 * Publishes the player on a D-Bus connection under the MPRIS object path and relays the desktop's
 * media commands. The service exports its object with two adaptors, then asks the bus for its name
 * asynchronously, falling back once to a per-process name. publish keeps the last MediaState,
 * numbers each new item, and sends PropertiesChanged with only the properties that differ. The
 * position is stored so the adaptor can answer when asked, and it is announced only through
 * seeked. The adaptors turn incoming calls into MediaControls signals, converting microseconds to
 * seconds.
 */
#include "mpris.h"

#include "logging.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace corvalis {

namespace {
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
// Object paths name the items only by a running number: item names come from the provider and need not be
// valid path elements.
const QString kTrackPrefix = QStringLiteral("/org/corvalis/Player/track/");
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kAlreadyOwner = 4;

// MPRIS times are microseconds: 1.5 s becomes 1500000; fractions of a microsecond are truncated.
qlonglong micro(double seconds) {
    return qlonglong(seconds * 1e6);
}

QDBusMessage busCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}
} // namespace

MprisService::MprisService(const QDBusConnection& bus, const QString& name, const QString& identity,
                           const QString& desktopEntry, QObject* parent)
    : MediaControls(parent), m_bus(bus), m_identity(identity), m_desktopEntry(desktopEntry) {
    // Without a bus the service still keeps state but exports nothing; m_player stays null, which
    // seeked checks.
    if (!m_bus.isConnected()) return;
    // Owned by the service as its QObject parent; only the player adaptor is kept, for emitting
    // Seeked.
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
    // Registering the object is local to this connection; only the name request goes to the bus.
    m_objectRegistered = m_bus.registerObject(kPath, this, QDBusConnection::ExportAdaptors);
    if (!m_objectRegistered) {
        qCDebug(lcMpris) << "the media player object could not be registered";
        return;
    }
    requestName(QStringLiteral("org.mpris.MediaPlayer2.") + name, true);
}

MprisService::~MprisService() {
    // Nothing was exported, so there is nothing to undo.
    if (!m_objectRegistered) return;
    m_bus.unregisterObject(kPath);
    // Empty until a RequestName reply granted a name.
    if (!m_serviceName.isEmpty()) {
        QDBusMessage release = busCall(QStringLiteral("ReleaseName"));
        release << m_serviceName;
        // Sent without waiting for the answer.
        m_bus.send(release);
    }
}

void MprisService::requestName(const QString& name, bool fallback) {
    QDBusMessage call = busCall(QStringLiteral("RequestName"));
    // kDoNotQueue keeps the request from waiting in line behind the current owner, so the reply
    // says at once whether the name is ours.
    call << name << kDoNotQueue;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, name, fallback](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    qCDebug(lcMpris) << "the bus refused the media player name:" << reply.error().message();
                    return;
                }
                // Either answer means the name is held; any other answer, when fallback is set,
                // leads to one retry under the per-process name.
                if (reply.value() == kPrimaryOwner || reply.value() == kAlreadyOwner) {
                    m_serviceName = name;
                    emit serviceRegistered(name);
                    return;
                }
                // Another instance holds the plain name: the instance form keeps both visible.
                if (fallback)
                    requestName(name + QStringLiteral(".instance") +
                                    QString::number(QCoreApplication::applicationPid()),
                                false);
            });
}

QDBusObjectPath MprisService::trackPath() const {
    // NoTrack when nothing plays. Otherwise the path is kTrackPrefix followed by the running
    // number, so each new item gets a path of its own.
    if (m_state.trackId.isEmpty()) return QDBusObjectPath(kNoTrack);
    return QDBusObjectPath(kTrackPrefix + QString::number(m_trackNumber));
}

QVariantMap MprisService::metadata() const {
    QVariantMap m;
    m.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath()));
    // With no item, only the track id is sent. Other fields are added only when set, so an empty
    // title or a length of 0 leaves them out.
    if (m_state.trackId.isEmpty()) return m;
    if (!m_state.title.isEmpty()) m.insert(QStringLiteral("xesam:title"), m_state.title);
    if (!m_state.artist.isEmpty()) m.insert(QStringLiteral("xesam:artist"), QStringList{m_state.artist});
    if (m_state.artUrl.isValid()) m.insert(QStringLiteral("mpris:artUrl"), m_state.artUrl.toString());
    if (m_state.length > 0) m.insert(QStringLiteral("mpris:length"), micro(m_state.length));
    return m;
}

void MprisService::publish(const MediaState& state) {
    // An unchanged state sends nothing.
    if (state == m_state) return;
    const MediaState old = m_state;
    // A new trackId gives a new object path and resets the stored position to 0, so a later
    // SetPosition that names the old path is ignored.
    if (state.trackId != old.trackId) {
        ++m_trackNumber;
        m_position = 0;
    }
    m_state = state;
    // Unexported: the state is still kept, so trackPath and metadata stay current, but nothing is
    // announced.
    if (!m_objectRegistered) return;
    QVariantMap changed;
    const auto put = [&changed](const char* name, bool differs, const QVariant& value) {
        if (differs) changed.insert(QString::fromLatin1(name), value);
    };
    put("PlaybackStatus", old.status != state.status, MprisPlayerAdaptor::statusName(state.status));
    put("Rate", old.rate != state.rate, state.rate);
    put("MinimumRate", old.minimumRate != state.minimumRate, state.minimumRate);
    put("MaximumRate", old.maximumRate != state.maximumRate, state.maximumRate);
    put("Volume", old.volume != state.volume, state.volume);
    // The whole Metadata map is resent when any of its fields changes, since a property is
    // announced with its full value.
    put("Metadata",
        old.trackId != state.trackId || old.title != state.title || old.artist != state.artist ||
            old.artUrl != state.artUrl || old.length != state.length,
        metadata());
    put("CanGoNext", old.canGoNext != state.canGoNext, state.canGoNext);
    put("CanGoPrevious", old.canGoPrevious != state.canGoPrevious, state.canGoPrevious);
    put("CanPlay", old.canPlay != state.canPlay, state.canPlay);
    put("CanPause", old.canPause != state.canPause, state.canPause);
    put("CanSeek", old.canSeek != state.canSeek, state.canSeek);
    if (!changed.isEmpty()) announce(kPlayerInterface, changed);
}

void MprisService::refuse(const QString& what) {
    // Only a D-Bus caller gets the error reply; a local call returns silently.
    if (calledFromDBus()) sendErrorReply(QDBusError::NotSupported, what);
}

void MprisService::setPosition(double seconds) {
    m_position = seconds;
}

void MprisService::seeked(double seconds) {
    m_position = seconds;
    // Seeked carries the new position in microseconds; setPosition only stores it.
    if (m_player) emit m_player->Seeked(micro(seconds));
}

void MprisService::announce(const QString& interface, const QVariantMap& changed) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The empty list is the invalidated-properties argument: every changed value travels inline.
    signal << interface << changed << QStringList();
    m_bus.send(signal);
}

MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), m_service(service) {}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), m_service(service) {}

QString MprisPlayerAdaptor::statusName(MediaState::Status status) {
    switch (status) {
    case MediaState::Status::Playing:
        return QStringLiteral("Playing");
    case MediaState::Status::Paused:
        return QStringLiteral("Paused");
    case MediaState::Status::Stopped:
        break;
    }
    // Stopped is also the answer for any value not listed above.
    return QStringLiteral("Stopped");
}

qlonglong MprisPlayerAdaptor::position() const {
    // Read only on request: a position of 12.5 s stored by setPosition is answered as 12500000.
    return micro(m_service->position());
}

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    // An offset of -5000000 becomes a request to go back 5 seconds.
    emit m_service->seekRequested(double(offset) / 1e6);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // A request for an item that no longer plays is ignored.
    if (trackId.path() != m_service->trackPath().path() || m_service->state().trackId.isEmpty()) return;
    // The request is passed on with the application's own trackId, not with the bus path.
    emit m_service->positionRequested(m_service->state().trackId, double(position) / 1e6);
}

void MprisPlayerAdaptor::OpenUri(const QString&) {
    // The call is answered with a NotSupported error.
    m_service->refuse(QStringLiteral("This player opens no addresses"));
}

} // namespace corvalis
