#pragma once

#include "katalog.h"
#include "kayitlar.h"
#include "xtreamhatasi.h"

#include <QByteArray>
#include <QCoroFuture>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtConcurrent>
#include <condition_variable>
#include <deque>
#include <mutex>

// Parsers of the provider's and the operator's JSON answers. They touch no shared state, so they run on
// worker threads; format errors throw XtreamHatasi (Tur::Bicim).
namespace corvalis::cozum {

// The two duration templates, translated on the UI thread before a parse starts.
struct SureKaliplari {
    QString dk = QStringLiteral("{0} dk");
    QString saDk = QStringLiteral("{0} sa {1} dk");
    static SureKaliplari simdiki(); // UI thread
};

// Makes a provider body ready for parsing: malformed UTF-8 is replaced, room for the parser's padding is
// made.
QByteArray saglayiciGovdesi(QByteArray govde);
// The same for a body received in pieces: joins them first.
QByteArray saglayiciGovdesi(QList<QByteArray> parcalar);
// The same without replacement: returns false when the body is not valid UTF-8.
bool katiGovde(QByteArray& govde);
bool gecerliUtf8(const QByteArray& veri);

QString puan(const QString& metin);
QString sure(const QString& saniye, const QString& metin, const SureKaliplari& kaliplar);
QString yil(const QString& metin);
// Base64 + strict UTF-8 decoding of a guide text, or the text itself.
QString coz(const QString& metin);
// Seconds since the epoch as a local time; nullopt when out of the representable range.
std::optional<QDateTime> saniyeden(qint64 saniye);

QList<Kategori> kategoriler(const QByteArray& govde);
QList<Kanal> kanallar(const QByteArray& govde);
AfisListesi filmler(const QByteArray& govde);
AfisListesi diziler(const QByteArray& govde);
// The 20 newest titles of a full list answer, newest first (names untrimmed).
QList<Afis> sonAfisler(const QByteArray& govde, bool dizi);
// An answer handed over piece by piece while a parse reads it on another thread: the parse takes each piece
// as soon as it is there and frees it once read, so a large answer is never held whole. The network side
// calls ver() per piece and then bitir() when the answer is whole, or kes() when it will not be (a dropped
// connection, a time-out, nobody waiting any more): the parse then stops with an error and its partial
// result is dropped. After the parse gave up, pieces are dropped as they come. With a transfer's flow, the
// transfer is held back while the pieces not yet read pass a few megabytes, so a parse slower than the
// network never gathers the answer whole.
class ParcaAkisi {
public:
    ParcaAkisi() = default;
    explicit ParcaAkisi(std::shared_ptr<DownloadFlow> akis) : m_akis(std::move(akis)) {}
    // An answer already whole.
    explicit ParcaAkisi(QList<QByteArray> parcalar);
    ParcaAkisi(const ParcaAkisi&) = delete;
    ParcaAkisi& operator=(const ParcaAkisi&) = delete;
    // Bytes waiting to be read above which the transfer is held back, and below which it goes on.
    static constexpr qint64 kTutmaSiniri = 4 << 20, kSurdurmeSiniri = 1 << 20;

    // Network side. `ilan` is the announced length of the whole answer, -1 when none was announced.
    void ver(QByteArrayView parca, qint64 ilan = -1);
    void bitir();
    void kes();
    // Parse side: the next piece (false at the end of a whole answer), waiting for it when needed; throws
    // XtreamHatasi (Tur::Ag) when the answer was cut.
    bool al(QByteArray& parca);
    // The announced or known length of the whole answer, once the first piece is there; -1 when unknown.
    qint64 boyTahmini();
    // The parse ended before the end of the answer.
    void birak();
    const std::shared_ptr<DownloadFlow>& akis() const { return m_akis; }

private:
    std::mutex m_kilit;
    std::condition_variable m_geldi;
    std::deque<QByteArray> m_parcalar;
    qint64 m_bekleyen = 0; // bytes of m_parcalar
    std::shared_ptr<DownloadFlow> m_akis;
    qint64 m_ilan = -1;
    bool m_ilkGeldi = false, m_bitti = false, m_kesildi = false, m_birakildi = false;
};

// The same from an answer in the pieces it arrived in: the answer is read in parts of about `bolum` bytes,
// cut between two items, and the pieces are freed as they are taken, so a large answer is never joined into
// one copy and the parser's memory stays small. Malformed UTF-8 is replaced.
constexpr qsizetype kBolumBoyu = qsizetype(1) << 20;
// Parts of an answer read while it arrives are smaller: the parsers' working memory and the parts in flight
// scale with the part, and the network, not the parse, sets the pace.
constexpr qsizetype kAkisBolumu = qsizetype(1) << 18;
QList<Kategori> kategoriler(QList<QByteArray> parcalar, qsizetype bolum = kBolumBoyu);
QList<Kanal> kanallar(QList<QByteArray> parcalar, qsizetype bolum = kBolumBoyu);
AfisListesi filmler(QList<QByteArray> parcalar, qsizetype bolum = kBolumBoyu);
AfisListesi diziler(QList<QByteArray> parcalar, qsizetype bolum = kBolumBoyu);
QList<Afis> sonAfisler(QList<QByteArray> parcalar, bool dizi, qsizetype bolum = kBolumBoyu);
// The same while the answer arrives.
QList<Kategori> kategoriler(ParcaAkisi& akis, qsizetype bolum = kBolumBoyu);
QList<Kanal> kanallar(ParcaAkisi& akis, qsizetype bolum = kBolumBoyu);
AfisListesi filmler(ParcaAkisi& akis, qsizetype bolum = kBolumBoyu);
AfisListesi diziler(ParcaAkisi& akis, qsizetype bolum = kBolumBoyu);
QList<Afis> sonAfisler(ParcaAkisi& akis, bool dizi, qsizetype bolum = kBolumBoyu);
QJsonObject hesap(const QByteArray& govde);
// The "server_info" object of the account answer; empty when there is none.
QJsonObject sunucuBilgisi(const QByteArray& govde);
// The server's offset from UTC (seconds, quarter hours) that a server-local "Y-m-d H:i:s" text shows against
// the same moment in Unix seconds; none when either is missing or they do not make a zone.
std::optional<int> sunucuFarki(const QString& yerelMetin, const QString& damga);
Bilgi filmBilgi(const QByteArray& govde, const SureKaliplari& kaliplar);
DiziBilgi diziBilgi(const QByteArray& govde, const SureKaliplari& kaliplar);
// Guide entries of "epg_listings", in answer order. Throws on a time out of range.
QList<Program> epg(const QByteArray& govde, const QDateTime& simdi);
// The operator guide answer. nullopt when the answer has no "programlar" object.
std::optional<QHash<QString, QList<Program>>> panelEpg(const QByteArray& govde);

// Runs a parse on a worker thread; awaiting the future resumes on the UI thread with the result or the
// exception. (Keep the future in a variable: GCC 12 mishandles temporaries inside co_await expressions.)
template <typename F> auto arkaplanda(F f) {
    return QtConcurrent::run(std::move(f));
}
// Runs a parse that waits for its answer to arrive (ParcaAkisi) on a thread of its own pool, so that parses
// waiting for the network never hold up the shared worker threads.
QThreadPool* akisHavuzu();
template <typename F> auto akistaOku(F f) {
    return QtConcurrent::run(akisHavuzu(), std::move(f));
}

} // namespace corvalis::cozum
