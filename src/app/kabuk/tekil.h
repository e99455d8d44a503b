#pragma once

#include <QtGlobal>

namespace corvalis {

// The single instance of a process-wide service. The start-up (Kurulum) constructs each service once from the
// platform services; the constructor registers it, the destructor unregisters it, and X::ornek() returns it.
template <typename T> T& tekilOrnek(T* ornek) {
    if (!ornek)
        qFatal("%s used before the start-up built the application's services",
               T::staticMetaObject.className());
    return *ornek;
}

// Registers a service's instance (one at a time).
template <typename T> void tekilKaydet(T*& yuva, T* ornek) {
    Q_ASSERT_X(!yuva || !ornek, T::staticMetaObject.className(), "a second instance of a single service");
    yuva = ornek;
}

} // namespace corvalis
