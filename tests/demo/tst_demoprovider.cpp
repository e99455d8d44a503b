// The demo provider as its clients see it: real HTTP against the real executable.
#include "demoserver.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

namespace {

// Returns a null document on any parse error, so a malformed body yields empty objects and arrays
// downstream and the tests fail on missing fields or counts. answerFaults relies on this to tell a
// malformed list from a valid one.
QJsonDocument json(const QByteArray& body) {
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    return error.error == QJsonParseError::NoError ? doc : QJsonDocument();
}

// Turns an id that may arrive as a JSON string or number into one text form, so "7" and 7 compare
// equal. 'g' with 15 digits prints whole numbers plainly, e.g. 1000001 gives "1000001". Anything
// else (null, missing, object) gives an empty string.
QString text(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// Decodes a guide field the way the player does: Base64, then strict UTF-8.
std::optional<QString> decodeGuideText(const QJsonValue& v) {
    // AbortOnBase64DecodingErrors leaves the result unset on any character outside the Base64
    // alphabet. Characters that toLatin1 cannot map become '?', which is refused the same way.
    auto decoded =
        QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    QString s = QString::fromUtf8(*decoded);
    // fromUtf8 replaces bad byte sequences instead of failing, so strictness comes from
    // re-encoding and comparing with the decoded bytes, and from refusing any replacement
    // character. This also refuses text that really contains U+FFFD.
    if (s.toUtf8() != *decoded || s.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return s;
}

// Waits (real time) until the reply has delivered at least `bytes`, or finished, or the time is up.
QByteArray readAtLeast(QNetworkReply* reply, qint64 bytes, int timeoutMs) {
    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    // The time limit is checked only between wake-ups, so the call can run up to about 100 ms past
    // timeoutMs. The result may be shorter than bytes when time runs out or the reply ends.
    // Passing a huge bytes value, as the stall tests do, just collects whatever arrives for
    // timeoutMs.
    while (data.size() < bytes && timer.elapsed() < timeoutMs) {
        // A fresh loop each round: its connections and the single-shot timer die with it, so a
        // wake-up from one round never ends a later one. The 100 ms tick keeps the limit checked
        // even when nothing arrives.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        data += reply->readAll();
        // A finished reply delivers nothing more, so stop at once instead of waiting out the time.
        if (reply->isFinished()) break;
    }
    return data;
}

bool isTransportStream(const QByteArray& data) {
    // MPEG-TS packets are 188 bytes, so four packets means at least 752 bytes; anything shorter is
    // refused.
    if (data.size() < 188 * 4) return false;
    // Only the byte at each 188-byte boundary is checked for the 0x47 sync value, and a trailing
    // partial packet is not looked at.
    for (qsizetype i = 0; i + 188 <= data.size(); i += 188)
        if (uchar(data[i]) != 0x47) return false;
    return true;
}

// Identity form fields sent with each form post in these tests; tests copy and extend the list
// rather than change it.
const QList<std::pair<QString, QString>> identity = {
    {QStringLiteral("mac"), QStringLiteral("02:00:00:00:00:01")},
    {QStringLiteral("key"), QStringLiteral("demo-key")},
    {QStringLiteral("belirtec"), QStringLiteral("demo-token")},
};

} // namespace

// QtTest runs the private slots in declaration order, with initTestCase once first and cleanup
// after every test function and every data row. One provider process serves the whole run, so what
// a test posts to /__account, /__messages or /__update stays for the tests after it. cleanup
// clears only the fault rules. Tests that need other start-up flags start a DemoServer of their
// own.
class TestDemoProvider : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void writesAccountFile();
    void generateMediaMode();
    void moviesMadeBeforeFirstPlay();
    void account_data();
    void account();
    void accountForOtherActions();
    void accountFieldsSetAtRunTime();
    void accountAuthZeroSwitch();
    void listActions_data();
    void listActions();
    void liveStreamsByCategory();
    void radioAndAdultCategories();
    void titleDetails();
    void seriesEpisodesArrayForm();
    void shortGuide();
    void fullGuide();
    void operatorGuide();
    void archives();
    void bigCatalogue();
    void movieRanges();
    void fileAddresses_data();
    void fileAddresses();
    void images();
    void liveStreamDelivers_data();
    void liveStreamDelivers();
    void hlsVariant();
    void mediaTracks_data();
    void mediaTracks();
    void answerFaults_data();
    void answerFaults();
    void faultUsedUpAfterTimes();
    void stallHoldsAnswer();
    void liveStreamStallsAndDrops_data();
    void liveStreamStallsAndDrops();
    void messagesAndReceipts();
    void oddMessagesServedAsGiven();
    void exitNotice();
    void updateCheckAndDownload();
    void requestLog();

private:
    // Started once in initTestCase; its account file and request log live in m_dir.
    DemoServer m_server;
    QTemporaryDir m_dir;
};

void TestDemoProvider::initTestCase() {
    // The directory must exist before its paths go to the server, which writes account.json there
    // and logs requests to requests.log. writesAccountFile and requestLog read those files back.
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.start({QStringLiteral("--account-file"), m_dir.filePath(QStringLiteral("account.json")),
                            QStringLiteral("--log"), m_dir.filePath(QStringLiteral("requests.log"))}));
}

// A rule posted without a times count, or not used up, would otherwise go on changing answers in
// later tests. The status of this call is not checked.
void TestDemoProvider::cleanup() {
    m_server.deleteResource(QStringLiteral("/__fault"));
}

