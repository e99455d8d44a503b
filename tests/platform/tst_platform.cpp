#include "http.h"
#include "manualclock.h"
#include "preferences.h"
#include "testutil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

using namespace corvalis;
using corvalis::test::drive;
using corvalis::test::finishes;

namespace {
const int kStormKeys = 8;

// A record that shows whether it is whole: "<n>:<payload>:<sha1 of both>".
QString stormValue(int n, const QString& key) {
    const QByteArray payload = QByteArray(20000 + (n % 7) * 3000, char('a' + n % 26));
    const QByteArray body = QByteArray::number(n) + ':' + key.toUtf8() + ':' + payload;
    return QString::fromLatin1(body + ':' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex());
}
bool stormValueWhole(const QString& value, const QString& key) {
    const QByteArray v = value.toLatin1();
    const int cut = v.lastIndexOf(':');
    if (cut < 0) return false;
    const QByteArray body = v.left(cut);
    return QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex() == v.mid(cut + 1) &&
           body.split(':').value(1) == key.toUtf8();
}

int runStorm(const QString& dir) {
    FilePreferencesStore store(dir);
    for (int n = 0;; ++n) {
        for (int k = 0; k < kStormKeys; ++k) {
            const QString key = QStringLiteral("key%1").arg(k);
            store.setValue(key, stormValue(n, key));
        }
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
    int delayMs = -1;
    QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
    QByteArray lastRequest;
    SlowServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    lastRequest += s->readAll();
                    if (!lastRequest.contains("\r\n\r\n") || delayMs < 0) return;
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
} // namespace

class TstPlatform : public QObject {
    Q_OBJECT
private slots:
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
        auto delay = clock.delay(100);
        QVERIFY(!delay.isReady());
        clock.advance(99);
        QVERIFY(!delay.isReady());
        clock.advance(1);
        QVERIFY(delay.isReady());
    }

    void preferencesRoundTripAndCoalescing() {
        QTemporaryDir dir;
        {
            FilePreferencesStore store(dir.path());
            QVERIFY(!store.value("ayar").has_value());
            for (int i = 0; i < 200; ++i)
                store.setValue("ayar", QStringLiteral("v%1").arg(i));
            auto last = store.setValue("duzen", QStringLiteral("çğış {\"a\":1}"));
            store.setValue("gone", "x");
            store.remove("gone");
            QCOMPARE(*store.value("ayar"), QStringLiteral("v199")); // memory is current at once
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
            child.start(QCoreApplication::applicationFilePath(), {"--storm", dir.path()});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(10000));
            QTest::qWait(150 + round * 70);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());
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
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), kStormKeys);
    }

    void httpGetAndStatus() {
        SlowServer server;
        server.delayMs = 0;
        server.answer = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope";
        SystemClock clock;
        NetworkHttp http(&clock);
        auto task = http.get(server.url("/player_api.php?a=1"), {{"User-Agent", "Corvalis.Mac.1.8.0"}}, 5000);
        QVERIFY(finishes(task));
        QVERIFY(server.lastRequest.contains("User-Agent: Corvalis.Mac.1.8.0"));
        std::optional<HttpResponse> r;
        auto t2 = corvalis::test::storeInto(http.get(server.url(), {}, 5000), &r);
        QVERIFY(finishes(t2));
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
        QTRY_VERIFY(server.lastRequest.endsWith("mac=00%3A11&q=a%20b%26c%3D%C5%9F"));
    }

    void httpTimeoutAbortsTheRequest() {
        SlowServer server; // never answers
        ManualClock clock;
        NetworkHttp http(&clock);
        std::optional<HttpResponse> r;
        auto t = corvalis::test::storeInto(http.get(server.url(), {}, 12000), &r);
        QTRY_VERIFY(server.lastRequest.contains("\r\n\r\n"));
        clock.advance(11999);
        QCoreApplication::processEvents();
        QVERIFY(!t.isReady());
        clock.advance(1);
        QVERIFY(finishes(t, 2000));
        QVERIFY(r->error == HttpError::Timeout);
        QCOMPARE(r->status, 0);
    }

    void httpNetworkError() {
        quint16 port;
        {
            QTcpServer s;
            s.listen(QHostAddress::LocalHost);
            port = s.serverPort();
        }
        SystemClock clock;
        NetworkHttp http(&clock);
        std::optional<HttpResponse> r;
        auto t = corvalis::test::storeInto(
            http.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), {}, 5000), &r);
        QVERIFY(finishes(t));
        QVERIFY(r->error == HttpError::Network);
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
        QCOMPARE(announced, 300000);
        QCOMPARE(received, 300000);
        QCOMPARE(got, body);
        QVERIFY(r->body.isEmpty());

        // An error page is the answer's body, not content handed to the chunk handler.
        server.answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 7\r\nConnection: close\r\n\r\nmissing";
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
    if (argc == 3 && qstrcmp(argv[1], "--storm") == 0) {
        QCoreApplication app(argc, argv);
        return runStorm(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TstPlatform t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_platform.moc"
