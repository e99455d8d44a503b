#include "medya.h"
#include "mpvplayer.h"
#include "testplatform.h"
#include "videosurface.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <clocale>
#include <memory>

using namespace corvalis;

namespace {
const int kBekle = 20000;

template <typename T> std::optional<T> bitir(QCoro::Task<T> task) {
    std::optional<T> out;
    auto w = [](QCoro::Task<T> t, std::optional<T>* o) -> QCoro::Task<> {
        *o = co_await std::move(t);
    }(std::move(task), &out);
    (void)QTest::qWaitFor([&] { return w.isReady(); }, kBekle);
    return out;
}

bool kirmizi(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool yesil(QRgb c) {
    return qGreen(c) > 80 && qRed(c) < 90 && qBlue(c) < 90;
}
bool siyah(QRgb c) {
    return qRed(c) < 30 && qGreen(c) < 30 && qBlue(c) < 30;
}
QString renk(QRgb c) {
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}
} // namespace

class TestMpvPlayer : public QObject {
    Q_OBJECT
    test::Medya medya;
    std::unique_ptr<test::YerelSunucu> sunucu;
    QQmlEngine* motor = nullptr;
    FakeWakeLock uyanik;

    std::unique_ptr<MpvPlayer> yeni(PlayerConfig cfg = {}) {
        auto p = std::make_unique<MpvPlayer>(cfg, &uyanik);
        return p;
    }

