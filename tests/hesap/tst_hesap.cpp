/*
 * Tests the account code. `Hesap::anahtar` builds a host|user key, `Hesap::denetle` resets the
 * stores when that key changes, `HesapKaynagi::sunucuDuzelt` cleans up server addresses, and
 * `HesapKaynagi` handles sign-in, sign-out, the keyring and the `TAVRIK_HESAP` file. A
 * `FakeProvider` in place of HTTP answers the sign-in checks, and `BellekKasasi` keeps passwords
 * in memory. Store resets are counted as preference writes under "izleme", "duzen" and "ayar".
 * Each test builds a fresh `TestPlatform`, reloads the `Duzen`, `Izleme` and `Ayar` singletons
 * from it and clears `TAVRIK_HESAP`.
 */
#include "ayar.h"
#include "dil.h"
#include "duzen.h"
#include "fakeprovider.h"
#include "hesap.h"
#include "izleme.h"
#include "testplatform.h"
#include "testutil.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace corvalis;
using corvalis::test::driveResult;

namespace {

// Builds the map shape that `Hesap` takes and `HesapKaynagi::kayit` returns; the password defaults
// to "p".
QVariantMap kayit(const QString& domain, const QString& username,
                  const QString& password = QStringLiteral("p")) {
    return {{QStringLiteral("domain"), domain},
            {QStringLiteral("username"), username},
            {QStringLiteral("password"), password}};
}

// A keyring in memory; `yok` makes it behave as a desktop without one.
class BellekKasasi : public ParolaKasasi {
public:
    QCoro::Task<std::optional<QString>> oku(QString anahtar) override {
        // Without a keyring every read finds nothing, even for a key written earlier.
        if (yok || !parolalar.contains(anahtar)) co_return std::nullopt;
        co_return parolalar.value(anahtar);
    }
    QCoro::Task<bool> yaz(QString anahtar, QString parola) override {
        // Reports a failed write and stores nothing when `yok` is set.
        if (yok) co_return false;
        parolalar.insert(anahtar, parola);
        co_return true;
    }
    QCoro::Task<> sil(QString anahtar) override {
        // Removes the entry even when `yok` is set.
        parolalar.remove(anahtar);
        co_return;
    }
    QCoro::Task<bool> var() override { co_return !yok; }
    QHash<QString, QString> parolalar;
    bool yok = false;
};

// Turns a void task into one that yields `true`, so `QVERIFY` on `driveResult` proves the task ran
// to completion.
QCoro::Task<bool> bitir(QCoro::Task<> is) {
    co_await std::move(is);
    co_return true;
}

// Finished, without an account.
bool hesapYok(const std::optional<std::optional<QVariantMap>>& r) {
    // The outer optional is present only when `driveResult` saw the task finish; the inner one is
    // empty when there is no account. A check that did not finish is therefore not counted as "no
    // account".
    return r.has_value() && !r->has_value();
}

} // namespace

