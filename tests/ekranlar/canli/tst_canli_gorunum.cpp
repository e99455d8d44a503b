// The live TV screen in a real window against the demo provider: opened from the home screen, a channel
// plays, the overlay fades and comes back, fullscreen mode, the guide panel and the info box, the menus by
// keyboard and by mouse, dragging a row, a stalled channel recovers by itself. Every wait is on a state (a
// property, a frame count, a request in the provider's log), never on a fixed time.

#include "anaekran.h"
#include "arsiv.h"
#include "ayarlarekran.h"
#include "baslat.h"
#include "canliekran.h"
#include "demo/demoserver.h"
#include "dil.h"
#include "duzen.h"
#include "epg.h"
#include "gezgin.h"
#include "http.h"
#include "mpvplayer.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <ctime>

using namespace corvalis;

namespace {
QQuickItem* bul(QQuickItem* kok, const QString& ad) {
    if (!kok) return nullptr;
    if (kok->objectName() == ad && kok->isVisible()) return kok;
    for (QQuickItem* c : kok->childItems())
        if (QQuickItem* b = bul(c, ad)) return b;
    return nullptr;
}
constexpr int kOynama = 60000; // a stream under load may take long to start; the wait ends when it plays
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

    QQuickItem* oge(const QString& ad) const { return bul(window->contentItem(), ad); }
    // Menus are objects of the view, their entries items of the window's overlay.
    QObject* menu(const char* ad) const {
        QQuickItem* gorunum = oge(QStringLiteral("canliGorunumu"));
        return gorunum ? gorunum->findChild<QObject*>(QLatin1String(ad)) : nullptr;
    }
    bool menuAcik(const char* ad) const {
        QObject* m = menu(ad);
        return m && m->property("opened").toBool();
    }
    // A shown entry of an open menu, by its object name.
    QQuickItem* menuOgesi(const char* menuAdi, const char* ad) const {
        QObject* m = menu(menuAdi);
        if (!m) return nullptr;
        for (int i = 0; i < m->property("count").toInt(); ++i) {
            QQuickItem* o = nullptr;
            QMetaObject::invokeMethod(m, "itemAt", Q_RETURN_ARG(QQuickItem*, o), Q_ARG(int, i));
            if (o && o->objectName() == QLatin1String(ad) && o->isVisible()) return o;
        }
        return nullptr;
    }
    // Every shown entry of an open menu has room for its whole text.
    void girdilerSigar(const char* menuAdi) const {
        QObject* m = menu(menuAdi);
        QVERIFY(m);
        for (int i = 0; i < m->property("count").toInt(); ++i) {
            QQuickItem* o = nullptr;
            QMetaObject::invokeMethod(m, "itemAt", Q_RETURN_ARG(QQuickItem*, o), Q_ARG(int, i));
            if (!o || !o->isVisible()) continue;
            QVERIFY2(o->implicitWidth() <= o->width() + 0.5, qPrintable(QStringLiteral("%1: %2 > %3")
                                                                            .arg(o->objectName())
                                                                            .arg(o->implicitWidth())
                                                                            .arg(o->width())));
        }
    }
    Player* oynatici() const { return ekran ? ekran->oynatici() : nullptr; }
    double konum() const { return oynatici() ? oynatici()->position() : 0; }
    bool oynuyor() const { return oynatici() && oynatici()->playing(); }
    // The position moves on by at least `adim` seconds.
    bool ilerliyor(double adim = 1.5, int ms = kOynama) {
        const double bas = konum();
        return QTest::qWaitFor([&] { return konum() >= bas + adim; }, ms);
    }
    // The channel just started (its open has stopped the old stream) begins to play and moves.
    bool yeniKanalOynuyor() {
        return QTest::qWaitFor([&] { return oynuyor(); }, kOynama) && ilerliyor();
    }
    int kareler() const {
        QQuickItem* video = oge(QStringLiteral("video"));
        auto* cizici = video ? video->property("cizici").value<QQuickItem*>() : nullptr;
        return cizici ? cizici->property("cizilenKareler").toInt() : 0;
    }
    QPoint merkez(QQuickItem* o, QPointF yer = {}) const {
        return o->mapToScene(yer.isNull() ? QPointF(o->width() / 2, o->height() / 2) : yer).toPoint();
    }
    // The pointer goes to the spot first (which wakes the overlays), then clicks there.
    void tikla(QQuickItem* o, QPointF yer = {}, Qt::MouseButton dugme = Qt::LeftButton) {
        QVERIFY(o);
        const QPoint p = merkez(o, yer);
        QTest::mouseMove(window, p);
        QTest::mouseClick(window, dugme, Qt::NoModifier, p);
    }
    // Brings the list overlay back by moving the pointer over the picture, and waits until it takes clicks.
    void listeyiGoster() {
        QTest::mouseMove(window, QPoint(window->width() * 3 / 4, window->height() / 4));
        QTest::mouseMove(window, QPoint(window->width() * 3 / 4 + 3, window->height() / 4 + 3));
        QTRY_VERIFY(!ekran->listeGizli());
        QTRY_VERIFY(oge(QStringLiteral("listeKatmani")) && oge(QStringLiteral("listeKatmani"))->isEnabled());
    }
    // The row of a list at index i (rows are 46 high; the list is scrolled to show it first).
    QPointF satir(QQuickItem* liste, int i) const {
        const double ust = liste->property("contentY").toDouble() - liste->property("originY").toDouble();
        return QPointF(liste->width() / 2, i * 46 + 23 - ust);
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
    int katYeri(const QString& id) const {
        for (int i = 0; i < ekran->_kategorilerListesi().size(); ++i)
            if (ekran->_kategorilerListesi().at(i).id == id) return i;
        return -1;
    }
    QStringList sidler() const {
        QStringList out;
        for (const Kanal& k : ekran->_kanallar())
            out << k.sid;
        return out;
    }

private slots:
    void initTestCase() {
        // The guide panel is looked at late in a long day, when the programmes left take less than the
        // panel's height: the time zone puts the local clock between 23:00 and 23:20, whatever the hour the
        // test runs at.
        const QTime utc = QDateTime::currentDateTimeUtc().time();
        const int ileri =
            (23 * 60 + utc.minute() % 20 - (utc.hour() * 60 + utc.minute()) + 24 * 60) % (24 * 60);
        const QString fark = QStringLiteral("%1:%2")
                                 .arg(ileri / 60, 2, 10, QLatin1Char('0'))
                                 .arg(ileri % 60, 2, 10, QLatin1Char('0'));
        qputenv("TZ",
                QStringLiteral("<+%1>-%2").arg(QString(fark).remove(QLatin1Char(':')), fark).toLatin1());
        tzset();
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qputenv("CORVALIS_MPV_AO", "null");
        qunsetenv("TAVRIK_HESAP");
        QVERIFY(demo.start(
            {QStringLiteral("--channels"), QStringLiteral("40"), QStringLiteral("--no-messages")}));
        qputenv("TAVRIK_PANEL", demo.base().toUtf8());
        // The demo provider makes a channel's media on its first request: made here, not while a test waits.
        // A stream counts as made when its first bytes arrive (one at a time: the server's threads are few).
        {
            QNetworkAccessManager nam;
            for (int id = 1; id <= 12; ++id) {
                QNetworkReply* r = nam.get(
                    QNetworkRequest(QUrl(demo.base() + QStringLiteral("/live/demo/demo/%1.ts").arg(id))));
                const bool hazir =
                    QTest::qWaitFor([&] { return r->isFinished() || r->bytesAvailable() > 0; }, 60000);
                r->abort();
                r->deleteLater();
                QVERIFY2(hazir, qPrintable(QString::number(id)));
            }
            // The requests counted below are the screen's own.
            QNetworkReply* temizle =
                nam.deleteResource(QNetworkRequest(QUrl(demo.base() + QStringLiteral("/__log"))));
            QVERIFY(QTest::qWaitFor([&] { return temizle->isFinished(); }, 10000));
            temizle->deleteLater();
        }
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
        QTRY_VERIFY(!ekran);
        delete window;
    }

    void evdenAcilirVeOynar() {
        // Home menu, first entry, by keyboard.
        QTRY_VERIFY(qobject_cast<AnaEkran*>(gezgin()->ust()));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(ekran = qobject_cast<CanliEkran*>(gezgin()->ust()));
        QVERIFY(QTest::qWaitFor([&] { return oynuyor(); }, kOynama));
        QVERIFY(ilerliyor());
        QTRY_VERIFY_WITH_TIMEOUT(kareler() > 0, kOynama);
        QVERIFY(istekSayisi(ekran->oynayanSid()) >= 1);
    }

    void katmanSonerVeTuslaDoner() {
        QQuickItem* katman = oge(QStringLiteral("listeKatmani"));
        QVERIFY(katman);
        // The pointer rests over the playing picture: 3 s without activity fade the overlay all the same.
        QTest::mouseMove(window, QPoint(window->width() * 3 / 4, window->height() / 3));
        QTRY_VERIFY_WITH_TIMEOUT(ekran->listeGizli(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(katman->opacity(), 0.0, 10000);
        QVERIFY(!katman->isEnabled());
        // A key brings it back and has its own effect; the fade-in reaches full opacity.
        double enCok = 0;
        auto baglanti = connect(katman, &QQuickItem::opacityChanged, this,
                                [&] { enCok = std::max(enCok, katman->opacity()); });
        const int sira = ekran->kanalSira();
        QTest::keyClick(window, Qt::Key_Down);
        QVERIFY(!ekran->listeGizli());
        QCOMPARE(ekran->kanalSira(), sira + 1);
        QTRY_COMPARE_WITH_TIMEOUT(enCok, 1.0, 10000);
        disconnect(baglanti);
        QTest::keyClick(window, Qt::Key_Up);
    }

    void tamEkranModu() {
        QTest::keyClick(window, Qt::Key_F);
        QVERIFY(ekran->tamEkranda());
        QTRY_VERIFY(!oge(QStringLiteral("listeKatmani")));
        QTRY_VERIFY(p->window.fullScreen);
        // ↑ zaps to the next channel, which plays.
        const QString once = ekran->oynayanSid();
        QTest::keyClick(window, Qt::Key_Up);
        QVERIFY(ekran->oynayanSid() != once);
        QVERIFY(yeniKanalOynuyor());
        QVERIFY(istekSayisi(ekran->oynayanSid()) >= 1);
        // The info box goes 5 s after the channel started, though the pointer rests over the picture, and
        // comes back when the pointer moves.
        QTest::mouseMove(window, QPoint(window->width() / 2 - 3, window->height() / 2 - 3));
        QTRY_VERIFY_WITH_TIMEOUT(!ekran->bilgiGorunur(), 20000);
        QTest::mouseMove(window, QPoint(window->width() / 2, window->height() / 2));
        QTest::mouseMove(window, QPoint(window->width() / 2 + 3, window->height() / 2 + 3));
        QTRY_VERIFY(ekran->bilgiGorunur());
        QTest::keyClick(window, Qt::Key_F);
        QVERIFY(!ekran->tamEkranda());
        QTRY_VERIFY(!p->window.fullScreen);
        QTRY_VERIFY(oge(QStringLiteral("listeKatmani")));
    }

    void rehberVeBilgiKutusu() {
        // Channel 1 has the provider's guide for yesterday to the day after tomorrow.
        QVERIFY(ekran->_konumla(QStringLiteral("1")));
        ekran->_oynat();
        QVERIFY(yeniKanalOynuyor());
        // The info box: now and next.
        QTRY_VERIFY_WITH_TIMEOUT(ekran->bilgiProgramVar(), 20000);
        QVERIFY2(ekran->bilgiSatiri().contains(QStringLiteral("Sonra")), qPrintable(ekran->bilgiSatiri()));
        // The panel: real days from today, the on-air row in the list.
        QTest::keyClick(window, Qt::Key_G);
        QVERIFY(ekran->akisAcik());
        QTRY_VERIFY_WITH_TIMEOUT(!ekran->akisYukleniyor(), 20000);
        QVERIFY(oge(QStringLiteral("akisPaneli")));
        const QVariantList gunler = ekran->akisGunleriListesi();
        QVERIFY(gunler.size() >= 2);
        QCOMPARE(gunler.first().toString(), QStringLiteral("Bugün"));
        QCOMPARE(gunler.at(1).toString(), QStringLiteral("Yarın"));
        QQuickItem* programlar = oge(QStringLiteral("programlar"));
        QVERIFY(programlar);
        QTRY_VERIFY(programlar->property("count").toInt() > 0);
        QTRY_VERIFY(oge(QStringLiteral("yayindakiProgram")));
        // The row before the one on air is at the top of the list, whatever the heights of the rows above;
        // when the rows from it to the end take less than the list's height, the list is at its very end
        // instead.
        const int yayinda = oge(QStringLiteral("yayindakiProgram"))->property("index").toInt();
        const int onceki = std::max(0, yayinda - 1);
        const auto satirOgesi = [&](int i) {
            QQuickItem* satir = nullptr;
            QMetaObject::invokeMethod(programlar, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, satir),
                                      Q_ARG(int, i));
            return satir;
        };
        const auto yerinde = [&]() -> QString {
            const qreal ust = programlar->property("contentY").toReal();
            QQuickItem* hedef = satirOgesi(onceki);
            QQuickItem* son = satirOgesi(programlar->property("count").toInt() - 1);
            if (!hedef) return QStringLiteral("row %1 not built, top %2").arg(onceki).arg(ust);
            const QString durum = QStringLiteral("row %1 at %2, top %3, end at %4, list %5 high")
                                      .arg(onceki)
                                      .arg(hedef->y())
                                      .arg(ust)
                                      .arg(son ? son->y() + son->height() : -1)
                                      .arg(programlar->height());
            if (son && son->y() + son->height() - hedef->y() <= programlar->height())
                return std::abs(son->y() + son->height() - ust - programlar->height()) < 1 &&
                               hedef->y() >= ust
                           ? QString()
                           : durum;
            int ustSatir = -1;
            QMetaObject::invokeMethod(programlar, "indexAt", Q_RETURN_ARG(int, ustSatir), Q_ARG(qreal, 10),
                                      Q_ARG(qreal, ust + 1));
            return std::abs(hedef->y() - ust) < 1 && ustSatir == onceki ? QString() : durum;
        };
        // Judged once the panel is laid out and drawn, not while it settles.
        const auto ciz = [&] {
            // Frames are reported from the render thread: the count lives in an object that goes with this
            // call, so that a late report is dropped with it.
            QObject baglam;
            int n = 0;
            connect(window, &QQuickWindow::frameSwapped, &baglam, [&] { ++n; });
            window->update();
            return QTest::qWaitFor([&] { return n >= 2; }, 10000);
        };
        QVERIFY(ciz());
        QString sorun = yerinde();
        QVERIFY2(sorun.isEmpty(), qPrintable(sorun));
        // Every day chip lies whole inside the panel, above the programmes, in a small window as in a big
        // one.
        for (const QSize boyut : {QSize(960, 580), QSize(1280, 760)}) {
            window->resize(boyut);
            QTRY_COMPARE(window->size(), boyut);
            const auto sigiyor = [&] {
                QQuickItem* panel = oge(QStringLiteral("akisPaneli"));
                if (!panel || panel->height() != boyut.height()) return false;
                const QRectF panelAlani =
                    panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
                const QRectF liste = programlar->mapRectToScene(QRectF(0, 0, programlar->width(), 1));
                for (int i = 0; i < gunler.size(); ++i) {
                    QQuickItem* cip = oge(QStringLiteral("akisGunu_%1").arg(i));
                    const QRectF alan =
                        cip ? cip->mapRectToScene(QRectF(0, 0, cip->width(), cip->height())) : QRectF();
                    if (!cip || !panelAlani.contains(alan) || alan.bottom() > liste.top() ||
                        cip->childItems().first()->property("truncated").toBool()) {
                        sorun = QStringLiteral("%1x%2, day %3").arg(boyut.width()).arg(boyut.height()).arg(i);
                        return false;
                    }
                }
                return true;
            };
            QTRY_VERIFY2(sigiyor(), qPrintable(sorun));
            // Another day and back to today: the list is placed again for this size.
            QTest::keyClick(window, Qt::Key_Right);
            QTest::keyClick(window, Qt::Key_Left);
            QVERIFY(ciz());
            sorun = yerinde();
            QVERIFY2(
                sorun.isEmpty(),
                qPrintable(QStringLiteral("%1x%2: %3").arg(boyut.width()).arg(boyut.height()).arg(sorun)));
        }
        // → shows tomorrow, ← today again; Esc closes the panel and keeps the screen.
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(ekran->akisGun(), 1);
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(ekran->akisGun(), 0);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!ekran->akisAcik());
        QCOMPARE(gezgin()->ust(), static_cast<Ekran*>(ekran.data()));
    }

    // Catch-up with the real engine: a programme of yesterday plays from the recordings, which the demo
    // provider sends as they are read (ten seconds ahead, then in real time); the arrow keys move 10 s
    // forward and back where they should, and "Canlı" (L) goes back to the live stream.
    void arsivdeSarVeCanliyaDon() {
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("1"));
        const Kanal kanal = *ekran->oynayan();
        const auto rehber = test::driveResultReal(Epg::tum(kanal), 20000);
        QVERIFY(rehber);
        const QDateTime simdi = QDateTime::currentDateTime();
        std::optional<Program> dun;
        for (const Program& x : *rehber)
            if (Arsiv::oynatilabilir(kanal, x, simdi) && x.bas.secsTo(simdi) > 20 * 3600 &&
                x.bas.secsTo(x.son) >= 600) {
                dun = x;
                break;
            }
        QVERIFY(dun);
        const int canliIstek = istekSayisi(QStringLiteral("1"));
        ekran->_arsivBaslat(*dun);
        QVERIFY(ekran->arsivde());
        QVERIFY(ekran->tamEkranda());
        QTRY_VERIFY_WITH_TIMEOUT(!ekran->arsivBekliyor() && oynuyor(), kOynama);
        QVERIFY(ilerliyor());

        // +10 s lands ten seconds on, ahead of where playing alone would have taken it.
        double once = ekran->arsivKonum();
        QElapsedTimer t;
        t.start();
        QTest::keyClick(window, Qt::Key_Right);
        // The bar shows the moment sought while the stream gets there; then the engine's own position.
        QTRY_VERIFY_WITH_TIMEOUT(!ekran->arsivBekliyor(), kOynama);
        QTRY_VERIFY2_WITH_TIMEOUT(
            ekran->arsivKonum() - once - t.elapsed() / 1000.0 > 5,
            qPrintable(
                QStringLiteral("%1 -> %2 after %3 ms").arg(once).arg(ekran->arsivKonum()).arg(t.elapsed())),
            kOynama);
        QVERIFY(ekran->arsivKonum() <= once + 10 + t.elapsed() / 1000.0 + 1);
        QVERIFY(ilerliyor());

        // −10 s goes back inside what the engine holds, and plays on from there.
        once = ekran->arsivKonum();
        QTest::keyClick(window, Qt::Key_Left);
        QTRY_VERIFY_WITH_TIMEOUT(ekran->arsivKonum() <= once - 7, kOynama);
        QVERIFY(ekran->arsivKonum() >= once - 12);
        QVERIFY(ilerliyor());
        QVERIFY(ekran->arsivde());

        // L: live again, from a new request of the live stream.
        QTest::keyClick(window, Qt::Key_L);
        QVERIFY(!ekran->arsivde());
        QVERIFY(yeniKanalOynuyor());
        QTRY_VERIFY(istekSayisi(QStringLiteral("1")) > canliIstek);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!ekran->tamEkranda());
        QTRY_VERIFY(!p->window.fullScreen);
    }

    void menulerKlavyeyle() {
        // In a provider category: the menu key opens the channel menu with its first entry highlighted; the
        // next one starts move mode.
        const int kat = katYeri(QStringLiteral("1"));
        QVERIFY(kat >= 0);
        ekran->katTiklandi(kat);
        QTest::keyClick(window, Qt::Key_Menu);
        QTRY_VERIFY(menuAcik("kanalMenusu"));
        QTRY_VERIFY(menuOgesi("kanalMenusu", "menu_oynat")->property("highlighted").toBool());
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(ekran->tasiyor());
        QVERIFY(oge(QStringLiteral("tasimaSeridi")));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!ekran->tasiyor());
        // The category menu's last entry opens the settings on their categories tab; Esc comes back.
        QTest::keyClick(window, Qt::Key_Left);
        QVERIFY(ekran->katOdakta());
        QTest::keyClick(window, Qt::Key_Menu);
        QTRY_VERIFY(menuAcik("kategoriMenusu"));
        // From "Kategoriyi gizle", highlighted at once, to the last entry (the hidden restore entry is
        // skipped).
        QTRY_VERIFY(menuOgesi("kategoriMenusu", "menu_gizle")->property("highlighted").toBool());
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<AyarlarEkran*>(gezgin()->ust()));
        QCOMPARE(qobject_cast<AyarlarEkran*>(gezgin()->ust())->sekme(), int(AyarlarEkran::Kategoriler));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(gezgin()->ust(), static_cast<Ekran*>(ekran.data()));
        // The keyboard is the screen's again.
        QTest::keyClick(window, Qt::Key_Right);
        QVERIFY(!ekran->katOdakta());
        // Ctrl+F: "Tümü" with its search field taking the typed keys; Esc clears it and gives the keys back.
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(ekran->katId(), Duzen::kTum);
        QQuickItem* alan = oge(QStringLiteral("aramaAlani"));
        QVERIFY(alan);
        QTRY_VERIFY(alan->hasActiveFocus());
        QTest::keyClick(window, 'x');
        QTest::keyClick(window, 'q');
        QTRY_COMPARE(alan->property("text").toString(), QStringLiteral("xq"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!alan->hasActiveFocus());
        QCOMPARE(alan->property("text").toString(), QString());
    }

    void menulerVeSuruklemeFareyle() {
        listeyiGoster();
        auto* liste = oge(QStringLiteral("kanalListesi"));
        auto* katlar = oge(QStringLiteral("kategoriListesi"));
        QVERIFY(liste && katlar);
        const int kat = katYeri(QStringLiteral("2"));
        listeyiGoster();
        tikla(katlar, satir(katlar, kat));
        QTRY_COMPARE(ekran->katId(), QStringLiteral("2"));
        // A menu opened by the mouse takes the keys: arrows move in it, Escape closes it and nothing else.
        listeyiGoster();
        tikla(liste, satir(liste, 1), Qt::RightButton);
        QTRY_VERIFY(menuAcik("kanalMenusu"));
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(ekran->kanalSira(), 1);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!menuAcik("kanalMenusu"));
        QTest::qWait(300);
        QVERIFY(ekran && ekran->gosteriliyor());
        // A right click on the second row opens its menu; "Favorilere ekle" adds it.
        const QString ikinci = sidler().value(1);
        listeyiGoster();
        tikla(liste, satir(liste, 1), Qt::RightButton);
        QTRY_VERIFY(menuAcik("kanalMenusu"));
        QCOMPARE(ekran->kanalSira(), 1);
        // Opened by the mouse, it highlights nothing; the keys still move through it, Up from the last entry.
        QVERIFY(!menuOgesi("kanalMenusu", "menu_oynat")->property("highlighted").toBool());
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_VERIFY(menuOgesi("kanalMenusu", "menu_sil")->property("highlighted").toBool());
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_VERIFY(menuOgesi("kanalMenusu", "menu_fav")->property("highlighted").toBool());
        QCOMPARE(ekran->kanalSira(), 1);
        tikla(menuOgesi("kanalMenusu", "menu_fav"));
        QTRY_VERIFY(Duzen::ornek().favoriMi(ikinci));
        QTRY_VERIFY(!menuAcik("kanalMenusu"));
        // Dragging the first row below the third moves it there.
        const QStringList once = sidler();
        listeyiGoster();
        const QPoint bas = merkez(liste, satir(liste, 0));
        QTest::mouseMove(window, bas);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, bas);
        // Rows are 46 high: 2 rows and a bit down from the first row's middle is the place after the third.
        const QPoint birak = bas + QPoint(0, 46 * 2 + 10);
        for (int dy = 8; dy < birak.y() - bas.y(); dy += 8)
            QTest::mouseMove(window, bas + QPoint(0, dy));
        QTest::mouseMove(window, birak);
        QTRY_VERIFY(oge(QStringLiteral("birakmaCizgisi")));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, birak);
        QTRY_COMPARE(sidler(), (QStringList{once.at(1), once.at(2), once.at(0)} + once.mid(3)));
        QVERIFY(!oge(QStringLiteral("birakmaCizgisi")));
        QVERIFY(ekran->siraVar());
        // The menu now offers to reset the order, its long text whole in the menu; a click on it (once the
        // pointer rests on it, which the menu shows) restores the provider's order.
        listeyiGoster();
        tikla(liste, satir(liste, 0), Qt::RightButton);
        QTRY_VERIFY(menuAcik("kanalMenusu"));
        QQuickItem* sifirla = menuOgesi("kanalMenusu", "menu_sifirla");
        QVERIFY(sifirla);
        girdilerSigar("kanalMenusu");
        QTest::mouseMove(window, merkez(sifirla));
        QTRY_VERIFY(sifirla->property("highlighted").toBool());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, merkez(sifirla));
        QTRY_VERIFY(!ekran->siraVar());
        QCOMPARE(sidler(), once);
    }

    void takilanKanalKendiDuzelir() {
        // Channel 6 stalls 3 s into its first stream request; the watchdog reopens it and it plays on.
        QVERIFY(demo.postJson(QStringLiteral("/__fault"),
                              R"({"kind":"stall","path":"/live/","stream":"6","after":3,"times":1})")
                    .status < 300);
        QVERIFY(ekran->_konumla(QStringLiteral("6")));
        ekran->_oynat();
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("6"));
        QVERIFY(yeniKanalOynuyor());
        // It stops moving; the watchdog reopens it with a new request and it moves again.
        QTRY_VERIFY_WITH_TIMEOUT(ekran->deneme() >= 1, kOynama);
        QTRY_VERIFY_WITH_TIMEOUT(istekSayisi(QStringLiteral("6")) >= 2, kOynama);
        QVERIFY(QTest::qWaitFor([&] { return oynuyor(); }, kOynama));
        QVERIFY(ilerliyor(2.0));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("6"));
    }

    void yalnizFareyle() {
        listeyiGoster();
        auto* liste = oge(QStringLiteral("kanalListesi"));
        auto* katlar = oge(QStringLiteral("kategoriListesi"));
        QVERIFY(liste && katlar);
        // A click on "Tümü", then on the second channel row.
        const int tum = katYeri(Duzen::kTum);
        listeyiGoster();
        tikla(katlar, satir(katlar, tum));
        QTRY_COMPARE(ekran->katSira(), tum);
        const QString hedef = sidler().value(1);
        listeyiGoster();
        tikla(liste, satir(liste, 1));
        QTRY_COMPARE(ekran->oynayanSid(), hedef);
        // The wheel scrolls the channel column (dragging rows reorders them instead).
        QVERIFY(liste->property("contentHeight").toDouble() > liste->height());
        const double ust = liste->property("contentY").toDouble();
        const QPoint yer = merkez(liste);
        QWheelEvent teker(QPointF(yer), QPointF(window->mapToGlobal(yer)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &teker);
        QTRY_VERIFY(liste->property("contentY").toDouble() > ust);
        QVERIFY(!ekran->tamEkranda());
        // A double click on the picture (right of the panel) enters fullscreen mode once.
        const QPoint resim(window->width() * 3 / 4, window->height() / 3);
        QTest::mouseMove(window, resim);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, resim);
        QTRY_VERIFY(ekran->tamEkranda());
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
        QVERIFY(ekran->tamEkranda());
        // Pointer over the window: the control bar; its list button goes back to list mode.
        QTest::mouseMove(window, resim + QPoint(5, 5));
        QTRY_VERIFY(oge(QStringLiteral("kontrolCubugu")));
        QTRY_VERIFY(oge(QStringLiteral("listeDugmesi")));
        tikla(oge(QStringLiteral("listeDugmesi")));
        QTRY_VERIFY(!ekran->tamEkranda());
        // "Ana Menü" leaves the screen.
        listeyiGoster();
        tikla(oge(QStringLiteral("anaMenuDugmesi")));
        QTRY_VERIFY(qobject_cast<AnaEkran*>(gezgin()->ust()));
        QTRY_VERIFY(!ekran);
    }
};

QTEST_MAIN(TstCanliGorunum)
#include "tst_canli_gorunum.moc"
