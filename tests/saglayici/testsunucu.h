#pragma once

// A small provider and operator server on loopback for the provider tests: fixture answers per action,
// recorded requests, answers that can be held back (for time-outs).

#include "xtream.h"

#include <QCoroTask>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace corvalis::test {

struct Cevap {
    int status = 200;
    std::string govde;
    bool bekle = false;  // hold the answer until serbestBirak() (or the end of the server)
    long long ilan = -1; // when set: this length is announced, govde is sent and the connection closed
};

struct KayitliIstek {
    std::string yol;    // path and query as sent
    std::string action; // "" when none
    std::multimap<std::string, std::string> parametreler;
    std::string userAgent;
    std::string govde;
};

class TestSunucu {
public:
    TestSunucu() {
        auto isle = [this](const httplib::Request& req, httplib::Response& res) {
            KayitliIstek kayit{
                req.target, req.get_param_value("action"), {}, req.get_header_value("User-Agent"), req.body};
            for (const auto& [k, v] : req.params)
                kayit.parametreler.emplace(k, v);
            Cevap cevap;
            {
                std::lock_guard lock(m_mutex);
                m_istekler.push_back(kayit);
                const std::string anahtar = req.path == "/player_api.php" ? kayit.action : req.path;
                const auto it = m_cevaplar.find(anahtar);
                cevap = it != m_cevaplar.end() ? it->second : Cevap{404, "", false};
            }
            ++m_sayac;
            if (cevap.bekle) {
                std::unique_lock lock(m_mutex);
                m_bekleyen.wait(lock, [this] { return m_serbest; });
            }
            res.status = cevap.status;
            // Not a compressible type: brotli on multi-megabyte fixtures would cost seconds.
            if (cevap.ilan < 0) {
                res.set_content(cevap.govde, "application/octet-stream");
                return;
            }
            res.set_content_provider(size_t(cevap.ilan), "application/octet-stream",
                                     [govde = cevap.govde](size_t offset, size_t, httplib::DataSink& sink) {
                                         return offset == 0 && sink.write(govde.data(), govde.size());
                                     });
        };
        m_sunucu.set_keep_alive_max_count(1);
        m_sunucu.Get(".*", isle);
        m_sunucu.Post(".*", isle);
        m_port = m_sunucu.bind_to_any_port("127.0.0.1");
        m_is = std::thread([this] { m_sunucu.listen_after_bind(); });
        // stop() only ends a loop that is already running.
        while (!m_sunucu.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestSunucu() {
        serbestBirak();
        m_sunucu.stop();
        m_is.join();
    }

    QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // Answer for a provider action ("" for the account request) or for a path starting with "/".
    void ayarla(const std::string& anahtar, Cevap cevap) {
        std::lock_guard lock(m_mutex);
        m_cevaplar[anahtar] = std::move(cevap);
    }
    void ayarla(const std::string& anahtar, const std::string& govde, int status = 200) {
        ayarla(anahtar, Cevap{status, govde, false});
    }
    void serbestBirak() {
        std::lock_guard lock(m_mutex);
        m_serbest = true;
        m_bekleyen.notify_all();
    }

    std::vector<KayitliIstek> istekler() const {
        std::lock_guard lock(m_mutex);
        return m_istekler;
    }
    int sayi(const std::string& action) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const auto& i : m_istekler)
            n += i.action == action || i.yol.rfind(action, 0) == 0 ? 1 : 0;
        return n;
    }
    int toplam() const { return m_sayac; }
    void temizle() {
        std::lock_guard lock(m_mutex);
        m_istekler.clear();
        m_sayac = 0;
    }
    // Waits (real time) until requests have stopped coming for half a second: requests a screen left under
    // way finish before the client that sent them goes. One quiet look is not enough: under load the next
    // request of a chain can take longer than 100 ms to leave.
    void sakinlesinceyeDek(int enCokMs = 10000) const {
        for (int sayi = -1, sabit = 0, gecen = 0; gecen < enCokMs && sabit < 5; gecen += 100) {
            const int simdi = m_sayac;
            sabit = simdi == sayi ? sabit + 1 : 0;
            sayi = simdi;
            QTest::qWait(100);
        }
    }
    // Waits (real time) until n requests have arrived.
    bool bekleIstek(int n, int ms = 5000) const {
        return QTest::qWaitFor([&] { return m_sayac >= n; }, ms);
    }

private:
    httplib::Server m_sunucu;
    std::thread m_is;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_bekleyen;
    bool m_serbest = false;
    std::map<std::string, Cevap> m_cevaplar;
    std::vector<KayitliIstek> m_istekler;
    std::atomic<int> m_sayac{0};
};

// The outcome of a task: its value or its failure text.
template <typename T> struct Sonuc {
    bool bitti = false;
    std::optional<T> deger;
    std::optional<QString> hata;
    std::optional<XtreamHatasi::Tur> tur;
};
struct Bos {};

template <typename T> QCoro::Task<> topla(QCoro::Task<T> is, std::shared_ptr<Sonuc<T>> s) {
    try {
        s->deger = co_await std::move(is);
    } catch (const XtreamHatasi& e) {
        s->hata = e.mesaj();
        s->tur = e.tur();
    }
    s->bitti = true;
}
inline QCoro::Task<> topla(QCoro::Task<> is, std::shared_ptr<Sonuc<Bos>> s) {
    try {
        co_await std::move(is);
        s->deger = Bos{};
    } catch (const XtreamHatasi& e) {
        s->hata = e.mesaj();
        s->tur = e.tur();
    }
    s->bitti = true;
}

// Starts a task and keeps its outcome; `bitti` turns true when it has finished.
template <typename T> std::shared_ptr<Sonuc<T>> baslat(QCoro::Task<T> is) {
    auto s = std::make_shared<Sonuc<T>>();
    [[maybe_unused]] auto t = topla(std::move(is), s);
    return s;
}
inline std::shared_ptr<Sonuc<Bos>> baslat(QCoro::Task<> is) {
    auto s = std::make_shared<Sonuc<Bos>>();
    [[maybe_unused]] auto t = topla(std::move(is), s);
    return s;
}

// Runs a task to its end on real time (network) and returns its outcome. A task that does not finish in
// time fails the running test.
template <typename T> auto calistir(QCoro::Task<T> is, int ms = 10000) {
    auto s = baslat(std::move(is));
    if (!QTest::qWaitFor([&] { return s->bitti; }, ms))
        QTest::qFail("the task did not finish in time", __FILE__, __LINE__);
    return *s;
}

} // namespace corvalis::test
