/*
 * Runs the movie detail page. The constructor starts a details request, and `_bilgi` is filled
 * only if it succeeds. The buttons are rebuilt from the saved watch position each time they are
 * read. Pressing one records the movie in the continue-watching list and pushes the player, then
 * emits `degisti` when the player returns. Every resumption after an await is guarded by a
 * `QPointer` and by the `_kapandi` flag set on `kapandi`.
 */
#include "filmdetay.h"

#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "izleme.h"
#include "oynaticiekran.h"
#include "sureyaz.h"
#include "veri.h"

#include <QJsonObject>
#include <QPointer>

namespace corvalis {

FilmDetay::FilmDetay(Afis afis, QObject* parent) : Ekran(parent), _afis(std::move(afis)) {
    // Coroutines still waiting on the network or the player read this flag to skip a page that has
    // been closed.
    connect(this, &Ekran::kapandi, this, [this] { _kapandi = true; });
    _yukle();
}

QUrl FilmDetay::gorunum() const {
    return gorunumAdresi("ekranlar/filmdetay/FilmDetayGorunumu.qml");
}

QCoro::Task<> FilmDetay::_yukle() {
    QPointer<FilmDetay> bu(this);
    std::optional<Bilgi> cevap;
    // Without details the page still plays the movie from its catalogue record: failures stay silent.
    if (const std::shared_ptr<const Xtream> x = Veri::ornek().xtream()) {
        try {
            auto istek = x->filmBilgi(_afis.id);
            cevap = co_await std::move(istek);
        } catch (...) {
        }
    }
    // `bu` covers deletion during the await, `_kapandi` a page that is closed but still alive; in
    // both cases no state is touched.
    if (!bu || bu->_kapandi) co_return;
    if (cevap) _bilgi = std::move(cevap);
    // Loading ends even on failure or with no source, so the view always leaves its loading state.
    _yukleniyor = false;
    emit degisti();
}

QVariantList FilmDetay::dugmeler() const {
    const auto dugme = [](const QString& metin, bool birincil) {
        return QVariantMap{{QStringLiteral("metin"), metin}, {QStringLiteral("birincil"), birincil}};
    };
    const std::optional<qint64> p = Izleme::ornek().konum(_anahtar());
    if (!p) return {dugme(dil(QStringLiteral("▶  İzle")), true)};
    return {dugme(dil(QStringLiteral("▶  Devam et  {0}"), {sureYaz(*p)}), true),
            dugme(dil(QStringLiteral("↺  Baştan izle")), false)};
}

void FilmDetay::dugmeBas(int sira) {
    const std::optional<qint64> p = Izleme::ornek().konum(_anahtar());
    // With a saved position, 0 resumes and 1 restarts; without one, only 0 plays, from the start;
    // any other index does nothing. Example: saved at 754 seconds, sira 0 plays from 754.0.
    if (sira == 0 && p)
        _izle(double(*p));
    else if (sira == 0 || (sira == 1 && p))
        _izle(std::nullopt);
}

QCoro::Task<> FilmDetay::_izle(std::optional<double> konum) {
    const std::shared_ptr<const Xtream> x = Veri::ornek().xtream();
    if (!x) co_return;
    // The details' extension wins when present and non-empty; otherwise the catalogue record's is
    // used.
    const QString uzanti = _bilgi && !_bilgi->uzanti.isEmpty() ? _bilgi->uzanti : _afis.uzanti;
    // Recorded before the player opens, whether or not the stream plays.
    Izleme::ornek().devamEkle(QJsonObject{{QStringLiteral("tur"), QStringLiteral("film")},
                                          {QStringLiteral("id"), _afis.id},
                                          {QStringLiteral("ad"), _afis.ad},
                                          {QStringLiteral("resim"), _afis.resim},
                                          {QStringLiteral("puan"), _afis.puan},
                                          {QStringLiteral("uzanti"), uzanti}});
    Parca parca;
    parca.adres = x->filmAdresi(_afis.id, uzanti);
    parca.baslik = _afis.ad;
    parca.anahtar = _anahtar();
    parca.resim = _afis.resim;
    QPointer<FilmDetay> bu(this);
    // A one-item playlist starting at its first item, at `konum` or at the beginning.
    auto* oynatici = new OynaticiEkran({parca}, 0, konum);
    auto bekle = gezgin()->itVeBekle(oynatici);
    co_await std::move(bekle);
    // Back from the player: the buttons follow the position it saved.
    if (!bu || bu->_kapandi) co_return;
    emit degisti();
}

// Escape and Backspace leave the page; every other key is reported unhandled.
bool FilmDetay::tus(int key, int, const QString&, bool) {
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace) {
        gezgin()->geri();
        return true;
    }
    return false;
}

} // namespace corvalis
