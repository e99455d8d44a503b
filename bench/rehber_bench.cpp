// The programme guide grid with about 5,000 TV channels and a week of guide: the time to open it (the view's
// first frame with rows) and to fill the rows in view from the demo provider, the longest stretches of
// UI-thread work while it scrolls down and through time, and the memory of a whole week's guide for every
// row. The live screen's guide panel with five days of 200 programmes: UI-thread work while it scrolls.
// Catch-up: Enter on a recorded programme to its first frame, beside Enter on a live channel, through the
// live TV screen with the real player (needs an X display). Usage: bench_rehber [runs]. Prints figures
// (medians of the runs); never fails on speed. With QT_LOGGING_RULES="qt.qml.gc.allocatorStats.debug=true" it
// also counts the QML engine's collections while the grid scrolls (the timings then include their reports).

#include "arsiv.h"
#include "baslat.h"
#include "canliekran.h"
#include "demo/demoserver.h"
#include "dil.h"
#include "duzen.h"
#include "epg.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "mpvplayer.h"
#include "rehberekran.h"
#include "saglayici/testsunucu.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"
#include "videosurface.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>

using namespace corvalis;

namespace {

void zorunlu(bool tamam, const char* ne) {
    if (!tamam) qFatal("bench: timed out waiting for %s", ne);
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double rssMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:")) return satir.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

QQuickItem* bul(QQuickItem* kok, const char* ad) {
    if (!kok) return nullptr;
    if (kok->objectName() == QLatin1String(ad)) return kok;
    for (QQuickItem* c : kok->childItems())
        if (QQuickItem* b = bul(c, ad)) return b;
    return nullptr;
}

// ~5,000 visible TV channels: the demo provider makes every 7th a radio station and every 13th an adult one.
const QString kKanal = QStringLiteral("6320");

// Runs the event loop for `ms`, blocking between events (QTest::qWait sleeps instead, which hides the
// dispatcher's waits from the measurement below).
void dongu(int ms) {
    QEventLoop dongu;
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    dongu.exec();
}

// The longest stretches the UI thread spends working between two waits for events.
struct MesguliyetOlcer {
    QElapsedTimer saat;
    qint64 uyandi = -1;
    std::vector<double> dilimler;
    QMetaObject::Connection a, b;
    void basla() {
        auto* d = QAbstractEventDispatcher::instance();
        saat.start();
        a = QObject::connect(d, &QAbstractEventDispatcher::awake, [this] { uyandi = saat.nsecsElapsed(); });
        b = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] {
            if (uyandi >= 0) dilimler.push_back((saat.nsecsElapsed() - uyandi) / 1e6);
            uyandi = -1;
        });
    }
    void bitir() {
        QObject::disconnect(a);
        QObject::disconnect(b);
    }
};

// With QT_LOGGING_RULES="qt.qml.gc.allocatorStats.debug=true" the QML engine reports every collection it
// runs; they are counted here instead of printed, apart while the grid scrolls, with their mark and sweep
// times.
struct Toplamalar {
    bool acik = false;
    bool kaydiriyor = false;
    double isaret = 0;
    std::vector<double> kaydirirken; // ms of marking and sweeping, one per collection
    std::vector<double> digerleri;
} toplamalar;
QtMessageHandler oncekiIsleyici = nullptr;

void toplamaIsleyici(QtMsgType tur, const QMessageLogContext& baglam, const QString& metin) {
    if (baglam.category && qstrcmp(baglam.category, "qt.qml.gc.allocatorStats") == 0) {
        static const QRegularExpression kalip(QStringLiteral("^(Marked|Sweeped) object in (\\d+) us"));
        const QRegularExpressionMatch m = kalip.match(metin);
        if (!m.hasMatch()) return;
        const double ms = m.captured(2).toDouble() / 1000;
        if (m.captured(1) == QLatin1String("Marked"))
            toplamalar.isaret = ms;
        else
            (toplamalar.kaydiriyor ? toplamalar.kaydirirken : toplamalar.digerleri)
                .push_back(toplamalar.isaret + ms);
        return;
    }
    oncekiIsleyici(tur, baglam, metin);
}

