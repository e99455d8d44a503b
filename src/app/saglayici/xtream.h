#pragma once

#include "http.h"
#include "katalog.h"
#include "kayitlar.h"

#include <QCoroTask>
#include <QException>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <utility>

namespace corvalis {

// Series details with the episodes by season (seasons ascending, episodes ascending within a season).
struct DiziBilgi {
    Bilgi bilgi;
    QMap<int, QList<Bolum>> sezonlar;
    bool operator==(const DiziBilgi&) const = default;
};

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

// Client of the provider's Xtream Codes player API. A value: copies are cheap and every request keeps its own
// copy of the three fields, so a client may go away while its requests run.
class Xtream {
public:
    using Parametreler = QList<std::pair<QString, QString>>;

    Xtream(const QString& domain, const QString& username, const QString& password);

    const QString& taban() const { return m_taban; }
    const QString& kullanici() const { return m_kullanici; }
    const QString& parola() const { return m_parola; }

    // Requests. Those that can fail throw XtreamHatasi.
    QCoro::Task<QJsonObject> hesap() const;
    QCoro::Task<QList<Kategori>> canliKategoriler() const;
    QCoro::Task<QList<Kanal>> canliKanallar() const;
    QCoro::Task<QList<Kategori>> filmKategoriler() const;
    QCoro::Task<QList<Kategori>> diziKategoriler() const;
    QCoro::Task<AfisListesi> filmler() const;
    QCoro::Task<AfisListesi> diziler() const;
    QCoro::Task<QList<Afis>> sonFilmler() const; // never fails
    QCoro::Task<QList<Afis>> sonDiziler() const; // never fails
    QCoro::Task<Bilgi> filmBilgi(const QString& id) const;
    QCoro::Task<DiziBilgi> diziBilgi(const QString& id) const;
    QCoro::Task<QList<Program>> kisaEpg(const QString& sid) const; // never fails
    QCoro::Task<QList<Program>> tumEpg(const QString& sid) const;  // never fails

    // Stream addresses.
    QString yayinAdresi(const Kanal& kanal, const QString& bicim = QStringLiteral("ts")) const;
    QString filmAdresi(const QString& id, const QString& uzanti) const;
    QString bolumAdresi(const QString& id, const QString& uzanti) const;

    // The request address of the given parameters (username and password first; a later parameter of the
    // same name replaces the earlier one).
    QUrl _adres(const Parametreler& parametreler) const;
    // The largest answer accepted: far above any real catalogue, low enough that a hostile server cannot
    // exhaust the memory.
    static constexpr qint64 yanitSiniri = 512ll * 1024 * 1024;

    // Sends the request and returns the body of a 200 answer in the pieces it arrived in (so the UI thread
    // never copies a 100 MB answer in one go); throws XtreamHatasi otherwise. The whole answer must come
    // within `sn` seconds: when the time is up, the transfer is aborted and its connection freed.
    QCoro::Task<QList<QByteArray>> _api(Parametreler parametreler, int sn = 30) const;
    QCoro::Task<QList<Program>> _epg(QString action, QString sid, int sn = 10) const;
    QCoro::Task<QList<Afis>> _afisler(QString action) const;
    // Requests and parses the answer on a worker thread; the parser takes the answer in its pieces.
    template <typename T>
    QCoro::Task<T> _cozumle(Parametreler parametreler, int sn,
                            T (*cozucu)(QList<QByteArray>, qsizetype)) const;

    static QString _puan(const QString& metin);
    static QString _sure(const QString& saniye, const QString& metin);
    static QString _yil(const QString& metin);

private:
    QString m_taban;
    QString m_kullanici;
    QString m_parola;
};

} // namespace corvalis

Q_DECLARE_METATYPE(corvalis::DiziBilgi)
