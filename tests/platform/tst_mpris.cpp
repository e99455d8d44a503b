// The media controls on a private session bus, as a desktop's player panel sees them: the names, the
// properties, the change announcements and the commands.
#include "mpris.h"
#include "privatebus.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

using namespace corvalis;

namespace {
// The bus name the service is expected to claim for the identity corvalis_test: the MPRIS prefix
// followed by that identity.
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.corvalis_test");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Collects the PropertiesChanged announcements of the player interface.
class Announcements : public QObject {
    Q_OBJECT
public:
    // One map per PropertiesChanged signal on the player interface; changes on other interfaces
    // are ignored.
    QList<QVariantMap> received;
public slots:
    void changed(const QString& interface, const QVariantMap& values, const QStringList&) {
        if (interface == kPlayer) received << values;
    }
    void seeked(qlonglong position) { seeks << position; }

public:
    // Positions from Seeked signals, kept in the microseconds they arrive in.
    QList<qlonglong> seeks;
};

// A fully filled playing state with a non-ASCII title, a length of 125.5 s and a rate range from
// 0.5 to 5; tests publish it as the baseline or compare against it.
MediaState playing() {
    MediaState s;
    s.status = MediaState::Status::Playing;
    s.trackId = QStringLiteral("oynatici/0/f1000001");
    s.title = QStringLiteral("Kış Uykusu – Ölçü & Çizgi");
    s.artist = QStringLiteral("Diziler");
    s.artUrl = QUrl(QStringLiteral("http://127.0.0.1:1/img/poster/m1.png"));
    s.length = 125.5;
    s.volume = 0.4;
    s.rate = 1.5;
    s.minimumRate = 0.5;
    s.maximumRate = 5;
    s.canPlay = s.canPause = s.canGoNext = s.canSeek = true;
    return s;
}
} // namespace

class TstMpris : public QObject {
    Q_OBJECT
    PrivateBus bus;
    // Starts as a default connection; initTestCase replaces it with a named client connection to
    // the private bus.
    QDBusConnection client{QString()};
    std::unique_ptr<MprisService> service;

    QVariant get(const QString& interface, const QString& name) {
        return PrivateBus::property(client, kName, kPath, interface, name);
    }
    QDBusMessage invoke(const QString& name, const QVariantList& arguments = {}) {
        return PrivateBus::call(client, PrivateBus::method(kName, kPath, kPlayer, name, arguments));
    }

private slots:
    void initTestCase() {
        // Skipping in initTestCase skips every test, so none of them runs without a daemon.
        if (!bus.start()) QSKIP("no dbus-daemon to run a private session bus");
        client = bus.connect(QStringLiteral("client"));
        QVERIFY(client.isConnected());
    }
    void init() {
        // Each test gets a fresh service on its own named connection; the name may be claimed only
        // after construction returns, hence the retrying compare.
        service = std::make_unique<MprisService>(
            bus.connect(QStringLiteral("service")), QStringLiteral("corvalis_test"),
            QStringLiteral("Corvalis Player"), QStringLiteral("org.corvalis.Player"));
        QTRY_COMPARE(service->serviceName(), kName);
    }
    // The bus name must be free again before the next init; otherwise the next service would get
    // the instance-suffixed name that aSecondInstanceTakesAnInstanceName expects.
    void cleanup() {
        service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QTRY_VERIFY(!PrivateBus::hasOwner(client, kName));
    }

