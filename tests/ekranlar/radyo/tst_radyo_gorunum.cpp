// The radio screen's view in a real window, opened from the home menu: the whole screen by keyboard alone,
// then by mouse alone.
#include "anaekran.h"
#include "ayar.h"
#include "baslat.h"
#include "dil.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "radyoekran.h"
#include "testplatform.h"
#include "testsunucu.h"
#include "testutil.h"
#include "veri.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {
// Two categories, ids 5 and 6; the station list below puts its stations in these.
const char* kKategoriler = R"([{"category_id":"5","category_name":"Pop Radyo"},
    {"category_id":"6","category_name":"Türkü Radyo"}])";
// Builds 40 stations with ids 1 to 40; each multiple of 4 (4, 8, …, 40) is in category 6 and the
// other 30 are in category 5.
std::string kanallar() {
    // Enough stations to scroll the column.
    std::string s = "[";
    for (int i = 1; i <= 40; ++i)
        s += std::string(i > 1 ? "," : "") + R"({"stream_id":")" + std::to_string(i) +
             R"(","name":"İstasyon )" + std::to_string(i) + R"(","category_id":")" +
             (i % 4 == 0 ? "6" : "5") + R"(","stream_type":"radio_streams"})";
    return s + "]";
}
} // namespace

class TstRadyoGorunum : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;
    FakePlayerFactory fabrika;
    QQuickWindow* pencere = nullptr;
    AnaEkran* ana = nullptr;

    // Items of the visual tree, depth first.
    static void topla(QQuickItem* o, QList<QQuickItem*>& out) {
        out.append(o);
        for (QQuickItem* c : o->childItems())
            topla(c, out);
    }
    QList<QQuickItem*> ogeler() const {
        QList<QQuickItem*> out;
        topla(pencere->contentItem(), out);
        return out;
    }
    // The shown item of this name (the radio view's, as the home view has none of these names).
    QQuickItem* oge(const char* ad) const {
        // Gives the last visible item with this name in tree order, or the first match if none is
        // visible, or null if there is none.
        QQuickItem* bulunan = nullptr;
        for (QQuickItem* o : ogeler())
            if (o->objectName() == QLatin1String(ad) && (!bulunan || o->isVisible())) bulunan = o;
        return bulunan;
    }
    QPoint orta(QQuickItem* o) const {
        return o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint();
    }
    // The middle of row `sira` of a list, scrolled as it is now.
    QPoint satir(const char* liste, int sira) const {
        auto* l = oge(liste);
        // Rows are taken as 50 px high; the row's middle is sira*50+25 minus the scroll offset, so
        // row 1 of an unscrolled list lies at y=75.
        const qreal y = sira * 50 + 25 - (l->property("contentY").toReal() - l->property("originY").toReal());
        return l->mapToScene(QPointF(l->width() / 2, y)).toPoint();
    }
    void tikla(QPoint p) { QTest::mouseClick(pencere, Qt::LeftButton, {}, p); }
    // Null when the top screen is not a RadyoEkran.
    RadyoEkran* radyo() const { return qobject_cast<RadyoEkran*>(gezgin()->ust()); }
    FakePlayer* oynatici() const { return static_cast<FakePlayer*>(radyo()->oynatici()); }
    bool klavyeRadyoda() const {
        QQuickItem* o = pencere->activeFocusItem();
        // The keyboard belongs to the radio when the item holding active focus names the radio
        // screen in its "denetleyici" property.
        return o && o->property("denetleyici").value<QObject*>() == radyo();
    }
    // Opens the radio from the home menu (the keyboard picks "Radyo"; the mouse clicks it).
    void radyoyuAc(bool fareyle) {
        // Requires the home screen alone on the stack.
        QTRY_VERIFY(gezgin()->ust() == static_cast<Ekran*>(ana) && gezgin()->rowCount() == 1);
        if (fareyle) {
            QQuickItem* radyoYazisi = nullptr;
            // The last item in tree order whose text is "Radyo" is clicked.
            for (QQuickItem* o : ogeler())
                if (o->property("text").toString() == QStringLiteral("Radyo")) radyoYazisi = o;
            QVERIFY(radyoYazisi);
            tikla(orta(radyoYazisi));
        } else {
            // Down is pressed until the home menu's selected index is 3, then Return opens it.
            while (ana->secili() != 3)
                QTest::keyClick(pencere, Qt::Key_Down);
            QTest::keyClick(pencere, Qt::Key_Return);
        }
        QTRY_VERIFY(radyo());
        QTRY_VERIFY(oge("istasyonListesi") && oge("istasyonListesi")->isVisible());
        QTRY_VERIFY(klavyeRadyoda());
        // Clicks land where the rows are only once the view has faded in and settled.
        QTRY_VERIFY(tamGorunur(oge("istasyonListesi")));
    }

    // True only when the item and every ancestor are fully opaque, so a fade anywhere above the
    // item counts as unsettled.
    static bool tamGorunur(QQuickItem* o) {
        for (; o; o = o->parentItem())
            if (o->opacity() < 1.0) return false;
        return true;
    }

