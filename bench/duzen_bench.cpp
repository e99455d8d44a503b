// Prints how long the channel layout takes to compose the live TV lists over a large catalogue:
// 50,000 channels in 500 categories, 2,000 removed channels, 300 favourites, a stored order for the
// selected category and 10 hidden categories.
#include "duzen.h"
#include "kurulum.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <chrono>
#include <cstdio>

using namespace corvalis;

namespace {

template <typename F> double olc(int tekrar, F&& f) {
    f(); // warm-up
    const auto bas = std::chrono::steady_clock::now();
    for (int i = 0; i < tekrar; ++i)
        f();
    const auto son = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(son - bas).count() / tekrar;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The layout store alone: no preferences store, nothing is written.
    const Platform platform;
    Kurulum kurulum(platform);
    constexpr int kKategori = 500;
    constexpr int kKanal = 50000;
    QRandomGenerator rnd(42);

    QList<Kategori> kategoriler;
    for (int k = 0; k < kKategori; ++k)
        kategoriler.append({QString::number(1000 + k), QStringLiteral("Kategori %1").arg(k)});
    QList<Kanal> kanallar;
    kanallar.reserve(kKanal);
    for (int i = 0; i < kKanal; ++i) {
        const int k = i / (kKanal / kKategori);
        kanallar.append(Kanal{QString::number(200000 + i), QStringLiteral("Kanal %1 HD").arg(i),
                              QStringLiteral("http://logo.example/%1.png").arg(i), kategoriler.at(k).id,
                              QStringLiteral("kanal%1.tr").arg(i), false});
    }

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
        std::printf("%-46s %8.1f us per call (%lld %s)\n", ad, us, qint64(boy), birim);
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