// Relies on initTestCase having passed --account-file.
void TestDemoProvider::writesAccountFile() {
    QFile file(m_dir.filePath(QStringLiteral("account.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject account = json(file.readAll()).object();
    // The domain must carry the port actually in use, as base() does.
    QCOMPARE(account.value(QStringLiteral("domain")).toString(), m_server.base());
    QCOMPARE(account.value(QStringLiteral("username")).toString(), QStringLiteral("demo"));
    QCOMPARE(account.value(QStringLiteral("password")).toString(), QStringLiteral("demo"));
    // The file holds the password, so neither group nor others may read it.
    QVERIFY(!(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
}

// A movie file takes ffmpeg seconds to make, longer than a player waits for a first byte: a fresh server
// makes its files of its own accord, before anyone asks for them.
void TestDemoProvider::moviesMadeBeforeFirstPlay() {
    QTemporaryDir cache;
    QVERIFY(cache.isValid());
    // Declared after cache, so it is destroyed first, before the temporary cache directory is
    // removed.
    DemoServer server;
    // A cache of its own and a six-second movie length; the length appears in the cached file
    // names checked below.
    QVERIFY(server.start(
        {QStringLiteral("--cache"), cache.path(), QStringLiteral("--movie-seconds"), QStringLiteral("6")}));
    QDir dir(cache.path());
    // Polls for up to a minute per file without sending any request, so the files can only come
    // from the server's own start-up work.
    QTRY_VERIFY_WITH_TIMEOUT(dir.exists(QStringLiteral("movie-6s.mp4")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(dir.exists(QStringLiteral("movie-multitrack-6s.mkv")), 60000);
    auto movie = server.get(QStringLiteral("/movie/demo/demo/1000001.mkv"));
    QCOMPARE(movie.status, 200);
    // The served .mkv must be exactly as long as the multi-track file in the cache, which ties
    // that address to that file.
    QCOMPARE(movie.body.size(), QFileInfo(dir.filePath(QStringLiteral("movie-multitrack-6s.mkv"))).size());
}

void TestDemoProvider::generateMediaMode() {
    // Runs the executable directly, not through DemoServer: --generate-media fills the given cache
    // and must exit with status 0 within two minutes.
    QProcess process;
    process.start(QStringLiteral(DEMO_PROVIDER_BIN),
                  {QStringLiteral("--generate-media"), QStringLiteral(DEMO_MEDIA_CACHE)});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    QDir dir(QStringLiteral(DEMO_MEDIA_CACHE));
    for (const QString& name :
         {QStringLiteral("live-interlaced-v2.ts"), QStringLiteral("live-dual-audio-v2.ts"),
          QStringLiteral("radio-v2-0.ts"), QStringLiteral("live-v2-generic-3.ts")}) {
        QFile file(dir.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QByteArray data = file.readAll();
        // Every listed transport stream must be a whole number of packets, each one starting
        // right. Each also needs an HLS index in a sibling directory named after it.
        QVERIFY2(data.size() % 188 == 0 && isTransportStream(data), qPrintable(name));
        QVERIFY(QFile::exists(dir.filePath(name + QStringLiteral(".hls/index.m3u8"))));
    }
    QFile movie(dir.filePath(QStringLiteral("movie-multitrack.mkv")));
    QVERIFY(movie.open(QIODevice::ReadOnly));
    // The multi-track movie must start with the same four bytes that fileAddresses_data expects of
    // .mkv answers.
    QVERIFY(movie.read(4) == QByteArray("\x1a\x45\xdf\xa3", 4));
    // Only the cached file names differ from the --movie-seconds run: there is no seconds suffix
    // here.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("movie.mp4"))).size() > 10000);
}

void TestDemoProvider::account_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::newRow("right credentials") << "username=demo&password=demo" << 200;
    QTest::newRow("wrong password") << "username=demo&password=nope" << 401;
    // User names are matched with letter case, so Demo is refused.
    QTest::newRow("wrong user") << "username=Demo&password=demo" << 401;
    QTest::newRow("no credentials") << "" << 401;
    // Credentials are checked before the action is looked at, so a wrong password with an action
    // still gets 401.
    QTest::newRow("wrong password, with action")
        << "username=demo&password=x&action=get_live_categories" << 401;
}

void TestDemoProvider::account() {
    QFETCH(QString, query);
    QFETCH(int, status);
    auto reply = m_server.get(QUrl(m_server.base() + QStringLiteral("/player_api.php?") + query));
    QCOMPARE(reply.status, status);
    // Refused answers are checked by status only.
    if (status != 200) return;
    QJsonObject user = json(reply.body).object().value(QStringLiteral("user_info")).toObject();
    QCOMPARE(user.value(QStringLiteral("auth")).toInt(), 1);
    QCOMPARE(user.value(QStringLiteral("username")).toString(), QStringLiteral("demo"));
    // exp_date is a string of epoch seconds. A non-numeric value reads as 0 and fails the next
    // check.
    qint64 expiry = user.value(QStringLiteral("exp_date")).toString().toLongLong();
    // The account must stay valid for more than a day from now, i.e. at least 86401 seconds ahead.
    QVERIFY(expiry > QDateTime::currentSecsSinceEpoch() + 86400);
}

// Real servers answer an action they do not know, as clients use for the profile, with the account answer.
void TestDemoProvider::accountForOtherActions() {
    for (const char* action : {"get_profile", "get_server_info"}) {
        const QJsonObject answer =
            json(m_server.get(m_server.api(QStringLiteral("action=") + action)).body).object();
        QCOMPARE(answer[QStringLiteral("user_info")][QStringLiteral("auth")].toInt(), 1);
        // timestamp_now must be a JSON number, not a numeric string.
        QVERIFY(answer[QStringLiteral("server_info")][QStringLiteral("timestamp_now")].isDouble());
    }
}

void TestDemoProvider::accountFieldsSetAtRunTime() {
    // A null exp_date must be served as a present key with a null value, not dropped, and is_trial
    // as the string given.
    QCOMPARE(m_server.postJson(QStringLiteral("/__account"), R"({"exp_date":null,"is_trial":"1"})").status,
             200);
    QJsonObject user = json(m_server.get(m_server.api({})).body)[QStringLiteral("user_info")].toObject();
    QVERIFY(user.contains(QStringLiteral("exp_date")));
    QVERIFY(user.value(QStringLiteral("exp_date")).isNull());
    QCOMPARE(user.value(QStringLiteral("is_trial")).toString(), QStringLiteral("1"));
    QCOMPARE(user.value(QStringLiteral("auth")).toInt(), 1);
    // Posting an empty object clears the earlier overrides, as exp_date being a string again
    // shows. Without it the null would stay for later tests on this server.
    m_server.postJson(QStringLiteral("/__account"), "{}");
    user = json(m_server.get(m_server.api({})).body)[QStringLiteral("user_info")].toObject();
    QVERIFY(user.value(QStringLiteral("exp_date")).isString());
}

void TestDemoProvider::accountAuthZeroSwitch() {
    // auth-zero keeps the HTTP status at 200 and only sets user_info.auth to 0; times 1 limits it
    // to one account answer.
    QCOMPARE(
        m_server.postJson(QStringLiteral("/__fault"), R"({"kind":"auth-zero","action":"account","times":1})")
            .status,
        200);
    auto refused = m_server.get(m_server.api({}));
    QCOMPARE(refused.status, 200);
    // The -1 default makes a missing auth fail, where toInt() would give 0 and pass.
    QCOMPARE(json(refused.body)[QStringLiteral("user_info")][QStringLiteral("auth")].toInt(-1), 0);
    // The first call used up the rule, so this is the normal account answer.
    auto again = m_server.get(m_server.api({}));
    QCOMPARE(json(again.body)[QStringLiteral("user_info")][QStringLiteral("auth")].toInt(), 1);
}

void TestDemoProvider::listActions_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("fields");
    // The first field of each list names the id used for the uniqueness check in listActions, so
    // its place matters. The counts are the default sizes: 6, 7 and 5 categories for 40 channels,
    // 60 movies and 20 series.
    const QStringList category = {"category_id", "category_name"};
    QTest::newRow("live categories") << "action=get_live_categories" << 6 << category;
    QTest::newRow("live streams") << "action=get_live_streams" << 40
                                  << QStringList{"stream_id",   "name",           "stream_icon",
                                                 "category_id", "epg_channel_id", "stream_type"};
    QTest::newRow("vod categories") << "action=get_vod_categories" << 7 << category;
    QTest::newRow("vod streams") << "action=get_vod_streams" << 60
                                 << QStringList{"stream_id",   "name",         "title",
                                                "stream_icon", "rating",       "added",
                                                "category_id", "category_ids", "container_extension"};
    QTest::newRow("series categories") << "action=get_series_categories" << 5 << category;
    QTest::newRow("series") << "action=get_series" << 20
                            << QStringList{"series_id", "name",          "title",       "cover",
                                           "rating",    "last_modified", "category_id", "category_ids"};
}

void TestDemoProvider::listActions() {
    QFETCH(QString, query);
    QFETCH(int, count);
    QFETCH(QStringList, fields);
    auto reply = m_server.get(m_server.api(query));
    QCOMPARE(reply.status, 200);
    // startsWith leaves room for a charset parameter after the media type.
    QVERIFY(reply.header("content-type").startsWith("application/json"));
    QJsonArray list = json(reply.body).array();
    QCOMPARE(list.size(), count);
    QSet<QString> ids;
    for (const QJsonValue& item : list) {
        QJsonObject o = item.toObject();
        for (const QString& field : fields)
            QVERIFY2(o.contains(field), qPrintable(field));
        // Ids go through text() so string and numeric ids compare alike. An item missing its id
        // adds the empty string, which collapses and makes the count fall short.
        ids.insert(text(o.value(fields.first())));
    }
    QCOMPARE(ids.size(), count); // ids are unique
}

void TestDemoProvider::liveStreamsByCategory() {
    // Each filtered stream must carry the category asked for, so a stream can land in only one
    // list. The lists adding up to 40 then means every channel sits in a listed category.
    QJsonArray categories =
        json(m_server.get(m_server.api(QStringLiteral("action=get_live_categories"))).body).array();
    int total = 0;
    for (const QJsonValue& c : categories) {
        QString id = c[QStringLiteral("category_id")].toString();
        QJsonArray streams =
            json(m_server.get(m_server.api(QStringLiteral("action=get_live_streams&category_id=") + id)).body)
                .array();
        QVERIFY2(!streams.isEmpty(), qPrintable(id));
        for (const QJsonValue& s : streams)
            QCOMPARE(s[QStringLiteral("category_id")].toString(), id);
        total += streams.size();
    }
    QCOMPARE(total, 40);
    // The same filter must work for movies, with 105 as one movie category.
    auto movies =
        json(m_server.get(m_server.api(QStringLiteral("action=get_vod_streams&category_id=105"))).body)
            .array();
    QVERIFY(!movies.isEmpty());
    for (const QJsonValue& m : movies)
        QCOMPARE(m[QStringLiteral("category_id")].toString(), QStringLiteral("105"));
}

void TestDemoProvider::radioAndAdultCategories() {
    QJsonArray categories =
        json(m_server.get(m_server.api(QStringLiteral("action=get_live_categories"))).body).array();
    QJsonArray streams =
        json(m_server.get(m_server.api(QStringLiteral("action=get_live_streams"))).body).array();
    QHash<QString, QString> names;
    for (const QJsonValue& c : categories)
        names[c[QStringLiteral("category_id")].toString()] = c[QStringLiteral("category_name")].toString();
    // Streams are split by stream_type into radio and TV category sets, and the two radio
    // categories must hold no TV channel.
    QSet<QString> radioCategories, tvCategories;
    bool specialLetters = false;
    for (const QJsonValue& s : streams) {
        QString type = s[QStringLiteral("stream_type")].toString();
        (type == QStringLiteral("radio_streams") ? radioCategories : tvCategories)
            .insert(s[QStringLiteral("category_id")].toString());
        // At least one channel name must contain one of the listed non-ASCII letters.
        specialLetters |= s[QStringLiteral("name")].toString().contains(
            QRegularExpression(QStringLiteral("[ŞşĞğİıÖöÜüÇçéèßäÎ]")));
    }
    QCOMPARE(radioCategories.size(), 2);
    QVERIFY(!radioCategories.intersects(tvCategories));
    // Exactly one TV category name must match this pattern, in any letter case. An id missing from
    // names gives an empty name and no match.
    QRegularExpression adult(QStringLiteral("xxx|\\+18|18\\+|adult|yetişkin"),
                             QRegularExpression::CaseInsensitiveOption);
    int adultCategories = 0;
    for (const QString& id : tvCategories)
        adultCategories += adult.match(names.value(id)).hasMatch();
    QCOMPARE(adultCategories, 1);
    QVERIFY(specialLetters);
}

void TestDemoProvider::titleDetails() {
    QJsonObject movie =
        json(m_server.get(m_server.api(QStringLiteral("action=get_vod_info&vod_id=1000001"))).body).object();
    QVERIFY(movie.value(QStringLiteral("info")).isObject());
    QJsonObject data = movie.value(QStringLiteral("movie_data")).toObject();
    QCOMPARE(data.value(QStringLiteral("container_extension")).toString(), QStringLiteral("mkv"));
    // category_ids is a one-element array of numbers matching the string category_id, e.g. "105"
    // must come with [105].
    QCOMPARE(data.value(QStringLiteral("category_ids")).toArray(),
             QJsonArray{data.value(QStringLiteral("category_id")).toString().toInt()});
    // Image addresses are absolute, under this server's base.
    QVERIFY(
        movie[QStringLiteral("info")][QStringLiteral("movie_image")].toString().startsWith(m_server.base()));

    QJsonObject unknown =
        json(m_server.get(m_server.api(QStringLiteral("action=get_vod_info&vod_id=5"))).body).object();
    // An unknown id must not produce an info object, whatever else the answer holds.
    QVERIFY(!unknown.value(QStringLiteral("info")).isObject());

    QJsonObject series =
        json(m_server.get(m_server.api(QStringLiteral("action=get_series_info&series_id=2"))).body).object();
    QVERIFY(series.value(QStringLiteral("info")).isObject());
    QJsonObject episodes = series.value(QStringLiteral("episodes")).toObject();
    QVERIFY(!episodes.isEmpty());
    // Episodes are grouped under season keys. Each episode's season, string or number, must equal
    // its key through text(), e.g. 1 or "1" under "1".
    for (auto it = episodes.begin(); it != episodes.end(); ++it) {
        QJsonArray list = it.value().toArray();
        QVERIFY(!list.isEmpty());
        for (const QJsonValue& e : list) {
            QCOMPARE(text(e[QStringLiteral("season")]), it.key());
            QVERIFY(!e[QStringLiteral("id")].toString().isEmpty());
            QVERIFY(e[QStringLiteral("info")].isObject());
            QVERIFY(!e[QStringLiteral("container_extension")].toString().isEmpty());
        }
    }
}

void TestDemoProvider::seriesEpisodesArrayForm() {
    // Reduces either shape of episodes to one set of episode ids so the two can be compared.
    auto ids = [](const QJsonValue& episodes) {
        QSet<QString> out;
        const QJsonArray lists =
            episodes.isObject() ? QJsonArray::fromVariantList(episodes.toObject().toVariantMap().values())
                                : QJsonArray{episodes.toArray()};
        for (const QJsonValue& list : lists)
            for (const QJsonValue& e : list.toArray())
                out.insert(e[QStringLiteral("id")].toString());
        return out;
    };
    QUrl url = m_server.api(QStringLiteral("action=get_series_info&series_id=1"));
    QJsonValue asObject = json(m_server.get(url).body)[QStringLiteral("episodes")];
    QVERIFY(asObject.isObject());
    // This rule has no times, so the array form lasts until cleanup deletes it.
    m_server.postJson(QStringLiteral("/__fault"), R"({"kind":"episodes-array"})");
    QJsonValue asArray = json(m_server.get(url).body)[QStringLiteral("episodes")];
    QVERIFY(asArray.isArray());
    // In the array form the elements are episode objects themselves, not season lists.
    QVERIFY(asArray.toArray().first().isObject());
    // Both forms must carry the same episodes. The emptiness check keeps two empty sets from
    // passing.
    QCOMPARE(ids(asArray), ids(asObject));
    QVERIFY(!ids(asArray).isEmpty());
}

void TestDemoProvider::shortGuide() {
    qint64 now = QDateTime::currentSecsSinceEpoch();
    QJsonArray list =
        json(m_server.get(m_server.api(QStringLiteral("action=get_short_epg&stream_id=1&limit=3")))
                 .body)[QStringLiteral("epg_listings")]
            .toArray();
    // limit=3 must give exactly three programmes.
    QCOMPARE(list.size(), 3);
    qint64 previousEnd = 0;
    for (const QJsonValue& p : list) {
        // Titles and descriptions must be Base64 of valid UTF-8, as decodeGuideText demands.
        QVERIFY(decodeGuideText(p[QStringLiteral("title")]).has_value());
        QVERIFY(decodeGuideText(p[QStringLiteral("description")]).has_value());
        qint64 start = p[QStringLiteral("start_timestamp")].toString().toLongLong();
        qint64 end = p[QStringLiteral("stop_timestamp")].toString().toLongLong();
        QVERIFY(start < end);
        // Programmes follow each other with no gap or overlap: each starts exactly when the
        // previous one ends.
        QVERIFY(previousEnd == 0 || start == previousEnd);
        previousEnd = end;
        // In the server's clock, three hours east of UTC by default.
        QCOMPARE(p[QStringLiteral("start")].toString(),
                 QDateTime::fromSecsSinceEpoch(start + 3 * 3600, Qt::UTC)
                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    // The first programme is the one on air: it has started by now and has not ended, with five
    // seconds of slack on the stop for the request's own time.
    QVERIFY(list.first()[QStringLiteral("start_timestamp")].toString().toLongLong() <= now);
    QVERIFY(list.first()[QStringLiteral("stop_timestamp")].toString().toLongLong() > now - 5);

    // Channel 5's provider guide lists only what has ended; channel 4's provider has none.
    QJsonArray stale =
        json(m_server.get(m_server.api(QStringLiteral("action=get_short_epg&stream_id=5&limit=3")))
                 .body)[QStringLiteral("epg_listings")]
            .toArray();
    // Channel 5's list may not be empty, yet every stop lies in the past, give or take five
    // seconds.
    QVERIFY(!stale.isEmpty());
    for (const QJsonValue& p : stale)
        QVERIFY(p[QStringLiteral("stop_timestamp")].toString().toLongLong() <= now + 5);
    QVERIFY(json(m_server.get(m_server.api(QStringLiteral("action=get_short_epg&stream_id=4")))
                     .body)[QStringLiteral("epg_listings")]
                .toArray()
                .isEmpty());
}

void TestDemoProvider::fullGuide() {
    qint64 now = QDateTime::currentSecsSinceEpoch();
    QJsonArray list =
        json(m_server.get(m_server.api(QStringLiteral("action=get_simple_data_table&stream_id=1")))
                 .body)[QStringLiteral("epg_listings")]
            .toArray();
    QVERIFY(list.size() > 20);
    int playing = 0;
    qint64 previous = 0;
    for (const QJsonValue& p : list) {
        qint64 start = p[QStringLiteral("start_timestamp")].toString().toLongLong();
        // Start times must strictly increase, so duplicates or reordering fail.
        QVERIFY(start > previous);
        previous = start;
        playing += p[QStringLiteral("now_playing")].toInt();
    }
    // Exactly one programme is flagged as now playing.
    QCOMPARE(playing, 1);
    // The table reaches back more than an hour and forward more than a day.
    QVERIFY(list.first()[QStringLiteral("start_timestamp")].toString().toLongLong() < now - 3600);
    QVERIFY(list.last()[QStringLiteral("stop_timestamp")].toString().toLongLong() > now + 86400);
}

// Catch-up: which channels keep recordings, the server's own clock, which programmes are recorded, and both
// address forms of a recording (path and query), refused outside the archive.
void TestDemoProvider::archives() {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject server = json(m_server.get(m_server.api(QString())).body)
                                   .object()
                                   .value(QStringLiteral("server_info"))
                                   .toObject();
    // The zone is reported as this text, and the wall clock must be three hours ahead of UTC.
    QCOMPARE(server.value(QStringLiteral("timezone")).toString(), QStringLiteral("UTC+3"));
    const qint64 stamp = qint64(server.value(QStringLiteral("timestamp_now")).toDouble());
    QDateTime wall = QDateTime::fromString(server.value(QStringLiteral("time_now")).toString(),
                                           QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // time_now is read as if it were UTC, so its difference from timestamp_now is the server's
    // offset in seconds: 3 × 3600 = 10800.
    wall.setTimeZone(QTimeZone::utc());
    QCOMPARE(wall.toSecsSinceEpoch() - stamp, 3 * 3600);

    QHash<QString, QJsonObject> channels;
    for (const QJsonValue& c :
         json(m_server.get(m_server.api(QStringLiteral("action=get_live_streams"))).body).array())
        channels.insert(QString::number(c[QStringLiteral("stream_id")].toInt()), c.toObject());
    // Channel 1 gives tv_archive_duration as a number and channel 2 as the string "3", so both
    // forms are served. toInt on the string would give 0.
    QCOMPARE(channels.value("1").value("tv_archive").toInt(), 1);
    QCOMPARE(channels.value("1").value("tv_archive_duration").toInt(), 3);
    QCOMPARE(channels.value("2").value("tv_archive_duration").toString(), QStringLiteral("3"));
    // Channel 4 keeps no recordings.
    QCOMPARE(channels.value("4").value("tv_archive").toInt(), 0);

    const QJsonArray list =
        json(m_server.get(m_server.api(QStringLiteral("action=get_simple_data_table&stream_id=1"))).body)
            .object()[QStringLiteral("epg_listings")]
            .toArray();
    QJsonObject recorded;
    for (const QJsonValue& v : list) {
        const QJsonObject p = v.toObject();
        const qint64 start = p[QStringLiteral("start_timestamp")].toString().toLongLong();
        const qint64 stop = p[QStringLiteral("stop_timestamp")].toString().toLongLong();
        // has_archive is 1 exactly for programmes that have ended and began within the last three
        // days. A programme that ended an hour ago but began three days and a minute ago is 0.
        QCOMPARE(p[QStringLiteral("has_archive")].toInt(), stop <= now && start >= now - 3 * 86400 ? 1 : 0);
        // The texts are in the server's clock, three hours east of UTC.
        QDateTime text = QDateTime::fromString(p[QStringLiteral("start")].toString(),
                                               QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        text.setTimeZone(QTimeZone::utc());
        QCOMPARE(text.toSecsSinceEpoch() - start, 3 * 3600);
        // Keeps the last programme in list order that is recorded and ended more than two hours
        // ago.
        if (p[QStringLiteral("has_archive")].toInt() == 1 && stop < now - 7200) recorded = p;
    }
    QVERIFY(!recorded.isEmpty());
    const qint64 start = recorded[QStringLiteral("start_timestamp")].toString().toLongLong();
    // The recording address takes the start in the server's clock and in this dash form. A start
    // at 12:05 UTC is written with 15-05 after the date.
    const QString wallStart = QDateTime::fromSecsSinceEpoch(start + 3 * 3600, QTimeZone::utc())
                                  .toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    // Path form: credentials, the duration 30, the start, then the channel id with .ts.
    const auto path = [&](int id, const QString& begin) {
        return QUrl(m_server.base() + QStringLiteral("/timeshift/demo/demo/30/%1/%2.ts").arg(begin).arg(id));
    };
    // Query form of the same recording, with credentials and duration as parameters.
    const auto query = [&](int id, const QString& begin) {
        return QUrl(m_server.base() +
                    QStringLiteral("/streaming/timeshift.php?username=demo&password=demo&stream=%1&start=%2"
                                   "&duration=30")
                        .arg(id)
                        .arg(begin));
    };
    for (const QUrl& url : {path(1, wallStart), query(1, wallStart)}) {
        // A paced stream: its head start comes at once, the rest in real time.
        std::unique_ptr<QNetworkReply> reply(m_server.network().get(QNetworkRequest(url)));
        QByteArray head;
        // Waits up to ten seconds for ten packets or the end, whichever comes first. A paced
        // stream takes real time, so only its head is read.
        QVERIFY(QTest::qWaitFor(
            [&] {
                head += reply->readAll();
                return head.size() >= 188 * 10 || reply->isFinished();
            },
            10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY2(head.size() >= 188 * 10 && head.at(0) == 0x47, qPrintable(url.toString()));
        // Abort ends the paced download; the reply is deleted when the loop moves on.
        reply->abort();
    }
    // Two hours ahead of now in the server's clock, so not yet recorded.
    const QString future = QDateTime::fromSecsSinceEpoch(now + 3 * 3600 + 7200, QTimeZone::utc())
                               .toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    // Four days back, outside the three days kept.
    const QString tooOld = QDateTime::fromSecsSinceEpoch(now + 3 * 3600 - 4 * 86400, QTimeZone::utc())
                               .toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    // Short time limits, since refusals are expected at once.
    QCOMPARE(m_server.get(path(4, wallStart), {}, 3000).status, 404); // no archive
    QCOMPARE(m_server.get(path(1, future), {}, 3000).status, 404);    // not yet recorded
    QCOMPARE(m_server.get(query(1, tooOld), {}, 3000).status, 404);   // outside the days kept
    // A start that is not a date is a bad request, not a missing recording.
    QCOMPARE(m_server.get(path(1, QStringLiteral("yesterday")), {}, 3000).status, 400);
    // A wrong password in the path form gets 401.
    QCOMPARE(
        m_server
            .get(QUrl(m_server.base() + QStringLiteral("/timeshift/demo/wrong/30/%1/1.ts").arg(wallStart)),
                 {}, 3000)
            .status,
        401);
}

void TestDemoProvider::operatorGuide() {
    qint64 now = QDateTime::currentSecsSinceEpoch();
    // The channel list is JSON text inside one form field. sid comes as a string for 1 and 4 and
    // as a number for 5, and channel 4 has an empty epg_id.
    QString channels = QStringLiteral(
        R"([{"sid":"1","epg_id":"ch1.demo","ad":"Corvalis Haber"},)"
        R"({"sid":"4","epg_id":"","ad":"Şehir TV İstanbul"},{"sid":5,"epg_id":"ch5.demo","ad":"x"}])");
    auto fields = identity;
    fields += {{QStringLiteral("kanallar"), channels},
               {QStringLiteral("bas"), QString::number(now)},
               {QStringLiteral("son"), QString::number(now + 43200)}};
    auto reply = m_server.postForm(QStringLiteral("/api/v1/epg"), fields);
    QCOMPARE(reply.status, 200);
    QJsonObject programmes = json(reply.body)[QStringLiteral("programlar")].toObject();
    QVERIFY(!programmes.contains(QStringLiteral("1"))); // the provider knows channel 1
    // Channels 4 and 5 must both be answered, whether their sid was a string or a number.
    QVERIFY(programmes.contains(QStringLiteral("4")));
    QVERIFY(programmes.contains(QStringLiteral("5")));
    QJsonArray list = programmes.value(QStringLiteral("4")).toArray();
    QVERIFY(!list.isEmpty());
    // b and s may be strings or numbers; both are read as epoch seconds.
    auto seconds = [](const QJsonValue& v) {
        return v.isString() ? v.toString().toLongLong() : qint64(v.toDouble());
    };
    // Channel 4's list must cover the whole asked span, from no later than bas to no earlier than
    // son, twelve hours (43200 s) on.
    QVERIFY(seconds(list.first()[QStringLiteral("b")]) <= now);
    QVERIFY(seconds(list.last()[QStringLiteral("s")]) >= now + 43200);
    for (const QJsonValue& p : list)
        QVERIFY(!p[QStringLiteral("t")].toString().isEmpty());

    // A guide request for 60 channels is bigger than small form limits.
    QJsonArray many;
    // 60 channels with long names full of non-ASCII letters make a large form body.
    for (int i = 1; i <= 60; ++i)
        many.append(QJsonObject{
            {QStringLiteral("sid"), QString::number(i)},
            {QStringLiteral("epg_id"), QStringLiteral("ch%1.demo").arg(i)},
            {QStringLiteral("ad"), QStringLiteral("Kanal adı çok uzun ve özel harfli %1 ŞĞÜÖÇİ").arg(i)}});
    fields = identity;
    fields +=
        {{QStringLiteral("kanallar"), QString::fromUtf8(QJsonDocument(many).toJson(QJsonDocument::Compact))},
         {QStringLiteral("bas"), QString::number(now)},
         {QStringLiteral("son"), QString::number(now + 3600)}};
    reply = m_server.postForm(QStringLiteral("/api/v1/epg"), fields);
    QCOMPARE(reply.status, 200);
    // A channel from the middle of the big list must be present.
    QVERIFY(json(reply.body)[QStringLiteral("programlar")].toObject().contains(QStringLiteral("12")));

    // Identity alone, without kanallar, bas and son, is a bad request.
    QCOMPARE(m_server.postForm(QStringLiteral("/api/v1/epg"), identity).status, 400);
}

void TestDemoProvider::bigCatalogue() {
    // A separate server, so the large catalogue and its start-up rule do not touch m_server.
    DemoServer big;
    // --fault takes a rule as comma-separated key=value pairs, with the same fields the JSON rules
    // use.
    QVERIFY(big.start({QStringLiteral("--channels"), QStringLiteral("50000"), QStringLiteral("--titles"),
                       QStringLiteral("250000"), QStringLiteral("--fault"),
                       QStringLiteral("kind=status,action=get_vod_categories,status=418")}));
    auto count = [&](const QString& action, const char* key) {
        // Big lists get two minutes instead of the default 30 s.
        auto reply = big.get(big.api(QStringLiteral("action=") + action), {}, 120000);
        // -1 on a refused answer makes the comparison below show what went wrong.
        if (reply.status != 200) return -1;
        QJsonArray list = json(reply.body).array();
        QSet<QString> ids;
        for (const QJsonValue& v : list)
            ids.insert(text(v[QLatin1String(key)]));
        return int(ids.size());
    };
    // Each count is of distinct ids, so duplicates would fall short.
    QCOMPARE(count(QStringLiteral("get_live_streams"), "stream_id"), 50000);
    // The 250000 titles split three to one: 187500 movies and 62500 series.
    QCOMPARE(count(QStringLiteral("get_vod_streams"), "stream_id"), 187500);
    QCOMPARE(count(QStringLiteral("get_series"), "series_id"), 62500);
    QCOMPARE(big.get(big.api(QStringLiteral("action=get_vod_categories"))).status, 418); // the --fault flag
    // Details of the last items exist too.
    QJsonObject last =
        json(big.get(big.api(QStringLiteral("action=get_series_info&series_id=62500"))).body).object();
    QVERIFY(last.value(QStringLiteral("episodes")).isObject());
}

void TestDemoProvider::movieRanges() {
    QString path = QStringLiteral("/movie/demo/demo/1000002.mp4");
    auto whole = m_server.get(path);
    QCOMPARE(whole.status, 200);
    QVERIFY(whole.body.size() > 10000);
    // An MP4 body carries ftyp at offset 4.
    QCOMPARE(whole.body.mid(4, 4), QByteArray("ftyp"));
    // The server must advertise byte ranges.
    QCOMPARE(whole.header("accept-ranges"), QByteArray("bytes"));

    auto part = m_server.get(QUrl(m_server.base() + path), {{"Range", "bytes=1000-1999"}});
    QCOMPARE(part.status, 206);
    // Range ends are inclusive, so 1000-1999 is exactly 1000 bytes, the same ones as in the full
    // body.
    QCOMPARE(part.body, whole.body.mid(1000, 1000));
    // Content-Range names the span and the full size after the slash.
    QCOMPARE(part.header("content-range"),
             QStringLiteral("bytes 1000-1999/%1").arg(whole.body.size()).toUtf8());

    // A suffix range: the last 100 bytes.
    auto tail = m_server.get(QUrl(m_server.base() + path), {{"Range", "bytes=-100"}});
    QCOMPARE(tail.status, 206);
    QCOMPARE(tail.body, whole.body.right(100));

    // An open-ended range from ten bytes before the end must return exactly the last ten bytes;
    // its status is not checked.
    auto open = m_server.get(QUrl(m_server.base() + path),
                             {{"Range", QStringLiteral("bytes=%1-").arg(whole.body.size() - 10).toUtf8()}});
    QCOMPARE(open.body, whole.body.right(10));
}

void TestDemoProvider::fileAddresses_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("magic"); // first bytes of a good answer
    const QByteArray ebml("\x1a\x45\xdf\xa3", 4);
    QTest::newRow("multi-track movie") << "/movie/demo/demo/1000001.mkv" << 200 << ebml;
    // The extension must match the title's container: 1000001 is served as .mkv, so .mp4 is not
    // found.
    QTest::newRow("movie, wrong extension") << "/movie/demo/demo/1000001.mp4" << 404 << QByteArray();
    QTest::newRow("unknown movie") << "/movie/demo/demo/999.mp4" << 404 << QByteArray();
    QTest::newRow("movie, wrong password") << "/movie/demo/nope/1000002.mp4" << 401 << QByteArray();
    QTest::newRow("episode of series 1") << "/series/demo/demo/2000101.mkv" << 200 << ebml;
    // An empty magic matches any body start, so for this row only the size is checked.
    QTest::newRow("episode of series 2") << "/series/demo/demo/2000201.mp4" << 200 << QByteArray();
    // An episode number past the end of its season is not found.
    QTest::newRow("episode beyond the season") << "/series/demo/demo/2000199.mkv" << 404 << QByteArray();
    QTest::newRow("live, wrong password") << "/live/demo/nope/1.ts" << 401 << QByteArray();
    QTest::newRow("unknown channel") << "/live/demo/demo/41.ts" << 404 << QByteArray();
}

void TestDemoProvider::fileAddresses() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, magic);
    auto reply = m_server.get(path);
    QCOMPARE(reply.status, status);
    // Rows with other statuses stop at the status; refusal bodies are not looked at.
    if (status == 200) QVERIFY(reply.body.startsWith(magic) && reply.body.size() > 10000);
}

void TestDemoProvider::images() {
    QJsonArray streams =
        json(m_server.get(m_server.api(QStringLiteral("action=get_live_streams"))).body).array();
    // The fourth channel's logo address is fetched as given, so it must be absolute.
    QString logo = streams.at(3)[QStringLiteral("stream_icon")].toString();
    auto reply = m_server.get(QUrl(logo));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.header("content-type"), QByteArray("image/png"));
    QVERIFY(reply.body.startsWith("\x89PNG"));
    QCOMPARE(m_server.get(QUrl(logo)).body, reply.body); // generated once, the same every time

    QJsonArray movies =
        json(m_server.get(m_server.api(QStringLiteral("action=get_vod_streams"))).body).array();
    auto poster = m_server.get(QUrl(movies.at(0)[QStringLiteral("stream_icon")].toString()));
    QVERIFY(poster.body.startsWith("\x89PNG"));
    // An image path that is not served gets 404.
    QCOMPARE(m_server.get(QStringLiteral("/img/missing/11.png")).status, 404);
}

void TestDemoProvider::liveStreamDelivers_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("tv channel") << "/live/demo/demo/1.ts";
    QTest::newRow("interlaced channel") << "/live/demo/demo/2.ts";
    QTest::newRow("two audio languages") << "/live/demo/demo/3.ts";
    QTest::newRow("radio station") << "/live/demo/demo/7.ts";
}

void TestDemoProvider::liveStreamDelivers() {
    QFETCH(QString, path);
    // Read through the raw manager so the endless body can be taken piece by piece.
    std::unique_ptr<QNetworkReply> reply(
        m_server.network().get(QNetworkRequest(QUrl(m_server.base() + path))));
    // 200 packets, 37600 bytes, within 30 seconds.
    QByteArray data = readAtLeast(reply.get(), 188 * 200, 30000);
    // Trimmed to whole packets, since a read can stop mid-packet.
    QVERIFY2(isTransportStream(data.left(data.size() / 188 * 188)), "not MPEG-TS packets");
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("video/mp2t"));
    QVERIFY(!reply->isFinished()); // a live stream does not end
    // Abort ends the endless download before the reply is deleted.
    reply->abort();
}

void TestDemoProvider::hlsVariant() {
    auto playlist = m_server.get(QStringLiteral("/live/demo/demo/1.m3u8"));
    QCOMPARE(playlist.status, 200);
    QVERIFY(playlist.body.startsWith("#EXTM3U"));
    // With MultilineOption the anchors match at each line, so only lines that are exactly a
    // relative segment path count.
    QRegularExpression segment(QStringLiteral("^(/hls/demo/demo/1/\\d+\\.ts)$"),
                               QRegularExpression::MultilineOption);
    auto matches = segment.globalMatch(QString::fromUtf8(playlist.body));
    QStringList segments;
    while (matches.hasNext())
        segments << matches.next().captured(1);
    // At least three segments must be listed.
    QVERIFY(segments.size() >= 3);
    // Fetches the last listed segment; the relative path works because get prefixes base().
    auto first = m_server.get(segments.last());
    QCOMPARE(first.status, 200);
    QVERIFY(first.body.size() % 188 == 0);
    QVERIFY(isTransportStream(first.body));
}

// What the players rely on, read back with ffprobe from the served addresses.
void TestDemoProvider::mediaTracks_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected"); // lines that must appear in ffprobe's answer
    const QStringList languages = {QStringLiteral("stream_tags=language")};
    // csv=p=0 prints each stream's values joined by commas, e.g. an audio stream tagged tur gives
    // audio,tur.
    const QStringList types = {QStringLiteral("stream=codec_type:stream_tags=language")};
    // interlaced_frame is printed per frame, and one line reading 1 is enough.
    QTest::newRow("interlaced channel")
        << "/live/demo/demo/2.ts" << QStringList{QStringLiteral("frame=interlaced_frame")}
        << QStringList{QStringLiteral("1")};
    QTest::newRow("two audio languages")
        << "/live/demo/demo/3.ts" << types
        << QStringList{QStringLiteral("audio,tur"), QStringLiteral("audio,eng")};
    QTest::newRow("radio is audio only")
        << "/live/demo/demo/14.ts" << QStringList{QStringLiteral("stream=codec_type")}
        << QStringList{QStringLiteral("audio")};
    QTest::newRow("multi-track movie")
        << "/movie/demo/demo/1000001.mkv" << types
        << QStringList{QStringLiteral("audio,tur"), QStringLiteral("audio,eng"),
                       QStringLiteral("subtitle,tur"), QStringLiteral("subtitle,eng")};
    QTest::newRow("plain movie") << "/movie/demo/demo/1000002.mp4"
                                 << QStringList{QStringLiteral("stream=codec_type")}
                                 << QStringList{QStringLiteral("video"), QStringLiteral("audio")};
}

void TestDemoProvider::mediaTracks() {
    QFETCH(QString, path);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    // The row's entries are joined with ':' into one -show_entries value.
    QStringList args = {
        QStringLiteral("-v"),      QStringLiteral("error"),         QStringLiteral("-of"),
        QStringLiteral("csv=p=0"), QStringLiteral("-show_entries"), entries.join(QLatin1Char(':'))};
    // The live head start holds a second of stream: enough to probe without waiting for more.
    args += {QStringLiteral("-analyzeduration"), QStringLiteral("1000000")};
    // Frame entries would read an endless live stream forever. Limiting to the video stream and
    // the first half second (%+0.5) lets ffprobe end.
    if (entries.first().startsWith(QLatin1String("frame")))
        args += {QStringLiteral("-select_streams"), QStringLiteral("v"), QStringLiteral("-read_intervals"),
                 QStringLiteral("%+0.5")};
    args << m_server.base() + path;
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), args);
    // ffprobe must end within a minute.
    QVERIFY(probe.waitForFinished(60000));
    QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines) {
        line = line.trimmed();
        // A stream without a language tag prints a trailing comma, so "video," becomes "video" and
        // bare codec types can match.
        while (line.endsWith(QLatin1Char(',')))
            line.chop(1);
    }
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('|'))));
}

