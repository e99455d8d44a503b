/*
 * Looks up one channel's programme guide through the Xtream client held by Veri and, when that
 * answer has no entry still running, asks the operator panel for a window around now. The single
 * Epg built at start-up is reached through a file-level pointer. The static coroutines check that
 * pointer again after each await, because the instance may be gone by then. tum() keeps sorted
 * full guides per channel with the time they were stored. They are served while younger than the
 * cache age, and the whole table is wiped once it grows past its limit.
 */
#include "epg.h"

#include "clock.h"
#include "panel.h"
#include "veri.h"

#include <algorithm>

namespace corvalis {

// An empty list, or one whose entries all ended at or before simdi, gives false, and that is what
// sends both callers on to the panel.
bool Epg::_dolu(const QList<Program>& liste, const QDateTime& simdi) {
    return std::any_of(liste.cbegin(), liste.cend(), [&](const Program& p) { return p.son > simdi; });
}

namespace {
Epg* g_ornek = nullptr;
}

Epg::Epg(const Platform& platform) : m_platform(platform) {
    // Only one instance may exist at a time; the destructor clears the pointer again, so ornek()
    // stops the process instead of reaching a dead object.
    Q_ASSERT(!g_ornek);
    g_ornek = this;
}

Epg::~Epg() {
    g_ornek = nullptr;
}

Epg& Epg::ornek() {
    if (!g_ornek) qFatal("Epg used before the start-up built the application's services");
    return *g_ornek;
}

QHash<QString, Epg::_Kayit>& Epg::_tum() {
    return ornek().m_tum;
}

QCoro::Task<QList<Program>> Epg::kisa(Kanal kanal) {
    const std::shared_ptr<const Xtream> x = Veri::ornek().xtream();
    if (!x) co_return QList<Program>{};
    QList<Program> liste = co_await x->kisaEpg(kanal.sid);
    // The services may have gone while the request ran (the end of a run or of a test).
    if (!g_ornek) co_return liste;
    const QDateTime simdi = g_ornek->m_platform.clock->now();
    if (_dolu(liste, simdi)) co_return liste;
    const QList<Kanal> tek(1, kanal);
    // The short window runs 43200 s, twelve hours, from now.
    const QDateTime son = simdi.addSecs(kKisaPencereSn);
    const auto panel = co_await Panel::ornek().epg(tek, simdi, son);
    const auto it = panel.constFind(kanal.sid);
    // Named results only: GCC 12 moves from other co_return operands.
    QList<Program> sonuc = it != panel.cend() ? *it : liste;
    co_return sonuc;
}

QCoro::Task<QList<Program>> Epg::tum(Kanal kanal) {
    const std::shared_ptr<const Xtream> x = Veri::ornek().xtream();
    if (!x) co_return QList<Program>{};
    {
        const QDateTime simdi = ornek().m_platform.clock->now();
        const auto it = _tum().constFind(kanal.sid);
        // A stored guide 599 s old is served; at 600 s it is fetched again.
        if (it != _tum().cend() && it->zamanDamgasi.secsTo(simdi) < kOnbellekSuresiSn) {
            QList<Program> kayitli = it->liste;
            co_return kayitli;
        }
    }
    QList<Program> liste = co_await x->tumEpg(kanal.sid);
    if (!g_ornek) co_return liste;
    QDateTime simdi = g_ornek->m_platform.clock->now();
    if (!_dolu(liste, simdi)) {
        const QList<Kanal> tek(1, kanal);
        // The window runs from six hours back (21600 s) to four days ahead (345600 s).
        const QDateTime bas = simdi.addSecs(-kTumGeriSn), son = simdi.addSecs(kTumIleriSn);
        const auto panel = co_await Panel::ornek().epg(tek, bas, son);
        if (!g_ornek) co_return liste;
        const auto it = panel.constFind(kanal.sid);
        if (it != panel.cend()) liste = *it;
        // The clock is read again so the cache stamp is the moment the panel answer arrived.
        simdi = g_ornek->m_platform.clock->now();
    }
    // A stable sort keeps answer order among entries with the same start.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Program& a, const Program& b) { return a.bas < b.bas; });
    // The table is emptied only once it holds more than 200 guides, so one insert past that is
    // possible before the next clear.
    if (_tum().size() > kOnbellekSiniri) _tum().clear();
    // Empty guides are not stored, so the next call asks again.
    if (!liste.isEmpty()) _tum().insert(kanal.sid, _Kayit{simdi, liste});
    co_return liste;
}

} // namespace corvalis
