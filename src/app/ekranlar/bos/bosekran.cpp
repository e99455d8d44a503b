/*
 * Gives the blank start-up screen the address of its QML view.
 */
#include "bosekran.h"

#include "gorunumadresi.h"

namespace corvalis {

QUrl BosEkran::gorunum() const { return gorunumAdresi("ekranlar/bos/BosEkran.qml"); }

} // namespace corvalis