void TestDemoProvider::answerFaults_data() {
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<int>("status");
    // True where the connection itself fails instead of an answer coming back; the status is then
    // not checked.
    QTest::addColumn<bool>("transportError");
    QTest::addColumn<bool>("validJson");
    QTest::newRow("status") << QByteArray(R"({"kind":"status","action":"get_live_categories","status":503})")
                            << 503 << false << true;
    QTest::newRow("malformed") << QByteArray(R"({"kind":"malformed","action":"get_live_categories"})") << 200
                               << false << false;
    // truncate ends the body after the given bytes, which the client must see as a broken
    // connection.
    QTest::newRow("truncated") << QByteArray(
                                      R"({"kind":"truncate","action":"get_live_categories","bytes":50})")
                               << 200 << true << false;
    // A drop rule chosen by path catches every player_api.php call.
    QTest::newRow("dropped") << QByteArray(R"({"kind":"drop","path":"/player_api.php"})") << 200 << true
                             << false;
    // A 300 ms delay still answers well within the default time limit, with a good list.
    QTest::newRow("slow") << QByteArray(R"({"kind":"delay","action":"get_live_categories","delay_ms":300})")
                          << 200 << false << true;
    // A rule for another action must leave this one untouched.
    QTest::newRow("other action unaffected")
        << QByteArray(R"({"kind":"status","action":"get_series","status":500})") << 200 << false << true;
}

