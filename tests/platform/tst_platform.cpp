/*
 * Tests the file-backed preferences store and the network HTTP client. The same binary runs as a
 * child process that writes without end when main sees "--storm <dir>"; the SIGKILL test starts
 * it, kills it, and then checks every record on disk. The HTTP tests talk to two loopback servers:
 * SlowServer sends a whole canned answer after a delay, and PieceServer lets the test write the
 * body in steps. ManualClock drives the idle, total and request deadlines, so each timeout happens
 * on an explicit advance() and not after real waiting.
 */
#include "http.h"
#include "manualclock.h"
#include "preferences.h"
#include "testutil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/stat.h>
#include <thread>

using namespace corvalis;
using corvalis::test::drive;
using corvalis::test::finishes;

namespace {
// Keys written in each storm round; after the storm the store directory must hold exactly this
// many files.
const int kStormKeys = 8;

// A record that shows whether it is whole: "<n>:<payload>:<sha1 of both>".
QString stormValue(int n, const QString& key) {
    // The length is 20000 + (n % 7) * 3000 and the fill letter cycles with n, so consecutive
    // values differ in size and content; for example n = 8 gives 23000 bytes of 'i'.
    const QByteArray payload = QByteArray(20000 + (n % 7) * 3000, char('a' + n % 26));
    const QByteArray body = QByteArray::number(n) + ':' + key.toUtf8() + ':' + payload;
    // The actual layout is "<n>:<key>:<payload>:<hex sha1 of everything before the last colon>".
    // The key is part of the hashed body.
    return QString::fromLatin1(body + ':' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex());
}
bool stormValueWhole(const QString& value, const QString& key) {
    const QByteArray v = value.toLatin1();
    // Neither the key nor the payload contains a colon, so the last colon separates the body from
    // the hash, and a value without any colon counts as torn.
    const int cut = v.lastIndexOf(':');
    if (cut < 0) return false;
    // Recomputing the hash catches a value that was cut short or mixed. Comparing field 1 with the
    // key catches a whole value that is stored under the wrong key.
    const QByteArray body = v.left(cut);
    return QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex() == v.mid(cut + 1) &&
           body.split(':').value(1) == key.toUtf8();
}

// Runs until it is killed and never returns. Each round rewrites all keys with new, differently
// sized values, so file writes are always in flight when SIGKILL arrives.
int runStorm(const QString& dir) {
    FilePreferencesStore store(dir);
    for (int n = 0;; ++n) {
        for (int k = 0; k < kStormKeys; ++k) {
            const QString key = QStringLiteral("key%1").arg(k);
            store.setValue(key, stormValue(n, key));
        }
        // The signal comes only after round 3 has been synced, so each key already has a whole
        // value on disk before the parent can kill the process.
        if (n == 3) {
            store.sync();
            fputs("storming\n", stdout);
            fflush(stdout);
        }
        QThread::usleep(200);
    }
}

// A server that accepts connections and answers each request after `delayMs` (never when negative).
class SlowServer : public QTcpServer {
public:
    // A negative value means requests are collected but never answered, which the timeout and
    // destruction tests rely on.
    int delayMs = -1;
    QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
    // Bytes from every connection go into this one buffer, so two requests show up as two header
    // terminators in it.
    QByteArray lastRequest;
    SlowServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    lastRequest += s->readAll();
                    // The answer is scheduled only once the gathered bytes contain a blank line,
                    // that is, once a whole request header has arrived.
                    if (!lastRequest.contains("\r\n\r\n") || delayMs < 0) return;
                    // The socket is the timer's context, so the reply is dropped if the socket is
                    // destroyed first.
                    QTimer::singleShot(delayMs, s, [this, s] {
                        s->write(answer);
                        s->disconnectFromHost();
                    });
                });
            }
        });
    }
    QUrl url(const QString& path = "/x") const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }
};
// A server whose answer the test sends piece by piece: the header at the request, then send() and end().
class PieceServer : public QTcpServer {
public:
    QByteArray header = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    // QPointer clears itself when the socket is deleted. Tests poll it to learn that the client
    // has connected. Only the latest connection is kept.
    QPointer<QTcpSocket> client;
    // Set on disconnect, so tests can check that an aborted download closed its connection.
    bool clientGone = false;
    PieceServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            client = nextPendingConnection();
            connect(client, &QTcpSocket::disconnected, this, [this] { clientGone = true; });
            connect(client, &QTcpSocket::readyRead, client, [this] {
                // The header goes out once the request header is complete. The body is then
                // whatever the test passes to send().
                if (client->readAll().contains("\r\n\r\n")) client->write(header);
            });
        });
    }
    void send(const QByteArray& piece) {
        // flush() pushes the bytes out at once, so a piece reaches the client before the test
        // moves the clock.
        client->write(piece);
        client->flush();
    }
    // With "Connection: close" and no Content-Length, closing the connection marks the end of the
    // body.
    void end() { client->disconnectFromHost(); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(serverPort())); }
};

