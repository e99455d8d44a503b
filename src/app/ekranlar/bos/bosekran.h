#pragma once

#include "ekran.h"

namespace corvalis {

// The first screen until there is a splash screen: shows nothing.
class BosEkran : public Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
public:
    using Ekran::Ekran;
    QUrl gorunum() const override;
};

} // namespace corvalis
