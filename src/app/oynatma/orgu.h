#pragma once

#include "player.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace corvalis {

class Clock;

// Decides per opened stream whether the engine's deinterlacing is needed: off at every open, on only once the
// engine reports interlaced frames. One detector per player, for the player's whole life.
class OrguDenetimi : public QObject {
    Q_OBJECT
public:
    // Waits between its checks by `saat`.
    OrguDenetimi(Player* oynatici, Clock* saat, QObject* parent = nullptr);

    // Starts a detection for the stream just opened; returns when it ends. Not awaited by callers.
    QCoro::Task<> basla();
    // Makes any running detection stop at its next check. Called before the player is disposed.
    void birak() { ++_nesil; }

    Player* oynatici() const { return _oynatici; }
    int nesil() const { return _nesil; }

    static constexpr int aralikMs = 1200;
    static constexpr int enCokYoklama = 8;
    static constexpr int yeterliHayir = 3;

private:
    QPointer<Player> _oynatici;
    Clock* _saat;
    int _nesil = 0;
};

} // namespace corvalis