// A download run by a test: its pieces and its outcome.
struct Download {
    QByteArray got;
    std::optional<HttpResponse> r;
    QCoro::Task<> task;
    // The chunk callback captures this, so a Download must stay at its address while its task
    // runs. got collects the content and r receives the final response.
    Download(Http& http, const QUrl& url, DownloadLimits limits)
        : task(corvalis::test::storeInto(
              http.download(url, {}, limits,
                            [this](QByteArrayView c, qint64, qint64) { got += c.toByteArray(); }),
              &r)) {}
};
} // namespace

class TstPlatform : public QObject {
    Q_OBJECT
private slots:
    // Due times trace as a@10, p@20, p@40, b@50, p@60. advance(60) fires the timer due exactly at
    // 60, and the timer stopped at 15 never fires.
    void manualClockFiresInOrder() {
        ManualClock clock;
        QStringList fired;
        clock.singleShot(50, this, [&] { fired << "b"; });
        clock.singleShot(10, this, [&] { fired << "a"; });
        auto periodic = clock.createTimer();
        periodic->setSingleShot(false);
        connect(periodic.get(), &Timer::timeout, this, [&] { fired << "p"; });
        periodic->start(20);
        auto cancelled = clock.singleShot(15, this, [&] { fired << "x"; });
        cancelled->stop();
        clock.advance(60);
        QCOMPARE(fired, (QStringList{"a", "p", "p", "b", "p"}));
        QCOMPARE(clock.elapsedMs(), 60);
        // The delay starts at 60, so it becomes ready only when the clock reaches 160; at 159 it
        // is still pending.
        auto delay = clock.delay(100);
        QVERIFY(!delay.isReady());
        clock.advance(99);
        QVERIFY(!delay.isReady());
        clock.advance(1);
        QVERIFY(delay.isReady());
    }

