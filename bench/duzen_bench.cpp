// Prints how long the channel layout takes to compose the live TV lists over a large catalogue:
// 50,000 channels in 500 categories, 2,000 removed channels, 300 favourites, a stored order for the
// selected category and 10 hidden categories.
#include "cozumleyici.h"
#include "duzen.h"
#include "kurulum.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace corvalis;

namespace {

int g_turlar = 5;

// The median over g_turlar rounds of the mean time of `tekrar` calls.
template <typename F> double olc(int tekrar, F&& f) {
    f(); // warm-up
    std::vector<double> turlar;
    for (int t = 0; t < g_turlar; ++t) {
        const auto bas = std::chrono::steady_clock::now();
        for (int i = 0; i < tekrar; ++i)
            f();
        const auto son = std::chrono::steady_clock::now();
        turlar.push_back(std::chrono::duration<double, std::micro>(son - bas).count() / tekrar);
    }
    std::sort(turlar.begin(), turlar.end());
    return turlar[turlar.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1) g_turlar = std::max(5, atoi(argv[1]));
    // The layout store alone: no preferences store, nothing is written.
    const Platform platform;
    Kurulum kurulum(platform);
    constexpr int kKategori = 500;
    constexpr int kKanal = 50000;
    QRandomGenerator rnd(42);

    QList<Kategori> kategoriler;
    for (int k = 0; k < kKategori; ++k)
        kategoriler.append({QString::number(1000 + k), QStringLiteral("Kategori %1").arg(k)});
    // The channels as the provider's answer gives them, read by the client's parser.
    QByteArray cevap = "[";
    for (int i = 0; i < kKanal; ++i) {
        const int k = i / (kKanal / kKategori);
        cevap += (i ? "," : "") +
                 QStringLiteral(R"({"stream_id":%1,"name":"Kanal %2 HD",)"
                                R"("stream_icon":"http://logo.example/%2.png","category_id":"%3",)"
                                R"("epg_channel_id":"kanal%2.tr","stream_type":"live"})")
                     .arg(200000 + i)
                     .arg(i)
                     .arg(kategoriler.at(k).id)
                     .toUtf8();
    }
    cevap += "]";
    const QList<Kanal> kanallar = cozum::kanallar(cevap);

    Duzen& d = Duzen::ornek();
    for (int n = 0; n < 2000; ++n) {
        const Kanal& k = kanallar.at(rnd.bounded(kKanal));
        if (n % 4 == 0)
            d.gizli[Duzen::kTum].ekle(k.sid);
        else
            d.gizli[k.kategoriId].ekle(k.sid);
    }
    for (int n = 0; n < 300; ++n)
        d.fav.append(kanallar.at(rnd.bounded(kKanal)).sid);
    for (int n = 0; n < 10; ++n)
        d.katGizli.ekle(kategoriler.at(rnd.bounded(kKategori)).id);
    const QString secili = kategoriler.at(250).id;
    QStringList sira;
    for (const Kanal& k : kanallar)
        if (k.kategoriId == secili) sira.prepend(k.sid);
    d.sira.insert(secili, sira);
    for (int n = 0; n < 12; ++n)
        d.son.append(kanallar.at(rnd.bounded(kKanal)).sid);

    qsizetype boy = 0;
    const auto satir = [&](const char* ad, double us, const char* birim) {
        std::printf("%-46s %8.1f us per call (%lld %s), median of %d rounds\n", ad, us, qint64(boy), birim,
                    g_turlar);
    };
    satir("kanalYerleri(provider category, stored order)",
          olc(500, [&] { boy = d.kanalYerleri(secili, kanallar).size(); }), "channels");
    satir("kanalYerleri(\"__tum__\")", olc(200, [&] { boy = d.kanalYerleri(Duzen::kTum, kanallar).size(); }),
          "channels");
    satir("kanalYerleri(\"__fav__\")", olc(500, [&] { boy = d.kanalYerleri(Duzen::kFav, kanallar).size(); }),
          "channels");
    satir("kanallar(provider category, stored order)",
          olc(500, [&] { boy = d.kanallar(secili, kanallar).size(); }), "channels");
    satir("kanallar(\"__tum__\") again (a search keystroke)",
          olc(200, [&] { boy = d.kanallar(Duzen::kTum, kanallar).size(); }), "channels");
    // Two lists of the same channels that share nothing: every call finds a changed list.
    QList<Kanal> ikinci = kanallar;
    ikinci.detach();
    int tur = 0;
    satir("kanallar(\"__tum__\") after a change (target <= 1 ms)",
          olc(200, [&] { boy = d.kanallar(Duzen::kTum, (tur++ % 2) ? ikinci : kanallar).size(); }),
          "channels");
    satir("kanallar(\"__fav__\")", olc(500, [&] { boy = d.kanallar(Duzen::kFav, kanallar).size(); }),
          "channels");
    satir("kategoriler(500 provider categories)", olc(500, [&] { boy = d.kategoriler(kategoriler).size(); }),
          "categories");
    satir("stored record text (built on every change)", olc(200, [&] { boy = d.kayitMetni().size(); }),
          "characters");
    return 0;
}