class TstHesap : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    // The provider that checks the accounts signed in; accepts any unless a test says otherwise.
    std::unique_ptr<FakeProvider> saglayici;
    // Resets of the (loaded) stores, told by what they saved.
    int izlemeSifir() const { return p->preferences.writes.value("izleme"); }
    int duzenSifir() const { return p->preferences.writes.value("duzen"); }
    // The last station lives in the "ayar" record, as `otherAccountResetsTheRealStores` shows, so
    // an "ayar" write counts its reset.
    int radyoSifir() const { return p->preferences.writes.value("ayar"); }

    // Drives `Hesap::denetle` on the test clock and fails the test unless it finishes.
    void denetle(const QVariantMap& r) { QVERIFY(driveResult(bitir(Hesap::denetle(r)), p->clock)); }

    // Loads the three singleton stores from the current platform's preferences, so a reset shows
    // up as a write in `p->preferences.writes`.
    QCoro::Task<bool> depolariYukle() {
        co_await Duzen::ornek().yukle();
        co_await Izleme::ornek().yukle();
        co_await Ayar::ornek().yukle();
        co_return true;
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        saglayici = std::make_unique<FakeProvider>();
        // By default every sign-in check is accepted with `auth` 1; `kabulEtme` replaces this with
        // a bodiless 401.
        saglayici->set("", R"({"user_info":{"auth":1}})");
        p->services.http = saglayici.get();
        QVERIFY(driveResult(depolariYukle(), p->clock));
        // Clears any environment file left by an earlier test or by the shell, so `kayit` does not
        // read one.
        qunsetenv("TAVRIK_HESAP");
        Dil::ornek().kur(QStringLiteral("tr"));
    }
    void cleanup() {
        p.reset();
        saglayici.reset();
    }
    void kabulEtme() { saglayici->set("", {}, 401); }
    // Number of sign-in checks the provider received; used to prove that invalid input never
    // reaches the network.
    int denetimler() const { return int(saglayici->asked.count(QString())); }

    void anahtar_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "iptv.example.com"
                               << "ali"
                               << "iptv.example.com|ali";
        QTest::newRow("mixed case, HTTPS, port, two slashes, spaced user")
            << "  HTTPS://IPTV.Example.com:8080//  "
            << "  ali "
            << "iptv.example.com:8080|ali";
        QTest::newRow("http prefix") << "http://iptv.example.com:8080"
                                     << "ali"
                                     << "iptv.example.com:8080|ali";
        QTest::newRow("user keeps case") << "iptv.example.com"
                                         << "Ali"
                                         << "iptv.example.com|Ali";
        QTest::newRow("sub-path kept") << "http://h/panel/"
                                       << "u"
                                       << "h/panel|u";
        QTest::newRow("other scheme kept") << "ftp://h"
                                           << "u"
                                           << "ftp://h|u";
        QTest::newRow("absent") << QString() << QString() << "|";
    }
    void anahtar() {
        QFETCH(QString, domain);
        QFETCH(QString, username);
        QFETCH(QString, expected);
        QVariantMap r;
        // A null string leaves the field out of the map altogether, which the "absent" row relies
        // on.
        if (!domain.isNull()) r.insert("domain", domain);
        if (!username.isNull()) r.insert("username", username);
        QCOMPARE(Hesap::anahtar(r), expected);
    }

    void firstRunStoresKeyWithoutReset() {
        // No key is stored yet, so the first check only records the key and resets nothing.
        denetle(kayit("http://iptv.example.com:8080/", "ali"));
        QCOMPARE(p->preferences.values.value("hesap"), QStringLiteral("iptv.example.com:8080|ali"));
        QCOMPARE(izlemeSifir() + duzenSifir() + radyoSifir(), 0);
    }

    void sameAccountWrittenDifferentlyKeepsData() {
        p->preferences.values.insert("hesap", "iptv.example.com:8080|ali");
        // Normalises to the stored key, so nothing is reset and the "hesap" value is not
        // rewritten.
        denetle(kayit("  HTTPS://IPTV.EXAMPLE.COM:8080//", " ali  "));
        QCOMPARE(izlemeSifir() + duzenSifir() + radyoSifir(), 0);
        // Nothing changed, so nothing is written.
        QCOMPARE(p->preferences.writes.value("hesap"), 0);
    }

    void otherAccountResets_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("username");
        QTest::newRow("other user") << "iptv.example.com:8080"
                                    << "veli";
        // The key keeps the user's case, so "Ali" counts as a different account from "ali".
        QTest::newRow("user differing only in case") << "iptv.example.com:8080"
                                                     << "Ali";
        QTest::newRow("other server") << "other.example.com:8080"
                                      << "ali";
    }
    void otherAccountResets() {
        QFETCH(QString, domain);
        QFETCH(QString, username);
        p->preferences.values.insert("hesap", "iptv.example.com:8080|ali");
        // A changed key saves each of the three stores exactly once and replaces the stored key
        // with the new one.
        denetle(kayit(domain, username));
        QCOMPARE(izlemeSifir(), 1);
        QCOMPARE(duzenSifir(), 1);
        QCOMPARE(radyoSifir(), 1);
        QCOMPARE(p->preferences.values.value("hesap"), Hesap::anahtar(kayit(domain, username)));
    }

    // With the real stores: another user on the same server empties layout, progress and the last station;
    // the settings password and the other settings stay.
    void otherAccountResetsTheRealStores() {
        p->preferences.values.insert("hesap", "iptv.example.com:8080|ali");
        p->preferences.values.insert("duzen", "{\"katSira\":[\"k2\"],\"fav\":[\"1\",\"2\"],\"son\":[\"3\"],"
                                              "\"sonKanal\":\"3\"}");
        p->preferences.values.insert(
            "izleme", "{\"konum\":{\"f9\":[600,6000]},\"devam\":[{\"tur\":\"film\",\"id\":\"9\"}]}");
        p->preferences.values.insert("ayar",
                                     "{\"bicim\":\"m3u8\",\"sifre\":\"tuzlu$ozet\",\"sonRadyo\":\"r5\"}");
        // The stores are reloaded after seeding so they hold the seeded values; the next two
        // checks confirm this before the reset.
        QVERIFY(driveResult(depolariYukle(), p->clock));
        QCOMPARE(Duzen::ornek().fav.size(), 2);
        QVERIFY(Izleme::ornek().konum("f9"));

        denetle(kayit("iptv.example.com:8080", "veli"));
        QVERIFY(Duzen::ornek().fav.isEmpty());
        QVERIFY(Duzen::ornek().son.isEmpty());
        QVERIFY(Duzen::ornek().katSira.isEmpty());
        QVERIFY(!Duzen::ornek().sonKanal);
        QVERIFY(!Izleme::ornek().konum("f9"));
        QVERIFY(Izleme::ornek().devam().isEmpty());
        QCOMPARE(Ayar::ornek().sonRadyo(), QString());
        // Only `sonRadyo` is cleared in the "ayar" record; the password and format survive the
        // reset.
        QCOMPARE(Ayar::ornek().sifre(), QStringLiteral("tuzlu$ozet"));
        QCOMPARE(Ayar::ornek().bicim(), QStringLiteral("m3u8"));
        // Saved: a restart finds the same.
        QVERIFY(!p->preferences.values.value("duzen").contains("\"1\""));
        QVERIFY(p->preferences.values.value("ayar").contains("tuzlu$ozet"));
        // The cleared station is saved as an empty string, not removed from the record.
        QVERIFY(p->preferences.values.value("ayar").contains("\"sonRadyo\":\"\""));
        QCOMPARE(p->preferences.values.value("hesap"), QStringLiteral("iptv.example.com:8080|veli"));
    }

    void sunucuDuzelt_data() {
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare host gets http") << "  iptv.example.com:8080  "
                                             << "http://iptv.example.com:8080";
        QTest::newRow("https kept") << "https://iptv.example.com"
                                    << "https://iptv.example.com";
        QTest::newRow("scheme case") << "HTTP://iptv.example.com/"
                                     << "http://iptv.example.com";
        QTest::newRow("player_api with query")
            << "http://iptv.example.com:8080/player_api.php?username=a&password=b"
            << "http://iptv.example.com:8080";
        QTest::newRow("get.php with query") << "iptv.example.com/get.php?username=a&password=b&type=m3u_plus"
                                            << "http://iptv.example.com";
        QTest::newRow("sub-path kept") << "http://iptv.example.com/xc/"
                                       << "http://iptv.example.com/xc";
        QTest::newRow("sub-path with player_api") << "http://h:81/xc/player_api.php"
                                                  << "http://h:81/xc";
        QTest::newRow("credentials dropped") << "http://a:b@h:81"
                                             << "http://h:81";
        QTest::newRow("empty") << "   "
                               << "";
        QTest::newRow("other scheme") << "ftp://h"
                                      << "";
        QTest::newRow("no host") << "http://"
                                 << "";
    }
    void sunucuDuzelt() {
        QFETCH(QString, girilen);
        QFETCH(QString, expected);
        QCOMPARE(HesapKaynagi::sunucuDuzelt(girilen), expected);
    }

    void failedSignInStoresNothing_data() {
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("mesaj");
        // Expected number of provider checks: wrong credentials reach the provider once, while an
        // empty password or bad address is rejected before any request.
        QTest::addColumn<int>("denetim");
        QTest::newRow("refused") << "h:8080"
                                 << "ali"
                                 << "yanlis"
                                 << "Kullanıcı adı veya parola hatalı." << 1;
        QTest::newRow("missing password") << "h:8080"
                                          << "ali"
                                          << ""
                                          << "Sunucu adresi, kullanıcı adı ve parola gerekli." << 0;
        QTest::newRow("bad address") << "ftp://h"
                                     << "ali"
                                     << "p"
                                     << "Sunucu adresi geçersiz." << 0;
    }
    void failedSignInStoresNothing() {
        QFETCH(QString, sunucu);
        QFETCH(QString, kullanici);
        QFETCH(QString, parola);
        QFETCH(QString, mesaj);
        QFETCH(int, denetim);
        // The raw pointer is kept after ownership moves into `k`, so the test can inspect the
        // store while `k` lives.
        auto* kasa = new BellekKasasi;
        // Makes the "refused" row fail at the provider; the other rows fail before any request.
        kabulEtme();
        HesapKaynagi k(p->services, std::unique_ptr<ParolaKasasi>(kasa));
        QCOMPARE(driveResult(k.girisYap(sunucu, kullanici, parola), p->clock), std::optional<QString>(mesaj));
        QCOMPARE(denetimler(), denetim);
        QVERIFY(p->preferences.values.isEmpty());
        QVERIFY(kasa->parolalar.isEmpty());
        // A failed sign-in leaves no account for `kayit` to return.
        QVERIFY(hesapYok(driveResult(k.kayit(), p->clock)));
        // The form keeps what was typed.
        QCOMPARE(k.sonKullanici(), kullanici);
    }

    void signInKeepsPasswordInKeyringOnly() {
        auto* kasa = new BellekKasasi;
        HesapKaynagi k(p->services, std::unique_ptr<ParolaKasasi>(kasa));
        QCOMPARE(
            driveResult(k.girisYap(" iptv.example.com:8080/player_api.php?x=1 ", " ali ", "gizli s3cret"),
                        p->clock),
            std::optional<QString>(QString()));
        const QVariantMap beklenen = kayit("http://iptv.example.com:8080", "ali", "gizli s3cret");
        // The provider was asked about the tidied account.
        QCOMPARE(saglayici->addresses.size(), 1);
        const QUrl denenen = saglayici->addresses.first();
        // The password must arrive fully decoded, space included.
        QCOMPARE(denenen.adjusted(QUrl::RemoveQuery), QUrl("http://iptv.example.com:8080/player_api.php"));
        QCOMPARE(QUrlQuery(denenen).queryItemValue("username", QUrl::FullyDecoded), QStringLiteral("ali"));
        QCOMPARE(QUrlQuery(denenen).queryItemValue("password", QUrl::FullyDecoded),
                 QStringLiteral("gizli s3cret"));
        QVERIFY(!k.anahtarlikYok());
        QCOMPARE(kasa->parolalar.value(Hesap::anahtar(beklenen)), QStringLiteral("gizli s3cret"));
        // The password must not appear in any preference value; it lives only under the account
        // key in the keyring.
        for (const QString& v : p->preferences.values)
            QVERIFY(!v.contains("s3cret"));
        QVERIFY(p->preferences.values.contains(HesapKaynagi::kTercih));

        // A later run: server and user from the preferences, the password from the keyring.
        HesapKaynagi sonraki(p->services, std::make_unique<BellekKasasi>(*kasa));
        const auto r = driveResult(sonraki.kayit(), p->clock);
        // The task finished and returned an account.
        QVERIFY(r && *r);
        QCOMPARE(**r, beklenen);
    }

    void withoutKeyringPasswordLastsThisRunOnly() {
        auto* kasa = new BellekKasasi;
        kasa->yok = true;
        HesapKaynagi k(p->services, std::unique_ptr<ParolaKasasi>(kasa));
        // Probing the keyring reports it missing, and `anahtarlikYok` then stays true.
        QCOMPARE(driveResult(k.anahtarlikDenetle(), p->clock), std::optional<bool>(false));
        QVERIFY(k.anahtarlikYok());
        // Sign-in still succeeds without a keyring; the password is held by `k` for this run only.
        QCOMPARE(driveResult(k.girisYap("h", "ali", "s3cret"), p->clock), std::optional<QString>(QString()));
        QVERIFY(k.anahtarlikYok());
        // Asked again (every retry of the splash screen asks), the account is still there.
        for (int i = 0; i < 2; ++i) {
            const auto r = driveResult(k.kayit(), p->clock);
            QVERIFY(r && *r);
            QCOMPARE((*r)->value("password").toString(), QStringLiteral("s3cret"));
        }
        for (const QString& v : p->preferences.values)
            QVERIFY(!v.contains("s3cret"));

        // The next run knows server and user name (for the form) but has no password: the form asks.
        auto* kasa2 = new BellekKasasi;
        kasa2->yok = true;
        HesapKaynagi sonraki(p->services, std::unique_ptr<ParolaKasasi>(kasa2));
        QVERIFY(hesapYok(driveResult(sonraki.kayit(), p->clock)));
        QCOMPARE(sonraki.sonSunucu(), QStringLiteral("http://h"));
        QCOMPARE(sonraki.sonKullanici(), QStringLiteral("ali"));
    }

    // The real QtKeychain without any Secret Service (no session bus): writing fails, nothing goes to disk in
    // clear text, and reading finds nothing.
    void realKeyringWithoutSecretService() {
        // The real keyring class is used here; with the session bus from `main` pointing nowhere,
        // a write reports failure, a read finishes empty and `var` reports false.
        AnahtarlikKasasi kasa(&p->clock, QStringLiteral("corvalis-player-test"));
        auto yazildi =
            driveResult(kasa.yaz(QStringLiteral("h|u"), QStringLiteral("s3cret")), p->clock, 120000);
        QVERIFY(yazildi.has_value());
        QVERIFY(!*yazildi);
        const auto okunan = driveResult(kasa.oku(QStringLiteral("h|u")), p->clock, 120000);
        QVERIFY(okunan.has_value());
        QVERIFY(!okunan->has_value());
        QCOMPARE(driveResult(kasa.var(), p->clock, 120000), std::optional<bool>(false));
    }

    void environmentFileIsTheSource() {
        QTemporaryDir dir;
        const QString yol = dir.filePath("hesap.json");
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"domain\":\"http://127.0.0.1:8899\",\"username\":\"demo\",\"password\":\"demo\"}");
        f.close();
        // `TAVRIK_HESAP` names a JSON file whose domain, username and password `kayit` returns as
        // the account.
        qputenv("TAVRIK_HESAP", yol.toLocal8Bit());
        auto* kasa = new BellekKasasi;
        HesapKaynagi k(p->services, std::unique_ptr<ParolaKasasi>(kasa));
        const auto r = driveResult(k.kayit(), p->clock);
        QVERIFY(r && *r);
        QCOMPARE(**r, kayit("http://127.0.0.1:8899", "demo", "demo"));

        // Signing out stops using the file for this run: the form asks.
        QVERIFY(driveResult(bitir(k.cikisYap()), p->clock));
        QVERIFY(hesapYok(driveResult(k.kayit(), p->clock)));
        QCOMPARE(k.sonKullanici(), QStringLiteral("demo"));
        // Cleared so no later test reads the file; `init` clears it as well.
        qunsetenv("TAVRIK_HESAP");
    }

    // Invalid JSON and a record without a username both make `ortamKaydi` return nothing.
    void brokenEnvironmentFileFallsBack_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("not json") << QByteArray("{nope");
        QTest::newRow("no user") << QByteArray("{\"domain\":\"h\",\"password\":\"p\"}");
    }
    void brokenEnvironmentFileFallsBack() {
        QFETCH(QByteArray, icerik);
        QTemporaryDir dir;
        QFile f(dir.filePath("h.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        f.close();
        qputenv("TAVRIK_HESAP", f.fileName().toLocal8Bit());
        QVERIFY(!HesapKaynagi::ortamKaydi());
        qunsetenv("TAVRIK_HESAP");
    }

    // The sign-in check is the account's first answer: a refused one resets nothing, an accepted one binds
    // the stores to the new account at once (before any catalogue load).
    void signInBindsOnlyAnAcceptedAccount() {
        p->preferences.values.insert("hesap", "iptv.example.com:8080|ali");
        kabulEtme();
        HesapKaynagi k(p->services, std::make_unique<BellekKasasi>());
        QCOMPARE(driveResult(k.girisYap("iptv.example.com:8080", "veli", "yanlis"), p->clock),
                 std::optional<QString>(dil(QStringLiteral("Kullanıcı adı veya parola hatalı."))));
        // A refused sign-in resets nothing and leaves the stored key for "ali".
        QCOMPARE(izlemeSifir() + duzenSifir() + radyoSifir(), 0);
        QCOMPARE(p->preferences.values.value("hesap"), QStringLiteral("iptv.example.com:8080|ali"));

        // Accepting again lets the same `k` sign in as "veli". The stores are then reset once each
        // and the key rewritten right away, with no catalogue load needed.
        saglayici->set("", R"({"user_info":{"auth":1}})");
        QCOMPARE(driveResult(k.girisYap("iptv.example.com:8080", "veli", "dogru"), p->clock),
                 std::optional<QString>(QString()));
        QCOMPARE(izlemeSifir(), 1);
        QCOMPARE(duzenSifir(), 1);
        QCOMPARE(radyoSifir(), 1);
        QCOMPARE(p->preferences.values.value("hesap"), QStringLiteral("iptv.example.com:8080|veli"));
    }

    // Sign-out removes the keyring entry and the `kTercih` preference, leaving no account. The
    // tidied server is still offered for the form.
    void signOutForgetsStoredAccount() {
        auto* kasa = new BellekKasasi;
        HesapKaynagi k(p->services, std::unique_ptr<ParolaKasasi>(kasa));
        QCOMPARE(driveResult(k.girisYap("h", "ali", "s3cret"), p->clock), std::optional<QString>(QString()));
        QCOMPARE(kasa->parolalar.size(), 1);
        QVERIFY(driveResult(bitir(k.cikisYap()), p->clock));
        QVERIFY(kasa->parolalar.isEmpty());
        QVERIFY(!p->preferences.values.contains(HesapKaynagi::kTercih));
        QVERIFY(hesapYok(driveResult(k.kayit(), p->clock)));
        QCOMPARE(k.sonSunucu(), QStringLiteral("http://h"));
    }
};

int main(int argc, char** argv) {
    // No session bus: the keyring path must cope without a Secret Service.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
    QCoreApplication app(argc, argv);
    TstHesap t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_hesap.moc"