void TestDemoProvider::answerFaults() {
    QFETCH(QByteArray, rule);
    QFETCH(int, status);
    QFETCH(bool, transportError);
    QFETCH(bool, validJson);
    // Each row posts its rule fresh, and cleanup clears it after the row.
    QCOMPARE(m_server.postJson(QStringLiteral("/__fault"), rule).status, 200);
    auto reply = m_server.get(m_server.api(QStringLiteral("action=get_live_categories")));
    // Only connection-level and proxy errors count as transport errors: those enum values lie
    // below ContentAccessDenied, while HTTP error statuses such as 503 map to higher values.
    QCOMPARE(reply.error != QNetworkReply::NoError && reply.error < QNetworkReply::ContentAccessDenied,
             transportError);
    if (!transportError) QCOMPARE(reply.status, status);
    // Only whole 200 answers are parsed: the malformed row must not read as a JSON array.
    if (status == 200 && !transportError) QCOMPARE(json(reply.body).isArray(), validJson);
}

void TestDemoProvider::faultUsedUpAfterTimes() {
    // A rule matched by stream id, good for two uses.
    QVERIFY(
        m_server
            .postJson(QStringLiteral("/__fault"), R"({"kind":"status","stream":"3","status":404,"times":2})")
            .status == 200);
    QUrl url = m_server.api(QStringLiteral("action=get_short_epg&stream_id=3"));
    // A request for another stream neither gets the 404 nor uses up a count.
    QCOMPARE(m_server.get(m_server.api(QStringLiteral("action=get_short_epg&stream_id=1"))).status, 200);
    QCOMPARE(m_server.get(url).status, 404);
    QCOMPARE(m_server.get(url).status, 404);
    // Two uses spent the rule, so the third request is normal.
    QCOMPARE(m_server.get(url).status, 200);
    // A spent rule is gone from the listing.
    QCOMPARE(json(m_server.get(QStringLiteral("/__fault")).body).array().size(), 0);
    // Unknown kinds are refused with 400.
    QCOMPARE(m_server.postJson(QStringLiteral("/__fault"), R"({"kind":"explode"})").status, 400);
}

