/*
 * Implements the yes/no question screen: sor pushes a new Soru through the navigator and suspends
 * until it closes, while the key handler toggles focus between the two answers or closes with one,
 * swallowing every key while shown.
 */
#include "soru.h"

#include "gezgin.h"
#include "gorunumadresi.h"

namespace corvalis {

Soru::Soru(QString metin, QObject* parent) : Ekran(parent), m_metin(std::move(metin)) {}

QUrl Soru::gorunum() const {
    return gorunumAdresi("ortak/SoruGorunumu.qml");
}

QCoro::Task<bool> Soru::sor(QString metin) {
    const QVariant yanit = co_await gezgin()->itVeBekle(new Soru(std::move(metin)));
    // Any answer that is not a bool true, an empty variant included, counts as no.
    co_return yanit.typeId() == QMetaType::Bool&& yanit.toBool();
}

void Soru::odakla(bool evet) {
    if (m_evetOdakta == evet) return;
    m_evetOdakta = evet;
    emit evetOdaktaChanged();
}

bool Soru::tus(int key, int, const QString&, bool) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        odakla(!m_evetOdakta);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        yanitla(m_evetOdakta);
        return true;
    case Qt::Key_Escape:
        yanitla(false);
        return true;
    }
    // Modal: nothing reaches the screen below.
    return true;
}

} // namespace corvalis
