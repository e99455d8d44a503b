// The programme guide grid's view in a real window: rows and guide cells appear, the keys move the cursor
// like a remote, a click selects a programme and a double click starts the channel in the live screen.
#include "baslat.h"
#include "canliekran.h"
#include "dil.h"
#include "duzen.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "rehberekran.h"
#include "testplatform.h"
#include "testsunucu.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {
const char* kKategoriler = R"([{"category_id":"1","category_name":"Haber"}])";
std::string kanallar() {
    QJsonArray a;
    for (int i = 1; i <= 40; ++i)
        a.append(QJsonObject{{"stream_id", i},
                             {"name", QStringLiteral("Kanal %1").arg(i)},
                             {"category_id", "1"},
                             {"stream_type", "live"}});
    return QJsonDocument(a).toJson().toStdString();
}
} // namespace

class TstRehberGorunum : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;
    FakePlayerFactory fabrika;
    QQuickWindow* pencere = nullptr;

    static void topla(QQuickItem* o, QList<QQuickItem*>& out) {
        out.append(o);
        for (QQuickItem* c : o->childItems())
            topla(c, out);
    }
    QQuickItem* oge(const QString& ad) const {
        QList<QQuickItem*> hepsi;
        topla(pencere->contentItem(), hepsi);
        for (QQuickItem* o : hepsi)
            if (o->objectName() == ad && o->isVisible()) return o;
        return nullptr;
    }
    QPoint orta(QQuickItem* o) const {
        return o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint();
    }
    RehberEkran* rehber() const { return qobject_cast<RehberEkran*>(gezgin()->ust()); }
    QString seciliAd() const {
        QQuickItem* o = oge(QStringLiteral("seciliAd"));
        return o ? o->property("text").toString() : QString();
    }
    static bool tamGorunur(QQuickItem* o) {
        for (; o; o = o->parentItem())
            if (o->opacity() < 1.0) return false;
        return true;
    }

