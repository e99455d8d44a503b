/*
 * Tests the home screen against catalogue stores that are really loaded, from a provider held in
 * memory. Each test starts from scratch: init builds a fresh provider with canned answers and a
 * platform whose clock is fixed, installs both, and loads the catalogue through Veri before any
 * screen exists. A test pushes a home screen onto the navigator's stack, drives it with key calls
 * or direct method calls, and checks which screen ends up on top. Timers such as the update check
 * only run when the test advances the fake clock. Cleanup empties the stack and flushes deferred
 * deletes before the platform and provider are dropped, so no screen outlives the services it
 * uses.
 */
#include "anaekran.h"
#include "ayar.h"
#include "ayarlarekran.h"
#include "baslat.h"
#include "canliekran.h"
#include "dil.h"
#include "dizidetay.h"
#include "duzen.h"
#include "fakeplayer.h"
#include "fakeprovider.h"
#include "filmdetay.h"
#include "gezgin.h"
#include "guncellepaneli.h"
#include "icerikekran.h"
#include "radyoekran.h"
#include "soru.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QPointer>
#include <QTest>

using namespace corvalis;

namespace {

// Builds a bare channel with only the fields the recent-row filter reads; the name comes from the
// sid, so sid "3" gives "Kanal 3".
Kanal kanal(QString sid, QString kat, bool radyo = false) {
    Kanal k;
    k.sid = sid;
    k.ad = QStringLiteral("Kanal ") + sid;
    k.kategoriId = std::move(kat);
    k.radyo = radyo;
    return k;
}

// Turns a task into a yes/no outcome: true if it finishes, false if it throws anything. A failed
// load then shows up as a failed comparison in yukle instead of an exception escaping the test.
QCoro::Task<bool> basarili(QCoro::Task<> is) {
    try {
        co_await std::move(is);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

// The adult predicate handed to sonKanallar: a case-insensitive search for "XXX", so "XXX Gece"
// counts as adult and "Ulusal" does not.
bool yetiskin(const QString& ad) {
    return ad.contains(QStringLiteral("XXX"), Qt::CaseInsensitive);
}

} // namespace

// The home screen over the application's stores, loaded from a provider in memory.
class TstAna : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeProvider> saglayici;
    // Players handed to the platform in init. Declared before p, so it is destroyed after the
    // platform that points at it.
    FakePlayerFactory oynaticilar;
    std::unique_ptr<TestPlatform> p;

    // The catalogue load the splash screen would have done.
    void yukle() {
        // Empties the store first, so every load starts from an empty catalogue.
        // newestRowsSkipAdultTitles depends on this when it reloads with other answers. The
        // comparison fails if the load throws (false) or if the helper yields no value at all.
        Veri::ornek()._sifirla();
        QCOMPARE(test::driveResultReal(basarili(Veri::ornek().yukle(
                     {{"domain", "http://iptv.example.com"}, {"username", "u"}, {"password", "p"}}))),
                 std::optional<bool>(true));
    }
    // The new screen is not deleted here; cleanup removes it through the navigator's stack.
    AnaEkran* ac() {
        auto* a = new AnaEkran;
        gezgin()->it(a);
        return a;
    }
    // Update checks asked of the operator service so far.
    int denetimler() const {
        // Only requests to the update endpoint are counted, so catalogue requests in the same
        // address log add nothing. Each matching path adds true, which is 1.
        int n = 0;
        for (const QUrl& u : saglayici->addresses)
            n += u.path() == QLatin1String("/api/v1/surum-platform");
        return n;
    }
    // The sids of the recent row, in the order the screen shows them.
    QStringList sonSidler(AnaEkran* a) {
        QStringList out;
        for (const Kanal& k : a->sonKanallar())
            out << k.sid;
        return out;
    }

private slots:
    // Set once for the whole run, so every update check has a panel address to ask; it is removed
    // when the run ends.
    void initTestCase() { qputenv("TAVRIK_PANEL", "http://panel.example.com"); }
    void cleanupTestCase() { qunsetenv("TAVRIK_PANEL"); }

    void init() {
        // The language is set first, so menu names, the expiry line and dialog texts compare as
        // Turkish strings.
        Dil::ornek().kur(QStringLiteral("tr"));
        saglayici = std::make_unique<FakeProvider>();
        // Two live categories; "XXX Gece" is the one the adult pattern matches.
        saglayici->set("get_live_categories", R"([{"category_id":"k1","category_name":"Ulusal"},
            {"category_id":"kx","category_name":"XXX Gece"}])");
        saglayici->set("get_live_streams", R"([
            {"stream_id":"1","name":"Bir","category_id":"k1","stream_type":"live"},
            {"stream_id":"2","name":"İki","category_id":"k1","stream_type":"live"},
            {"stream_id":"7","name":"Yedi","category_id":"k1","stream_type":"live"},
            {"stream_id":"x1","name":"Gece","category_id":"kx","stream_type":"live"}])");
        // Expires twelve days and two hours after the clock's now (set below).
        const qint64 bitis = QDateTime(QDate(2026, 3, 5), QTime(12, 0)).toSecsSinceEpoch();
        // The expiry is sent as epoch seconds in a string. Against the clock set below it leaves
        // twelve whole days, and the two spare hours do not make menuInOrder show 13.
        saglayici->set("", QStringLiteral(R"({"user_info":{"auth":1,"exp_date":"%1"}})").arg(bitis).toUtf8());
        saglayici->set("get_vod_streams", R"([
            {"stream_id":"f1","name":"Bir","category_id":"1","added":"300"},
            {"stream_id":"f2","name":"İki","category_id":"1","added":"200"}])");
        saglayici->set("get_series", R"([
            {"series_id":"d1","name":"Dizi","category_id":"6","last_modified":"300"}])");
        saglayici->set("get_vod_categories", R"([{"category_id":"1","category_name":"Aksiyon"}])");
        saglayici->set("get_series_categories", R"([{"category_id":"6","category_name":"Dram"}])");
        // The update endpoint announces 1.9.0. In these tests that brings the update dialog, while
        // 1.8.0 counts as up to date.
        saglayici->setPath("/api/v1/surum-platform",
                           R"({"durum":"ok","surum":"1.9.0","url":"/indir/corvalis.dmg","sha256":"00"})");
        // The clock and the services are set before install(), so everything the platform installs
        // sees them.
        p = std::make_unique<TestPlatform>();
        p->clock.setNow(QDateTime(QDate(2026, 2, 21), QTime(10, 0)));
        p->services.http = saglayici.get();
        p->services.players = &oynaticilar;
        p->install();
        // Every test begins with the catalogue already loaded, as it would be after the splash
        // screen.
        yukle();
    }
    void cleanup() {
        // Removes the bottom screen of the stack. An event pass and a flush of deferred deletes
        // follow before the platform and provider go.
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.reset();
        saglayici.reset();
    }

    // This order is also the index that calistir and sec take: 0 is Kanallar and 6 is Çıkış.
    void menuInOrder() {
        AnaEkran* a = ac();
        QStringList adlar;
        for (const QVariant& o : a->menu())
            adlar << o.toMap().value("ad").toString();
        QCOMPARE(adlar, (QStringList{"Kanallar", "Filmler", "Diziler", "Radyo", "Ayarlar", "Yayın Rehberi",
                                     "Çıkış"}));
        QCOMPARE(a->secili(), 0);
        QCOMPARE(a->bitis(), QStringLiteral("Bitiş: 05/03/2026\n12 gün kaldı"));
    }

    void arrowsWrap() {
        AnaEkran* a = ac();
        // Up from entry 0 wraps round to the last entry (6). Down from 6, even as an auto-repeated
        // press, wraps back to 0.
        QVERIFY(a->tus(Qt::Key_Up, 0, {}, false));
        QCOMPARE(a->secili(), 6);
        QVERIFY(a->tus(Qt::Key_Down, 0, {}, true)); // auto-repeat counts
        QCOMPARE(a->secili(), 0);
        QVERIFY(a->tus(Qt::Key_Down, 0, {}, false));
        QCOMPARE(a->secili(), 1);
        // Other keys pass on.
        QVERIFY(!a->tus(Qt::Key_Left, 0, {}, false));
        QVERIFY(!a->tus(Qt::Key_A, 0, "a", false));
    }

    void enterOpensAndRedrawsAfterClose_data() {
        QTest::addColumn<int>("tus");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterOpensAndRedrawsAfterClose() {
        QFETCH(int, tus);
        AnaEkran* a = ac();
        QVERIFY(a->sonKanallar().isEmpty());
        // Down selects Filmler (1), so Enter opens the content screen as a movie list, with dizi()
        // false.
        a->tus(Qt::Key_Down, 0, {}, false);
        QVERIFY(a->tus(tus, 0, {}, false));
        auto* icerik = qobject_cast<IcerikEkran*>(gezgin()->ust());
        QVERIFY(icerik);
        QVERIFY(!icerik->dizi());
        // A channel was watched meanwhile; coming back shows it first.
        Duzen::ornek().son = {"2"};
        icerik->kapat();
        QCOMPARE(sonSidler(a), QStringList{"2"});
    }

    // Each menu entry opens its screen on top of the home screen.
    void menuEntriesOpenTheirScreens_data() {
        QTest::addColumn<int>("oge");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("dizi");
        // Each row's first value is the menu index from menuInOrder; the third is only checked for
        // the content screen.
        QTest::newRow("Kanallar") << 0 << "corvalis::CanliEkran" << false;
        QTest::newRow("Filmler") << 1 << "corvalis::IcerikEkran" << false;
        QTest::newRow("Diziler") << 2 << "corvalis::IcerikEkran" << true;
        QTest::newRow("Radyo") << 3 << "corvalis::RadyoEkran" << false;
        QTest::newRow("Ayarlar") << 4 << "corvalis::AyarlarEkran" << false;
        QTest::newRow("Yayın Rehberi") << 5 << "corvalis::RehberEkran" << false;
        QTest::newRow("Çıkış") << 6 << "corvalis::Soru" << false;
    }
    void menuEntriesOpenTheirScreens() {
        QFETCH(int, oge);
        QFETCH(QString, tur);
        QFETCH(bool, dizi);
        AnaEkran* a = ac();
        a->calistir(oge);
        QCOMPARE(a->secili(), oge);
        // Two screens: the home screen stays underneath the one it opened.
        QCOMPARE(gezgin()->sayi(), 2);
        Ekran* ust = gezgin()->ust();
        QCOMPARE(QString::fromLatin1(ust->metaObject()->className()), tur);
        if (auto* icerik = qobject_cast<IcerikEkran*>(ust)) QCOMPARE(icerik->dizi(), dizi);
        // Opened from the menu, the live screen starts in its list, not full screen.
        if (auto* canli = qobject_cast<CanliEkran*>(ust)) QVERIFY(!canli->tamEkranda());
    }

    void pointerSelectsAndRuns() {
        AnaEkran* a = ac();
        // sec only moves the selection; calistir both selects the entry and runs it.
        a->sec(3);
        QCOMPARE(a->secili(), 3);
        a->calistir(2);
        QCOMPARE(a->secili(), 2);
        auto* icerik = qobject_cast<IcerikEkran*>(gezgin()->ust());
        QVERIFY(icerik);
        QVERIFY(icerik->dizi());
    }

    void settingsRedrawsWhenItReturns() {
        AnaEkran* a = ac();
        a->calistir(4);
        auto* ayarlar = qobject_cast<AyarlarEkran*>(gezgin()->ust());
        QVERIFY(ayarlar);
        Duzen::ornek().son = {"7"};
        ayarlar->kapat();
        // An event pass comes before the row is read, so the home screen can react to the settings
        // screen's return.
        QCoreApplication::processEvents();
        QCOMPARE(sonSidler(a), QStringList{"7"});
    }

    // A recent channel tile opens the live screen full screen on that channel; a poster tile opens the detail
    // screen of its movie or series.
    void tilesOpenTheirScreens() {
        Duzen::ornek().son = {"7"};
        AnaEkran* a = ac();
        QCOMPARE(sonSidler(a), QStringList{"7"});
        // A recent tile opens the live screen full screen and plays that sid.
        a->kanalAc("7");
        auto* canli = qobject_cast<CanliEkran*>(gezgin()->ust());
        QVERIFY(canli);
        QCOMPARE(canli->oynayanSid(), QStringLiteral("7"));
        QVERIFY(canli->tamEkranda());
        canli->kapat();
        QCOMPARE(gezgin()->ust(), a);

        // The movie row is newest first: f1 (added 300) is index 0 and f2 (added 200) is index 1.
        a->afisAc(1, false);
        auto* film = qobject_cast<FilmDetay*>(gezgin()->ust());
        QVERIFY(film);
        QCOMPARE(film->afis().id, QStringLiteral("f2"));
        film->kapat();
        a->afisAc(0, true);
        auto* dizi = qobject_cast<DiziDetay*>(gezgin()->ust());
        QVERIFY(dizi);
        QCOMPARE(dizi->afis().id, QStringLiteral("d1"));
        dizi->kapat();
        // Indexes out of range and negative indexes open nothing; the check below shows the stack
        // still holds only the home screen.
        a->afisAc(5, true); // out of range
        a->afisAc(-1, false);
        QCOMPARE(gezgin()->ekranlar(), QList<Ekran*>{a});
    }

    // Escape asks; Enter in the dialog answers "Evet" (it has the focus) and the window closes through the
    // close handler.
    void escapeAsksAndEnterConfirms() {
        // The close handler is installed before the screen opens, so a confirmed exit goes through
        // it.
        kapanisKur();
        AnaEkran* a = ac();
        QVERIFY(a->tus(Qt::Key_Escape, 0, {}, false));
        auto* soru = qobject_cast<Soru*>(gezgin()->ust());
        QVERIFY(soru);
        QCOMPARE(soru->metin(), QStringLiteral("Uygulamadan çıkılsın mı?"));
        QVERIFY(soru->diyalog());
        QVERIFY(soru->evetOdakta());
        // A second Escape on the home screen meanwhile does not stack a second question.
        a->tus(Qt::Key_Escape, 0, {}, false);
        QCOMPARE(gezgin()->sayi(), 2);
        QVERIFY(soru->tus(Qt::Key_Return, 0, {}, false));
        QCoreApplication::processEvents();
        // Confirming both requests the close and ends with the fake window destroyed.
        QVERIFY(p->window.calls.contains("close"));
        QVERIFY(p->window.destroyed);
    }

    void exitDeclined_data() {
        QTest::addColumn<QList<int>>("tuslar");
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape};
        // Left, or Tab, moves the focus from Evet to Hayır; Return, or Space, then answers it.
        QTest::newRow("Hayır") << QList<int>{Qt::Key_Left, Qt::Key_Return};
        QTest::newRow("Hayır by Tab and Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space};
    }
    void exitDeclined() {
        QFETCH(QList<int>, tuslar);
        kapanisKur();
        AnaEkran* a = ac();
        a->calistir(6);
        auto* soru = qobject_cast<Soru*>(gezgin()->ust());
        QVERIFY(soru);
        for (int t : tuslar)
            soru->tus(t, 0, {}, false);
        QCOMPARE(gezgin()->ust(), a);
        QVERIFY(!p->window.calls.contains("close"));
        // It can be asked again.
        a->tus(Qt::Key_Escape, 0, {}, false);
        QVERIFY(qobject_cast<Soru*>(gezgin()->ust()));
    }

    void dismissedDialogCountsAsNo() {
        AnaEkran* a = ac();
        a->tus(Qt::Key_Escape, 0, {}, false);
        // Dismissing the dialog by going back counts as "no": the home screen is on top again and
        // no close was requested.
        gezgin()->geri(); // the back mouse button
        QCoreApplication::processEvents();
        QCOMPARE(gezgin()->ust(), a);
        QVERIFY(!p->window.calls.contains("close"));
    }

    void recentRow_data() {
        QTest::addColumn<QStringList>("son");
        QTest::addColumn<QStringList>("beklenen");
        // Traced against the list below: "99" is not listed and is dropped; r1 is a radio station
        // and is dropped; x1 sits in "XXX Gece" and is dropped by the adult pattern; u1's category
        // "yok" is unknown and is kept. Sid "2" appears twice and is kept once.
        QTest::newRow("most recent first") << QStringList{"3", "1"} << QStringList{"3", "1"};
        QTest::newRow("no longer listed") << QStringList{"99", "1"} << QStringList{"1"};
        QTest::newRow("radio station") << QStringList{"r1", "1"} << QStringList{"1"};
        QTest::newRow("adult category") << QStringList{"x1", "1"} << QStringList{"1"};
        QTest::newRow("unknown category is shown") << QStringList{"u1"} << QStringList{"u1"};
        QTest::newRow("first channel of a duplicated sid") << QStringList{"2"} << QStringList{"2"};
        QTest::newRow("none left") << QStringList{"99", "r1", "x1"} << QStringList{};
    }
    void recentRow() {
        QFETCH(QStringList, son);
        QFETCH(QStringList, beklenen);
        // No "yok" category is given, so u1 belongs to an unknown category.
        const QList<Kategori> kategoriler{{"k1", "Ulusal"}, {"kx", "XXX Gece"}};
        Kanal ikinci = kanal("2", "k1");
        Kanal ikinciKopya = kanal("2", "kx");
        const QList<Kanal> kanallar{kanal("1", "k1"),
                                    ikinci,
                                    ikinciKopya,
                                    kanal("3", "k1"),
                                    kanal("r1", "k1", true),
                                    kanal("x1", "kx"),
                                    kanal("u1", "yok")};
        QStringList sidler;
        // The static overload takes the lists and the predicate directly, so the filter is tested
        // without the stores.
        for (const Kanal& k : AnaEkran::sonKanallar(son, kanallar, kategoriler, yetiskin))
            sidler << k.sid;
        QCOMPARE(sidler, beklenen);
    }

    void adultChannelHiddenWhateverTheSetting() {
        // The row asks the adult pattern only, never the adult setting.
        Ayar::ornek().setYetiskin(true);
        Duzen::ornek().son = {"x1"};
        AnaEkran* a = ac();
        QVERIFY(a->sonKanallar().isEmpty());
        QVERIFY(a->sonKanallarListesi().isEmpty());
    }

    void ratingBadge_data() {
        QTest::addColumn<QString>("puan");
        QTest::addColumn<QString>("rozet");
        // An empty rating or "0" gives no badge; any other value is shown after a star, as given.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("whole") << "8"
                               << "★ 8";
        QTest::newRow("decimal") << "7.3"
                                 << "★ 7.3";
    }
    void ratingBadge() {
        QFETCH(QString, puan);
        QFETCH(QString, rozet);
        QCOMPARE(AnaEkran::rozet(puan), rozet);
    }

    void posterAddress_data() {
        QTest::addColumn<QString>("resim");
        QTest::addColumn<QString>("adres");
        // Only http and https addresses pass through. Empty, relative and file addresses give "",
        // the placeholder.
        QTest::newRow("http") << "http://img/p.jpg"
                              << "http://img/p.jpg";
        QTest::newRow("https") << "https://img/p.jpg"
                               << "https://img/p.jpg";
        QTest::newRow("empty: placeholder") << ""
                                            << "";
        QTest::newRow("relative: placeholder") << "/img/p.jpg"
                                               << "";
        QTest::newRow("file: placeholder") << "file:///etc/passwd"
                                           << "";
    }
    void posterAddress() {
        QFETCH(QString, resim);
        QFETCH(QString, adres);
        QCOMPARE(AnaEkran::afisAdresi(resim), adres);
    }

    // The newest rows of the real catalogue: titles of adult categories only with adult content on; without
    // the category list (it failed) nothing can be told apart, the row is empty and start-up still succeeds.
    void newestRowsSkipAdultTitles_data() {
        QTest::addColumn<bool>("izinli");
        QTest::addColumn<bool>("kategorilerVar");
        QTest::addColumn<QStringList>("filmler");
        QTest::addColumn<QStringList>("diziler");
        // With adult content off, f2 (category "XXX Yetişkin +18") and d1 (category "Adult") are
        // dropped, while f3, whose category 9 is not listed, stays. Rows are newest first by added
        // or last_modified.
        QTest::newRow("adult off") << false << true << QStringList{"f1", "f3"} << QStringList{"d2"};
        QTest::newRow("adult on") << true << true << QStringList{"f1", "f2", "f3"} << QStringList{"d1", "d2"};
        QTest::newRow("adult off, no category lists") << false << false << QStringList{} << QStringList{};
        QTest::newRow("adult on, no category lists")
            << true << false << QStringList{"f1", "f2", "f3"} << QStringList{"d1", "d2"};
    }
    void newestRowsSkipAdultTitles() {
        QFETCH(bool, izinli);
        QFETCH(bool, kategorilerVar);
        QFETCH(QStringList, filmler);
        QFETCH(QStringList, diziler);
        saglayici->set("get_vod_streams", R"([
            {"stream_id":"f1","name":"Bir","category_id":"1","added":"300"},
            {"stream_id":"f2","name":"Gece","category_id":"2","added":"200"},
            {"stream_id":"f3","name":"Üç","category_id":"9","added":"100"}])");
        saglayici->set("get_series", R"([
            {"series_id":"d1","name":"Gece Dizisi","category_id":"5","last_modified":"300"},
            {"series_id":"d2","name":"Dizi","category_id":"6","last_modified":"200"}])");
        if (kategorilerVar) {
            saglayici->set("get_vod_categories", R"([{"category_id":"1","category_name":"Aksiyon"},
                {"category_id":"2","category_name":"XXX Yetişkin +18"}])");
            saglayici->set("get_series_categories", R"([{"category_id":"5","category_name":"Adult"},
                {"category_id":"6","category_name":"Dram"}])");
        } else {
            // The two category lists fail in two different ways, a server error and an unreachable
            // host; the load still has to succeed.
            saglayici->set("get_vod_categories", "", 500);
            saglayici->unreachable("get_series_categories");
        }
        Ayar::ornek().setYetiskin(izinli);
        yukle();

        AnaEkran* a = ac();
        const auto kimlikler = [](const QVariantList& l) {
            QStringList out;
            for (const QVariant& v : l)
                out << v.value<Afis>().id;
            return out;
        };
        QCOMPARE(kimlikler(a->filmler()), filmler);
        QCOMPARE(kimlikler(a->diziler()), diziler);
        // The store is emptied so this test's odd catalogue is not left behind; the next init
        // reloads the usual one.
        Veri::ornek()._sifirla();
    }

    // The automatic update check: 3 s after the screen opened, once per run; a newer version brings the
    // update dialog over the home screen.
    void updateCheck3sAfterOpening() {
        AnaEkran* a = ac();
        // At 2999 ms no check has gone out yet; one more millisecond reaches the 3 s mark.
        p->clock.advance(2999);
        QCOMPARE(denetimler(), 0);
        p->clock.advance(1);
        QTRY_VERIFY(qobject_cast<GuncellemePenceresi*>(gezgin()->ust()));
        auto* pencere = qobject_cast<GuncellemePenceresi*>(gezgin()->ust());
        // The dialog's panel makes its own check.
        QTRY_COMPARE(pencere->panel()->mesaj(), QStringLiteral("Yeni sürüm var: 1.9.0"));
        // Two checks: the screen's automatic one, and the one the dialog's panel makes on its own.
        QCOMPARE(denetimler(), 2);
        pencere->kapat();
        QCOMPARE(gezgin()->ust(), a);
        // A second home screen in the same run does not check again.
        a->kapat();
        // A second home screen in the same run: after 60 s of clock the count is still 2, so the
        // automatic check runs only once per run.
        AnaEkran* b = ac();
        p->clock.advance(60000);
        QCoreApplication::processEvents();
        QCOMPARE(denetimler(), 2);
        QCOMPARE(gezgin()->ust(), b);
    }

    void updateCheckWithoutNewerVersionStaysSilent_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<int>("durum");
        QTest::newRow("up to date") << QByteArray(R"({"durum":"ok","surum":"1.8.0"})") << 200;
        // An up-to-date answer and a server error both leave the home screen alone on the stack.
        QTest::newRow("server error") << QByteArray() << 500;
    }
    void updateCheckWithoutNewerVersionStaysSilent() {
        QFETCH(QByteArray, cevap);
        QFETCH(int, durum);
        saglayici->setPath("/api/v1/surum-platform", cevap, durum);
        AnaEkran* a = ac();
        p->clock.advance(3000);
        QTRY_COMPARE(denetimler(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(gezgin()->ekranlar(), QList<Ekran*>{a});
    }

    void noUpdateCheckAfterClosing() {
        AnaEkran* a = ac();
        // The screen is closed 1 s in, before the 3 s mark; moving the clock past the mark
        // afterwards sends no check.
        p->clock.advance(1000);
        a->kapat();
        p->clock.advance(5000);
        QCoreApplication::processEvents();
        QCOMPARE(denetimler(), 0);
        QVERIFY(gezgin()->ekranlar().isEmpty());
    }

private:
    // The start-up's close handler on the fake window.
    void kapanisKur() {
        // preventClose keeps the fake window open when a close is requested, so the request
        // reaches the handler connected below. The handler is parented to the window.
        p->window.preventClose = true;
        auto* kapanis = new _Kapanis(&p->window);
        connect(&p->window, &WindowManager::closeRequested, kapanis, [kapanis] { kapanis->onWindowClose(); });
    }
};

// A GUI-less main: the screens are driven through method calls and the fake platform, not through
// real windows.
QTEST_GUILESS_MAIN(TstAna)
#include "tst_ana.moc"