// The program started against a provider: real clock and HTTP, real or fake players, a 1280x760 window and
// the catalogue loaded. The window and the catalogue go with it.
struct Calisan {
    TestPlatform p;
    SystemClock saat;
    NetworkHttp http{&saat};
    std::unique_ptr<PlayerFactory> oynaticilar;
    QQuickWindow* window = nullptr;

    Calisan(bool gercekOynatici, const QString& domain, const QString& kullanici, const QString& sifre,
            int katalogMs) {
        if (gercekOynatici)
            oynaticilar = std::make_unique<MpvPlayerFactory>(&p.wakeLock);
        else
            oynaticilar = std::make_unique<FakePlayerFactory>();
        p.services.clock = &saat;
        p.services.http = &http;
        p.services.players = oynaticilar.get();
        p.install();
        window = new QQuickWindow;
        window->resize(1280, 760);
        auto start = baslat(p.services, window);
        zorunlu(QTest::qWaitFor([&] { return start.isReady(); }, 20000), "the start-up");
        auto yukleme =
            Veri::ornek().yukle({{"domain", domain}, {"username", kullanici}, {"password", sifre}});
        zorunlu(QTest::qWaitFor([&] { return yukleme.isReady(); }, katalogMs), "the catalogue");
    }
    ~Calisan() {
        delete window;
        Veri::ornek()._sifirla();
    }
};

