/*
 * Builds the missing-sound-device notice through dil.
 */
#include "sesaygiti.h"

#include "dil.h"

namespace corvalis {

QString sesAygitiYokMetni() {
    return dil(
        QStringLiteral("Ses aygıtı açılamadı, ses duyulmayacak. Bilgisayarın ses ayarlarını denetleyin."));
}

} // namespace corvalis
