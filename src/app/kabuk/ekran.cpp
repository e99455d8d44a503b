#include "ekran.h"

#include "gezgin.h"
#include "platformaccess.h"

namespace corvalis {

const Platform& Ekran::hizmetler() const {
    return platform();
}

void Ekran::kapat(const QVariant& sonuc) {
    if (m_gosteriliyor) gezgin()->cikar(this, sonuc);
}

} // namespace corvalis
