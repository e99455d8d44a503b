#include "ekran.h"

#include "gezgin.h"
#include "kurulum.h"

namespace corvalis {

const Platform& Ekran::hizmetler() const {
    // Screens exist only while the application's services do (the start-up or a test built them).
    Q_ASSERT(Kurulum::etkin());
    return Kurulum::etkin()->platform();
}

void Ekran::kapat(const QVariant& sonuc) {
    if (m_gosteriliyor) gezgin()->cikar(this, sonuc);
}

} // namespace corvalis