void izgara(int runs) {
    DemoServer demo;
    zorunlu(demo.start({QStringLiteral("--channels"), kKanal}), "the demo provider");
    qputenv("TAVRIK_PANEL", demo.base().toUtf8());
    Calisan program(true, demo.base(), QStringLiteral("demo"), QStringLiteral("demo"), 60000);
    QQuickWindow* window = program.window;
    std::printf("TV channels in the grid: %lld\n", (long long)Veri::ornek().gorunurKanallar().size());
    window->show();
    (void)QTest::qWaitForWindowExposed(window);

    std::vector<double> acilis, dolma, enUzun, p99, asan, satirAdimi, zamanAdimi;
    for (int r = 0; r < runs; ++r) {
        Epg::_tum().clear();
        int kare = 0;
        auto baglanti = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++kare; });
        QElapsedTimer t;
        t.start();
        auto* e = new RehberEkran;
        gezgin()->it(e);
        QQuickItem* satirlar = nullptr;
        zorunlu(QTest::qWaitFor(
                    [&] {
                        satirlar = bul(window->contentItem(), "satirlar");
                        return satirlar && satirlar->property("count").toInt() > 0 && kare > 0;
                    },
                    20000),
                "the grid's first frame");
        const int kareOnce = kare;
        zorunlu(QTest::qWaitFor([&] { return kare > kareOnce; }, 5000), "a frame with the rows");
        acilis.push_back(t.nsecsElapsed() / 1e6);
        const int gorunen = std::max(1, int(satirlar->height() / (58 * std::clamp(1280 / 1280.0, 0.7, 1.6))));
        zorunlu(QTest::qWaitFor(
                    [&] {
                        for (int i = 0; i < gorunen && i < e->kanalSayisi(); ++i)
                            if (e->durum(i) != RehberEkran::Durum::Hazir) return false;
                        return true;
                    },
                    30000),
                "the rows in view");
        dolma.push_back(t.nsecsElapsed() / 1e6);
        QObject::disconnect(baglanti);

        // Scrolling: half a row per 16 ms frame down the list, half an hour through time every 20 steps,
        // while the guides of the new rows arrive.
        MesguliyetOlcer olcer;
        olcer.basla();
        toplamalar.kaydiriyor = true;
        double satirEnUzun = 0, zamanEnUzun = 0;
        for (int adim = 0; adim < 400; ++adim) {
            const size_t once = olcer.dilimler.size();
            satirlar->setProperty("contentY", satirlar->property("contentY").toDouble() + 29);
            const bool zamanda = adim % 20 == 19;
            if (zamanda) e->kaydir(adim % 40 == 19 ? 1800 : -1800);
            dongu(16);
            for (size_t i = once; i < olcer.dilimler.size(); ++i)
                (zamanda ? zamanEnUzun : satirEnUzun) =
                    std::max(zamanda ? zamanEnUzun : satirEnUzun, olcer.dilimler[i]);
        }
        olcer.bitir();
        toplamalar.kaydiriyor = false;
        satirAdimi.push_back(satirEnUzun);
        zamanAdimi.push_back(zamanEnUzun);
        std::vector<double> d = olcer.dilimler;
        zorunlu(d.size() >= 400, "the UI thread's stretches (none seen)");
        std::sort(d.begin(), d.end());
        enUzun.push_back(d.empty() ? 0 : d.back());
        p99.push_back(d.empty() ? 0 : d[size_t(double(d.size() - 1) * 0.99)]);
        asan.push_back(double(std::count_if(d.begin(), d.end(), [](double x) { return x > 16; })));
        e->kapat();
        QTest::qWait(600);
    }
    std::printf("open the grid, first frame with rows:             median %.1f ms (target < 300 ms)\n",
                median(acilis));
    std::printf("rows in view filled from the provider:            median %.1f ms\n", median(dolma));
    std::printf("scrolling, longest UI-thread stretch:             median %.1f ms (target <= 16 ms)\n",
                median(enUzun));
    std::printf("scrolling, 99th percentile stretch:               median %.2f ms\n", median(p99));
    std::printf("scrolling, stretches over 16 ms per 400 steps:    median %.0f\n", median(asan));
    std::printf("  longest in a step down the rows:                median %.1f ms\n", median(satirAdimi));
    std::printf("  longest in a step through time (half an hour):  median %.1f ms\n", median(zamanAdimi));
    if (toplamalar.acik) {
        const auto enUzunu = [](const std::vector<double>& v) {
            return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
        };
        std::printf("QML collections while scrolling: %zu in %d runs, longest %.1f ms (mark and sweep); "
                    "at other times: %zu, longest %.1f ms\n",
                    toplamalar.kaydirirken.size(), runs, enUzunu(toplamalar.kaydirirken),
                    toplamalar.digerleri.size(), enUzunu(toplamalar.digerleri));
    }
}

// A week of guide for every row, with texts as long and as varied as real guides send.
void bellek(int runs) {
    DemoServer demo;
    zorunlu(demo.start({QStringLiteral("--channels"), kKanal}), "the demo provider");
    qputenv("TAVRIK_PANEL", demo.base().toUtf8());
    TestPlatform p;
    SystemClock saat;
    NetworkHttp http(&saat);
    p.services.clock = &saat;
    p.services.http = &http;
    p.install();
    auto yukleme = Veri::ornek().yukle({{"domain", demo.base()}, {"username", "demo"}, {"password", "demo"}});
    zorunlu(QTest::qWaitFor([&] { return yukleme.isReady(); }, 60000), "the catalogue");
    const qint64 simdi = saat.now().toSecsSinceEpoch();
    std::vector<double> rss, kendi;
    qint64 programlar = 0;
    for (int r = 0; r < runs; ++r) {
        malloc_trim(0);
        const double once = rssMb();
        auto* e = new RehberEkran;
        programlar = 0;
        for (int satir = 0; satir < e->kanalSayisi(); ++satir) {
            QList<Program> liste;
            qint64 t = simdi - 3 * 86400 - (satir % 7) * 600;
            for (int i = 0; t < simdi + 4 * 86400; ++i) {
                Program x;
                x.ad = QStringLiteral("Program %1 · Bölüm %2").arg(satir).arg(i);
                x.aciklama = QStringLiteral("Kanal %1 ekranlarında %2. bölüm: bir haftalık yayın akışının "
                                            "sıradan bir açıklaması, yaklaşık yüz harf.")
                                 .arg(satir)
                                 .arg(i);
                x.bas = QDateTime::fromSecsSinceEpoch(t);
                // About 30 programmes a week per channel: ~150,000 for 5,000 channels.
                t += 4 * 3600 + (i % 4) * 3600;
                x.son = QDateTime::fromSecsSinceEpoch(t);
                x.arsiv = x.son.toSecsSinceEpoch() <= simdi;
                liste.append(x);
            }
            programlar += liste.size();
            e->_satirDoldur(satir, liste);
        }
        malloc_trim(0);
        rss.push_back(rssMb() - once);
        kendi.push_back(e->_bellek() / 1048576.0);
        delete e;
    }
    std::printf("week of guide held by the grid: %lld programmes\n", (long long)programlar);
    std::printf("  memory, process RSS growth:                     median %.1f MB (target < 60 MB)\n",
                median(rss));
    std::printf("  memory, the grid's own count:                   median %.1f MB\n", median(kendi));
    Veri::ornek()._sifirla();
}