    // The records hold the device key and the settings password's stored form: only the user reads them,
    // also those left readable by an older run.
    void preferencesArePrivate() {
        QTemporaryDir root;
        const QString dir = root.filePath("config/corvalis/preferences");
        // Gives -1 when stat fails, so a missing path fails the comparison instead of matching a
        // mode.
        const auto mode = [](const QString& path) {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
        };
        {
            FilePreferencesStore store(dir);
            store.setValue("ayar", "{}");
            store.sync();
        }
        QCOMPARE(mode(dir), 0700);
        // The parent directory that the store created has to be closed to others too, not only the
        // leaf directory.
        QCOMPARE(mode(root.filePath("config/corvalis")), 0700);
        QCOMPARE(mode(dir + "/" + FilePreferencesStore::fileNameForKey("ayar")), 0600);

        // Builds, by hand, a directory at 0755 and a record at 0644. After the store has opened it
        // and read that record, both must be tightened.
        const QString old = root.filePath("old");
        QVERIFY(QDir().mkpath(old));
        QFile f(old + "/" + FilePreferencesStore::fileNameForKey("hesap"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{}");
        f.close();
        QVERIFY(::chmod(QFile::encodeName(old).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(f.fileName()).constData(), 0644) == 0);
        {
            FilePreferencesStore store(old);
            QCOMPARE(store.value("hesap"), std::optional<QString>("{}"));
        }
        QCOMPARE(mode(old), 0700);
        QCOMPARE(mode(f.fileName()), 0600);
    }

    void preferencesRoundTripAndCoalescing() {
        QTemporaryDir dir;
        {
            FilePreferencesStore store(dir.path());
            QVERIFY(!store.value("ayar").has_value());
            // Overwrites one key 200 times. The reopened store must see only the last value.
            for (int i = 0; i < 200; ++i)
                store.setValue("ayar", QStringLiteral("v%1").arg(i));
            // Non-ASCII text and JSON punctuation check that the value comes back byte for byte.
            auto last = store.setValue("duzen", QStringLiteral("çğış {\"a\":1}"));
            store.setValue("gone", "x");
            store.remove("gone");
            QCOMPARE(*store.value("ayar"), QStringLiteral("v199")); // memory is current at once
            // Waits on the handle from the last setValue and then syncs, so the store that is
            // reopened later reads what was written.
            last.waitForFinished();
            store.sync();
        }
        FilePreferencesStore reopened(dir.path());
        QCOMPARE(*reopened.value("ayar"), QStringLiteral("v199"));
        QCOMPARE(*reopened.value("duzen"), QStringLiteral("çğış {\"a\":1}"));
        QVERIFY(!reopened.value("gone").has_value());
        // Keys never reach the file system as paths.
        reopened.setValue("../escape", "x");
        reopened.sync();
        QVERIFY(!QFile::exists(QDir(dir.path()).filePath("../escape.pref")));
        FilePreferencesStore again(dir.path());
        QCOMPARE(*again.value("../escape"), QStringLiteral("x"));
    }

    void preferencesSurviveSigkillInAWriteStorm() {
        QTemporaryDir dir;
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            // Relaunches this test binary in storm mode; main routes it to runStorm instead of the
            // tests.
            child.start(QCoreApplication::applicationFilePath(), {"--storm", dir.path()});
            QVERIFY(child.waitForStarted());
            // Blocks until the "storming" line arrives, so the first sync has completed.
            QVERIFY(child.waitForReadyRead(10000));
            // Waits 150, 220 and then 290 ms in the three rounds, so the kill lands at different
            // points in the write sequence.
            QTest::qWait(150 + round * 70);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());
            // The directory carries over between rounds, so each reopen must find every key whole,
            // including keys last written in earlier rounds.
            FilePreferencesStore store(dir.path());
            for (int k = 0; k < kStormKeys; ++k) {
                const QString key = QStringLiteral("key%1").arg(k);
                const auto value = store.value(key);
                QVERIFY2(value.has_value(), qPrintable(key));
                QVERIFY2(stormValueWhole(*value, key),
                         qPrintable(key + " torn in round " + QString::number(round)));
            }
        }
        // Temporary files of interrupted writes are cleared when the store opens.
        FilePreferencesStore store(dir.path());
        // Exactly one file per key means no temporary file from an interrupted write survives.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), kStormKeys);
    }

    void httpGetAndStatus() {
        SlowServer server;
        server.delayMs = 0;
        server.answer = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope";
        SystemClock clock;
        NetworkHttp http(&clock);
        // This first request only checks that the custom User-Agent header reaches the server.
        auto task = http.get(server.url("/player_api.php?a=1"), {{"User-Agent", "Corvalis.Mac.1.8.0"}}, 5000);
        QVERIFY(finishes(task));
        QVERIFY(server.lastRequest.contains("User-Agent: Corvalis.Mac.1.8.0"));
        std::optional<HttpResponse> r;
        auto t2 = corvalis::test::storeInto(http.get(server.url(), {}, 5000), &r);
        QVERIFY(finishes(t2));
        // The 401 arrives as a response with its status and body; error stays None while ok() is
        // false.
        QCOMPARE(r->status, 401);
        QCOMPARE(r->body, QByteArray("nope"));
        QVERIFY(r->error == HttpError::None);
        QVERIFY(!r->ok());
    }