private slots:
    void initTestCase() {
        // The D-Bus session bus is pointed at a path that does not exist, so no real session bus
        // is reached.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qunsetenv("TAVRIK_HESAP");
        sunucu = std::make_unique<TestSunucu>();
        // The test server answers each action with the fixed JSON set here.
        sunucu->ayarla("get_live_categories", kKategoriler);
        sunucu->ayarla("get_live_streams", kanallar());
        sunucu->ayarla("", R"({"user_info":{"username":"kul","exp_date":null}})");
        tp = std::make_unique<TestPlatform>();
        // HTTP runs on the platform's test clock, which drive advances while the baslat task runs.
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->services.players = &fabrika;
        tp->install();
        pencere = new QQuickWindow;
        pencere->resize(1280, 760);
        auto start = baslat(tp->services, pencere);
        QVERIFY(drive(start, tp->clock));
        Dil::ornek().kur(QStringLiteral("tr"));
        const QVariantMap hesap{{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}};
        const auto yukleme = calistir(Veri::ornek().yukle(hesap));
        QVERIFY2(yukleme.bitti && !yukleme.hata, qPrintable(yukleme.hata.value_or(QString())));
        pencere->show();
        pencere->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        ana = new AnaEkran;
        // Both tests start from this home screen; Qt runs the slots in the order declared, so
        // klavyeIle comes before fareIle.
        gezgin()->degistir(ana);
    }
    void cleanupTestCase() {
        delete pencere;
        sunucu.reset();
    }

    void klavyeIle() {
        Ayar::ornek().setSonRadyo(QStringLiteral("38"));
        radyoyuAc(false);
        RadyoEkran* r = radyo();
        // The cursor starts on the last station, nothing plays.
        QCOMPARE(r->istSira(), 37);
        QCOMPARE(oge("calanAdi")->property("text").toString(), QStringLiteral("Bir istasyon seçin"));
        QCOMPARE(oge("istasyonSayisi")->property("text").toString(), QStringLiteral("40 istasyon"));
        // Moving down to the end and round scrolls the selected row into view.
        QTest::keyClick(pencere, Qt::Key_Down);
        QTest::keyClick(pencere, Qt::Key_Down);
        QTest::keyClick(pencere, Qt::Key_Down);
        QCOMPARE(r->istSira(), 0);
        QTRY_COMPARE(oge("istasyonListesi")->property("contentY").toReal() -
                         oge("istasyonListesi")->property("originY").toReal(),
                     0.0);
        // 25 more presses put the cursor on index 25, station 26; the visible bottom must reach
        // row 26's end, 26*50, less 1 for rounding.
        for (int i = 0; i < 25; ++i)
            QTest::keyClick(pencere, Qt::Key_Down);
        auto* liste = oge("istasyonListesi");
        QTRY_VERIFY(liste->property("contentY").toReal() - liste->property("originY").toReal() +
                        liste->height() >=
                    26 * 50 - 1);
        QTest::keyClick(pencere, Qt::Key_Return);
        QCOMPARE(r->calanSid(), QStringLiteral("26"));
        QTRY_COMPARE(oge("durumSatiri")->property("text").toString(), QStringLiteral("Çalıyor"));
        QCOMPARE(oge("calanAdi")->property("text").toString(), Dil::yalit(QStringLiteral("İstasyon 26")));
        // Categories by keyboard.
        QTest::keyClick(pencere, Qt::Key_Left);
        QTest::keyClick(pencere, Qt::Key_Down);
        QTest::keyClick(pencere, Qt::Key_Down);
        QCOMPARE(r->katSira(), 2);
        QTest::keyClick(pencere, Qt::Key_Return);
        QVERIFY(!r->katOdakta());
        // Category 6 holds 4, 8, 12, …, so PageDown plays 8.
        QTest::keyClick(pencere, Qt::Key_PageDown);
        QCOMPARE(r->calanSid(), QStringLiteral("8")); // the station after the cursor of Türkü Radyo
        QTest::keyClick(pencere, Qt::Key_Space);
        QTRY_COMPARE(oge("durumSatiri")->property("text").toString(), QStringLiteral("Duraklatıldı"));
        QTest::keyClick(pencere, Qt::Key_Space);
        QTRY_COMPARE(oge("durumSatiri")->property("text").toString(), QStringLiteral("Çalıyor"));
        // Mute sets the player to 0; Minus while muted changes only the shown value to 75, and
        // unmuting applies 75 to the player.
        QTest::keyClick(pencere, Qt::Key_M);
        QCOMPARE(oynatici()->volume(), 0.0);
        QTest::keyClick(pencere, Qt::Key_Minus);
        QCOMPARE(oge("sesDegeri")->property("text").toString(), QStringLiteral("75"));
        QTest::keyClick(pencere, Qt::Key_M);
        QCOMPARE(oynatici()->volume(), 75.0);
        // Escape closes the radio and leaves the home screen alone again.
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_COMPARE(gezgin()->ust(), static_cast<Ekran*>(ana));
        QTRY_COMPARE(gezgin()->rowCount(), 1);
    }

    void fareIle() {
        radyoyuAc(true);
        RadyoEkran* r = radyo();
        // A category, then a station.
        tikla(satir("kategoriListesi", 2));
        QCOMPARE(r->katSira(), 2);
        tikla(satir("istasyonListesi", 1));
        QCOMPARE(r->calanSid(), QStringLiteral("8"));
        QVERIFY(klavyeRadyoda());
        // The transport buttons.
        tikla(orta(oge("sonrakiDugmesi")));
        QCOMPARE(r->calanSid(), QStringLiteral("12"));
        tikla(orta(oge("oncekiDugmesi")));
        QCOMPARE(r->calanSid(), QStringLiteral("8"));
        // The play button toggles between stopped and playing.
        tikla(orta(oge("oynatDugmesi")));
        QVERIFY(r->durduruldu());
        tikla(orta(oge("oynatDugmesi")));
        QVERIFY(r->oynuyor());
        // Mute, then the slider unmutes and sets the volume.
        tikla(orta(oge("sessizDugmesi")));
        QVERIFY(r->sessiz());
        auto* cubuk = oge("sesCubugu");
        // A click at 20% of the slider's width unmutes and sets a volume that must fall between 5
        // and 40, and the player must receive the same value.
        const QPoint sol = cubuk->mapToScene(QPointF(cubuk->width() * 0.2, cubuk->height() / 2)).toPoint();
        tikla(sol);
        QVERIFY(!r->sessiz());
        QVERIFY2(r->ses() > 5 && r->ses() < 40, qPrintable(QString::number(r->ses())));
        QCOMPARE(oynatici()->volume(), r->ses());
        QTRY_VERIFY(klavyeRadyoda());
        // The back button closes the page.
        tikla(orta(oge("geriDugmesi")));
        QTRY_COMPARE(gezgin()->ust(), static_cast<Ekran*>(ana));
    }
};

QTEST_MAIN(TstRadyoGorunum)
#include "tst_radyo_gorunum.moc"
