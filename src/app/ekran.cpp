/*
 * Closes a shown screen by asking the navigator to pop it with a result.
 */
#include "ekran.h"

#include "gezgin.h"

namespace corvalis {

void Ekran::kapat(const QVariant& sonuc) {
    if (m_gosteriliyor) gezgin()->cikar(this, sonuc);
}

} // namespace corvalis
