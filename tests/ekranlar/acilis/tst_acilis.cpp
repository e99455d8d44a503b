#include "acilis.h"
#include "anaekran.h"
#include "dil.h"
#include "fakekeyring.h"
#include "fakeprovider.h"
#include "gezgin.h"
#include "guncellepaneli.h"
#include "hesap.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using namespace corvalis;

namespace {

QVariantMap hesap() {
    return {{"domain", "http://iptv.example.com:8080"}, {"username", "ali"}, {"password", "p"}};
}
const QString kBaglama = QStringLiteral("hesap"); // the preference holding the key of the bound account

QString basarisiz(const QString& neden) {
    return dil(
        QStringLiteral("Yayın sunucusundan liste alınamadı ({0}).\n15 sn sonra yeniden denenecek. Hemen "
                       "denemek için YENİLE."),
        {neden});
}

QString reddedildi(const QString& neden) {
    return dil(
        QStringLiteral("Sağlayıcı hesabı reddetti ({0}).\nOtomatik deneme durduruldu. Yeniden denemek için "
                       "YENİLE, başka bir hesap için HESABI DEĞİŞTİR."),
        {neden});
}

} // namespace

// The splash screen over the application's account source and catalogue store, with a provider and a
// keyring in memory: the stored account (server and user name in the preferences, the password in the
// keyring) is the one the screen finds.
class TstAcilis : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeProvider> saglayici;
    std::unique_ptr<TestPlatform> p;
    FakeKeyring* kasa = nullptr;
    QPointer<Acilis> m_a; // the screen under test

    // The stored account the next attempt finds; without a password the sign-in form asks for one.
    void hesapSakla(const QVariantMap& r) {
        const QJsonObject o{{"domain", r.value("domain").toString()},
                            {"username", r.value("username").toString()}};
        p->preferences.values.insert(HesapKaynagi::kTercih,
                                     QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        if (r.contains("password")) kasa->passwords.insert(Hesap::anahtar(r), r.value("password").toString());
    }
    // Catalogue loads started: every load asks for the channel list once.
    int yuklemeler() const { return int(saglayici->asked.count(QStringLiteral("get_live_streams"))); }
    // The key of the account the stores are bound to; none before the first successful load.
    std::optional<QString> baglanan() const { return p->preferences.value(kBaglama); }
    AnaEkran* ana() const { return qobject_cast<AnaEkran*>(gezgin()->ust()); }
    // The classes of the screens on the stack, bottom first.
    static QStringList turler() {
        QStringList out;
        for (const Ekran* e : gezgin()->ekranlar())
            out << QString::fromLatin1(e->metaObject()->className());
        return out;
    }

    // Answers are parsed off the UI thread: waits until the running attempt has ended (unless a gate holds
    // it, or it gave way to the home screen).
    void yerles() {
        const bool bitti = QTest::qWaitFor(
            [this] {
                return !m_a || !m_a->gosteriliyor() || !m_a->calisiyor() || !saglayici->gate.isOpen() ||
                       !kasa->gate.isOpen();
            },
            5000);
        if (!bitti) QTest::qFail("the attempt did not end", __FILE__, __LINE__);
    }
    Acilis* ac() {
        auto* a = new Acilis;
        m_a = a;
        gezgin()->it(a);
        yerles();
        return a;
    }
    void ilerle(qint64 ms) {
        p->clock.advance(ms);
        yerles();
    }
    void yenile(Acilis* a) {
        a->yenile();
        yerles();
    }

private slots:
    void initTestCase() { qputenv("TAVRIK_PANEL", "http://panel.example.com"); }
    void cleanupTestCase() { qunsetenv("TAVRIK_PANEL"); }

    void init() {
        qunsetenv("TAVRIK_HESAP");
        saglayici = std::make_unique<FakeProvider>();
        saglayici->set("get_live_categories", "[]");
        saglayici->set("get_live_streams", "[]");
        saglayici->set("", R"({"user_info":{"auth":1}})");
        p = std::make_unique<TestPlatform>();
        p->services.http = saglayici.get();
        p->install();
        kasa = new FakeKeyring;
        HesapKaynagi::ornek().setKasa(std::unique_ptr<ParolaKasasi>(kasa));
        hesapSakla(hesap());
        Dil::ornek().kur(QStringLiteral("tr"));
    }
    void cleanup() {
        saglayici->gate.open();
        kasa->gate.open();
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.reset();
        saglayici.reset();
    }

    void successBindsLoadsAndGivesWayToHome() {
        saglayici->gate.close();
        QPointer<Acilis> a = ac();
        QCOMPARE(yuklemeler(), 1);
        // The stores are bound only once the provider answered the account as valid.
        QVERIFY(!baglanan());
        saglayici->gate.open();
        QTRY_VERIFY(ana());
        QCOMPARE(baglanan(), std::optional<QString>(Hesap::anahtar(hesap())));
        QCOMPARE(p->preferences.writes.value(kBaglama), 1);
        QCOMPARE(yuklemeler(), 1);
        // The catalogue was asked with the stored account.
        const QUrl adres = saglayici->addresses.first();
        QCOMPARE(adres.adjusted(QUrl::RemoveQuery), QUrl("http://iptv.example.com:8080/player_api.php"));
        QCOMPARE(QUrlQuery(adres).queryItemValue("password"), QStringLiteral("p"));
        QCOMPARE(gezgin()->ekranlar(), QList<Ekran*>{ana()});
        QVERIFY(!a || !a->gosteriliyor());
    }

    void statusWhileWorking() {
        kasa->gate.close();
        saglayici->gate.close();
        Acilis* a = ac();
        QVERIFY(a->calisiyor());
        QCOMPARE(a->durum(), dil("Yenileniyor…"));
        QCOMPARE(yuklemeler(), 0);
        kasa->gate.open();
        QCOMPARE(a->durum(), dil("Lütfen bekleyin, içerik yükleniyor…"));
        QVERIFY(a->calisiyor());
        QCOMPARE(yuklemeler(), 1);
        saglayici->gate.open();
        QTRY_VERIFY(ana());
    }

    void refusedServerShowsStatusAndRetriesEvery15s() {
        saglayici->set("get_live_categories", {}, 401);
        Acilis* a = ac();
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
        QVERIFY(!a->calisiyor());
        QCOMPARE(a->deneme(), 1);
        QVERIFY(a->zamanlayiciBekliyor());
        ilerle(14999);
        QCOMPARE(a->deneme(), 1);
        ilerle(1);
        QCOMPARE(a->deneme(), 2);
        QCOMPARE(yuklemeler(), 2);
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
        // The server answers again: the next automatic attempt gets through.
        saglayici->set("get_live_categories", "[]");
        ilerle(15000);
        QCOMPARE(a->deneme(), 3);
        QTRY_VERIFY(ana());
    }

    // A wrong or unreachable server never resets the user's data: nothing is bound before a load succeeded.
    void failedLoadBindsNothing_data() {
        QTest::addColumn<bool>("erisilemez");
        QTest::newRow("unreachable") << true;
        QTest::newRow("refused") << false;
    }
    void failedLoadBindsNothing() {
        QFETCH(bool, erisilemez);
        if (erisilemez)
            saglayici->unreachable("get_live_categories");
        else
            saglayici->set("get_live_categories", {}, 401);
        Acilis* a = ac();
        ilerle(15000);
        QCOMPARE(a->deneme(), 2);
        QVERIFY(!baglanan());
        saglayici->set("get_live_categories", "[]");
        yenile(a);
        QTRY_VERIFY(ana());
        QCOMPARE(baglanan(), std::optional<QString>(Hesap::anahtar(hesap())));
    }

    // Three refused attempts in a row stop the automatic retry; the user may retry or change the account.
    void refusedThreeTimesInARowStopsRetrying() {
        saglayici->set("get_live_categories", {}, 401);
        Acilis* a = ac();
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
        ilerle(15000);
        QCOMPARE(a->deneme(), 2);
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
        QVERIFY(a->zamanlayiciBekliyor());
        ilerle(15000);
        QCOMPARE(a->deneme(), 3);
        QCOMPARE(a->durum(), reddedildi("HTTP 401"));
        QVERIFY(a->reddedildi());
        QVERIFY(!a->calisiyor());
        QVERIFY(!a->zamanlayiciBekliyor());
        ilerle(120000);
        QCOMPARE(a->deneme(), 3);
        QCOMPARE(yuklemeler(), 3);

        // YENİLE still tries at once; a further refusal schedules nothing.
        yenile(a);
        QCOMPARE(a->deneme(), 4);
        QCOMPARE(a->durum(), reddedildi("HTTP 401"));
        QVERIFY(!a->zamanlayiciBekliyor());

        // The account works again.
        saglayici->set("get_live_categories", "[]");
        yenile(a);
        QTRY_VERIFY(ana());
    }

    // HESABI DEĞİŞTİR signs out: the stored account and its password are forgotten and a new splash screen
    // shows the sign-in form, filled with the old server and user name.
    void changeAccountSignsOutToTheForm() {
        saglayici->set("get_live_categories", {}, 401);
        QPointer<Acilis> a = ac();
        ilerle(15000);
        ilerle(15000);
        QVERIFY(a->reddedildi());
        a->hesabiDegistir();
        QTRY_VERIFY(gezgin()->ust() != a.data());
        auto* yeni = qobject_cast<Acilis*>(gezgin()->ust());
        QVERIFY(yeni);
        QCOMPARE(gezgin()->sayi(), 1);
        QTRY_VERIFY(yeni->form());
        QCOMPARE(yeni->formSunucu(), QStringLiteral("http://iptv.example.com:8080"));
        QCOMPARE(yeni->formKullanici(), QStringLiteral("ali"));
        QVERIFY(!p->preferences.values.contains(HesapKaynagi::kTercih));
        QVERIFY(kasa->passwords.isEmpty());
        QVERIFY(!baglanan());
        QCOMPARE(yuklemeler(), 3);
    }

    // Only refusals in a row count: any other failure keeps the 15 s retry and starts the count again.
    void otherFailuresKeepRetrying() {
        saglayici->set("get_live_categories", {}, 403);
        Acilis* a = ac();
        ilerle(15000);
        QCOMPARE(a->deneme(), 2);
        saglayici->set("get_live_categories", {}, 503);
        ilerle(15000);
        QCOMPARE(a->deneme(), 3);
        QCOMPARE(a->durum(), basarisiz("HTTP 503"));
        saglayici->set("get_live_categories", {}, 403);
        for (int n = 4; n <= 5; ++n) {
            ilerle(15000);
            QCOMPARE(a->deneme(), n);
            QVERIFY(a->zamanlayiciBekliyor());
            QVERIFY(!a->reddedildi());
        }
        ilerle(15000);
        QCOMPARE(a->deneme(), 6);
        QVERIFY(a->reddedildi());
        QVERIFY(!a->zamanlayiciBekliyor());
        // A non-refused failure resumes the automatic retry.
        saglayici->timeout("get_live_categories");
        yenile(a);
        QCOMPARE(a->durum(), basarisiz("zaman aşımı"));
        QVERIFY(a->zamanlayiciBekliyor());
    }

    // Account answers that refuse the account: at start-up this is a refused account, never an empty home
    // screen, and the stores stay unbound.
    void refusedAccountAnswersAtStartUp_data() {
        QTest::addColumn<QString>("eylem"); // the action whose answer refuses ("" for the account request)
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("neden");
        const QString gecersiz = QStringLiteral("hesap geçersiz");
        QTest::newRow("auth 0") << "" << 200 << QByteArray(R"({"user_info":{"auth":0}})") << gecersiz;
        QTest::newRow("auth \"0\"") << "" << 200 << QByteArray(R"({"user_info":{"auth":"0"}})") << gecersiz;
        QTest::newRow("auth null") << "" << 200 << QByteArray(R"({"user_info":{"auth":null}})") << gecersiz;
        QTest::newRow("auth {}") << "" << 200 << QByteArray(R"({"user_info":{"auth":{}}})") << gecersiz;
        QTest::newRow("answer {}") << "" << 200 << QByteArray("{}") << gecersiz;
        QTest::newRow("answer null") << "" << 200 << QByteArray("null") << gecersiz;
        QTest::newRow("account 401") << "" << 401 << QByteArray() << QStringLiteral("HTTP 401");
        QTest::newRow("channels 403")
            << "get_live_streams" << 403 << QByteArray() << QStringLiteral("HTTP 403");
    }
    void refusedAccountAnswersAtStartUp() {
        QFETCH(QString, eylem);
        QFETCH(int, status);
        QFETCH(QByteArray, govde);
        QFETCH(QString, neden);
        saglayici->set(eylem, govde, status);
        Acilis* a = ac();
        for (int n = 1; n <= Acilis::kRetSiniri; ++n) {
            QTRY_VERIFY(a->deneme() == n && !a->calisiyor());
            if (n < Acilis::kRetSiniri) ilerle(15000);
        }
        QCOMPARE(a->durum(), reddedildi(neden));
        QVERIFY(!a->zamanlayiciBekliyor());
        QVERIFY(!baglanan());
        QCOMPARE(gezgin()->ust(), a);
        QVERIFY(!Veri::ornek().xtream());
    }

    void refreshInBetweenPostponesTheNextRetry() {
        saglayici->set("get_live_categories", {}, 401);
        Acilis* a = ac();
        ilerle(10000);
        yenile(a);
        QCOMPARE(a->deneme(), 2);
        ilerle(5000); // when the first timer would have run
        QCOMPARE(a->deneme(), 2);
        ilerle(9999);
        QCOMPARE(a->deneme(), 2);
        ilerle(1);
        QCOMPARE(a->deneme(), 3);
    }

    void refreshTwiceStartsOneAttempt() {
        saglayici->set("get_live_categories", {}, 503);
        Acilis* a = ac();
        QCOMPARE(a->deneme(), 1);
        saglayici->gate.close();
        yenile(a);
        yenile(a);
        QCOMPARE(a->deneme(), 2);
        QCOMPARE(kasa->reads, 2);
        QCOMPARE(yuklemeler(), 2);
        // No retry is pending while an attempt runs.
        QVERIFY(!a->zamanlayiciBekliyor());
        saglayici->gate.open();
        yerles();
        QVERIFY(a->zamanlayiciBekliyor());
        QCOMPARE(a->deneme(), 2);
    }

    void timeoutIsShown() {
        saglayici->timeout("get_live_streams");
        Acilis* a = ac();
        QCOMPARE(a->durum(), basarisiz(QStringLiteral("zaman aşımı")));
        QVERIFY(a->zamanlayiciBekliyor());
        QVERIFY(!baglanan());
    }

    void lateResultsAfterCloseAreDropped_data() {
        QTest::addColumn<bool>("kaynaktaBekle");
        QTest::addColumn<int>("status");
        QTest::newRow("account record, then nothing") << true << 200;
        QTest::newRow("catalogue success") << false << 200;
        QTest::newRow("catalogue failure") << false << 500;
    }
    void lateResultsAfterCloseAreDropped() {
        QFETCH(bool, kaynaktaBekle);
        QFETCH(int, status);
        saglayici->set("get_live_categories", status == 200 ? QByteArray("[]") : QByteArray(), status);
        Gate& kapi = kaynaktaBekle ? kasa->gate : saglayici->gate;
        kapi.close();
        QPointer<Acilis> a = ac();
        const QString durum = a->durum();
        a->kapat();
        QVERIFY(!a->gosteriliyor());
        kapi.open();
        // A successful load finishes its work off the UI thread before the screen could act on it.
        if (!kaynaktaBekle && status == 200) QTRY_VERIFY(Veri::ornek().xtream());
        QCoreApplication::processEvents();
        QVERIFY(!baglanan());
        QCOMPARE(gezgin()->sayi(), 0);
        if (a) {
            QCOMPARE(a->durum(), durum);
            QVERIFY(!a->zamanlayiciBekliyor());
        }
        QCOMPARE(p->clock.activeTimers(), 0);
    }

    void closingCancelsThePendingRetry() {
        saglayici->set("get_live_categories", {}, 401);
        QPointer<Acilis> a = ac();
        QVERIFY(a->zamanlayiciBekliyor());
        a->kapat();
        QVERIFY(!a || !a->zamanlayiciBekliyor());
        ilerle(30000);
        QCOMPARE(kasa->reads, 1);
        QCOMPARE(yuklemeler(), 1);
    }

    void noAccountShowsTheSignInForm_data() {
        QTest::addColumn<bool>("anahtarlikYok");
        QTest::newRow("with keyring") << false;
        QTest::newRow("without keyring") << true;
    }
    void noAccountShowsTheSignInForm() {
        QFETCH(bool, anahtarlikYok);
        // Server and user name are known from a previous run; the password is not.
        kasa->passwords.clear();
        kasa->missing = anahtarlikYok;
        hesapSakla({{"domain", "http://eski"}, {"username", "eskikullanici"}});
        Acilis* a = ac();
        QVERIFY(a->form());
        QVERIFY(!a->calisiyor());
        QCOMPARE(a->anahtarlikYok(), anahtarlikYok);
        QCOMPARE(a->formSunucu(), QStringLiteral("http://eski"));
        QCOMPARE(a->formKullanici(), QStringLiteral("eskikullanici"));
        QVERIFY(!baglanan());
        QVERIFY(!a->zamanlayiciBekliyor());
        ilerle(60000);
        QCOMPARE(kasa->reads, 1);
        QCOMPARE(a->deneme(), 1);
        QCOMPARE(yuklemeler(), 0);
    }

    void wrongAccountKeepsTheFormFilled() {
        p->preferences.values.remove(HesapKaynagi::kTercih);
        saglayici->set("", {}, 401);
        Acilis* a = ac();
        QVERIFY(a->form());
        a->girisYap("iptv.example.com", "ali", "yanlis");
        QTRY_VERIFY(!a->formCalisiyor());
        QVERIFY(a->form());
        QCOMPARE(a->formMesaji(), dil("Kullanıcı adı veya parola hatalı."));
        QCOMPARE(a->formSunucu(), QStringLiteral("iptv.example.com"));
        QCOMPARE(a->formKullanici(), QStringLiteral("ali"));
        QVERIFY(!a->formCalisiyor());
        QCOMPARE(a->deneme(), 1);
        QCOMPARE(saglayici->asked, QStringList{QString()});
        QVERIFY(!baglanan());
    }

    void signInGoesOnToLoad() {
        p->preferences.values.remove(HesapKaynagi::kTercih);
        // The first load after the sign-in fails, so that the screen stays to be poked.
        saglayici->set("get_live_categories", {}, 503);
        Acilis* a = ac();
        QVERIFY(a->form());
        a->girisYap("http://iptv.example.com:8080", "ali", "p");
        // The check answers, then the attempt after it fails.
        QTRY_VERIFY(a->deneme() == 2 && !a->calisiyor());
        // The account check, then one load.
        QCOMPARE(saglayici->asked.first(), QString());
        QCOMPARE(saglayici->asked.count(QString()), 2);
        QCOMPARE(yuklemeler(), 1);
        QCOMPARE(a->deneme(), 2);
        QVERIFY(!a->form());
        // An accepted sign-in binds the stores at once.
        QCOMPARE(baglanan(), std::optional<QString>(Hesap::anahtar(hesap())));
        // A second sign-in after the form is gone does nothing.
        const QStringList sorulan = saglayici->asked;
        a->girisYap("x", "y", "z");
        QCOMPARE(saglayici->asked, sorulan);
        saglayici->set("get_live_categories", "[]");
        yenile(a);
        QTRY_VERIFY(ana());
        QCOMPARE(yuklemeler(), 2);
    }

    // The update dialog is not built yet: the button leaves the screen as it is.
    // "GÜNCELLE" opens the update dialog over the splash screen, whose panel checks at once; closing it
    // returns to the splash screen as it was.
    void updateButtonOpensTheDialog() {
        saglayici->set("get_live_categories", {}, 401);
        saglayici->setPath("/api/v1/surum-platform", R"({"durum":"ok","surum":"1.8.0"})");
        Acilis* a = ac();
        a->guncelle();
        auto* pencere = qobject_cast<GuncellemePenceresi*>(gezgin()->ust());
        QVERIFY(pencere);
        QVERIFY(pencere->diyalog());
        QTRY_COMPARE(pencere->panel()->mesaj(), QStringLiteral("Uygulama güncel (1.8.0)."));
        QVERIFY(pencere->tus(Qt::Key_Escape, 0, {}, false));
        QCOMPARE(gezgin()->ekranlar(), QList<Ekran*>{a});
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
    }

    // A load that succeeds while a dialog is open over the splash screen leaves the dialog alone; the home
    // screen takes the splash screen's place once the dialog is closed.
    void homeWaitsForTheDialogAbove() {
        saglayici->set("get_live_categories", {}, 401);
        saglayici->setPath("/api/v1/surum-platform", R"({"durum":"ok","surum":"1.8.0"})");
        Acilis* a = ac();
        QVERIFY(a->zamanlayiciBekliyor());
        a->guncelle();
        const QPointer<GuncellemePenceresi> pencere = qobject_cast<GuncellemePenceresi*>(gezgin()->ust());
        QVERIFY(pencere);
        saglayici->set("get_live_categories", "[]");
        p->clock.advance(15000);
        QTRY_VERIFY(baglanan());
        QCoreApplication::processEvents();
        QCOMPARE(turler(), (QStringList{"corvalis::Acilis", "corvalis::GuncellemePenceresi"}));
        QVERIFY(gezgin()->ust() == pencere);
        pencere->kapat();
        QVERIFY(ana());
        QCOMPARE(gezgin()->ekranlar(), QList<Ekran*>{ana()});
    }

    void escapeIsConsumed() {
        saglayici->set("get_live_categories", {}, 401);
        Acilis* a = ac();
        QVERIFY(a->tus(Qt::Key_Escape, 0, {}, false));
        QVERIFY(a->gosteriliyor());
    }
};

QTEST_GUILESS_MAIN(TstAcilis)
#include "tst_acilis.moc"
