// libFuzzer target for the operator's message poll answer: any bytes must give messages, nothing or a read
// failure (std::runtime_error), never a crash. The messages read, written back as an answer, read the same.

#include "yoklama.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

using namespace corvalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray govde(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<QList<Mesaj>> liste;
    try {
        liste = yoklamaCevabi(govde);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (!liste) return 0;
    QJsonArray dizi;
    bool yazilabilir = true;
    for (const Mesaj& m : *liste) {
        // A lone surrogate from a \u escape has no UTF-8 form to write back.
        for (const QString& t : {m.baslik, m.metin})
            if (QString::fromUtf8(t.toUtf8()) != t) yazilabilir = false;
        // An id written as a number reads as itself.
        if (mesajKimligi(QJsonValue(QString::number(m.id))) != m.id) std::abort();
        dizi.append(QJsonObject{{"id", QString::number(m.id)}, {"baslik", m.baslik}, {"metin", m.metin}});
    }
    if (!yazilabilir) return 0;
    const QByteArray yeniden =
        QJsonDocument(QJsonObject{{"durum", "ok"}, {"mesajlar", dizi}}).toJson(QJsonDocument::Compact);
    if (yoklamaCevabi(yeniden) != liste) std::abort();
    return 0;
}
