#pragma once

#include "http.h"
#include "katalog.h"
#include "kayitlar.h"
#include "services.h"
#include "xtreamhatasi.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <utility>

namespace corvalis {

namespace cozum {
class ParcaAkisi;
}

// Client of the provider's Xtream Codes player API. A value: copies are cheap and every request keeps its own
// copy of the three fields, so a client may go away while its requests run. Requests go through the HTTP
// service and are timed by the clock of the platform services it was made with (which outlive it).
class Xtream {
public:
    using Parametreler = QList<std::pair<QString, QString>>;

    Xtream(const Platform& platform, const QString& domain, const QString& username, const QString& password);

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
    // The "server_info" of the account answer (the server's clock); empty on any failure.
    QCoro::Task<QJsonObject> sunucuBilgisi() const;

    // Stream addresses.
    QString yayinAdresi(const Kanal& kanal, const QString& bicim = QStringLiteral("ts")) const;
    QString filmAdresi(const QString& id, const QString& uzanti) const;
    QString bolumAdresi(const QString& id, const QString& uzanti) const;
    // A recording of a channel from `baslangic` ("YYYY-MM-DD:HH-MM" in the server's wall clock) for `dakika`
    // minutes. Servers take one of two forms: a path under "timeshift/" (with the container extension) or a
    // query to "streaming/timeshift.php".
    enum class ArsivBicimi { Yol, Sorgu };
    QString arsivAdresi(ArsivBicimi bicim, const QString& sid, const QString& baslangic, int dakika,
                        const QString& uzanti = QStringLiteral("ts")) const;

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

    // Requests a list answer and parses it while it arrives, so that it is never held whole; a transfer that
    // fails midway fails the request with the transfer's error, and the partial result is dropped.
    template <typename T>
    QCoro::Task<T> _akisla(Parametreler parametreler, int sn,
                           T (*cozucu)(cozum::ParcaAkisi&, qsizetype)) const;

    static QString _puan(const QString& metin);
    static QString _sure(const QString& saniye, const QString& metin);
    static QString _yil(const QString& metin);

private:
    const Platform* m_platform;
    QString m_taban;
    QString m_kullanici;
    QString m_parola;
};

} // namespace corvalis

Q_DECLARE_METATYPE(corvalis::DiziBilgi)