// Enter on a recorded programme -> its first frame, beside Enter on a live channel, through the live screen.
void arsivIlkKare(int runs) {
    DemoServer demo;
    zorunlu(demo.start({QStringLiteral("--channels"), QStringLiteral("40")}), "the demo provider");
    qputenv("TAVRIK_PANEL", demo.base().toUtf8());
    // Each keeps recordings; the screen starts on channel 1, so the first Enter goes to another one.
    const QList<int> kanallar{5, 6, 9, 10, 1};
    for (int id : kanallar)
        demo.get(QUrl(demo.base() + QStringLiteral("/live/demo/demo/%1.ts").arg(id)),
                 {{"Range", "bytes=0-1000"}}, 30000);
    Calisan program(true, demo.base(), QStringLiteral("demo"), QStringLiteral("demo"), 20000);
    QQuickWindow* window = program.window;
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    auto* e = new CanliEkran;
    gezgin()->degistir(e);
    QQuickItem* cizici = nullptr;
    zorunlu(QTest::qWaitFor(
                [&] {
                    QQuickItem* v = bul(window->contentItem(), "video");
                    cizici = v ? v->property("cizici").value<QQuickItem*>() : nullptr;
                    return cizici && cizici->property("cizilenKareler").toInt() > 0;
                },
                20000),
            "the first channel's picture");
    std::vector<double> canliMs, arsivMs;
    double ilkArsiv = -1;
    const auto kareBekle = [&](QElapsedTimer& t, int once) {
        return QTest::qWaitFor([&] { return cizici->property("cizilenKareler").toInt() > once; }, 20000)
                   ? t.nsecsElapsed() / 1e6
                   : -1.0;
    };
    for (int r = 0; r < runs; ++r) {
        QString sid = QString::number(kanallar.at(r % kanallar.size()));
        // Enter on the channel that plays only changes the display mode.
        if (e->oynayanSid() == sid) sid = QString::number(kanallar.at((r + 1) % kanallar.size()));
        // Live: the cursor on the channel, Enter.
        e->tus(Qt::Key_Space, 0, QString(), false);
        QTest::qWait(400);
        if (!e->_konumla(sid)) {
            std::printf("catch-up: channel %s is not in the list\n", qPrintable(sid));
            break;
        }
        int once = cizici->property("cizilenKareler").toInt();
        QElapsedTimer t;
        t.start();
        e->tus(Qt::Key_Return, 0, QString(), false);
        const double canli = kareBekle(t, once);
        if (canli < 0) {
            std::printf("catch-up: live channel %s showed no frame\n", qPrintable(sid));
            break;
        }
        canliMs.push_back(canli);
        // Catch-up: yesterday evening's programme of the same channel.
        const auto rehber = test::driveResultReal(Epg::tum(*Veri::ornek().kanal(sid)), 20000);
        zorunlu(rehber.has_value(), "the guide");
        const QList<Program> liste = *rehber;
        const QDateTime simdi = program.saat.now();
        std::optional<Program> secilen;
        for (const Program& x : liste)
            if (Arsiv::oynatilabilir(*e->oynayan(), x, simdi) && x.bas.secsTo(simdi) > 20 * 3600) secilen = x;
        if (!secilen) {
            std::printf("catch-up: channel %s has no recorded programme from yesterday\n", qPrintable(sid));
            break;
        }
        e->tus(Qt::Key_Space, 0, QString(), false);
        QTest::qWait(400);
        once = cizici->property("cizilenKareler").toInt();
        t.restart();
        e->_arsivBaslat(*secilen);
        const double arsiv = kareBekle(t, once);
        if (arsiv < 0) {
            std::printf("catch-up: the recording of %s showed no frame\n", qPrintable(sid));
            break;
        }
        if (ilkArsiv < 0) ilkArsiv = arsiv;
        arsivMs.push_back(arsiv);
        e->canliyaDon();
        // Catch-up plays in fullscreen; Enter there would only go back to the list.
        if (e->tamEkranda()) e->tus(Qt::Key_Escape, 0, QString(), false);
        QTest::qWait(800);
    }
    std::printf("Enter on a live channel -> first frame:           median %.1f ms (%zu runs)\n",
                median(canliMs), canliMs.size());
    std::printf("Enter on a recorded programme -> first frame:     median %.1f ms (%zu runs; first, with the "
                "address form still to find: %.1f ms)\n",
                median(arsivMs), arsivMs.size(), ilkArsiv);
    e->kapat();
    QTest::qWait(500);
}

