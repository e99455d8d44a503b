// libFuzzer target for the provider and operator answer parsers: any bytes must give records or a format
// failure (XtreamHatasi), never a crash. The first byte picks the parser. The list builders are also read in
// small parts and pieces, which must give exactly what reading the answer whole gives.

#include "cozumleyici.h"
#include "katlama.h"

#include <cstdlib>
#include <optional>
#include <thread>

#include <cstddef>
#include <cstdint>

using namespace corvalis;

namespace {

template <typename F> auto sonucu(F f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const XtreamHatasi&) {
        return std::nullopt;
    }
}

// Reading in parts of `bolum` bytes from pieces of `parca` bytes equals reading the answer whole.
void parcali(const QByteArray& ham, qsizetype bolum, qsizetype parca) {
    QList<QByteArray> parcalar;
    for (qsizetype i = 0; i < ham.size(); i += parca)
        parcalar << ham.mid(i, parca);
    const QByteArray govde = cozum::saglayiciGovdesi(ham);
    const auto butun = sonucu([&] { return cozum::filmler(govde).toList(); });
    const auto bolunmus = sonucu([&] { return cozum::filmler(parcalar, bolum).toList(); });
    if (butun != bolunmus) std::abort();
    const auto kanal = sonucu([&] { return cozum::kanallar(govde); });
    const auto kanalBolunmus = sonucu([&] { return cozum::kanallar(parcalar, bolum); });
    if (kanal != kanalBolunmus) std::abort();
    // The same while this thread hands the pieces over to a reader on another. A thread of its own, ended
    // with the input: a pool thread would keep its parser from one input to the next, which the leak check
    // takes for a leak.
    cozum::ParcaAkisi akis;
    std::optional<std::optional<QList<Afis>>> akistan;
    std::thread okuyucu([&] { akistan = sonucu([&] { return cozum::filmler(akis, bolum).toList(); }); });
    for (const QByteArray& p : parcalar)
        akis.ver(p, ham.size());
    akis.bitir();
    okuyucu.join();
    if (*akistan != bolunmus) std::abort();
    // The derived fields follow from the record's own, however the answer was read.
    if (kanalBolunmus)
        for (const Kanal& k : *kanalBolunmus)
            if (k.anahtar != kucuk(k.ad) || k.sidOzeti != Kanal::ozet(k.sid)) std::abort();
    const auto son = sonucu([&] { return cozum::sonAfisler(govde, true); });
    if (son != sonucu([&] { return cozum::sonAfisler(parcalar, true, bolum); })) std::abort();
    if (butun)
        for (const Afis& a : *butun) {
            const QByteArray ad = a.ad.toUtf8();
            QByteArray k(qsizetype(kucukUtf8EnCok(size_t(ad.size()))), Qt::Uninitialized);
            k.resize(kucukUtf8(std::string_view(ad.constData(), size_t(ad.size())), k.data()) -
                     k.constData());
            if (QString::fromUtf8(k) != kucuk(a.ad)) std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t secim = data[0];
    const QByteArray ham(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const cozum::SureKaliplari kaliplar;
    const QDateTime simdi = QDateTime::fromSecsSinceEpoch(1767225600);
    try {
        switch (secim % 13) {
        case 0:
            cozum::kanallar(cozum::saglayiciGovdesi(ham));
            break;
        case 1:
            cozum::kategoriler(cozum::saglayiciGovdesi(ham));
            break;
        case 2:
            cozum::filmler(cozum::saglayiciGovdesi(ham));
            break;
        case 3:
            cozum::diziler(cozum::saglayiciGovdesi(ham));
            break;
        case 4:
            cozum::sonAfisler(cozum::saglayiciGovdesi(ham), secim & 0x80);
            break;
        case 5:
            cozum::hesap(cozum::saglayiciGovdesi(ham));
            break;
        case 6:
            cozum::filmBilgi(cozum::saglayiciGovdesi(ham), kaliplar);
            break;
        case 7:
            cozum::diziBilgi(cozum::saglayiciGovdesi(ham), kaliplar);
            break;
        case 8:
            cozum::epg(cozum::saglayiciGovdesi(ham), simdi);
            break;
        case 9: {
            QByteArray govde = ham;
            if (cozum::katiGovde(govde)) cozum::panelEpg(govde);
            break;
        }
        case 10: {
            // Pieces as they arrive from the network.
            QList<QByteArray> parcalar;
            for (qsizetype i = 0; i < ham.size(); i += 7)
                parcalar << ham.mid(i, 7);
            cozum::kanallar(cozum::saglayiciGovdesi(parcalar));
            break;
        }
        case 11:
            if (ham.size() > 2) parcali(ham.mid(2), 1 + uchar(ham[0]) % 97, 1 + uchar(ham[1]) % 13);
            break;
        default: {
            const QString metin = QString::fromUtf8(ham);
            cozum::coz(metin);
            cozum::puan(metin);
            cozum::yil(metin);
            cozum::sure(metin, metin, kaliplar);
            break;
        }
        }
    } catch (const XtreamHatasi&) {
    }
    return 0;
}
