// libFuzzer target for the update check's answer: any bytes must be read as no JSON, no object or a decision,
// never a crash. An offer is always newer than the installed version, its download address is empty or an
// http(s) address that never steps down from an https base, and its file name stays inside its folder. The
// first byte picks the base address; with its high bit set, the rest is two versions to compare instead.

#include "guncelleme.h"
#include "surumcevabi.h"

#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace corvalis;

namespace {

void karsilastirma(const QByteArray& ham) {
    const qsizetype ayrac = ham.indexOf('\n');
    const QString a = QString::fromUtf8(ham.left(ayrac < 0 ? ham.size() : ayrac));
    const QString b = QString::fromUtf8(ayrac < 0 ? QByteArray() : ham.mid(ayrac + 1));
    const int ab = Guncelleme::karsilastir(a, b);
    if (ab < -1 || ab > 1 || ab != -Guncelleme::karsilastir(b, a) || Guncelleme::karsilastir(a, a) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const QString tabanlar[] = {
        QStringLiteral("http://127.0.0.1:8080"),
        QStringLiteral("https://panel.example.org"),
        QStringLiteral("https://panel.example.org/tavrik"),
        QStringLiteral("http://panel.example.org/a/b/"),
    };
    const QByteArray govde(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 0x80) {
        karsilastirma(govde);
        return 0;
    }
    const QString taban = tabanlar[data[0] % std::size(tabanlar)];
    const QString kurulu = QStringLiteral("1.8.0");
    const SurumCevabi cevap = surumCevabi(taban, govde, kurulu);
    if (cevap.tur != SurumCevabi::Tur::Karar && cevap.teklif) std::abort();
    if (!cevap.teklif) return 0;
    const YeniSurum& y = *cevap.teklif;
    if (y.surum.isEmpty() || Guncelleme::karsilastir(y.surum, kurulu) <= 0 || y.boyut < 0) std::abort();
    if (!y.url.isEmpty()) {
        const QUrl adres(y.url);
        const QString sema = adres.scheme();
        if (!adres.isValid() || adres.host().isEmpty() ||
            (sema != QLatin1String("http") && sema != QLatin1String("https")))
            std::abort();
        if (taban.startsWith(QLatin1String("https:")) && sema != QLatin1String("https")) std::abort();
    }
    const QString ad = Guncelleme::dosyaAdi(y.surum);
    if (!ad.startsWith(QLatin1String("corvalis-player-")) || ad.contains(QLatin1Char('/')) ||
        !ad.endsWith(Guncelleme::paketUzantisi()))
        std::abort();
    return 0;
}
