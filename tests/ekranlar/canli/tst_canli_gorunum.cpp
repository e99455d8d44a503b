// The live TV screen in a real window against the demo provider: opened from the home screen, a channel
// plays, the overlay fades and comes back, fullscreen mode, a stalled channel recovers by itself, and the
// screen works by keyboard alone and by mouse alone.

#include "anaekran.h"
#include "baslat.h"
#include "canliekran.h"
#include "demo/demoserver.h"
#include "dil.h"
#include "duzen.h"
#include "gezgin.h"
#include "http.h"
#include "mpvplayer.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvalis;

namespace {
QQuickItem* bul(QQuickItem* kok, const char* ad) {
    if (!kok) return nullptr;
    if (kok->objectName() == QLatin1String(ad)) return kok;
    for (QQuickItem* c : kok->childItems())
        if (QQuickItem* b = bul(c, ad)) return b;
    return nullptr;
}
} // namespace

class TstCanliGorunum : public QObject {
    Q_OBJECT
    DemoServer demo;
    std::unique_ptr<TestPlatform> p;
    std::unique_ptr<SystemClock> saat;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<MpvPlayerFactory> oynaticilar;
    QQuickWindow* window = nullptr;
    QPointer<CanliEkran> ekran;

    QQuickItem* oge(const char* ad) const { return bul(window->contentItem(), ad); }
    double konum() const { return ekran && ekran->oynatici() ? ekran->oynatici()->position() : 0; }
    // Waits until the position has moved by at least `adim` seconds.
    bool ilerliyor(double adim = 1.5, int ms = 30000) {
        const double bas = konum();
        return QTest::qWaitFor([&] { return konum() >= bas + adim; }, ms);
    }
    void tikla(QQuickItem* o, QPointF yer = {}) {
        QVERIFY(o);
        const QPointF p = o->mapToScene(yer.isNull() ? QPointF(o->width() / 2, o->height() / 2) : yer);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p.toPoint());
    }
    // Requests for a live stream; -1 when one of them came without the provider user agent.
    int istekSayisi(const QString& sid) {
        const DemoServer::Reply r = demo.get(QStringLiteral("/__log"));
        int n = 0;
        for (const QJsonValue v : QJsonDocument::fromJson(r.body).array()) {
            const QJsonObject o = v.toObject();
            const QString yol = o.value("path").toString();
            if (!yol.startsWith("/live/") || yol.section('/', -1).section('.', 0, 0) != sid) continue;
            const QJsonObject basliklar = o.value("headers").toObject();
            QString ua;
            for (auto it = basliklar.begin(); it != basliklar.end(); ++it)
                if (it.key().compare("user-agent", Qt::CaseInsensitive) == 0) ua = it.value().toString();
            if (ua != QLatin1String("Corvalis.Mac.1.8.0")) return -1;
            ++n;
        }
        return n;
    }

