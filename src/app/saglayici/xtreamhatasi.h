#pragma once

#include "http.h"

#include <QByteArray>
#include <QException>
#include <QJsonObject>
#include <QString>

namespace corvalis {

// A failed provider request. The text is what screens show (through dil): "HTTP " + status, the time-out
// text, the format text or the transport's own description.
class XtreamHatasi : public QException {
public:
    // Ret: the provider answered, but its account information does not accept the account. Boyut: the answer
    // passed the size limit.
    enum class Tur { Http, ZamanAsimi, Bicim, Ag, Hesap, Ret, Boyut };
    XtreamHatasi(Tur tur, QString mesaj) : m_tur(tur), m_mesaj(std::move(mesaj)), m_utf8(m_mesaj.toUtf8()) {}

    Tur tur() const { return m_tur; }
    const QString& mesaj() const { return m_mesaj; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    XtreamHatasi* clone() const override { return new XtreamHatasi(*this); }

    // The provider refused the account: HTTP 401 or 403, or account information that does not accept it.
    bool reddedildi() const;
    // Whether the account information ("user_info") accepts the account: it is not empty and its "auth", when
    // present, is a non-zero number (as a number, a text or true). 0, null, an object or an empty answer
    // refuse.
    static bool hesapKabul(const QJsonObject& bilgi);

    static QString zamanAsimiMetni() { return QStringLiteral("zaman aşımı"); }
    static QString retMetni() { return QStringLiteral("hesap geçersiz"); }
    static QString bicimMetni() { return QStringLiteral("geçersiz yanıt"); }
    static QString boyutMetni() { return QStringLiteral("yanıt çok büyük"); }
    // The transport's own description is English and may name the address: the user sees our text.
    static QString agMetni(NetworkFailure tur);

private:
    Tur m_tur;
    QString m_mesaj;
    QByteArray m_utf8;
};

} // namespace corvalis
