/*
 * Decides whether a failed provider request or an account answer means the account is refused, and
 * gives user-facing texts for transport failures.
 */
#include "xtreamhatasi.h"

namespace corvalis {

bool XtreamHatasi::reddedildi() const {
    // 401 and 403 are recognised from the message text that denetle builds ("HTTP " + status), so
    // a message in any other form never counts as refused.
    return m_tur == Tur::Ret || (m_tur == Tur::Http && (m_mesaj == QLatin1String("HTTP 401") ||
                                                        m_mesaj == QLatin1String("HTTP 403")));
}

bool XtreamHatasi::hesapKabul(const QJsonObject& bilgi) {
    if (bilgi.isEmpty()) return false;
    const QJsonValue auth = bilgi.value(QStringLiteral("auth"));
    // A missing "auth" accepts. For a string, "1" accepts, while "0" or a non-number such as "abc"
    // refuses.
    if (auth.isUndefined()) return true;
    if (auth.isBool()) return auth.toBool();
    if (auth.isDouble()) return auth.toDouble() != 0;
    if (auth.isString()) {
        bool sayi = false;
        const double d = auth.toString().trimmed().toDouble(&sayi);
        return sayi && d != 0;
    }
    return false;
}

QString XtreamHatasi::agMetni(NetworkFailure tur) {
    switch (tur) {
    case NetworkFailure::Refused:
        return QStringLiteral("bağlantı reddedildi");
    case NetworkFailure::HostNotFound:
        return QStringLiteral("sunucu bulunamadı");
    case NetworkFailure::Tls:
        return QStringLiteral("güvenli bağlantı kurulamadı");
    case NetworkFailure::Dropped:
        return QStringLiteral("bağlantı koptu");
    // None and Other, like any kind not listed, get the general network text below.
    case NetworkFailure::None:
    case NetworkFailure::Other:
        break;
    }
    return QStringLiteral("ağ hatası");
}

} // namespace corvalis