    void httpPostForm() {
        SlowServer server;
        server.delayMs = 0;
        SystemClock clock;
        NetworkHttp http(&clock);
        std::optional<HttpResponse> r;
        auto t = corvalis::test::storeInto(
            http.postForm(server.url("/api/v1/epg"), {{"mac", "00:11"}, {"q", "a b&c=ş"}}, {}, 5000), &r);
        QVERIFY(finishes(t));
        QVERIFY(r->ok());
        QCOMPARE(r->body, QByteArray("hello"));
        QVERIFY(server.lastRequest.startsWith("POST /api/v1/epg"));
        QVERIFY(server.lastRequest.contains("application/x-www-form-urlencoded"));
        // Each special character is percent-encoded: ':' becomes %3A, ' ' %20, '&' %26, '=' %3D,
        // and 'ş' becomes its UTF-8 bytes %C5%9F. The check retries because the body can arrive
        // after the answer was scheduled.
        QTRY_VERIFY(server.lastRequest.endsWith("mac=00%3A11&q=a%20b%26c%3D%C5%9F"));
    }

    void httpTimeoutAbortsTheRequest() {
        SlowServer server; // never answers
        ManualClock clock;
        NetworkHttp http(&clock);
        std::optional<HttpResponse> r;
        auto t = corvalis::test::storeInto(http.get(server.url(), {}, 12000), &r);
        // Time moves only once the request has reached the server.
        QTRY_VERIFY(server.lastRequest.contains("\r\n\r\n"));
        clock.advance(11999);
        // Lets any queued work run, so a timeout fired too early would already show at 11999.
        QCoreApplication::processEvents();
        QVERIFY(!t.isReady());
        clock.advance(1);
        QVERIFY(finishes(t, 2000));
        QVERIFY(r->error == HttpError::Timeout);
        // Status 0 means no answer was received at all.
        QCOMPARE(r->status, 0);
    }

    // Pieces that each come within the idle deadline keep a download going for longer than it.
    void downloadIdleDeadlineReArmedByPieces() {
        PieceServer server;
        ManualClock clock;
        NetworkHttp http(&clock);
        Download d(http, server.url(), DownloadLimits(1000));
        QTRY_VERIFY(server.client);
        // Three gaps of 900 ms each stay under the 1000 ms idle deadline, while the whole download
        // lasts 2700 ms of clock time.
        for (const char* piece : {"a", "b", "c"}) {
            server.send(piece);
            // Waits until the piece reaches the handler before advancing, so the idle deadline
            // counts from its arrival.
            QTRY_VERIFY(d.got.endsWith(piece));
            clock.advance(900);
        }
        server.end();
        QVERIFY(finishes(d.task));
        QVERIFY(d.r->ok());
        QCOMPARE(d.got, QByteArray("abc"));
    }

    // A receiver that holds a download back gets no piece until it releases it (from its own thread), and the
    // idle deadline waits meanwhile; released, the download goes on where it stopped and ends whole.
    void downloadHeldBackByItsReceiver() {
        PieceServer server;
        ManualClock clock;
        NetworkHttp http(&clock);
        DownloadLimits limits(1000);
        limits.flow = std::make_shared<DownloadFlow>();
        Download d(http, server.url(), limits);
        QTRY_VERIFY(server.client);
        server.send("a");
        QTRY_COMPARE(d.got, QByteArray("a"));
        // Held after "a", the download must survive a 5000 ms advance, far beyond its 1000 ms idle
        // deadline.
        limits.flow->hold();
        clock.advance(5000);
        server.send("b");
        // Real time lets "b" reach the client; it must not be handed over while the hold lasts.
        QTest::qWait(200);
        QVERIFY(!d.r);
        QCOMPARE(d.got, QByteArray("a"));
        // The release comes from another thread and is joined first, so the download resumes only
        // through the event loop.
        std::thread([flow = limits.flow] { flow->release(); }).join();
        QTRY_COMPARE(d.got, QByteArray("ab"));
        server.send("c");
        server.end();
        QVERIFY(finishes(d.task));
        QVERIFY(d.r->ok());
        QCOMPARE(d.got, QByteArray("abc"));
    }

