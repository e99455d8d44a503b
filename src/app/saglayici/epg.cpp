#include "epg.h"

#include "clock.h"
#include "panel.h"
#include "platformaccess.h"
#include "veri.h"

#include <algorithm>

namespace corvalis {

bool Epg::_dolu(const QList<Program>& liste, const QDateTime& simdi) {
    return std::any_of(liste.cbegin(), liste.cend(), [&](const Program& p) { return p.son > simdi; });
}

QHash<QString, Epg::_Kayit>& Epg::_tum() {
    static QHash<QString, _Kayit> onbellek;
    return onbellek;
}

QCoro::Task<QList<Program>> Epg::kisa(Kanal kanal) {
    const std::shared_ptr<const Xtream> x = Veri::ornek().xtream();
    if (!x) co_return QList<Program>{};
    QList<Program> liste = co_await x->kisaEpg(kanal.sid);
    const QDateTime simdi = platform().clock->now();
    if (_dolu(liste, simdi)) co_return liste;
    const QList<Kanal> tek(1, kanal);
    const QDateTime son = simdi.addSecs(kKisaPencereSn);
    const auto panel = co_await Panel::epg(tek, simdi, son);
    const auto it = panel.constFind(kanal.sid);
    // Named results only: GCC 12 moves from other co_return operands.
    QList<Program> sonuc = it != panel.cend() ? *it : liste;
    co_return sonuc;
}

QCoro::Task<QList<Program>> Epg::tum(Kanal kanal) {
    const std::shared_ptr<const Xtream> x = Veri::ornek().xtream();
    if (!x) co_return QList<Program>{};
    {
        const QDateTime simdi = platform().clock->now();
        const auto it = _tum().constFind(kanal.sid);
        if (it != _tum().cend() && it->zamanDamgasi.secsTo(simdi) < kOnbellekSuresiSn) {
            QList<Program> kayitli = it->liste;
            co_return kayitli;
        }
    }
    QList<Program> liste = co_await x->tumEpg(kanal.sid);
    QDateTime simdi = platform().clock->now();
    if (!_dolu(liste, simdi)) {
        const QList<Kanal> tek(1, kanal);
        const QDateTime bas = simdi.addSecs(-kTumGeriSn), son = simdi.addSecs(kTumIleriSn);
        const auto panel = co_await Panel::epg(tek, bas, son);
        const auto it = panel.constFind(kanal.sid);
        if (it != panel.cend()) liste = *it;
        simdi = platform().clock->now();
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Program& a, const Program& b) { return a.bas < b.bas; });
    if (_tum().size() > kOnbellekSiniri) _tum().clear();
    if (!liste.isEmpty()) _tum().insert(kanal.sid, _Kayit{simdi, liste});
    co_return liste;
}

} // namespace corvalis