void TestDemoProvider::stallHoldsAnswer() {
    m_server.postJson(QStringLiteral("/__fault"), R"({"kind":"stall","action":"get_vod_streams","times":1})");
    QNetworkRequest request(m_server.api(QStringLiteral("action=get_vod_streams")));
    std::unique_ptr<QNetworkReply> reply(m_server.network().get(request));
    // Up to ten seconds for the first bytes of the answer.
    QByteArray data = readAtLeast(reply.get(), 1, 10000);
    data += readAtLeast(reply.get(), 1 << 30, 1500); // nothing more comes
    QVERIFY(!data.isEmpty());
    QVERIFY(!reply->isFinished());
    // The headers announce a Content-Length larger than what arrived, so the answer is held
    // mid-body rather than cut short.
    QVERIFY(data.size() < reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    reply->abort();
    // Used up: the next answer is whole.
    QCOMPARE(json(m_server.get(m_server.api(QStringLiteral("action=get_vod_streams"))).body).array().size(),
             60);
}

void TestDemoProvider::liveStreamStallsAndDrops_data() {
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<bool>("closes");
    // Both rules wait 0.5 before acting, so the stream starts first. stall keeps the connection
    // open and silent, while drop closes it.
    QTest::newRow("stall") << QByteArray(R"({"kind":"stall","stream":"1","after":0.5})") << false;
    QTest::newRow("drop") << QByteArray(R"({"kind":"drop","stream":"1","after":0.5})") << true;
}

void TestDemoProvider::liveStreamStallsAndDrops() {
    QFETCH(QByteArray, rule);
    QFETCH(bool, closes);
    m_server.postJson(QStringLiteral("/__fault"), rule);
    std::unique_ptr<QNetworkReply> reply(m_server.network().get(
        QNetworkRequest(QUrl(m_server.base() + QStringLiteral("/live/demo/demo/1.ts")))));
    // Ten packets show the stream started before the rule acted.
    QByteArray first = readAtLeast(reply.get(), 188 * 10, 10000);
    QVERIFY(isTransportStream(first.left(first.size() / 188 * 188)));
    // Whatever was sent before the fault has arrived after a while; then nothing more comes.
    first += readAtLeast(reply.get(), 1 << 30, 2500);
    // A drop must have closed the connection within those 2.5 seconds.
    if (closes) {
        QVERIFY(reply->isFinished());
        return;
    }
    // After the stall, 1.5 more seconds bring nothing while the connection stays open.
    QByteArray later = readAtLeast(reply.get(), 1, 1500);
    QVERIFY(later.isEmpty());
    QVERIFY(!reply->isFinished());
    reply->abort();
    // Other channels play on.
    std::unique_ptr<QNetworkReply> other(m_server.network().get(
        QNetworkRequest(QUrl(m_server.base() + QStringLiteral("/live/demo/demo/7.ts")))));
    // Ten packets within ten seconds; only the first ten are checked.
    QVERIFY(isTransportStream(readAtLeast(other.get(), 188 * 10, 10000).left(188 * 10)));
    other->abort();
}

void TestDemoProvider::messagesAndReceipts() {
    // Ids may be numbers or strings, and a title may be empty.
    m_server.postJson(
        QStringLiteral("/__messages"),
        R"([{"id":1,"baslik":"Hoş geldiniz","metin":"İyi seyirler"},{"id":"2","baslik":"","metin":"İkinci"}])");
    auto poll = m_server.postForm(QStringLiteral("/api/v1/mesajlar"), identity);
    QCOMPARE(poll.status, 200);
    // The answer is an object carrying durum and the unread list in mesajlar.
    QJsonObject answer = json(poll.body).object();
    QCOMPARE(answer.value(QStringLiteral("durum")).toString(), QStringLiteral("ok"));
    QJsonArray messages = answer.value(QStringLiteral("mesajlar")).toArray();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0)[QStringLiteral("baslik")].toString(), QStringLiteral("Hoş geldiniz"));

    auto fields = identity;
    // Appends one id pair to the copy of identity.
    fields += {QStringLiteral("id"), QStringLiteral("1")};
    // Marking message 1 read takes it out of the next poll.
    QCOMPARE(m_server.postForm(QStringLiteral("/api/v1/mesaj-okundu"), fields).status, 200);
    messages =
        json(m_server.postForm(QStringLiteral("/api/v1/mesajlar"), identity).body)[QStringLiteral("mesajlar")]
            .toArray();
    QCOMPARE(messages.size(), 1);
    // The remaining id was sent as the string "2"; text() accepts either form.
    QCOMPARE(text(messages.at(0)[QStringLiteral("id")]), QStringLiteral("2"));
    // The GET form answers the same.
    QCOMPARE(json(m_server.get(QStringLiteral("/api/v1/mesajlar")).body)[QStringLiteral("mesajlar")]
                 .toArray()
                 .size(),
             1);
    QCOMPARE(m_server.postForm(QStringLiteral("/api/v1/mesaj-okundu"), identity).status, 400); // no id
}