    // A 400x200 window with a VideoYuzeyi filling it.
    std::unique_ptr<QQuickWindow> pencere(Player* p, const QString& oran = QStringLiteral("sigdir")) {
        QQmlComponent c(motor);
        c.setData("import QtQuick\nimport QtQuick.Window\nimport Corvalis.Video\n"
                  "Window { width: 400; height: 200; visible: true; color: \"black\"\n"
                  "  VideoYuzeyi { objectName: \"yuzey\"; anchors.fill: parent; altyaziBoyutu: 20; "
                  "altyaziAlt: 10 } }",
                  QUrl());
        auto* w = qobject_cast<QQuickWindow*>(c.create());
        if (!w) {
            qWarning() << c.errors();
            return {};
        }
        QObject* yuzey = w->findChild<QObject*>(QStringLiteral("yuzey"));
        QQmlProperty::write(yuzey, QStringLiteral("oran"), oran);
        QQmlProperty::write(yuzey, QStringLiteral("player"), QVariant::fromValue(p));
        return std::unique_ptr<QQuickWindow>(w);
    }
    static VideoCizici* cizici(QQuickWindow* w) { return w->findChild<VideoCizici*>(); }
    // Whether the window's scene is rendered on a thread other than this one.
    static bool ayriIsteCiziliyor(QQuickWindow* w) {
        auto is = std::make_shared<std::atomic<QThread*>>(nullptr);
        const auto bag = QObject::connect(
            w, &QQuickWindow::beforeRendering, w, [is] { *is = QThread::currentThread(); },
            Qt::DirectConnection);
        w->update();
        (void)QTest::qWaitFor([&] { return is->load() != nullptr; }, kBekle);
        QObject::disconnect(bag);
        return is->load() && is->load() != QThread::currentThread();
    }

private slots:
    void initTestCase() {
        medya.dizin = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-media/player");
        QVERIFY(medya.hazirla());
        sunucu = std::make_unique<test::YerelSunucu>(medya.dizin);
        motor = new QQmlEngine(this);
        motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void yerelAkisOynar() {
        auto p = yeni();
        QSignalSpy sure(p.get(), &Player::durationChanged);
        auto acildi = bitir(p->open(sunucu->adres("iki_dil.ts"), {{"User-Agent", "Corvalis.Mac.1.8.0"}}));
        QCOMPARE(acildi, std::optional<bool>(true));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing(), kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(p->position() > 0.5, kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(!p->buffering(), kBekle);
        QVERIFY(std::abs(p->duration() - 8.0) < 0.6);
        QVERIFY(!sure.isEmpty());
        QCOMPARE(sunucu->sonUserAgent(), QStringLiteral("Corvalis.Mac.1.8.0"));
        QCOMPARE(p->videoWidth(), 320);
        QCOMPARE(p->videoHeight(), 240);
        p->playOrPause();
        QTRY_VERIFY_WITH_TIMEOUT(!p->playing(), kBekle);
        p->setVolume(35);
        QTRY_COMPARE_WITH_TIMEOUT(p->volume(), 35.0, kBekle);
    }

    // Without a sound device a stream plays on without sound and the player says so, once; the null output
    // chosen on purpose (as every other test here does) is never reported.
    void sesAygitiYokkenSessizOynar() {
        qputenv("CORVALIS_MPV_AO", "alsa");
        auto p = yeni();
        qputenv("CORVALIS_MPV_AO", "null");
        QSignalSpy yok(p.get(), &Player::noAudioDevice);
        QVERIFY(bitir(p->setEngineProperty("audio-device", "alsa/corvalis-no-such-device")).value_or(false));
        QVERIFY(bitir(p->open(medya.ikiDil())).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->position() > 0.5, kBekle);
        QTRY_COMPARE_WITH_TIMEOUT(yok.size(), 1, kBekle);
        QVERIFY(bitir(p->open(sunucu->adres("iki_dil.ts"))).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->position() > 0.5, kBekle);
        QCOMPARE(yok.size(), 1);

        auto sessizSecilen = yeni();
        QSignalSpy secilen(sessizSecilen.get(), &Player::noAudioDevice);
        QVERIFY(bitir(sessizSecilen->open(medya.ikiDil())).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(sessizSecilen->position() > 0.5, kBekle);
        QCOMPARE(secilen.size(), 0);
    }

    void sesDiliDegisir() {
        auto p = yeni();
        QVERIFY(bitir(p->open(medya.ikiDil())).value_or(false));
        QTRY_COMPARE_WITH_TIMEOUT(p->audioTracks().size(), 4, kBekle);
        QCOMPARE(p->audioTracks().at(0).id, QStringLiteral("auto"));
        QCOMPARE(p->audioTracks().at(1).id, QStringLiteral("no"));
        QCOMPARE(p->audioTracks().at(2).language, QStringLiteral("tur"));
        QCOMPARE(p->audioTracks().at(3).language, QStringLiteral("eng"));
        QTRY_COMPARE_WITH_TIMEOUT(p->audioTrack(), p->audioTracks().at(2).id, kBekle);
        p->setAudioTrack(p->audioTracks().at(3).id);
        QTRY_COMPARE_WITH_TIMEOUT(p->audioTrack(), p->audioTracks().at(3).id, kBekle);
        QCOMPARE(bitir(p->engineProperty("current-tracks/audio/lang")).value_or(std::nullopt),
                 std::optional<QString>("eng"));
        p->setAudioTrack("no");
        QTRY_COMPARE_WITH_TIMEOUT(p->audioTrack(), QStringLiteral("no"), kBekle);
    }

    void bitenAkisTamamlanir() {
        auto p = yeni();
        QSignalSpy bitti(p.get(), &Player::completedChanged);
        QVERIFY(bitir(p->open(sunucu->adres("kisa.ts"))).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->completed(), kBekle);
        QCOMPARE(bitti.last().at(0).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(!p->playing(), kBekle);
        // A new open clears the flag.
        QVERIFY(bitir(p->open(medya.ikiDil())).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(!p->completed(), kBekle);
    }

    void reddedilenAdresHataVerir() {
        PlayerConfig cfg;
        cfg.secrets = {QStringLiteral("kullanici"), QStringLiteral("s3cretPW")};
        auto p = yeni(cfg);
        QSignalSpy hatalar(p.get(), &Player::errorOccurred);
        bitir(p->open(QStringLiteral("http://kullanici:s3cretPW@127.0.0.1:1/live/kullanici/s3cretPW/7.ts")));
        QTRY_VERIFY_WITH_TIMEOUT(!hatalar.isEmpty(), kBekle);
        QTest::qWait(300);
        for (const auto& h : hatalar) {
            const QString metin = h.at(0).toString();
            QVERIFY2(!metin.contains("s3cretPW") && !metin.contains("kullanici"), qPrintable(metin));
        }
        // The engine goes idle after the failed load; on a loaded machine that can come after the error
        // lines.
        QTRY_VERIFY_WITH_TIMEOUT(!p->playing(), kBekle);
        QCOMPARE(p->duration(), 0.0);
    }

    void baslangicKonumundanBaslar() {
        auto p = yeni();
        QVERIFY(bitir(p->open(medya.resim(), {}, 12.0)).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing() && p->position() > 0, kBekle);
        QVERIFY2(p->position() >= 11.5, qPrintable(QString::number(p->position())));
        p->seek(3);
        QTRY_VERIFY_WITH_TIMEOUT(p->position() < 6, kBekle);
    }

    void ozellikYazilipOkunur() {
        auto p = yeni();
        QCOMPARE(bitir(p->setEngineProperty("deinterlace", "yes")), std::optional<bool>(true));
        QCOMPARE(bitir(p->engineProperty("deinterlace")).value_or(std::nullopt),
                 std::optional<QString>("yes"));
        QCOMPARE(bitir(p->setEngineProperty("boyle-bir-ozellik-yok", "1")), std::optional<bool>(false));
        QCOMPARE(bitir(p->engineProperty("boyle-bir-ozellik-yok")).value_or(QString("?")), std::nullopt);
        // The creation defaults, overridable afterwards.
        QCOMPARE(bitir(p->engineProperty("keep-open")).value_or(std::nullopt), std::optional<QString>("yes"));
        QCOMPARE(bitir(p->engineProperty("sub-visibility")).value_or(std::nullopt),
                 std::optional<QString>("no"));
        QCOMPARE(bitir(p->engineProperty("network-timeout")).value_or(std::nullopt),
                 std::optional<QString>("5.000000"));
    }

    // Looking for a hardware decoder is left out of a file's start once a file showed there is none; a file
    // the hardware may merely not support shows nothing, and asking for hardware decoding again looks again.
    void donanimYoksaAranmaz_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("sonraki");
        QTest::newRow("H.264 in software: no hardware decoder") << medya.h264() << "no";
        QTest::newRow("MPEG-2 in software: nothing shown") << medya.ikiDil() << "auto-safe";
    }
    void donanimYoksaAranmaz() {
        QFETCH(QString, dosya);
        QFETCH(QString, sonraki);
        auto p = yeni();
        const auto oku = [&](const char* ad) {
            return bitir(p->engineProperty(ad)).value_or(std::nullopt).value_or(QStringLiteral("?"));
        };
        const auto oynat = [&] {
            QVERIFY(bitir(p->open(dosya)).value_or(false));
            QTRY_VERIFY_WITH_TIMEOUT(p->playing(), kBekle);
        };
        QVERIFY(bitir(p->setEngineProperty("hwdec", "auto-safe")).value_or(false));
        oynat();
        const QString ilk = oku("hwdec-current");
        if (ilk != QLatin1String("no") && !ilk.isEmpty()) QSKIP("this machine decodes in hardware");
        oynat();
        QCOMPARE(oku("hwdec"), sonraki);
        QCOMPARE(oku("hwdec-current"), QStringLiteral("no"));
        // Asked again (the setting was switched), the next file looks again.
        QVERIFY(bitir(p->setEngineProperty("hwdec", "auto-safe")).value_or(false));
        oynat();
        QCOMPARE(oku("hwdec"), QStringLiteral("auto-safe"));
        // Switched off while a file plays, it stays off for the next file too.
        QVERIFY(bitir(p->setEngineProperty("hwdec", "no")).value_or(false));
        oynat();
        QCOMPARE(oku("hwdec"), QStringLiteral("no"));
    }

    void orguluBayrakOkunur_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("interlaced") << medya.orgulu() << "yes";
        QTest::newRow("progressive") << medya.ikiDil() << "no";
    }
    void orguluBayrakOkunur() {
        QFETCH(QString, dosya);
        QFETCH(QString, beklenen);
        auto p = yeni();
        QVERIFY(bitir(p->open(dosya)).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->videoWidth() > 0, kBekle);
        QString deger;
        QTRY_VERIFY_WITH_TIMEOUT((deger = bitir(p->engineProperty("video-frame-info/interlaced"))
                                              .value_or(std::nullopt)
                                              .value_or(QString()),
                                  !deger.isEmpty()),
                                 kBekle);
        QCOMPARE(deger, beklenen);
    }

    void yuzeyOranaGoreCizer_data() {
        QTest::addColumn<QString>("oran");
        QTest::addColumn<bool>("kenarSiyah");     // (5,100): border or picture
        QTest::addColumn<bool>("ustCeyrekYesil"); // (200,40): 20 % from the top
        QTest::newRow("sigdir") << "sigdir" << true << true;
        QTest::newRow("doldur") << "doldur" << false << false;
        QTest::newRow("uzat") << "uzat" << false << true;
    }
    void yuzeyOranaGoreCizer() {
        QFETCH(QString, oran);
        QFETCH(bool, kenarSiyah);
        QFETCH(bool, ustCeyrekYesil);
        auto p = yeni();
        auto w = pencere(p.get(), oran);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(bitir(p->open(medya.resim())).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(cizici(w.get())->cizilenKareler() > 3, kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(kirmizi(w->grabWindow().pixel(200, 150)), kBekle);
        const QImage kare = w->grabWindow().scaled(400, 200);
        const QRgb kenar = kare.pixel(5, 100), ust = kare.pixel(200, 40), enUst = kare.pixel(200, 5);
        QVERIFY2(kenarSiyah ? siyah(kenar) : kirmizi(kenar), qPrintable(renk(kenar)));
        QVERIFY2(ustCeyrekYesil ? yesil(ust) : kirmizi(ust), qPrintable(renk(ust)));
        QVERIFY2(yesil(enUst), qPrintable(renk(enUst))); // right side up
        // The display stays awake while the picture plays, and not while paused.
        QVERIFY(cizici(w.get())->uyanikTutuyor());
        QVERIFY(uyanik.isHeld());
        p->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!uyanik.isHeld(), kBekle);
    }

    // Decoding switched back and forth while a file starts at a position, as a surface coming up mid-start
    // does: the file still starts there, draws, and ends with the last choice in force.
    void baslarkenZincirDegisir() {
        auto p = yeni();
        auto w = pencere(p.get());
        QVERIFY(w && QTest::qWaitForWindowExposed(w.get()));
        QTRY_COMPARE_WITH_TIMEOUT(bitir(p->engineProperty("vo")).value_or(std::nullopt),
                                  std::optional<QString>("libmpv"), kBekle);
        QString son;
        int n = 0;
        const auto degis = [&] {
            son = n++ % 2 ? QStringLiteral("no") : QStringLiteral("auto-safe");
            (void)p->setEngineProperty(QStringLiteral("hwdec"), son);
        };
        QTimer degistir;
        QObject::connect(&degistir, &QTimer::timeout, p.get(), degis);
        QObject::connect(p.get(), &Player::playingChanged, &degistir, [&](bool oynuyor) {
            if (oynuyor) degistir.stop();
        });
        // The tracks arrive once the file is loaded, while its first seek runs: changes sent then are the
        // ones that used to stall the engine, however quickly the file starts.
        QObject::connect(p.get(), &Player::tracksChanged, &degistir, [&] {
            if (degistir.isActive())
                for (int i = 0; i < 3; ++i)
                    degis();
        });
        degistir.start(3);
        QVERIFY(bitir(p->open(medya.resim(), {}, 12.0)).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing() && p->position() > 12.2, kBekle);
        QVERIFY(n > 2);
        QTRY_COMPARE_WITH_TIMEOUT(bitir(p->engineProperty("hwdec")).value_or(std::nullopt),
                                  std::optional<QString>(son), kBekle);
        const int kareler = cizici(w.get())->cizilenKareler();
        QTRY_VERIFY_WITH_TIMEOUT(cizici(w.get())->cizilenKareler() > kareler + 3, kBekle);
    }

    void yuzeySonradanBaglanir() {
        auto p = yeni();
        QVERIFY(bitir(p->open(medya.resim())).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing() && p->position() > 0.3, kBekle);
        auto w = pencere(p.get());
        QVERIFY(w && QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY_WITH_TIMEOUT(cizici(w.get())->cizilenKareler() > 3, kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(kirmizi(w->grabWindow().pixel(200, 150)), kBekle);
    }

    void altyaziYuzeydeGorunur() {
        auto p = yeni();
        auto w = pencere(p.get());
        QVERIFY(w && QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(bitir(p->open(medya.resim())).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->subtitleTracks().size() == 3, kBekle);
        p->setSubtitleTrack(p->subtitleTracks().at(2).id);
        QTRY_COMPARE_WITH_TIMEOUT(p->subtitleText(), QStringLiteral("Merhaba dünya"), kBekle);
        auto* kutu = w->findChild<QQuickItem*>(QStringLiteral("altyaziKutusu"));
        QVERIFY(kutu && kutu->isVisible());
        QCOMPARE(w->findChild<QObject*>(QStringLiteral("altyaziMetni"))->property("text").toString(),
                 QStringLiteral("Merhaba dünya"));
        // White text on the dark box near the bottom edge, over the red picture.
        const QRectF alan = kutu->mapRectToScene(kutu->boundingRect());
        QVERIFY(alan.bottom() <= 191 && alan.bottom() >= 185);
        QImage kare;
        int beyaz = 0;
        QTRY_VERIFY_WITH_TIMEOUT((
                                     kare = w->grabWindow().scaled(400, 200), beyaz = 0,
                                     [&] {
                                         for (int y = int(alan.top()); y < int(alan.bottom()); ++y)
                                             for (int x = int(alan.left()); x < int(alan.right()); ++x)
                                                 if (qRed(kare.pixel(x, y)) > 200 &&
                                                     qGreen(kare.pixel(x, y)) > 200 &&
                                                     qBlue(kare.pixel(x, y)) > 200)
                                                     ++beyaz;
                                     }(),
                                     beyaz > 20),
                                 kBekle);
        p->setSubtitleTrack("no");
        QTRY_VERIFY_WITH_TIMEOUT(!kutu->isVisible(), kBekle);
    }

    void gizliYuzeyMotoruBekletmez() {
        auto p = yeni();
        auto w = pencere(p.get());
        QVERIFY(w && QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(bitir(p->open(medya.resim())).value_or(false));
        VideoCizici* c = cizici(w.get());
        QTRY_VERIFY_WITH_TIMEOUT(c->cizilenKareler() > 3, kBekle);
        w->findChild<QQuickItem*>(QStringLiteral("yuzey"))->setVisible(false);
        QTRY_VERIFY_WITH_TIMEOUT(!uyanik.isHeld(), kBekle);
        const int once = c->cizilenKareler();
        const double konum = p->position();
        // Frames keep being taken off the engine while nothing shows them.
        QTRY_VERIFY_WITH_TIMEOUT(c->cizilenKareler() > once + 25 && p->position() > konum + 1, kBekle);
    }

    // With the scene rendered on its own thread, new pictures keep reaching the screen while the UI thread is
    // busy (a screen rebuilding its lists right after a channel change), and a file opened just before starts
    // and shows its pictures without waiting for the UI thread.
    void resimlerArayuzuBeklemez_data() {
        QTest::addColumn<bool>("acilista");
        QTest::newRow("while playing") << false;
        QTest::newRow("right after the open") << true;
    }
    void resimlerArayuzuBeklemez() {
        QFETCH(bool, acilista);
        auto p = yeni();
        auto w = pencere(p.get());
        QVERIFY(w && QTest::qWaitForWindowExposed(w.get()));
        if (!ayriIsteCiziliyor(w.get())) QSKIP("the scene is rendered on the UI thread here");
        VideoCizici* c = cizici(w.get());
        if (acilista) {
            // The surface's render context is up and the engine draws into it.
            QTRY_COMPARE_WITH_TIMEOUT(bitir(p->engineProperty("vo")).value_or(std::nullopt),
                                      std::optional<QString>("libmpv"), kBekle);
        } else {
            QVERIFY(bitir(p->open(medya.resim())).value_or(false));
            QTRY_VERIFY_WITH_TIMEOUT(p->playing() && c->yeniResimler() > 3, kBekle);
        }
        const int once = c->yeniResimler();
        QCoro::Task<bool> acilis;
        if (acilista) acilis = p->open(medya.resim());
        QThread::msleep(acilista ? 4000 : 1500); // the UI thread handles no event meanwhile
        QVERIFY2(c->yeniResimler() >= once + 3,
                 qPrintable(QStringLiteral("%1 -> %2").arg(once).arg(c->yeniResimler())));
        if (acilista) QCOMPARE(bitir(std::move(acilis)), std::optional<bool>(true));
    }

    // A redraw of the paused picture is a drawn frame but no new picture; playing on brings new ones.
    void yenidenCizimYeniResimSayilmaz() {
        auto p = yeni();
        auto w = pencere(p.get());
        QVERIFY(w && QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(bitir(p->open(medya.resim())).value_or(false));
        VideoCizici* c = cizici(w.get());
        QTRY_VERIFY_WITH_TIMEOUT(c->yeniResimler() > 3, kBekle);
        QVERIFY(c->cizilenKareler() >= c->yeniResimler());
        p->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!p->playing(), kBekle);
        // A picture change makes the engine redraw; after the first redraw no queued frame is left.
        const auto parlaklik = [&](const char* deger) {
            const int once = c->cizilenKareler();
            QVERIFY(bitir(p->setEngineProperty(QStringLiteral("brightness"), QString::fromLatin1(deger)))
                        .value_or(false));
            QTRY_VERIFY_WITH_TIMEOUT(c->cizilenKareler() > once, kBekle);
        };
        // A frame decoded just before the pause may still be on its way: redraw until one brings none.
        int yeniOnce = -1;
        for (int i = 0; i < 10 && yeniOnce != c->yeniResimler(); ++i) {
            yeniOnce = c->yeniResimler();
            parlaklik(i % 2 ? "10" : "5");
        }
        QCOMPARE(c->yeniResimler(), yeniOnce);
        parlaklik("20");
        parlaklik("0");
        QCOMPARE(c->yeniResimler(), yeniOnce);
        // A resized window shows the paused picture at its new size, without a new frame from the engine.
        for (const QSize boyut : {QSize(600, 300), QSize(400, 200)}) {
            w->resize(boyut);
            QTRY_VERIFY_WITH_TIMEOUT(
                w->grabWindow().size() == boyut &&
                    kirmizi(w->grabWindow().pixel(boyut.width() / 2, boyut.height() / 2)),
                kBekle);
        }
        QCOMPARE(c->yeniResimler(), yeniOnce);
        p->play();
        QTRY_VERIFY_WITH_TIMEOUT(c->yeniResimler() > yeniOnce + 3, kBekle);
    }

    void birakilincaIzKalmaz_data() {
        QTest::addColumn<bool>("pencereOnce");
        QTest::newRow("player released first") << false;
        QTest::newRow("window closed first") << true;
    }
    void birakilincaIzKalmaz() {
        QFETCH(bool, pencereOnce);
        {
            auto p = yeni();
            auto w = pencere(p.get());
            QVERIFY(w && QTest::qWaitForWindowExposed(w.get()));
            QVERIFY(bitir(p->open(sunucu->adres("resim.mkv"))).value_or(false));
            QTRY_VERIFY_WITH_TIMEOUT(cizici(w.get())->cizilenKareler() > 3, kBekle);
            QCOMPARE(liveMpvRenderContexts(), 1);
            auto okuma = p->engineProperty("time-pos"); // pending while the player goes
            if (pencereOnce) w.reset();
            p->release();
            QVERIFY(okuma.isReady());
            QVERIFY(!p->hasEngine());
            p.reset();
            w.reset();
        }
        QTRY_COMPARE_WITH_TIMEOUT(liveMpvRenderContexts(), 0, kBekle);
        QVERIFY(waitForMpvTeardown(kBekle));
        QCOMPARE(liveMpvCores(), 0);
    }
};

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    qputenv("CORVALIS_MPV_AO", "null");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TestMpvPlayer t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mpvplayer.moc"
