#pragma once

#include "baslat.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace corvalis {

// One operator message of a poll's answer.
struct Mesaj {
    qint64 id = 0;
    QString baslik;
    QString metin;
    bool operator==(const Mesaj&) const = default;
};

// A message identifier: a number or a text holding a decimal integer; none otherwise.
CORVALIS_APP_EXPORT std::optional<qint64> mesajKimligi(const QJsonValue& deger);

// The message poll's answer: its messages in order (elements that are not objects or have no usable id left
// out) when it is an object whose "durum" is "ok"; none otherwise. Throws std::runtime_error when the body is
// not JSON in UTF-8.
CORVALIS_APP_EXPORT std::optional<QList<Mesaj>> yoklamaCevabi(const QByteArray& govde);

} // namespace corvalis