void TestDemoProvider::oddMessagesServedAsGiven() {
    // A string id, a numeric id, an exact duplicate and an entry that is not an object.
    QByteArray list =
        R"([{"id":"abc","baslik":"x"},{"id":7,"metin":"yedi"},{"id":7,"metin":"yedi"},"not an object"])";
    QCOMPARE(m_server.postJson(QStringLiteral("/__messages"), list).status, 200);
    QJsonArray messages =
        json(m_server.postForm(QStringLiteral("/api/v1/mesajlar"), identity).body)[QStringLiteral("mesajlar")]
            .toArray();
    // Posting replaces the earlier list: the message left unread by messagesAndReceipts does not
    // add to these four, and the duplicate is kept.
    QCOMPARE(messages.size(), 4);
    // Id types come back as posted.
    QCOMPARE(messages.at(0)[QStringLiteral("id")].toString(), QStringLiteral("abc"));
    QCOMPARE(messages.at(1)[QStringLiteral("id")].toInt(), 7);
    QVERIFY(messages.at(3).isString());
    // A path rule for one use turns the next poll into 500.
    m_server.postJson(QStringLiteral("/__fault"),
                      R"({"kind":"status","path":"/api/v1/mesajlar","status":500,"times":1})");
    QCOMPARE(m_server.postForm(QStringLiteral("/api/v1/mesajlar"), identity).status, 500);
}