    // Before any publish the player is Stopped, CanPlay is false, the rate is 1 and the metadata
    // holds only the MPRIS NoTrack path.
    void describesItselfAndStartsStopped() {
        QVERIFY(PrivateBus::hasOwner(client, kName));
        QCOMPARE(get(kRoot, "Identity").toString(), QStringLiteral("Corvalis Player"));
        QCOMPARE(get(kRoot, "DesktopEntry").toString(), QStringLiteral("org.corvalis.Player"));
        QCOMPARE(get(kRoot, "CanQuit").toBool(), true);
        QCOMPARE(get(kRoot, "CanRaise").toBool(), true);
        QCOMPARE(get(kRoot, "HasTrackList").toBool(), false);
        QCOMPARE(get(kPlayer, "PlaybackStatus").toString(), QStringLiteral("Stopped"));
        QCOMPARE(get(kPlayer, "CanControl").toBool(), true);
        QCOMPARE(get(kPlayer, "CanPlay").toBool(), false);
        QCOMPARE(get(kPlayer, "Rate").toDouble(), 1.0);
        const QVariantMap metadata = PrivateBus::asMap(get(kPlayer, "Metadata"));
        QCOMPARE(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
                 QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
        QCOMPARE(metadata.size(), 1);
    }

    void publishedStateIsReadAndAnnounced() {
        Announcements seen;
        // The slot's parameter types must match the signal's arguments (interface name, changed
        // map, invalidated list), or the string-based connection does not deliver.
        QVERIFY(client.connect(kName, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                               QStringLiteral("PropertiesChanged"), &seen,
                               SLOT(changed(QString, QVariantMap, QStringList))));
        service->publish(playing());
        // setPosition brings no announcement of its own: the next one counted is the paused
        // change.
        service->setPosition(12.5);
        QTRY_COMPARE(seen.received.size(), 1);
        const QVariantMap first = seen.received.constFirst();
        QCOMPARE(first.value("PlaybackStatus").toString(), QStringLiteral("Playing"));
        QCOMPARE(first.value("Volume").toDouble(), 0.4);
        QCOMPARE(first.value("Rate").toDouble(), 1.5);
        QCOMPARE(first.value("CanGoNext").toBool(), true);
        QVERIFY(!first.contains("CanGoPrevious")); // unchanged: not announced

        const QVariantMap metadata = PrivateBus::asMap(get(kPlayer, "Metadata"));
        QCOMPARE(metadata.value("xesam:title").toString(), QStringLiteral("Kış Uykusu – Ölçü & Çizgi"));
        QCOMPARE(PrivateBus::asStrings(metadata.value("xesam:artist")), QStringList{"Diziler"});
        // Lengths and positions go out in microseconds, so 125.5 s becomes 125500000 and 12.5 s
        // becomes 12500000.
        QCOMPARE(metadata.value("mpris:length").toLongLong(), 125500000LL);
        QCOMPARE(metadata.value("mpris:artUrl").toString(),
                 QStringLiteral("http://127.0.0.1:1/img/poster/m1.png"));
        const QString track = metadata.value("mpris:trackid").value<QDBusObjectPath>().path();
        // The object path is built under a prefix of its own rather than from the raw id, which
        // contains slashes.
        QVERIFY(track.startsWith(QStringLiteral("/org/corvalis/Player/track/")));
        QCOMPARE(PrivateBus::asMap(first.value("Metadata")).value("xesam:title").toString(),
                 QStringLiteral("Kış Uykusu – Ölçü & Çizgi"));
        QCOMPARE(get(kPlayer, "Position").toLongLong(), 12500000LL);
        QCOMPARE(get(kPlayer, "CanSeek").toBool(), true);
        QCOMPARE(get(kPlayer, "MaximumRate").toDouble(), 5.0);

        // The same state again says nothing; one change announces only itself.
        service->publish(playing());
        MediaState paused = playing();
        paused.status = MediaState::Status::Paused;
        service->publish(paused);
        QTRY_COMPARE(seen.received.size(), 2);
        // Only the status changed, so the announcement lists exactly one key.
        QCOMPARE(seen.received.at(1).keys(), QStringList{"PlaybackStatus"});
        QCOMPARE(seen.received.at(1).value("PlaybackStatus").toString(), QStringLiteral("Paused"));

        // Another item gets another track path.
        MediaState next = paused;
        // A new trackId must give a different path, so that a path from the earlier item can be
        // told apart in SetPosition.
        next.trackId = QStringLiteral("oynatici/1/b2000101");
        service->publish(next);
        QTRY_COMPARE(seen.received.size(), 3);
        QVERIFY(PrivateBus::asMap(get(kPlayer, "Metadata"))
                    .value("mpris:trackid")
                    .value<QDBusObjectPath>()
                    .path() != track);
    }

    void commandsBecomeRequests_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("PlayPause") << "PlayPause" << QVariantList{}
                                   << QByteArray(SIGNAL(playPauseRequested())) << QVariant();
        QTest::newRow("Play") << "Play" << QVariantList{} << QByteArray(SIGNAL(playRequested()))
                              << QVariant();
        QTest::newRow("Pause") << "Pause" << QVariantList{} << QByteArray(SIGNAL(pauseRequested()))
                               << QVariant();
        QTest::newRow("Stop") << "Stop" << QVariantList{} << QByteArray(SIGNAL(stopRequested()))
                              << QVariant();
        QTest::newRow("Next") << "Next" << QVariantList{} << QByteArray(SIGNAL(nextRequested()))
                              << QVariant();
        QTest::newRow("Previous") << "Previous" << QVariantList{} << QByteArray(SIGNAL(previousRequested()))
                                  << QVariant();
        // Seek offsets are microseconds on the bus and seconds in the signal, so -10000000 becomes
        // -10.0.
        QTest::newRow("Seek back") << "Seek" << QVariantList{QVariant::fromValue(qlonglong(-10000000))}
                                   << QByteArray(SIGNAL(seekRequested(double))) << QVariant(-10.0);
        QTest::newRow("Raise") << "Raise" << QVariantList{} << QByteArray(SIGNAL(raiseRequested()))
                               << QVariant();
        QTest::newRow("Quit") << "Quit" << QVariantList{} << QByteArray(SIGNAL(quitRequested()))
                              << QVariant();
    }
    void commandsBecomeRequests() {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QByteArray, signal);
        QFETCH(QVariant, value);
        QSignalSpy spy(service.get(), signal.constData());
        // Raise and Quit are on the root interface; every other command here is on the player
        // interface.
        const QString interface = method == "Raise" || method == "Quit" ? kRoot : kPlayer;
        const QDBusMessage reply =
            PrivateBus::call(client, PrivateBus::method(kName, kPath, interface, method, arguments));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(spy.size(), 1);
        // Only Seek carries a value, and it is the first argument of the first emission.
        if (value.isValid()) QCOMPARE(spy.constFirst().constFirst().toDouble(), value.toDouble());
    }

    void positionAndSettingsNameTheirTarget() {
        service->publish(playing());
        const QString track = PrivateBus::asMap(get(kPlayer, "Metadata"))
                                  .value("mpris:trackid")
                                  .value<QDBusObjectPath>()
                                  .path();
        QSignalSpy position(service.get(), &MediaControls::positionRequested);
        // SetPosition must name the current track's object path; the request is emitted with the
        // internal id and seconds, so 42000000 becomes 42.0.
        invoke("SetPosition",
               {QVariant::fromValue(QDBusObjectPath(track)), QVariant::fromValue(qlonglong(42000000))});
        QTRY_COMPARE(position.size(), 1);
        QCOMPARE(position.constFirst().at(0).toString(), QStringLiteral("oynatici/0/f1000001"));
        QCOMPARE(position.constFirst().at(1).toDouble(), 42.0);
        // A request for an item that no longer plays is dropped.
        invoke("SetPosition",
               {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/corvalis/Player/track/999"))),
                QVariant::fromValue(qlonglong(1000000))});

        QSignalSpy volume(service.get(), &MediaControls::volumeRequested);
        QSignalSpy rate(service.get(), &MediaControls::rateRequested);
        QCOMPARE(PrivateBus::setProperty(client, kName, kPath, kPlayer, "Volume", 0.25).type(),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(PrivateBus::setProperty(client, kName, kPath, kPlayer, "Rate", 2.0).type(),
                 QDBusMessage::ReplyMessage);
        QTRY_COMPARE(volume.size(), 1);
        QCOMPARE(volume.constFirst().constFirst().toDouble(), 0.25);
        QTRY_COMPARE(rate.size(), 1);
        QCOMPARE(rate.constFirst().constFirst().toDouble(), 2.0);
        // Still 1: the SetPosition that named a stale path emitted nothing, and the property round
        // trips before this give it time to have been handled.
        QCOMPARE(position.size(), 1);

        // No address scheme is offered: opening one is refused, not silently dropped.
        const QDBusMessage open = invoke("OpenUri", {QStringLiteral("http://127.0.0.1:1/a.ts")});
        QCOMPARE(open.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(open.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
    }

    void seeksAreSignalled() {
        Announcements seen;
        QVERIFY(
            client.connect(kName, kPath, kPlayer, QStringLiteral("Seeked"), &seen, SLOT(seeked(qlonglong))));
        service->publish(playing());
        // Seconds become microseconds in the Seeked signal (30.25 s becomes 30250000), and the
        // Position property is updated to match.
        service->seeked(30.25);
        QTRY_COMPARE(seen.seeks, QList<qlonglong>{30250000});
        QCOMPARE(get(kPlayer, "Position").toLongLong(), 30250000LL);
    }

    void aSecondInstanceTakesAnInstanceName() {
        // The primary name is already held by the per-test service, so the second one takes that
        // name with .instance and this process id appended.
        MprisService second(bus.connect(QStringLiteral("second")), QStringLiteral("corvalis_test"),
                            QStringLiteral("Corvalis Player"), QStringLiteral("org.corvalis.Player"));
        const QString expected =
            kName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        QTRY_COMPARE(second.serviceName(), expected);
        QVERIFY(PrivateBus::hasOwner(client, expected));
        QCOMPARE(PrivateBus::property(client, expected, kPath, kRoot, "Identity").toString(),
                 QStringLiteral("Corvalis Player"));
        // Only the named connection is dropped here; second itself is destroyed at the end of the
        // scope.
        QDBusConnection::disconnectFromBus(QStringLiteral("second"));
    }

    void withoutABusNothingIsOfferedAndNothingSaid() {
        // Any warning at all fails this test, so an unreachable bus must be handled without
        // logging.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/corvalis-bus"), QStringLiteral("none"));
        QVERIFY(!none.isConnected());
        MprisService offline(none, QStringLiteral("corvalis_test"), QStringLiteral("Corvalis Player"),
                             QStringLiteral("org.corvalis.Player"));
        offline.publish(playing());
        offline.seeked(3);
        QTest::qWait(100);
        QVERIFY(offline.serviceName().isEmpty());
        // Without a bus the service still keeps the last published state, so state() equals what
        // was given to publish.
        QCOMPARE(offline.state(), playing());
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }
};

QTEST_GUILESS_MAIN(TstMpris)
#include "tst_mpris.moc"