    // A download that stalls, one that keeps trickling past its total deadline, and one that passes its byte
    // limit are each aborted, and their connection is closed at once.
    void downloadAbortedAtItsBounds_data() {
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("pieces"); // sent 900 ms apart, each of 600 bytes
        QTest::addColumn<int>("expectedError");
        const QByteArray plain = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        const auto timeout = int(HttpError::Timeout), tooLarge = int(HttpError::TooLarge);
        // One piece arrives, then the clock advances 900 plus 100 ms, exactly the idle deadline,
        // so the download times out.
        QTest::newRow("stalls after a piece") << 0 << qint64(-1) << plain << 1 << timeout;
        // Pieces arrive at 0, 900 and 1800 ms, each gap within the idle deadline. The advance to
        // 2700 ms passes the 2500 ms total.
        QTest::newRow("trickles past the total") << 2500 << qint64(-1) << plain << 3 << timeout;
        // Two pieces of 600 bytes reach 1200 bytes, over the 1000-byte limit.
        QTest::newRow("received past the limit") << 0 << qint64(1000) << plain << 2 << tooLarge;
        // A Content-Length of 1001 already exceeds the limit, so the download fails before any
        // piece is sent.
        QTest::newRow("announced past the limit")
            << 0 << qint64(1000) << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n") << 0
            << tooLarge;
        // An error page is counted against the limit too, even though none of its bytes reach the
        // chunk handler.
        QTest::newRow("error page past the limit")
            << 0 << qint64(1000) << QByteArray("HTTP/1.1 500 Oops\r\nConnection: close\r\n\r\n") << 2
            << tooLarge;
    }
    void downloadAbortedAtItsBounds() {
        QFETCH(int, totalMs);
        QFETCH(qint64, maxBytes);
        QFETCH(QByteArray, header);
        QFETCH(int, pieces);
        QFETCH(int, expectedError);
        PieceServer server;
        server.header = header;
        ManualClock clock;
        NetworkHttp http(&clock);
        Download d(http, server.url(), DownloadLimits(1000, totalMs, maxBytes));
        QTRY_VERIFY(server.client);
        for (int i = 0; i < pieces && !d.task.isReady(); ++i) {
            server.send(QByteArray(600, 'x'));
            // The deadline counts from the piece's arrival.
            if (header.startsWith("HTTP/1.1 200"))
                QTRY_VERIFY(d.task.isReady() || d.got.size() >= 600 * (i + 1));
            else
                QTest::qWait(50);
            clock.advance(900);
        }
        // Never more time than the idle deadline after the last piece.
        if (expectedError == int(HttpError::Timeout)) {
            QCoreApplication::processEvents();
            // After the loop's last 900 ms advance, 100 ms more makes exactly 1000 ms since the
            // last piece.
            clock.advance(100);
        }
        QVERIFY(finishes(d.task, 5000));
        QCOMPARE(int(d.r->error), expectedError);
        // An aborted download carries no body, not even an error page.
        QVERIFY(d.r->body.isEmpty());
        QTRY_VERIFY(server.clientGone);
    }

