// Movies grid with 250,000 titles. Per keystroke: the screen's filter (precomputed folded keys, positions
// into the compact catalogue, narrowing the answer before, rows changed in place) against the peer that
// copies the records and folds every name on each keystroke. Memory: the resident growth from opening the
// screen with its view in a real window, against the peer that holds the titles as a list of records. Usage:
// bench_icerik [runs] [titles]. Prints medians; never fails on speed.

#include "baslat.h"
#include "gezgin.h"
#include "http.h"
#include "icerikekran.h"
#include "katlama.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <httplib.h>
#include <malloc.h>
#include <thread>

using namespace corvalis;

namespace {

void zorunlu(bool tamam) {
    if (!tamam) qFatal("bench: timed out waiting for the benchmark state");
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Resident set size in MiB.
double rss() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:")) return satir.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void bosalt() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
}

std::string filmlerJson(int n) {
    static const char* ekler[] = {" Çocuk Şarkısı", " İZMİR Gecesi", " Ölümsüz Aşk", " Le Café", " Straße"};
    std::string s;
    s.reserve(size_t(n) * 260);
    s += "[";
    for (int i = 0; i < n; ++i) {
        s += i ? "," : "";
        s += "{\"num\":" + std::to_string(i + 1) + ",\"name\":\"Film " + std::to_string(i) + ekler[i % 5] +
             "\",\"stream_type\":\"movie\",\"stream_id\":" + std::to_string(1000000 + i) +
             ",\"stream_icon\":\"http://img.example.com/p/" + std::to_string(i) + ".jpg\",\"rating\":\"" +
             std::to_string(i % 10) + ".5\",\"added\":\"" + std::to_string(1600000000 + i) +
             "\",\"category_id\":\"" + std::to_string(i % 200) + "\",\"container_extension\":\"" +
             (i % 10 ? "mp4" : "mkv") + "\"}";
    }
    return s + "]";
}

std::string kategorilerJson() {
    std::string s = "[";
    for (int i = 0; i < 200; ++i)
        s += std::string(i ? "," : "") + "{\"category_id\":\"" + std::to_string(i) +
             "\",\"category_name\":\"Kategori " + std::to_string(i) + "\"}";
    return s + "]";
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 5;
    const int n = argc > 2 ? atoi(argv[2]) : 250000;

    TestPlatform p;
    SystemClock saat;
    NetworkHttp http(&saat);
    p.services.clock = &saat;
    p.services.http = &http;
    p.install();

    httplib::Server sunucu;
    const std::string filmler = filmlerJson(n), kategoriler = kategorilerJson();
    sunucu.Get("/player_api.php", [&](const httplib::Request& r, httplib::Response& res) {
        const std::string a = r.get_param_value("action");
        res.set_content(a == "get_vod_streams"      ? filmler
                        : a == "get_vod_categories" ? kategoriler
                        : a.empty()                 ? std::string(R"({"user_info":{"auth":1}})")
                                                    : std::string("[]"),
                        "application/octet-stream");
    });
    const int port = sunucu.bind_to_any_port("127.0.0.1");
    std::thread is([&] { sunucu.listen_after_bind(); });

    auto* pencere = new QQuickWindow;
    pencere->resize(1280, 760);
    auto baslangic = baslat(p.services, pencere);
    zorunlu(QTest::qWaitFor([&] { return baslangic.isReady(); }, 20000));
    auto yukleme = Veri::ornek().yukle(
        {{"domain", QStringLiteral("http://127.0.0.1:%1").arg(port)}, {"username", "u"}, {"password", "p"}});
    zorunlu(QTest::qWaitFor([&] { return yukleme.isReady(); }, 60000));
    auto katalog = Veri::ornek().filmListesi();
    zorunlu(QTest::qWaitFor([&] { return katalog.isReady(); }, 120000));
    pencere->show();
    (void)QTest::qWaitForWindowExposed(pencere);
    bosalt();

    const QString metin = QStringLiteral("film 12345 ölü");
    std::vector<double> tus, tusIlk, tusYazma, tusSilme, tusArama, tusGizli, tusEski, bellek, bellekEski;
    qsizetype baslik = 0;
    for (int r = 0; r < runs; ++r) {
        bosalt();
        const double once = rss();
        auto* e = new IcerikEkran(false);
        gezgin()->it(e);
        zorunlu(QTest::qWaitFor([&] { return !e->yukleniyor(); }, 60000));
        baslik = e->baslikSayisi();
        // The view has laid out and drawn its first rows.
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
        bellek.push_back(rss() - once);

        // Typing a query one key at a time (the first key searches everything, the next ones narrow the
        // answer before), then deleting it (earlier answers come back): filter and the grid's update.
        for (int i = 1; i <= metin.size(); ++i) {
            QElapsedTimer t;
            t.start();
            e->sorguYaz(metin.left(i));
            const double ms = t.nsecsElapsed() / 1e6;
            (i == 1 ? tusIlk : tusYazma).push_back(ms);
            tus.push_back(ms);
        }
        for (int i = metin.size() - 1; i >= 0; --i) {
            QElapsedTimer t;
            t.start();
            e->sorguYaz(metin.left(i));
            const double ms = t.nsecsElapsed() / 1e6;
            tusSilme.push_back(ms);
            tus.push_back(ms);
        }
        // The same keystrokes with the view covered by another screen: the grid makes no cards.
        auto* ortu = new IcerikEkran(false);
        gezgin()->it(ortu);
        zorunlu(QTest::qWaitFor([&] { return !ortu->yukleniyor(); }, 60000));
        QTest::qWait(400);
        // Another text, so that no earlier answer serves it.
        const QString baska = QStringLiteral("film 6789 straße");
        for (int i = 1; i <= baska.size(); ++i) {
            QElapsedTimer t;
            t.start();
            e->sorguYaz(baska.left(i));
            tusGizli.push_back(t.nsecsElapsed() / 1e6);
        }
        e->sorguYaz(QString());
        ortu->kapat();
        e->kapat();
        QTest::qWait(400);
        bosalt();

        // Peer: the grid's titles as a list of records, each keystroke folds every name again.
        const double eskiOnce = rss();
        const std::optional<Katalog> tam = test::driveResultReal(Veri::ornek().filmListesi(), 60000);
        zorunlu(tam.has_value());
        const QList<Afis> kayitlar = tam->afisler.toList();
        for (int i = 1; i <= metin.size(); ++i) {
            QElapsedTimer t;
            t.start();
            const QList<int> yerler = tam->afisler.ara(metin.left(i));
            tusArama.push_back(t.nsecsElapsed() / 1e6);
        }
        bellekEski.push_back(rss() - eskiOnce);
        for (int i = 1; i <= metin.size(); ++i) {
            QElapsedTimer t;
            t.start();
            const QList<Afis> kopya = kayitlar;
            const QString aranan = kucuk(metin.left(i));
            QList<Afis> sonuc;
            for (const Afis& a : kopya)
                if (kucuk(a.ad).contains(aranan)) sonuc.append(a);
            tusEski.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    std::printf("titles: %lld, runs: %d\n", (long long)baslik, runs);
    std::printf(
        "filter per keystroke (screen):                     median %.3f ms, worst %.3f ms (target < 8 ms)\n",
        median(tus), *std::max_element(tus.begin(), tus.end()));
    std::printf("  the first key (every title searched):             median %.3f ms\n", median(tusIlk));
    std::printf("  the next keys typed (the answer before narrowed): median %.3f ms\n", median(tusYazma));
    std::printf("  keys deleted (earlier answers):                   median %.3f ms\n", median(tusSilme));
    std::printf("a search of every title alone, per keystroke:       median %.3f ms\n", median(tusArama));
    std::printf("keystrokes of another text with the grid covered:  median %.3f ms\n", median(tusGizli));
    std::printf("peer: copy records + fold every name per keystroke: median %.3f ms\n", median(tusEski));
    std::printf("memory of the open grid screen with its view:       median %.1f MiB\n", median(bellek));
    std::printf("peer: the titles held as a list of records:         median %.1f MiB\n", median(bellekEski));

    delete pencere;
    sunucu.stop();
    is.join();
    return 0;
}
