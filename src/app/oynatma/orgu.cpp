/*
 * Runs one interlace detection per opened stream: basla raises the generation, turns deinterlacing
 * off, then polls the engine's interlaced flag every aralikMs until it reads yes, yeterliHayir no
 * answers have come, or enCokYoklama polls have passed.
 */
#include "orgu.h"

#include "clock.h"
#include "gunluk.h"

namespace corvalis {

OrguDenetimi::OrguDenetimi(Player* oynatici, Clock* saat, QObject* parent)
    : QObject(parent), _oynatici(oynatici), _saat(saat) {}

QCoro::Task<> OrguDenetimi::basla() {
    // The generation is raised before the engine check, so even a basla that returns at once ends
    // any older detection.
    const int g = ++_nesil;
    QPointer<OrguDenetimi> self(this);
    if (!_oynatici || !_oynatici->hasEngine()) co_return;
    // A detection is stale once the detector is destroyed, a newer basla or birak changed the
    // generation, or the player is gone; it is checked after every await.
    auto surdu = [&] { return self && _nesil == g && _oynatici; };

    co_await _oynatici->setEngineProperty(QStringLiteral("deinterlace"), QStringLiteral("no"));
    int hayir = 0;
    for (int yoklama = 0; yoklama < enCokYoklama; ++yoklama) {
        co_await _saat->delay(aralikMs);
        if (!surdu()) co_return;
        const std::optional<QString> cevap =
            co_await _oynatici->engineProperty(QStringLiteral("video-frame-info/interlaced"));
        if (!surdu()) co_return;
        const QString deger = cevap.value_or(QString());
        if (deger == QLatin1String("yes")) {
            const bool kabul =
                co_await _oynatici->setEngineProperty(QStringLiteral("deinterlace"), QStringLiteral("yes"));
            if (kabul && self)
                qCDebug(lcOynatma).noquote() << QStringLiteral("oynatıcı: örgülü yayın → deinterlace açıldı");
            co_return;
        }
        // An empty or unknown answer neither turns deinterlacing on nor counts toward stopping.
        if (deger == QLatin1String("no") && ++hayir >= yeterliHayir) co_return;
    }
}

} // namespace corvalis
