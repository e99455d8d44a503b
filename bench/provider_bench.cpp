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
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <httplib.h>
#include <malloc.h>
#include <simdjson.h>
#include <sys/resource.h>
#include <thread>

using namespace corvalis;

namespace {

// Builds a JSON array of n channel objects. Every tenth entry (i % 10 == 9) is a radio stream, ids
// start at 100000 and categories cycle through 0..299. Reserving about 330 bytes per object cuts
// reallocation while appending.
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

// Builds n movie entries, or series entries with dizi; the flag switches the id, image and time
// keys. For i = 23 the id is 500023, the year 2018 (10 + 23 % 15 = 18), the rating "3.2" and the
// time 1600000851.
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
             id + "\",\"trailer\":\"\"}";
    }
    return s + "]";
}

// Builds n categories with ids 0..n-1, each with parent 0.
std::string kategorilerJson(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + "{\"category_id\":\"" + std::to_string(i) +
             "\",\"category_name\":\"Kategori " + std::to_string(i) + "\",\"parent_id\":0}";
    return s + "]";
}

// Sizes of the big catalogue: channels, movies and series.
constexpr int kKanal = 50000, kFilm = 250000, kDizi = 20000;

// Returns the kB number of one /proc/self/status field: "VmRSS:\t 123456 kB" gives 123456. The
// prefix passed must include the colon. An unreadable file or a missing field gives -1.
long statusKb(const char* alan) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith(alan)) return satir.mid(qstrlen(alan)).trimmed().split(' ').value(0).toLong();
    return -1;
}
// Called right before a measured step, whose VmHWM reading then follows it. If the file cannot be
// opened, nothing is written.
void tepeSifirla() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Sorts a copy; an empty list gives -1 and an even count takes the upper middle.
double medyan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Wall time of one call of f, in fractional milliseconds.
double sureMs(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The answer as the network hands it over: 64 KB pieces.
QList<QByteArray> parcala(const std::string& json) {
    // Cuts the text into 65536-byte copies with a shorter last piece: 150000 bytes give 65536,
    // 65536 and 18928. The cozum functions take the list by move, so every parse needs a fresh
    // call.
    QList<QByteArray> out;
    for (size_t i = 0; i < json.size(); i += 65536)
        out.append(QByteArray(json.data() + i, qsizetype(std::min<size_t>(65536, json.size() - i))));
    return out;
}

// The peer: simdjson's DOM parse of the same bytes, with a parser that has parsed before (warm) or a new one.
double domMs(const std::string& json, bool yeniAyristirici = false) {
    // The static parser keeps its buffers between calls, so after the first call its parses are
    // warm; with yeniAyristirici, a parser made for this call is used instead.
    static simdjson::dom::parser ortak;
    simdjson::dom::parser yeni;
    simdjson::dom::parser& p = yeniAyristirici ? yeni : ortak;
    // The padded copy is made before the clock starts, so only parse() is timed; a parse error
    // gives -1.
    simdjson::padded_string ps(json);
    simdjson::dom::element e;
    QElapsedTimer t;
    t.start();
    if (p.parse(ps).get(e) != simdjson::SUCCESS) return -1;
    return t.nsecsElapsed() / 1e6;
}

// Child modes: one measurement in a fresh process, printed as one line of numbers.
int cocuk(const QString& kip) {
    // The movie answer is built before the mode is checked, so each mode pays that cost outside
    // its timing; an unknown mode exits with 2.
    const std::string filmler = afislerJson(kFilm, false);
    if (kip == QLatin1String("soguk-biz")) {
        QList<QByteArray> p = parcala(filmler);
        AfisListesi l;
        // The pieces are moved in, so the timing covers parse and record building, and the parser
        // owns the pieces.
        const double ms = sureMs([&] { l = cozum::filmler(std::move(p)); });
        std::printf("%.1f %lld\n", ms, (long long)l.size());
    } else if (kip == QLatin1String("soguk-dom")) {
        std::printf("%.1f\n", domMs(filmler, true));
    } else if (kip == QLatin1String("tekrar-biz")) { // for a profiler
        std::vector<double> b, d;
        // Ten rounds; each prints its time and minor page faults to stderr, and stdout gets the
        // two medians.
        for (int i = 0; i < 10; ++i) {
            QList<QByteArray> p = parcala(filmler);
            rusage r0{}, r1{};
            getrusage(RUSAGE_SELF, &r0);
            b.push_back(sureMs([&] { (void)cozum::filmler(std::move(p)); }));
            getrusage(RUSAGE_SELF, &r1);
            d.push_back(domMs(filmler));
            std::fprintf(stderr, "%.1f ms, %ld minor faults\n", b.back(), r1.ru_minflt - r0.ru_minflt);
        }
        std::printf("%.1f %.1f\n", medyan(b), medyan(d));
    } else if (kip == QLatin1String("bellek-biz")) {
        QList<QByteArray> p = parcala(filmler);
        // Read while both the answer string and its pieces are held.
        const long once = statusKb("VmRSS:");
        tepeSifirla();
        AfisListesi l = cozum::filmler(std::move(p));
        const long tepe = statusKb("VmHWM:");
        // Returns freed heap to the kernel before the second RSS reading, so the freed pieces
        // appear as a drop.
        malloc_trim(0);
        // The second printed figure adds the answer size back to the RSS change. For example, RSS
        // going from 600 to 575 MB with a 100 MB answer gives -25 + 100 = 75 MB. The third figure
        // is the peak over the starting RSS.
        const long sonra = statusKb("VmRSS:");
        // RSS change from "answer held" to "list held, answer gone": the answer's 64 KB pieces were freed.
        std::printf("%.1f %.1f %.1f %lld\n", l.bellek() / 1048576.0,
                    (sonra - once) / 1024.0 + filmler.size() / 1048576.0, (tepe - once) / 1024.0,
                    (long long)l.size());
    } else if (kip == QLatin1String("bellek-qjson")) {
        // The QJsonDocument peer parses one contiguous copy and prints the RSS it leaves held, its
        // peak over the start and the array size.
        QByteArray g = QByteArray::fromStdString(filmler);
        const long once = statusKb("VmRSS:");
        tepeSifirla();
        const QJsonDocument d = QJsonDocument::fromJson(g);
        const long tepe = statusKb("VmHWM:");
        std::printf("%.1f %.1f %lld\n", (statusKb("VmRSS:") - once) / 1024.0, (tepe - once) / 1024.0,
                    (long long)d.array().size());
    } else {
        return 2;
    }
    return 0;
}

// Runs this program again with --cocuk kip, tekrar times, each in a fresh process waited on for up
// to 300 s, and keeps column sutun of the printed line. A missing or non-numeric column reads as
// 0.
std::vector<double> cocuklar(const char* program, const QString& kip, int tekrar, int sutun) {
    std::vector<double> out;
    for (int i = 0; i < tekrar; ++i) {
        QProcess p;
        p.start(QString::fromLocal8Bit(program), {QStringLiteral("--cocuk"), kip});
        p.waitForFinished(300000);
        const QList<QByteArray> s = p.readAllStandardOutput().trimmed().split(' ');
        out.push_back(s.value(sutun).toDouble());
    }
    return out;
}

// A whole catalogue load through the client and the store from the parent's loopback server: prints
// "ms-to-home-rows peak-RSS-MB ms-all longest-UI-slice-ms movies series peak-RSS-MB-at-home-rows".
int yuklemeCocugu(int argc, char** argv, const QString& boy, int port) {
    // Runs one whole load in its own process with its own QCoreApplication. The platform points at
    // a real clock, an HTTP client and a preferences store in a temporary directory, all locals
    // that outlive the event loop below.
    QCoreApplication app(argc, argv);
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
    // Heartbeat state: at each 1 ms beat the wall gap and the thread-CPU gap since the previous
    // beat are measured, and the largest of each is kept. A 30 ms gap means the UI thread was busy
    // with one piece of work for about that long.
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
    double anaMs = -1, anaTepe = -1;
    bool bitti = false;
    QString hata;
    qsizetype filmAdet = 0, diziAdet = 0;
    const QVariantMap hesapKaydi{
        {"domain", QStringLiteral("http://127.0.0.1:%1").arg(port)}, {"username", boy}, {"password", "p"}};
    // Loads the account, notes the time and peak memory when that load completes, then starts the
    // movie and series lists before awaiting either, so both fetch at once. An XtreamHatasi is
    // kept as the message; either way bitti is set and the loop quits.
    auto senaryo = [&]() -> QCoro::Task<> {
        try {
            auto yukleme = Veri::ornek().yukle(hesapKaydi);
            co_await std::move(yukleme);
            anaMs = toplam.nsecsElapsed() / 1e6;
            anaTepe = statusKb("VmHWM:") / 1024.0;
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
    // Deferred to the first pass of the event loop, so the heartbeat clock, its CPU baseline, the
    // total clock and the timer all start together with the scenario.
    QTimer::singleShot(0, [&] {
        kalp.start();
        sonCpu = cpu();
        toplam.start();
        vurus.start();
        [[maybe_unused]] auto t = senaryo();
    });
    app.exec();
    vurus.stop();

    std::printf("%.1f %.1f %.1f %.1f %lld %lld %.1f\n", anaMs, statusKb("VmHWM:") / 1024.0,
                toplam.nsecsElapsed() / 1e6, enUzun / 1e6, (long long)filmAdet, (long long)diziAdet, anaTepe);
    if (!hata.isEmpty()) std::fprintf(stderr, "FAILED: %s\n", qPrintable(hata));
    // Exits with 0 only when the scenario ran to its end without an XtreamHatasi.
    return bitti && hata.isEmpty() ? 0 : 1;
}

// The loopback provider of the full-load runs: the big catalogue for the user "buyuk", a small one for any
// other.
struct Sunucu {
    // The big series list and every small answer are built once, when the server is made.
    std::string diziler = afislerJson(kDizi, true);
    std::string kucukKanallar = kanallarJson(300), kucukFilmler = afislerJson(200, false),
                kucukDiziler = afislerJson(50, true);
    std::string kategoriler = kategorilerJson(400);
    std::string hesap = "{\"user_info\":{\"exp_date\":\"1900000000\"}}";
    // These refer to the caller's strings, which must outlive the server.
    const std::string& filmler;
    const std::string& kanallar;
    httplib::Server sunucu;
    int port = 0;
    std::thread is;
    Sunucu(const std::string& f, const std::string& k) : filmler(f), kanallar(k) {
        sunucu.Get("/player_api.php", [this](const httplib::Request& req, httplib::Response& res) {
            // Chooses the body by action and by whether the user is "buyuk". A request with no
            // action gets the account record, and any action not listed gets the category list.
            const std::string a = req.get_param_value("action");
            const bool b = req.get_param_value("username") == "buyuk";
            const std::string& govde = a == "get_live_streams"  ? (b ? kanallar : kucukKanallar)
                                       : a == "get_vod_streams" ? (b ? filmler : kucukFilmler)
                                       : a == "get_series"      ? (b ? diziler : kucukDiziler)
                                       : a.empty()              ? hesap
                                                                : kategoriler;
            // Served from the prepared text without copies, and not as a compressible type: the figures are
            // about the client, not about the server.
            res.set_content_provider(
                govde.size(), "application/octet-stream",
                [veri = govde.data()](size_t offset, size_t length, httplib::DataSink& sink) {
                    // Each call writes at most 1 MiB starting at offset, and returning true lets
                    // httplib ask again for the rest. The lambda holds a pointer into the prepared
                    // string, which must not change while the answer is being sent.
                    sink.write(veri + offset, std::min<size_t>(length, 1 << 20));
                    return true;
                });
        });
        // Binding first makes the port known before listening starts on the worker thread. The
        // loop then polls every 1 ms until the server runs, so a request made right after
        // construction finds it listening.
        port = sunucu.bind_to_any_port("127.0.0.1");
        is = std::thread([this] { sunucu.listen_after_bind(); });
        while (!sunucu.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stops the server and joins its thread. The destructor calls this again; the joinable check
    // makes that second join a no-op.
    void durdur() {
        sunucu.stop();
        if (is.joinable()) is.join();
    }
    ~Sunucu() { durdur(); }
};

std::vector<double> yuklemeler(const char* program, const QString& boy, int port, int tekrar, int sutun,
                               std::vector<std::vector<double>>* hepsi = nullptr) {
    // Returns column sutun of each --yukle run. With hepsi, every column of every run is appended
    // to its own vector, index k holding column k.
    std::vector<double> out;
    for (int i = 0; i < tekrar; ++i) {
        QProcess p;
        p.start(QString::fromLocal8Bit(program), {QStringLiteral("--yukle"), boy, QString::number(port)});
        p.waitForFinished(600000);
        const QList<QByteArray> s = p.readAllStandardOutput().trimmed().split(' ');
        out.push_back(s.value(sutun).toDouble());
        if (hepsi) {
            hepsi->resize(s.size());
            for (qsizetype k = 0; k < s.size(); ++k)
                (*hepsi)[size_t(k)].push_back(s[k].toDouble());
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    // Checked before any QCoreApplication exists, because the load child makes its own.
    if (argc > 3 && qstrcmp(argv[1], "--yukle") == 0)
        return yuklemeCocugu(argc, argv, QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--cocuk") == 0) return cocuk(QString::fromLocal8Bit(argv[2]));
    // Prints the port and flushes so a reader sees it at once, then serves until stdin reaches
    // EOF.
    if (argc > 1 && qstrcmp(argv[1], "--sunucu") == 0) {
        // For a profiler: serves the catalogues until stdin closes; run "--yukle buyuk PORT" under it.
        const std::string filmler = afislerJson(kFilm, false), kanallar = kanallarJson(kKanal);
        Sunucu sunucu(filmler, kanallar);
        std::printf("%d\n", sunucu.port);
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    // At least 5 runs; a smaller or non-numeric argument gives 5.
    const int tekrar = argc > 1 ? std::max(5, atoi(argv[1])) : 5;
    const char* program = argv[0];

    const std::string filmler = afislerJson(kFilm, false);
    const std::string kanallar = kanallarJson(kKanal);
    std::printf("catalogue figures, median of %d runs; peers measured in the same run\n", tekrar);
    std::printf("movie answer: %d titles, %.1f MB; channel answer: %d channels, %.1f MB\n\n", kFilm,
                filmler.size() / 1e6, kKanal, kanallar.size() / 1e6);
    std::printf("%-58s %12s %12s %s\n", "figure", "ours", "target", "peer");

    // Warm: the parse runs again in a process that has parsed before.
    std::vector<double> biz, dom, son, kanal, akis;
    // One extra round whose figures are dropped. Every measured call gets fresh pieces, because
    // parsing consumes them.
    for (int i = 0; i < tekrar + 1; ++i) {
        QList<QByteArray> p = parcala(filmler);
        const double b = sureMs([&] { (void)cozum::filmler(std::move(p)); });
        const double d = domMs(filmler);
        QList<QByteArray> p2 = parcala(filmler);
        const double s = sureMs([&] { (void)cozum::sonAfisler(std::move(p2), false); });
        QList<QByteArray> p4 = parcala(filmler);
        // The same movie parse with cozum::kAkisBolumu, reported as a load from the network in
        // smaller parts.
        const double a = sureMs([&] { (void)cozum::filmler(std::move(p4), cozum::kAkisBolumu); });
        QList<QByteArray> p3 = parcala(kanallar);
        const double k = sureMs([&] { (void)cozum::kanallar(std::move(p3)); });
        if (i == 0) continue; // the first run is the cold one
        biz.push_back(b);
        akis.push_back(a);
        dom.push_back(d);
        son.push_back(s);
        kanal.push_back(k);
    }
    std::printf("%-58s %9.1f ms %9s ms simdjson DOM parse of the same bytes: %.1f ms\n",
                "parse + build 250,000 movies, warm", medyan(biz), "<= 100", medyan(dom));
    std::printf("%-58s %9.1f ms %12s\n", "  the same in the smaller parts of a load from the network",
                medyan(akis), "");
    // Each child is a fresh process, so these are first parses, without a warm allocator or
    // parser.
    const auto sogukBiz = cocuklar(program, QStringLiteral("soguk-biz"), tekrar, 0);
    const auto sogukDom = cocuklar(program, QStringLiteral("soguk-dom"), tekrar, 0);
    std::printf("%-58s %9.1f ms %9s ms simdjson DOM, fresh process: %.1f ms\n",
                "parse + build 250,000 movies, first parse in a fresh process", medyan(sogukBiz), "<= 150",
                medyan(sogukDom));
    // Columns 0, 1 and 2 of bellek-biz come from three separate sets of child runs, each with its
    // own median.
    const auto bellek = cocuklar(program, QStringLiteral("bellek-biz"), tekrar, 0);
    const auto rss = cocuklar(program, QStringLiteral("bellek-biz"), tekrar, 1);
    const auto tepe = cocuklar(program, QStringLiteral("bellek-biz"), tekrar, 2);
    const auto qjson = cocuklar(program, QStringLiteral("bellek-qjson"), tekrar, 0);
    const auto qjsonTepe = cocuklar(program, QStringLiteral("bellek-qjson"), tekrar, 1);
    std::printf("%-58s %9.1f MB %9s MB QJsonDocument of the same answer: %.1f MB\n",
                "memory of the 250k movie list (bytes held)", medyan(bellek), "<= 40", medyan(qjson));
    // Bytes per title from the MB median: 38.1 MB × 1048576 / 250000 ≈ 160 B.
    std::printf("%-58s %9.0f B  %9s B\n", "  per title", medyan(bellek) * 1048576.0 / kFilm, "<= 160");
    std::printf("%-58s %9.1f MB %12s (RSS: answer held -> list held, answer freed)\n", "  RSS of the list",
                medyan(rss), "");
    std::printf("%-58s %9.1f MB %12s QJsonDocument: +%.1f MB\n", "  peak during the parse, over the answer",
                medyan(tepe), "", medyan(qjsonTepe));

    // The server runs here, so that the children's peak memory is the client's alone.
    Sunucu sunucu(filmler, kanallar);
    const int port = sunucu.port;
    std::vector<std::vector<double>> buyuk, kucuk;
    // The username picks the catalogue: "buyuk" gets the big one, and "kucuk" gets the small
    // baseline. Only the per-column vectors are used.
    yuklemeler(program, QStringLiteral("buyuk"), port, tekrar, 0, &buyuk);
    yuklemeler(program, QStringLiteral("kucuk"), port, tekrar, 0, &kucuk);
    sunucu.durdur();
    // Indices follow the child's printed line: 0 is home-rows ms, 1 peak RSS, 2 total ms, 3
    // longest slice, and 6 peak at home rows. A child that printed nothing leaves fewer than 4
    // columns.
    if (buyuk.size() >= 4 && kucuk.size() >= 4) {
        std::printf("%-58s %9.0f MB %9s MB baseline with the small catalogue: %.0f MB\n",
                    "full load 50k ch + 250k movies + 20k series: peak RSS", medyan(buyuk[1]), "<= base+150",
                    medyan(kucuk[1]));
        if (buyuk.size() >= 7)
            std::printf("%-58s %9.0f MB %12s small catalogue: %.0f MB\n",
                        "  of which by the time the home rows are ready", medyan(buyuk[6]), "",
                        medyan(kucuk[6]));
        std::printf("%-58s %9.0f ms %9s ms small catalogue: %.0f ms\n",
                    "home rows ready after start (store loaded), big catalogue", medyan(buyuk[0]), "<= 1500",
                    medyan(kucuk[0]));
        std::printf("%-58s %9.0f ms %12s longest UI-thread slice: %.1f ms\n", "  then both full lists loaded",
                    medyan(buyuk[2]), "", medyan(buyuk[3]));
    } else {
        std::printf("full load: FAILED\n");
    }
    // Both figures come from the warm loop above.
    std::printf("%-58s %9.1f ms\n", "  newest 20 of the 250k movies alone", medyan(son));
    std::printf("%-58s %9.1f ms\n", "  parse + build 50,000 channels", medyan(kanal));
    std::printf("(Duzen.kanallar(\"__tum__\") over 50k channels: bench_duzen)\n");
    return 0;
}
