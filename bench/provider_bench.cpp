// Catalogue scale: parse + record building of 50k channels and 250k titles (time, peak memory), and the
// longest UI-thread slice while a full catalogue loads from a local server. Prints figures; never fails on
// speed.

#include "clock.h"
#include "cozumleyici.h"
#include "http.h"
#include "kurulum.h"
#include "preferences.h"
#include "veri.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <httplib.h>
#include <simdjson.h>
#include <thread>

using namespace corvalis;

namespace {

std::string kanallarJson(int n) {
    std::string s = "[";
    s.reserve(size_t(n) * 330);
    for (int i = 0; i < n; ++i) {
        s += i ? "," : "";
        s += "{\"num\":" + std::to_string(i + 1) + ",\"name\":\"TR: Kanal " + std::to_string(i) +
             " HD\",\"stream_type\":\"" + (i % 10 == 9 ? "radio_streams" : "live") +
             "\",\"stream_id\":" + std::to_string(100000 + i) +
             ",\"stream_icon\":\"http://logo.example.com/kanal/" + std::to_string(i) +
             ".png\",\"epg_channel_id\":\"kanal" + std::to_string(i) + ".tr\",\"added\":\"1600000000\"," +
             "\"is_adult\":\"0\",\"category_id\":\"" + std::to_string(i % 300) +
             "\",\"custom_sid\":\"\",\"tv_archive\":0,\"direct_source\":\"\",\"tv_archive_duration\":0}";
    }
    return s + "]";
}

std::string afislerJson(int n, bool dizi) {
    std::string s = "[";
    s.reserve(size_t(n) * 420);
    for (int i = 0; i < n; ++i) {
        s += i ? "," : "";
        const std::string id = std::to_string(500000 + i);
        s += "{\"num\":" + std::to_string(i + 1) + ",\"name\":\" Başlık " + id + " (20" +
             std::to_string(10 + i % 15) + ")\",\"stream_type\":\"" + (dizi ? "series" : "movie") + "\",\"" +
             (dizi ? "series_id" : "stream_id") + "\":" + id + ",\"" + (dizi ? "cover" : "stream_icon") +
             "\":\"http://img.example.com/posters/w600/" + id + ".jpg\",\"rating\":\"" +
             std::to_string(i % 10) + "." + std::to_string(i % 7) + "\",\"rating_5based\":3.5,\"" +
             (dizi ? "last_modified" : "added") + "\":\"" + std::to_string(1600000000 + i * 37) +
             "\",\"is_adult\":\"0\",\"category_id\":\"" + std::to_string(i % 400) +
             "\",\"container_extension\":\"mkv\",\"custom_sid\":\"\",\"direct_source\":\"\",\"tmdb\":\"" +
             id +
             "\",\"trailer\":\"\",\"plot\":\"A long enough plot line for a realistic catalogue entry.\"}";
    }
    return s + "]";
}

std::string kategorilerJson(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + "{\"category_id\":\"" + std::to_string(i) +
             "\",\"category_name\":\"Kategori " + std::to_string(i) + "\",\"parent_id\":0}";
    return s + "]";
}

long statusKb(const char* alan) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith(alan)) return satir.mid(qstrlen(alan)).trimmed().split(' ').value(0).toLong();
    return -1;
}
void tepeSifirla() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

