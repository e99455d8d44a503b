// libFuzzer target for the provider and operator answer parsers: any bytes must give records or a format
// failure (XtreamHatasi), never a crash. The first byte picks the parser.

#include "cozumleyici.h"

#include <cstddef>
#include <cstdint>

using namespace corvalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t secim = data[0];
    const QByteArray ham(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const cozum::SureKaliplari kaliplar;
    const QDateTime simdi = QDateTime::fromSecsSinceEpoch(1767225600);
    try {
        switch (secim % 12) {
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