    // An exact fit is no excess.
    void downloadExactlyAtTheLimit() {
        PieceServer server;
        server.header = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
        ManualClock clock;
        NetworkHttp http(&clock);
        // Both the announced length and the received bytes equal the 1000-byte limit, and the
        // download succeeds, unlike the 1001 row.
        Download d(http, server.url(), DownloadLimits(1000, 0, 1000));
        QTRY_VERIFY(server.client);
        server.send(QByteArray(1000, 'x'));
        QVERIFY(finishes(d.task));
        QVERIFY(d.r->ok());
        QCOMPARE(d.got.size(), 1000);
    }

    // The service going away ends its waiting requests instead of leaving them on destroyed replies.
    void httpDestroyedWithRequestsWaiting() {
        SlowServer server; // never answers
        ManualClock clock;
        auto http = std::make_unique<NetworkHttp>(&clock);
        std::optional<HttpResponse> a, b;
        auto ta = corvalis::test::storeInto(http->get(server.url(), {}, 5000), &a);
        auto tb = corvalis::test::storeInto(http->download(server.url(), {}, 5000, {}), &b);
        // Both requests appear in the shared buffer, so both are waiting on the server when the
        // service is destroyed.
        QTRY_VERIFY(server.lastRequest.count("\r\n\r\n") == 2);
        http.reset();
        // Both tasks must be finished right after destruction, without running the event loop.
        QVERIFY(ta.isReady() && tb.isReady());
        QVERIFY(a->error == HttpError::Network);
        QVERIFY(b->error == HttpError::Network);
    }

    void httpNetworkError() {
        quint16 port;
        {
            QTcpServer s;
            s.listen(QHostAddress::LocalHost);
            // The server closes at the end of this scope, so nothing is listening on the port any
            // more.
            port = s.serverPort();
        }
        SystemClock clock;
        NetworkHttp http(&clock);
        std::optional<HttpResponse> r;
        auto t = corvalis::test::storeInto(
            http.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), {}, 5000), &r);
        QVERIFY(finishes(t));
        QVERIFY(r->error == HttpError::Network);
        // A network failure must come with a readable error text.
        QVERIFY(!r->errorText.isEmpty());
    }

    void httpDownloadStreamsWithAnnouncedLength() {
        SlowServer server;
        server.delayMs = 0;
        const QByteArray body(300000, 'z');
        server.answer = "HTTP/1.1 200 OK\r\nContent-Length: 300000\r\nConnection: close\r\n\r\n" + body;
        SystemClock clock;
        NetworkHttp http(&clock);
        qint64 received = 0, announced = 0;
        QByteArray got;
        std::optional<HttpResponse> r;
        auto t = corvalis::test::storeInto(http.download(server.url(), {}, 5000,
                                                         [&](QByteArrayView chunk, qint64 rec, qint64 ann) {
                                                             got += chunk.toByteArray();
                                                             received = rec;
                                                             announced = ann;
                                                         }),
                                           &r);
        QVERIFY(finishes(t));
        QVERIFY(r->ok());
        // announced is the Content-Length, and received is the running total passed with each
        // chunk.
        QCOMPARE(announced, 300000);
        QCOMPARE(received, 300000);
        QCOMPARE(got, body);
        // Streamed content goes only to the handler; the response body stays empty on success.
        QVERIFY(r->body.isEmpty());

        // An error page is the answer's body, not content handed to the chunk handler.
        server.answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 7\r\nConnection: close\r\n\r\nmissing";
        // Reuses the same server and r for the second download.
        int chunks = 0;
        auto t404 = corvalis::test::storeInto(
            http.download(server.url(), {}, 5000, [&](QByteArrayView, qint64, qint64) { ++chunks; }), &r);
        QVERIFY(finishes(t404));
        QCOMPARE(r->status, 404);
        QCOMPARE(r->body, QByteArray("missing"));
        QCOMPARE(chunks, 0);
    }
};

int main(int argc, char* argv[]) {
    // Storm mode is checked first, so the child process never runs the test suite. Each path
    // creates its own application object.
    if (argc == 3 && qstrcmp(argv[1], "--storm") == 0) {
        QCoreApplication app(argc, argv);
        return runStorm(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TstPlatform t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_platform.moc"