template <typename F> void olc(const char* ad, const std::string& json, F cozumle) {
    QByteArray govde = QByteArray::fromStdString(json);
    govde = cozum::saglayiciGovdesi(std::move(govde));
    const long once = statusKb("VmRSS:");
    tepeSifirla();
    QElapsedTimer t;
    t.start();
    const qsizetype adet = cozumle(govde);
    const double ms = t.nsecsElapsed() / 1e6;
    const long tepe = statusKb("VmHWM:");
    std::printf(
        "%-28s %7.1f MB JSON  %8lld records  %8.1f ms  %7.1f MB/s  peak +%.1f MB over the loaded JSON\n", ad,
        govde.size() / 1e6, (long long)adet, ms, govde.size() / 1e6 / (ms / 1000), (tepe - once) / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int kanalSayisi = 50000, filmSayisi = 250000, diziSayisi = 50000;
    std::printf("simdjson kernel: %s\n", simdjson::builtin_implementation()->name().c_str());

    // 1. Parse + build, on this thread.
    const std::string kanallar = kanallarJson(kanalSayisi);
    const std::string filmler = afislerJson(filmSayisi, false);
    const std::string diziler = afislerJson(diziSayisi, true);
    for (int tur = 0; tur < (qEnvironmentVariableIsSet("BENCH_YALNIZ_YUKLEME") ? 0 : 2); ++tur) {
        olc("channels (get_live_streams)", kanallar,
            [](const QByteArray& g) { return cozum::kanallar(g).size(); });
        olc("movies (get_vod_streams)", filmler,
            [](const QByteArray& g) { return cozum::filmler(g).size(); });
        olc("newest 20 of the movies", filmler,
            [](const QByteArray& g) { return cozum::sonAfisler(g, false).size(); });
    }

    // 2. A whole catalogue load through the client and the store, from a loopback server.
    httplib::Server sunucu;
    const std::string kategoriler = kategorilerJson(400);
    const std::string hesap = "{\"user_info\":{\"exp_date\":\"1900000000\"}}";
    sunucu.Get("/player_api.php", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string a = req.get_param_value("action");
        const std::string& govde = a == "get_live_streams"  ? kanallar
                                   : a == "get_vod_streams" ? filmler
                                   : a == "get_series"      ? diziler
                                   : a.empty()              ? hesap
                                                            : kategoriler;
        // Served from the prepared text without copies, and not as a compressible type: the figures are about
        // the client, not about the server.
        res.set_content_provider(
            govde.size(), "application/octet-stream",
            [veri = govde.data()](size_t offset, size_t length, httplib::DataSink& sink) {
                sink.write(veri + offset, std::min<size_t>(length, 1 << 20));
                return true;
            });
    });
    const int port = sunucu.bind_to_any_port("127.0.0.1");
    std::thread is([&] { sunucu.listen_after_bind(); });
    while (!sunucu.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    SystemClock saat;
    NetworkHttp http(&saat);
    QTemporaryDir dizin;
    FilePreferencesStore tercihler(dizin.path());
    Platform p;
    p.clock = &saat;
    p.http = &http;
    p.preferences = &tercihler;
    Kurulum kurulum(p);

    // The UI thread's heartbeat: the longest gap between two beats is the longest slice it was busy.
    QElapsedTimer kalp;
    qint64 sonVurus = 0, enUzun = 0, sonCpu = 0, enUzunCpu = 0;
    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    QList<qint64> bosluklar;
    QTimer vurus;
    vurus.setTimerType(Qt::PreciseTimer);
    vurus.setInterval(1);
    QObject::connect(&vurus, &QTimer::timeout, [&] {
        const qint64 simdi = kalp.nsecsElapsed();
        const qint64 bosluk = simdi - sonVurus;
        sonVurus = simdi;
        bosluklar.append(bosluk);
        enUzun = std::max(enUzun, bosluk);
        const qint64 c = cpu();
        enUzunCpu = std::max(enUzunCpu, c - sonCpu);
        sonCpu = c;
    });

    QElapsedTimer toplam;
    bool bitti = false;
    QString hata;
    qsizetype filmAdet = 0, diziAdet = 0;
    const QVariantMap hesapKaydi{
        {"domain", QStringLiteral("http://127.0.0.1:%1").arg(port)}, {"username", "u"}, {"password", "p"}};
    auto senaryo = [&]() -> QCoro::Task<> {
        try {
            auto yukleme = Veri::ornek().yukle(hesapKaydi);
            co_await std::move(yukleme);
            auto filmIsi = Veri::ornek().filmListesi();
            auto diziIsi = Veri::ornek().diziListesi();
            filmAdet = (co_await std::move(filmIsi)).afisler.size();
            diziAdet = (co_await std::move(diziIsi)).afisler.size();
        } catch (const XtreamHatasi& e) {
            hata = e.mesaj();
        }
        bitti = true;
        QCoreApplication::quit();
    };
    QTimer::singleShot(0, [&] {
        kalp.start();
        sonCpu = cpu();
        toplam.start();
        vurus.start();
        [[maybe_unused]] auto t = senaryo();
    });
    app.exec();
    vurus.stop();

    std::sort(bosluklar.begin(), bosluklar.end());
    const auto yuzde = [&](double q) {
        return bosluklar.isEmpty() ? 0.0 : bosluklar[qsizetype(q * (bosluklar.size() - 1))] / 1e6;
    };
    std::printf("\ncatalogue load through Veri (yukle: %d channels + newest of %d movies / %d series; then "
                "both full lists)\n",
                kanalSayisi, filmSayisi, diziSayisi);
    if (!hata.isEmpty()) std::printf("  FAILED: %s\n", qPrintable(hata));
    std::printf("  channels %lld, radio %lld, movies %lld, series %lld\n",
                (long long)Veri::ornek().kanallar().size(), (long long)Veri::ornek().radyolar().size(),
                (long long)filmAdet, (long long)diziAdet);
    std::printf("  wall time %.0f ms; UI-thread heartbeat gaps (1 ms beat): median %.2f ms, p99 %.2f ms, "
                "longest %.2f ms\n",
                toplam.nsecsElapsed() / 1e6, yuzde(0.5), yuzde(0.99), enUzun / 1e6);
    std::printf("  longest UI-thread CPU time between two beats (work, without preemption): %.2f ms\n",
                enUzunCpu / 1e6);
    std::printf("  peak RSS of the process %.0f MB\n", statusKb("VmHWM:") / 1024.0);

    sunucu.stop();
    is.join();
    return bitti && hata.isEmpty() ? 0 : 1;
}