private slots:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qunsetenv("TAVRIK_HESAP");
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->services.players = &fabrika;
        tp->install();
        sunucu = std::make_unique<TestSunucu>();
        qputenv("TAVRIK_PANEL", sunucu->adres().toUtf8());
        sunucu->ayarla("get_live_categories", kKategoriler);
        sunucu->ayarla("get_live_streams", kanallar());
        sunucu->ayarla("", R"({"user_info":{"username":"kul","exp_date":null}})");
        // Hour-long programmes around now, named by their hour from now.
        const qint64 simdi = tp->clock.now().toSecsSinceEpoch();
        QJsonArray liste;
        for (int i = -3; i < 6; ++i)
            liste.append(QJsonObject{{"title", QStringLiteral("Saat %1").arg(i)},
                                     {"start_timestamp", QString::number(simdi - 1800 + i * 3600)},
                                     {"stop_timestamp", QString::number(simdi - 1800 + (i + 1) * 3600)}});
        // And one a day for a week around them: the guide spans eight days, as real ones do.
        for (int gun : {-3, -2, 2, 3, 4})
            liste.append(QJsonObject{{"title", QStringLiteral("Gün %1").arg(gun)},
                                     {"start_timestamp", QString::number(simdi + gun * 86400)},
                                     {"stop_timestamp", QString::number(simdi + gun * 86400 + 3600)}});
        sunucu->ayarla("get_simple_data_table",
                       QJsonDocument(QJsonObject{{"epg_listings", liste}}).toJson().toStdString());
        pencere = new QQuickWindow;
        pencere->resize(1280, 760);
        auto start = baslat(tp->services, pencere);
        QVERIFY(drive(start, tp->clock));
        Dil::ornek().kur(QStringLiteral("tr"));
        Duzen::ornek().sifirla();
        const QVariantMap hesap{{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}};
        auto yukleme = Veri::ornek().yukle(hesap);
        QVERIFY(finishes(yukleme, 10000));
        pencere->show();
        pencere->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        gezgin()->degistir(new RehberEkran);
    }
    void cleanupTestCase() {
        delete pencere;
        sunucu.reset();
    }

    // The header keeps every day chip whole and clear of the buttons, in a small window as in a big one.
    void baslikSigar() {
        QTRY_VERIFY(rehber());
        const auto alan = [](QQuickItem* o) {
            return o->mapRectToScene(QRectF(0, 0, o->width(), o->height()));
        };
        for (const QSize boyut : {QSize(960, 580), QSize(1280, 760)}) {
            pencere->resize(boyut);
            QTRY_COMPARE(pencere->size(), boyut);
            QTRY_VERIFY(oge(QStringLiteral("gunCipi_0")));
            const QRectF dugmeler =
                alan(oge(QStringLiteral("simdiDugmesi"))).united(alan(oge(QStringLiteral("favorilerOnce"))));
            const QRectF gorunen = alan(oge(QStringLiteral("gunler")));
            QVERIFY(!gorunen.intersects(dugmeler));
            const int gun = int(rehber()->gunler().size());
            QVERIFY(gun >= 1);
            for (int i = 0; i < gun; ++i) {
                QQuickItem* cip = oge(QStringLiteral("gunCipi_%1").arg(i));
                QVERIFY2(cip && gorunen.contains(alan(cip)),
                         qPrintable(
                             QStringLiteral("%1x%2, day %3").arg(boyut.width()).arg(boyut.height()).arg(i)));
            }
        }
    }

    void klavyeVeFare() {
        QTRY_VERIFY(rehber());
        QTRY_VERIFY(oge(QStringLiteral("satirlar")));
        QTRY_VERIFY(tamGorunur(oge(QStringLiteral("satirlar"))));
        // The rows in view fill in: the cell on air in the first row is selected.
        QTRY_VERIFY(oge(QStringLiteral("hucre_0_0")));
        QTRY_COMPARE(seciliAd(), Dil::yalit(QStringLiteral("Saat 0")));
        QTest::keyClick(pencere, Qt::Key_Right);
        QTRY_COMPARE(seciliAd(), Dil::yalit(QStringLiteral("Saat 1")));
        QTest::keyClick(pencere, Qt::Key_Down);
        QCOMPARE(rehber()->imlecSatir(), 1);
        QTRY_COMPARE(seciliAd(), Dil::yalit(QStringLiteral("Saat 1")));
        // Page Down scrolls the cursor's row into view.
        QTest::keyClick(pencere, Qt::Key_PageDown);
        QTest::keyClick(pencere, Qt::Key_PageDown);
        const int satir = rehber()->imlecSatir();
        QVERIFY(satir > 10);
        QTRY_VERIFY(oge(QStringLiteral("hucre_%1_0").arg(satir)));

        // Mouse: a click selects the programme under it, a double click plays its channel live.
        QTest::keyClick(pencere, Qt::Key_Home);
        QQuickItem* hucre = nullptr;
        QTRY_VERIFY((hucre = oge(QStringLiteral("hucre_%1_1").arg(satir))));
        // The cells are made anew when the selection changes: the point is kept, not the item.
        const QPoint nokta = orta(hucre);
        QTest::mouseClick(pencere, Qt::LeftButton, {}, nokta);
        QTRY_COMPARE(seciliAd(), Dil::yalit(QStringLiteral("Saat 1")));
        QTest::mouseDClick(pencere, Qt::LeftButton, {}, nokta);
        QTRY_VERIFY(qobject_cast<CanliEkran*>(gezgin()->ust()));
        auto* canli = qobject_cast<CanliEkran*>(gezgin()->ust());
        QCOMPARE(canli->oynayanSid(), QString::number(satir + 1));
        QVERIFY(!canli->arsivde());
    }
};

QTEST_MAIN(TstRehberGorunum)
#include "tst_rehber_gorunum.moc"
