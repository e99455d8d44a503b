// Prints how long a settings password check takes for a right entry, a wrong entry differing in the first
// digit and a wrong entry differing in the last digit, for the stored form and for a plain value of an
// earlier version: the median of 7 runs of 20,000 checks each, the cases interleaved within every run.
#include "ayarsifresi.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace corvalis;

namespace {

double olc(const QString& saklanan, const QString& girilen, int tekrar) {
    volatile int eslesen = 0;
    const auto bas = std::chrono::steady_clock::now();
    for (int i = 0; i < tekrar; ++i)
        eslesen = eslesen + (sifreEslesir(saklanan, girilen) ? 1 : 0);
    const auto son = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(son - bas).count() / tekrar;
}

double medyan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int kCalisma = 7;
    constexpr int kTekrar = 20000;
    const QString dogru = QStringLiteral("12345678");
    const QString ilkFarkli = QStringLiteral("92345678");
    const QString sonFarkli = QStringLiteral("12345679");
    const QString saklanan = sifreBicimi(dogru, QByteArray(16, '\x5a'));
    for (const auto& [ad, deger] :
         {std::pair{"stored form", saklanan}, std::pair{"plain (earlier version)", dogru}}) {
        std::vector<double> d, i, s;
        olc(deger, dogru, kTekrar); // warm-up
        for (int c = 0; c < kCalisma; ++c) {
            d.push_back(olc(deger, dogru, kTekrar));
            i.push_back(olc(deger, ilkFarkli, kTekrar));
            s.push_back(olc(deger, sonFarkli, kTekrar));
        }
        std::printf("%-24s right %7.1f ns   wrong first digit %7.1f ns   wrong last digit %7.1f ns\n", ad,
                    medyan(d), medyan(i), medyan(s));
    }
    return 0;
}