void TestDemoProvider::exitNotice() {
    auto reply = m_server.postForm(QStringLiteral("/api/v1/cikis"), identity);
    QCOMPARE(reply.status, 200);
    QCOMPARE(json(reply.body)[QStringLiteral("durum")].toString(), QStringLiteral("ok"));
}

void TestDemoProvider::updateCheckAndDownload() {
    // The check is a GET with the platform in the query.
    auto check = [&] {
        return json(m_server.get(QStringLiteral("/api/v1/surum-platform?platform=linux-x64")).body).object();
    };
    QJsonObject current = check();
    QCOMPARE(current.value(QStringLiteral("durum")).toString(), QStringLiteral("ok"));
    // 1.8.0 is the version offered by default.
    QCOMPARE(current.value(QStringLiteral("surum")).toString(), QStringLiteral("1.8.0"));

    // Posting a newer version and a package size changes what the check offers.
    QCOMPARE(m_server.postJson(QStringLiteral("/__update"), R"({"surum":"1.9.0","size":300000})").status,
             200);
    QJsonObject offer = check();
    QCOMPARE(offer.value(QStringLiteral("surum")).toString(), QStringLiteral("1.9.0"));
    QString url = offer.value(QStringLiteral("url")).toString();
    // The url is relative, under /download/, and names the platform.
    QVERIFY(url.startsWith(QLatin1String("/download/")));
    QVERIFY(url.contains(QLatin1String("linux-x64")));
    auto package = m_server.get(url);
    QCOMPARE(package.status, 200);
    // The package size must equal boyut, and announced must equal the body length too.
    QCOMPARE(qint64(package.body.size()), qint64(offer.value(QStringLiteral("boyut")).toDouble()));
    QCOMPARE(package.announced, qint64(package.body.size()));
    // The SHA-256 is compared as lowercase hex, the form toHex gives.
    QCOMPARE(QCryptographicHash::hash(package.body, QCryptographicHash::Sha256).toHex(),
             offer.value(QStringLiteral("sha256")).toString().toLatin1());

    // The odd settings: an absolute url, a durum other than ok, and a sha256 that does not match
    // the package.
    m_server.postJson(QStringLiteral("/__update"),
                      R"({"wrong_sha256":true,"absolute_url":true,"durum":"yok"})");
    QJsonObject odd = check();
    QVERIFY(odd.value(QStringLiteral("url")).toString().startsWith(m_server.base()));
    QCOMPARE(odd.value(QStringLiteral("durum")).toString(), QStringLiteral("yok"));
    QVERIFY(odd.value(QStringLiteral("sha256")).toString().toLatin1() !=
            QCryptographicHash::hash(package.body, QCryptographicHash::Sha256).toHex());
    // Puts the settings back, since cleanup clears only fault rules and later checks on this
    // server would see these.
    m_server.postJson(QStringLiteral("/__update"),
                      R"({"wrong_sha256":false,"absolute_url":false,"durum":"ok","surum":"1.8.0"})");
}

