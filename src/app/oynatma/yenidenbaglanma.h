#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>

namespace corvalis {

// Pause before a reconnect attempt after `n` earlier attempts: doubling seconds up to a cap. With `ilkHemen`
// the first attempt goes at once (live: 0, 2, 4, 8, 16, 16 ... s); without it the first waits one second
// (radio with a cap of 15: 1, 2, 4, 8, 15, 15 ... s).
constexpr int yenidenBaglanmaBeklemesiMs(int n, int enCokSn, bool ilkHemen) {
    if (n <= 0) return ilkHemen ? 0 : std::min(1, enCokSn) * 1000;
    const int us = std::min(n, 30);
    const long long sn = std::min<long long>(1LL << us, enCokSn);
    return int(sn * 1000);
}

// Joins engine option lists of the form "a=1,b=[x,y]": `ek` adds to `taban`, a key of `ek` replacing the same
// key of `taban` in place. Commas inside brackets belong to their value.
inline QStringList lavfParcala(const QString& metin) {
    QStringList out;
    QString parca;
    int derinlik = 0;
    for (const QChar c : metin) {
        if (c == QLatin1Char('[')) ++derinlik;
        if (c == QLatin1Char(']') && derinlik > 0) --derinlik;
        if (c == QLatin1Char(',') && derinlik == 0) {
            if (!parca.isEmpty()) out.append(parca);
            parca.clear();
            continue;
        }
        parca.append(c);
    }
    if (!parca.isEmpty()) out.append(parca);
    return out;
}

inline QString lavfBirlestir(const QString& taban, const QString& ek) {
    QStringList sonuc = lavfParcala(taban);
    const auto anahtar = [](const QString& p) { return p.section(QLatin1Char('='), 0, 0); };
    for (const QString& p : lavfParcala(ek)) {
        const auto it = std::find_if(sonuc.begin(), sonuc.end(),
                                     [&](const QString& q) { return anahtar(q) == anahtar(p); });
        if (it != sonuc.end())
            *it = p;
        else
            sonuc.append(p);
    }
    return sonuc.join(QLatin1Char(','));
}

} // namespace corvalis
