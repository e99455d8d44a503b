/*
 * Tests `HesapKaynagi::saglayiciyaSor` against a fake HTTP service that returns one canned
 * response and records the URL it was asked for. Each test sets the canned status, body or error
 * first, then calls `sor`, which drives the check to completion and returns the message it
 * produced; an empty message means the account was accepted. The data-driven test maps status
 * codes and the shape of the `user_info.auth` field to messages, and also checks that the request
 * went to `/player_api.php` with the username in its query.
 */
#include "dil.h"
#include "hesap.h"
#include "http.h"
#include "testplatform.h"
#include "testutil.h"

#include <QTest>

using namespace corvalis;

namespace {

// The provider as the HTTP service sees it: one fixed answer, the last address asked.
class SahteHttp : public Http {
public:
    // The single response behind every call; each test fills its status, body or error fields
    // before calling `sor`.
    HttpResponse cevap;
    // Last URL given to `get` or `download`, so a test can check the address the check built.
    QUrl sorulan;
    QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders, int) override {
        sorulan = url;
        co_return HttpResponse(cevap);
    }
    QCoro::Task<HttpResponse> postForm(QUrl, FormFields, HttpHeaders, int) override {
        // Returns a default response and records nothing, so a call here leaves `sorulan`
        // untouched.
        co_return HttpResponse();
    }
    QCoro::Task<HttpResponse> download(QUrl url, HttpHeaders, DownloadLimits, ChunkHandler parca) override {
        sorulan = url;
        HttpResponse r = cevap;
        // Hands the whole body to the chunk handler in one call, with received and total sizes
        // both equal to the body size, and only when there is no error and the body is non-empty.
        if (r.error == HttpError::None && !r.body.isEmpty()) parca(r.body, r.body.size(), r.body.size());
        // The returned response carries no body, so the caller gets the bytes only through the
        // chunk handler.
        r.body.clear();
        co_return r;
    }
};

} // namespace

// The sign-in check against a provider over real HTTP.
class TstGiris : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    std::unique_ptr<SahteHttp> http;

    // Runs the check with the fixed user "ali" and password "gizli"; `storeInto` writes the task's
    // result into `sonuc`.
    std::optional<QString> sor(const QString& domain) {
        std::optional<QString> sonuc;
        auto t = corvalis::test::storeInto(
            HesapKaynagi::saglayiciyaSor(p->services,
                                         {{"domain", domain}, {"username", "ali"}, {"password", "gizli"}}),
            &sonuc);
        // A check that does not finish yields `nullopt`, which never equals an expected
        // `optional(mesaj)`, so the test fails.
        if (!corvalis::test::finishes(t)) return std::nullopt;
        return sonuc;
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        http = std::make_unique<SahteHttp>();
        p->services.http = http.get();
        p->install();
        // With "tr" active, each expected message in this file is written as the table key itself.
        Dil::ornek().kur(QStringLiteral("tr"));
    }
    void cleanup() {
        http.reset();
        p.reset();
    }

    // An empty `mesaj` means accepted: `auth` 1 and "1" pass. 0, "0", null and false give the same
    // message as 401 and 403. A body that is not an object with `user_info` ("[]", "<html>") gets
    // a separate message, and a 500 names the status in its text.
    void accountCheck_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("mesaj");
        const QString yanlis = QStringLiteral("Kullanıcı adı veya parola hatalı.");
        const QString tanimsiz = QStringLiteral(
            "Bu adres bir IPTV sunucusu gibi yanıt vermedi. Sağlayıcınızın verdiği adresi girin.");
        QTest::newRow("accepted") << 200 << QByteArray("{\"user_info\":{\"auth\":1,\"status\":\"Active\"}}")
                                  << "";
        QTest::newRow("401") << 401 << QByteArray("") << yanlis;
        QTest::newRow("403") << 403 << QByteArray("") << yanlis;
        QTest::newRow("auth 0") << 200 << QByteArray("{\"user_info\":{\"auth\":0}}") << yanlis;
        QTest::newRow("auth \"0\"") << 200 << QByteArray("{\"user_info\":{\"auth\":\"0\"}}") << yanlis;
        QTest::newRow("auth null") << 200 << QByteArray("{\"user_info\":{\"auth\":null}}") << yanlis;
        QTest::newRow("auth false") << 200 << QByteArray("{\"user_info\":{\"auth\":false}}") << yanlis;
        QTest::newRow("auth \"1\"") << 200 << QByteArray("{\"user_info\":{\"auth\":\"1\"}}") << "";
        QTest::newRow("no account information") << 200 << QByteArray("[]") << tanimsiz;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << tanimsiz;
        QTest::newRow("server error")
            << 500 << QByteArray("")
            << "Sunucuya bağlanılamadı (HTTP 500). Adresi ve internet bağlantınızı denetleyin.";
    }
    void accountCheck() {
        QFETCH(int, status);
        QFETCH(QByteArray, govde);
        QFETCH(QString, mesaj);
        http->cevap.status = status;
        http->cevap.body = govde;
        QCOMPARE(sor(QStringLiteral("http://iptv.example.com:8080")), std::optional<QString>(mesaj));
        QCOMPARE(http->sorulan.path(), QStringLiteral("/player_api.php"));
        // Only the username is checked in the query; the password's place in it is not asserted
        // here.
        QVERIFY(http->sorulan.query().contains(QStringLiteral("username=ali")));
    }

    // A refused connection must be reported by the message keyed on `NetworkFailure::Refused`, not
    // by `errorText`.
    void unreachableServer() {
        http->cevap.error = HttpError::Network;
        http->cevap.errorText = QStringLiteral("Connection refused");
        http->cevap.failure = NetworkFailure::Refused;
        // The user sees the failure in the interface language, not the transport's English text.
        QCOMPARE(sor(QStringLiteral("http://127.0.0.1:1")),
                 std::optional<QString>(QStringLiteral("Sunucuya bağlanılamadı (bağlantı reddedildi). Adresi "
                                                       "ve internet bağlantınızı denetleyin.")));
    }
};

QTEST_GUILESS_MAIN(TstGiris)
#include "tst_giris.moc"