void TestDemoProvider::requestLog() {
    // Clears the log so only the next four requests count; the log calls themselves do not appear
    // in it.
    QCOMPARE(m_server.deleteResource(QStringLiteral("/__log")).status, 200);
    m_server.get(m_server.api(QStringLiteral("action=get_live_categories")));
    m_server.get(QUrl(m_server.base() +
                      QStringLiteral("/player_api.php?username=demo&password=secret&action=get_series")));
    m_server.get(QUrl(m_server.base() + QStringLiteral("/movie/demo/demo/1000002.mp4")),
                 {{"Range", "bytes=0-9"}, {"User-Agent", "Corvalis.Mac.1.8.0"}});
    auto fields = identity;
    fields += {QStringLiteral("id"), QStringLiteral("42")};
    m_server.postForm(QStringLiteral("/api/v1/mesaj-okundu"), fields);

    QJsonArray log = json(m_server.get(QStringLiteral("/__log")).body).array();
    QCOMPARE(log.size(), 4);
    QCOMPARE(log.at(0)[QStringLiteral("query")][QStringLiteral("action")].toString(),
             QStringLiteral("get_live_categories"));
    // Passwords are not stored as sent: the right one is written as <correct> and a wrong one as
    // <wrong>, in queries and paths alike.
    QCOMPARE(log.at(0)[QStringLiteral("query")][QStringLiteral("password")].toString(),
             QStringLiteral("<correct>"));
    QCOMPARE(log.at(1)[QStringLiteral("query")][QStringLiteral("password")].toString(),
             QStringLiteral("<wrong>"));
    QCOMPARE(log.at(2)[QStringLiteral("path")].toString(),
             QStringLiteral("/movie/demo/<correct>/1000002.mp4"));
    // Headers keep the names as sent.
    QCOMPARE(log.at(2)[QStringLiteral("headers")][QStringLiteral("Range")].toString(),
             QStringLiteral("bytes=0-9"));
    QCOMPARE(log.at(2)[QStringLiteral("headers")][QStringLiteral("User-Agent")].toString(),
             QStringLiteral("Corvalis.Mac.1.8.0"));
    QCOMPARE(log.at(3)[QStringLiteral("method")].toString(), QStringLiteral("POST"));
    QCOMPARE(log.at(3)[QStringLiteral("form")][QStringLiteral("id")].toString(), QStringLiteral("42"));
    // Form fields are logged in full, belirtec included.
    QCOMPARE(log.at(3)[QStringLiteral("form")][QStringLiteral("belirtec")].toString(),
             QStringLiteral("demo-token"));
    // since returns entries after the given seq: taking entry 1's seq leaves entries 2 and 3, so
    // two.
    qint64 seq = qint64(log.at(1)[QStringLiteral("seq")].toDouble());
    QCOMPARE(json(m_server.get(QStringLiteral("/__log?since=%1").arg(seq)).body).array().size(), 2);

    // The file from --log holds the requests of the whole run. It must show the get_series call
    // but never the wrong password itself.
    QFile file(m_dir.filePath(QStringLiteral("requests.log")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray lines = file.readAll();
    QVERIFY(lines.contains("\"action\":\"get_series\""));
    QVERIFY(!lines.contains("secret"));
}

// Runs without a GUI, on a QCoreApplication whose event loop the network replies need.
QTEST_GUILESS_MAIN(TestDemoProvider)
#include "tst_demoprovider.moc"
