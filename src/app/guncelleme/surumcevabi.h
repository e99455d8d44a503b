#pragma once

#include "baslat.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace corvalis {

// An update the operator service offers.
struct YeniSurum {
    QString surum;    // offered version, never empty
    QString url;      // absolute download address; empty when the offered one cannot be used
    qint64 boyut = 0; // announced size in bytes; 0 when not given or not a number
    QString sha256;   // expected digest as hexadecimal text (any case); may be empty
    bool operator==(const YeniSurum&) const = default;
};

// What one base address answered to the update check.
struct SurumCevabi {
    enum class Tur {
        JsonDegil,  // not JSON in UTF-8
        NesneDegil, // JSON, but not an object
        Karar,      // an object: this base address decides
    };
    Tur tur = Tur::JsonDegil;
    std::optional<YeniSurum>
        teklif; // with Karar: the offered version when it is newer than the installed one
};

// The update check's answer body from base address `taban`, read against the installed version `kurulu`.
CORVALIS_APP_EXPORT SurumCevabi surumCevabi(const QString& taban, const QByteArray& govde,
                                            const QString& kurulu);

} // namespace corvalis