private slots:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qputenv("CORVALIS_MPV_AO", "null");
        qunsetenv("TAVRIK_HESAP");
        QVERIFY(demo.start({QStringLiteral("--channels"), QStringLiteral("40")}));
        qputenv("TAVRIK_PANEL", demo.base().toUtf8());
        p = std::make_unique<TestPlatform>();
        saat = std::make_unique<SystemClock>();
        http = std::make_unique<NetworkHttp>(saat.get());
        oynaticilar = std::make_unique<MpvPlayerFactory>(&p->wakeLock);
        p->services.clock = saat.get();
        p->services.http = http.get();
        p->services.players = oynaticilar.get();
        p->install();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        window = new QQuickWindow;
        window->resize(1280, 760);
        auto start = baslat(p->services, window);
        QVERIFY(test::finishes(start, 20000));
        Dil::ornek().kur(QStringLiteral("tr"));
        auto yukleme =
            Veri::ornek().yukle({{"domain", demo.base()}, {"username", "demo"}, {"password", "demo"}});
        QVERIFY(test::finishes(yukleme, 20000));
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        gezgin()->degistir(new AnaEkran);
        QTRY_COMPARE(gezgin()->rowCount(), 1);
    }

    void cleanupTestCase() {
        if (ekran) ekran->kapat();
        QTest::qWait(500);
        delete window;
    }

    void evdenAcilirVeOynar() {
        // Home menu, first entry, by keyboard.
        QTest::qWait(300);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(ekran = qobject_cast<CanliEkran*>(gezgin()->ust()));
        QTRY_VERIFY_WITH_TIMEOUT(ekran->oynatici() && ekran->oynatici()->playing(), 20000);
        QVERIFY(ilerliyor());
        QQuickItem* video = oge("video");
        QVERIFY(video);
        auto* cizici = video->property("cizici").value<QQuickItem*>();
        QVERIFY(cizici);
        QTRY_VERIFY_WITH_TIMEOUT(cizici->property("cizilenKareler").toInt() > 0, 20000);
        QVERIFY(istekSayisi(ekran->oynayanSid()) >= 1);
    }

    void katmanSonerVeTusladonur() {
        QQuickItem* katman = oge("listeKatmani");
        QVERIFY(katman);
        QTRY_VERIFY_WITH_TIMEOUT(ekran->listeGizli(), 8000);
        QTRY_COMPARE(katman->opacity(), 0.0);
        const int sira = ekran->kanalSira();
        QTest::keyClick(window, Qt::Key_Down);
        QVERIFY(!ekran->listeGizli());
        QCOMPARE(ekran->kanalSira(), sira + 1);
        QTRY_COMPARE(katman->opacity(), 1.0);
        QTest::keyClick(window, Qt::Key_Up);
    }

    void tamEkranModu() {
        QTest::keyClick(window, Qt::Key_F);
        QVERIFY(ekran->tamEkranda());
        QTRY_VERIFY(!oge("listeKatmani")->isVisible());
        QTRY_VERIFY(p->window.fullScreen);
        // ↑ zaps to the next channel, which plays.
        const QString once = ekran->oynayanSid();
        QTest::keyClick(window, Qt::Key_Up);
        QVERIFY(ekran->oynayanSid() != once);
        QVERIFY(ilerliyor());
        QTest::keyClick(window, Qt::Key_F);
        QVERIFY(!ekran->tamEkranda());
        QTRY_VERIFY(oge("listeKatmani")->isVisible());
    }

    void takilanKanalKendiDuzelir() {
        // Channel 6 stalls 3 s into its first request; the watchdog reopens it and it plays on.
        QVERIFY(
            demo.postJson(QStringLiteral("/__fault"), R"({"kind":"stall","stream":"6","after":3,"times":1})")
                .status < 300);
        QVERIFY(ekran->_konumla(QStringLiteral("6")));
        ekran->_oynat();
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("6"));
        QVERIFY(ilerliyor(1.0));
        // It stops moving; the watchdog reopens it on a new request and it moves again.
        QTRY_VERIFY_WITH_TIMEOUT(ekran->deneme() >= 1, 30000);
        QVERIFY(ilerliyor(2.0, 30000));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("6"));
        QVERIFY(istekSayisi(QStringLiteral("6")) >= 2);
    }

    void yalnizFareyle() {
        ekran->fareHareketi();
        QTRY_VERIFY(oge("kanalListesi"));
        auto* liste = oge("kanalListesi");
        auto* katlar = oge("kategoriListesi");
        QVERIFY(liste && katlar);
        // A click on the third category, then on the second channel row.
        tikla(katlar, QPointF(katlar->width() / 2, 46 * 2 + 23));
        QTRY_COMPARE(ekran->katSira(), 2);
        const QString hedef = ekran->_kanallar().value(1).sid;
        tikla(liste, QPointF(liste->width() / 2, 46 + 23));
        QTRY_COMPARE(ekran->oynayanSid(), hedef);
        QVERIFY(!ekran->tamEkranda());
        // A double click on the picture (right of the panel) enters fullscreen mode once.
        const QPoint resim(window->width() * 3 / 4, window->height() / 3);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, resim);
        QTest::qWait(600);
        QVERIFY(ekran->tamEkranda());
        // Pointer over the window: the control bar; its list button goes back to list mode.
        QTest::mouseMove(window, resim + QPoint(5, 5));
        QTRY_VERIFY(oge("kontrolCubugu") && oge("kontrolCubugu")->isVisible());
        tikla(oge("listeDugmesi"));
        QTRY_VERIFY(!ekran->tamEkranda());
        // "Ana Menü" leaves the screen.
        tikla(oge("anaMenuDugmesi"));
        QTRY_VERIFY(qobject_cast<AnaEkran*>(gezgin()->ust()));
        QTRY_VERIFY(!ekran);
    }
};

QTEST_MAIN(TstCanliGorunum)
#include "tst_canli_gorunum.moc"