// The live screen's guide panel with five days of 200 programmes each, with descriptions as guides send
// them: the longest stretches of UI-thread work while its list scrolls through every day and the days change.
void akisPaneli(int runs) {
    test::TestSunucu sunucu;
    qputenv("TAVRIK_PANEL", sunucu.adres().toUtf8());
    sunucu.ayarla("get_live_categories", R"([{"category_id":"1","category_name":"Haber"}])");
    sunucu.ayarla(
        "get_live_streams",
        R"([{"stream_id":1,"name":"Bir","category_id":"1","stream_type":"live","epg_channel_id":"bir"}])");
    sunucu.ayarla("", R"({"user_info":{"username":"kul","auth":1,"exp_date":null}})");
    const qint64 bugun = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
    constexpr int kGun = 5, kGunluk = 200, kSure = 86400 / kGunluk;
    QJsonArray liste;
    for (int i = 0; i < kGun * kGunluk; ++i) {
        const qint64 bas = bugun + qint64(i) * kSure;
        const QString ad = QStringLiteral("Program %1 · Bölüm %2").arg(i / kGunluk).arg(i);
        const QString aciklama =
            QStringLiteral("Günün %1. yayını: bir yayın akışının sıradan bir açıklaması, "
                           "üç satırı dolduracak kadar uzun; kanalların çoğu böyle yazar.")
                .arg(i % kGunluk);
        liste.append(QJsonObject{{"title", QString::fromLatin1(ad.toUtf8().toBase64())},
                                 {"description", QString::fromLatin1(aciklama.toUtf8().toBase64())},
                                 {"start_timestamp", QString::number(bas)},
                                 {"stop_timestamp", QString::number(bas + kSure)}});
    }
    sunucu.ayarla("get_simple_data_table",
                  QJsonDocument(QJsonObject{{"epg_listings", liste}}).toJson().toStdString());
    Calisan program(false, sunucu.adres(), QStringLiteral("kul"), QStringLiteral("par"), 20000);
    QQuickWindow* window = program.window;
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    auto* e = new CanliEkran(QStringLiteral("1"));
    gezgin()->degistir(e);
    zorunlu(QTest::qWaitFor([&] { return e->oynayan().has_value(); }, 20000), "the channel");
    std::vector<double> enUzun, p99, asan, kaydirmaAdimi, gunAdimi;
    int satir = 0;
    for (int r = 0; r < runs; ++r) {
        Epg::_tum().clear();
        e->akisAc();
        QQuickItem* programlar = nullptr;
        zorunlu(QTest::qWaitFor(
                    [&] {
                        programlar = bul(window->contentItem(), "programlar");
                        return !e->akisYukleniyor() && programlar &&
                               programlar->property("count").toInt() > 0;
                    },
                    20000),
                "the guide panel's rows");
        satir = programlar->property("count").toInt();
        MesguliyetOlcer olcer;
        olcer.basla();
        double kaydirmaEnUzun = 0, gunEnUzun = 0;
        const auto enUzunu = [&](size_t once, double& hedef) {
            for (size_t i = once; i < olcer.dilimler.size(); ++i)
                hedef = std::max(hedef, olcer.dilimler[i]);
        };
        for (int gun = 0; gun < kGun; ++gun) {
            // Down the whole day half a row per frame, then the next day (→).
            const double son = programlar->property("contentHeight").toDouble() - programlar->height();
            for (double y = programlar->property("contentY").toDouble(); y < son; y += 29) {
                const size_t once = olcer.dilimler.size();
                programlar->setProperty("contentY", y);
                dongu(16);
                enUzunu(once, kaydirmaEnUzun);
            }
            const size_t once = olcer.dilimler.size();
            e->tus(Qt::Key_Right, 0, QString(), false);
            dongu(16);
            enUzunu(once, gunEnUzun);
        }
        olcer.bitir();
        kaydirmaAdimi.push_back(kaydirmaEnUzun);
        gunAdimi.push_back(gunEnUzun);
        std::vector<double> d = olcer.dilimler;
        zorunlu(d.size() >= 100, "the UI thread's stretches (none seen)");
        std::sort(d.begin(), d.end());
        enUzun.push_back(d.back());
        p99.push_back(d[size_t(double(d.size() - 1) * 0.99)]);
        asan.push_back(double(std::count_if(d.begin(), d.end(), [](double x) { return x > 16; })));
        e->akisAc();
        dongu(300);
    }
    std::printf("guide panel, %d days x %d programmes (%d rows today):\n", kGun, kGunluk, satir);
    std::printf("  scrolling and changing days, longest UI stretch: median %.1f ms (target <= 16 ms)\n",
                median(enUzun));
    std::printf("  99th percentile stretch:                         median %.2f ms\n", median(p99));
    std::printf("  stretches over 16 ms per run:                    median %.0f\n", median(asan));
    std::printf("  longest in a scrolling step:                     median %.1f ms\n", median(kaydirmaAdimi));
    std::printf("  longest in a change of day:                      median %.1f ms\n", median(gunAdimi));
    e->kapat();
    dongu(500);
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 5;
    Dil::ornek().kur(QStringLiteral("tr"));
    if (qEnvironmentVariable("QT_LOGGING_RULES").contains(QLatin1String("qt.qml.gc.allocatorStats"))) {
        toplamalar.acik = true;
        oncekiIsleyici = qInstallMessageHandler(toplamaIsleyici);
    }
    // "bellek", "izgara", "akis" or "arsiv" runs that part alone.
    const QByteArray yalniz = qgetenv("REHBER_BENCH");
    if (yalniz.isEmpty() || yalniz == "bellek") bellek(runs);
    if (yalniz.isEmpty() || yalniz == "izgara") izgara(runs);
    if (yalniz.isEmpty() || yalniz == "akis") akisPaneli(runs);
    if (yalniz.isEmpty() || yalniz == "arsiv") arsivIlkKare(runs);
    return 0;
}
