/*
 * Builds the request and stream addresses of one Xtream Codes player API account and runs its
 * requests. Every request passes through _adres, which puts the credentials first in the query. It
 * is then downloaded by _api or _akisla through the platform HTTP service, under a per-request
 * time limit and the yanitSiniri size limit. denetle turns transport errors and non-200 statuses
 * into XtreamHatasi. A cozum parser then reads the body, either on a worker thread once the whole
 * body is in (_cozumle) or while the chunks arrive (_akisla). Requests that "never fail" catch
 * everything and return an empty result, and guide lists are ordered by start time.
 */
#include "xtream.h"

#include "clock.h"
#include "cozumleyici.h"
#include "panel.h"

#include <QScopeGuard>
#include <algorithm>

namespace corvalis {

namespace {

// Stream addresses carry the credentials as path segments: only the characters that would end or corrupt a
// segment are escaped, so ordinary credentials stay byte-for-byte as the server expects them.
QString yolParcasi(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        // '%' is escaped as well, so a credential that already contains "%2F" reaches the server
        // as those three characters and is not read as an encoded slash; e.g. "a/b c" becomes
        // "a%2Fb%20c".
        case '/':
            out += QLatin1String("%2F");
            break;
        case '?':
            out += QLatin1String("%3F");
            break;
        case '#':
            out += QLatin1String("%23");
            break;
        case '%':
            out += QLatin1String("%25");
            break;
        case ' ':
            out += QLatin1String("%20");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// An empty extension falls back to "mp4", so filmAdresi("12", "") ends in "/12.mp4".
QString uzantiVeya(const QString& uzanti) {
    return uzanti.isEmpty() ? QStringLiteral("mp4") : uzanti;
}

} // namespace

Xtream::Xtream(const Platform& platform, const QString& domain, const QString& username,
               const QString& password)
    : m_platform(&platform), m_taban(domain.endsWith(QLatin1Char('/')) ? domain : domain + QLatin1Char('/')),
      m_kullanici(username), m_parola(password) {}

// Trace: with credentials u and p, the parameters {{"action","x"},{"username","u2"}} replace
// username in place, so it keeps its first position and the query is
// "username=u2&password=p&action=x".
QUrl Xtream::_adres(const Parametreler& parametreler) const {
    Parametreler hepsi{{QStringLiteral("username"), m_kullanici}, {QStringLiteral("password"), m_parola}};
    for (const auto& [ad, deger] : parametreler) {
        const auto var =
            std::find_if(hepsi.begin(), hepsi.end(), [&](const auto& p) { return p.first == ad; });
        if (var != hepsi.end())
            var->second = deger;
        else
            hepsi.append({ad, deger});
    }
    // Each name and value is percent-encoded on its own, so an '&' or '=' inside a password cannot
    // split or add a pair.
    QByteArray sorgu;
    for (const auto& [ad, deger] : hepsi) {
        if (!sorgu.isEmpty()) sorgu += '&';
        sorgu += QUrl::toPercentEncoding(ad) + '=' + QUrl::toPercentEncoding(deger);
    }
    QUrl url(m_taban + QStringLiteral("player_api.php"));
    url.setQuery(QString::fromLatin1(sorgu), QUrl::StrictMode);
    return url;
}

namespace {
// Turns a transport failure or a status other than 200 into the request's failure.
void denetle(const HttpResponse& cevap) {
    // Only HttpError::None goes on to the status check. A 404 becomes Tur::Http with the text
    // "HTTP 404", and XtreamHatasi::reddedildi compares exactly this text for 401 and 403.
    switch (cevap.error) {
    case HttpError::Timeout:
        throw XtreamHatasi(XtreamHatasi::Tur::ZamanAsimi, XtreamHatasi::zamanAsimiMetni());
    case HttpError::Network:
        throw XtreamHatasi(XtreamHatasi::Tur::Ag, XtreamHatasi::agMetni(cevap.failure));
    case HttpError::TooLarge:
        throw XtreamHatasi(XtreamHatasi::Tur::Boyut, XtreamHatasi::boyutMetni());
    case HttpError::None:
        break;
    }
    if (cevap.status != 200)
        throw XtreamHatasi(XtreamHatasi::Tur::Http, QStringLiteral("HTTP %1").arg(cevap.status));
}

Xtream::Parametreler eylem(const QString& action) {
    return {{QStringLiteral("action"), action}};
}

// A platform without an HTTP service fails the request as a network error, instead of reaching a
// null pointer.
Http* httpServisi(const Platform& platform) {
    Http* http = platform.http;
    if (!http) throw XtreamHatasi(XtreamHatasi::Tur::Ag, QStringLiteral("no HTTP service"));
    return http;
}
} // namespace

// The same `sn` seconds, in milliseconds, is passed as both time limits of DownloadLimits,
// together with the yanitSiniri size limit.
QCoro::Task<QList<QByteArray>> Xtream::_api(Parametreler parametreler, int sn) const {
    const QUrl url = _adres(parametreler);
    const HttpHeaders basliklar = Panel::uaBaslik();
    Http* http = httpServisi(*m_platform);
    // The chunk handler is handed to the download and the coroutine reads the list after the
    // download ends, so both hold the same shared list.
    auto parcalar = std::make_shared<QList<QByteArray>>();
    ChunkHandler parca = [parcalar](QByteArrayView veri, qint64, qint64) {
        parcalar->append(veri.toByteArray());
    };
    auto indirme =
        http->download(url, basliklar, DownloadLimits(sn * 1000, sn * 1000, yanitSiniri), std::move(parca));
    const HttpResponse cevap = co_await std::move(indirme);
    // The status is checked before the body is taken, so a failed answer's chunks are dropped with
    // the coroutine frame.
    denetle(cevap);
    QList<QByteArray> govde = std::move(*parcalar);
    co_return govde;
}

template <typename T>
QCoro::Task<T> Xtream::_cozumle(Parametreler parametreler, int sn,
                                T (*cozucu)(QList<QByteArray>, qsizetype)) const {
    QList<QByteArray> govde = co_await _api(std::move(parametreler), sn);
    // Named, not built inside the co_await: GCC 12 destroys such temporaries twice.
    auto gelecek = cozum::arkaplanda(
        [g = std::move(govde), cozucu]() mutable { return cozucu(std::move(g), cozum::kBolumBoyu); });
    co_return co_await gelecek;
}

// The chunks go to a shared ParcaAkisi through ver (with the length the answer announced), and the
// parser started by akistaOku reads from it at the same time. Its flow object is handed to the
// download through sinirlar.flow.
template <typename T>
QCoro::Task<T> Xtream::_akisla(Parametreler parametreler, int sn,
                               T (*cozucu)(cozum::ParcaAkisi&, qsizetype)) const {
    const QUrl url = _adres(parametreler);
    const HttpHeaders basliklar = Panel::uaBaslik();
    Http* http = httpServisi(*m_platform);
    auto akis = std::make_shared<cozum::ParcaAkisi>(std::make_shared<DownloadFlow>());
    // Whoever stops waiting for this request (or its failure) also stops the parse.
    const auto kes = qScopeGuard([akis] { akis->kes(); });
    auto okuma = cozum::akistaOku([akis, cozucu] { return cozucu(*akis, cozum::kAkisBolumu); });
    ChunkHandler parca = [akis](QByteArrayView veri, qint64, qint64 ilan) { akis->ver(veri, ilan); };
    DownloadLimits sinirlar(sn * 1000, sn * 1000, yanitSiniri);
    sinirlar.flow = akis->akis();
    auto indirme = http->download(url, basliklar, sinirlar, std::move(parca));
    const HttpResponse cevap = co_await std::move(indirme);
    // co_await is not allowed inside a catch handler, so the failure is stored first and dealt
    // with after the try block.
    std::exception_ptr hata;
    try {
        denetle(cevap);
    } catch (...) {
        hata = std::current_exception();
    }
    if (hata) {
        // The parse ends before the failure is passed on: nothing of the partial answer outlives the request.
        akis->kes();
        try {
            co_await okuma;
        } catch (...) {
        }
        // An error from the cut-off parse is swallowed; the caller sees the transport or status
        // failure.
        std::rethrow_exception(hata);
    }
    // bitir marks the end of the input, so the parser can finish, and its result becomes the
    // answer.
    akis->bitir();
    co_return co_await okuma;
}

namespace {
// This adapts the account parser to the signature _cozumle expects; the size argument is not used.
QJsonObject hesapCevabi(QList<QByteArray> parcalar, qsizetype) {
    return cozum::hesap(cozum::saglayiciGovdesi(std::move(parcalar)));
}
} // namespace

// Without an action, this is the bare player_api.php request with the credentials.
QCoro::Task<QJsonObject> Xtream::hesap() const {
    return _cozumle({}, 30, &hesapCevabi);
}

QCoro::Task<QList<Kategori>> Xtream::canliKategoriler() const {
    return _cozumle(eylem(QStringLiteral("get_live_categories")), 30, &cozum::kategoriler);
}

// Channel and title lists are parsed while they stream in, with 60 or 90 seconds; category lists
// are parsed whole, with 30.
QCoro::Task<QList<Kanal>> Xtream::canliKanallar() const {
    return _akisla(eylem(QStringLiteral("get_live_streams")), 60, &cozum::kanallar);
}

QCoro::Task<QList<Kategori>> Xtream::filmKategoriler() const {
    return _cozumle(eylem(QStringLiteral("get_vod_categories")), 30, &cozum::kategoriler);
}

QCoro::Task<QList<Kategori>> Xtream::diziKategoriler() const {
    return _cozumle(eylem(QStringLiteral("get_series_categories")), 30, &cozum::kategoriler);
}

QCoro::Task<AfisListesi> Xtream::filmler() const {
    return _akisla(eylem(QStringLiteral("get_vod_streams")), 90, &cozum::filmler);
}

QCoro::Task<AfisListesi> Xtream::diziler() const {
    return _akisla(eylem(QStringLiteral("get_series")), 90, &cozum::diziler);
}

namespace {
// These bind the series flag, so one parser fits the function-pointer parameter of _akisla.
QList<Afis> sonFilmCevabi(cozum::ParcaAkisi& akis, qsizetype bolum) {
    return cozum::sonAfisler(akis, false, bolum);
}
QList<Afis> sonDiziCevabi(cozum::ParcaAkisi& akis, qsizetype bolum) {
    return cozum::sonAfisler(akis, true, bolum);
}
} // namespace

// Series or movies is decided only from the action name. Any failure, in the transport or in
// parsing, ends in the empty list below.
QCoro::Task<QList<Afis>> Xtream::_afisler(QString action) const {
    const bool dizi = action == QLatin1String("get_series");
    try {
        const auto cozucu = dizi ? &sonDiziCevabi : &sonFilmCevabi;
        auto is = _akisla(eylem(action), 60, cozucu);
        co_return co_await std::move(is);
    } catch (...) {
    }
    co_return QList<Afis>{};
}

QCoro::Task<QList<Afis>> Xtream::sonFilmler() const {
    return _afisler(QStringLiteral("get_vod_streams"));
}

QCoro::Task<QList<Afis>> Xtream::sonDiziler() const {
    return _afisler(QStringLiteral("get_series"));
}

// The duration patterns are read once, before the request, and captured by value, so the worker
// thread parses with them.
QCoro::Task<Bilgi> Xtream::filmBilgi(const QString& id) const {
    const cozum::SureKaliplari kaliplar = cozum::SureKaliplari::simdiki();
    Parametreler p = eylem(QStringLiteral("get_vod_info"));
    p.append({QStringLiteral("vod_id"), id});
    QList<QByteArray> govde = co_await _api(p, 30);
    auto gelecek = cozum::arkaplanda([g = std::move(govde), kaliplar]() mutable {
        return cozum::filmBilgi(cozum::saglayiciGovdesi(std::move(g)), kaliplar);
    });
    co_return co_await gelecek;
}

QCoro::Task<DiziBilgi> Xtream::diziBilgi(const QString& id) const {
    const cozum::SureKaliplari kaliplar = cozum::SureKaliplari::simdiki();
    Parametreler p = eylem(QStringLiteral("get_series_info"));
    p.append({QStringLiteral("series_id"), id});
    QList<QByteArray> govde = co_await _api(p, 45);
    auto gelecek = cozum::arkaplanda([g = std::move(govde), kaliplar]() mutable {
        return cozum::diziBilgi(cozum::saglayiciGovdesi(std::move(g)), kaliplar);
    });
    co_return co_await gelecek;
}

QCoro::Task<QList<Program>> Xtream::_epg(QString action, QString sid, int sn) const {
    Parametreler p{{QStringLiteral("action"), action}, {QStringLiteral("stream_id"), sid}};
    if (action == QLatin1String("get_short_epg")) p.append({QStringLiteral("limit"), QStringLiteral("3")});
    // The client may be gone once the request is answered; the platform services are not.
    const Platform* platform = m_platform;
    try {
        QList<QByteArray> govde = co_await _api(p, sn);
        // The clock is read on the calling thread once the answer is in, and its value is handed
        // to the worker-thread parser.
        const QDateTime simdi = platform->clock->now();
        auto gelecek = cozum::arkaplanda([g = std::move(govde), simdi]() mutable {
            return cozum::epg(cozum::saglayiciGovdesi(std::move(g)), simdi);
        });
        co_return co_await gelecek;
    } catch (...) {
    }
    co_return QList<Program>{};
}

namespace {
// By start, each start read once: a time in the local zone is converted anew on every comparison, which
// costs milliseconds for a week's guide on the UI thread.
void basaGoreSirala(QList<Program>& liste) {
    std::vector<std::pair<qint64, qsizetype>> sira;
    sira.reserve(size_t(liste.size()));
    for (qsizetype i = 0; i < liste.size(); ++i)
        sira.emplace_back(liste.at(i).bas.toMSecsSinceEpoch(), i);
    const auto once = [](const auto& a, const auto& b) { return a.first < b.first; };
    // An already ordered list returns without moving anything.
    if (std::is_sorted(sira.begin(), sira.end(), once)) return;
    // A stable sort keeps the server's order for equal starts: starts [10, 5, 10] give the indices
    // [1, 0, 2].
    std::stable_sort(sira.begin(), sira.end(), once);
    QList<Program> sirali;
    sirali.reserve(liste.size());
    for (const auto& [_, i] : sira)
        sirali.append(std::move(liste[i]));
    liste = std::move(sirali);
}
} // namespace

// The client and the id are copied into the coroutine so that they stay valid after the caller's
// objects are gone. Trace: if the short guide is empty, the full table is asked for with 20
// seconds. Those that have already ended are dropped, the rest are ordered, and the first three
// are kept. At noon, end times of 11:00, 12:30, 13:00, 14:00 and 15:00 leave four entries, and
// 12:30, 13:00 and 14:00 are returned.
QCoro::Task<QList<Program>> Xtream::kisaEpg(const QString& sid) const {
    const Xtream x = *this;
    const QString kimlik = sid;
    const QString kisa = QStringLiteral("get_short_epg"), tablo = QStringLiteral("get_simple_data_table");
    QList<Program> liste = co_await x._epg(kisa, kimlik, 10);
    if (!liste.isEmpty()) co_return liste;
    liste = co_await x._epg(tablo, kimlik, 20);
    const QDateTime simdi = x.m_platform->clock->now();
    liste.removeIf([&](const Program& p) { return !(p.son > simdi); });
    basaGoreSirala(liste);
    if (liste.size() > 3) liste.resize(3);
    co_return liste;
}

// This is the same request as hesap() with a different parser; any failure gives an empty object.
QCoro::Task<QJsonObject> Xtream::sunucuBilgisi() const {
    try {
        QList<QByteArray> govde = co_await _api({}, 30);
        auto gelecek = cozum::arkaplanda([g = std::move(govde)]() mutable {
            return cozum::sunucuBilgisi(cozum::saglayiciGovdesi(std::move(g)));
        });
        co_return co_await gelecek;
    } catch (...) {
    }
    co_return QJsonObject{};
}

QCoro::Task<QList<Program>> Xtream::tumEpg(const QString& sid) const {
    const QString tablo = QStringLiteral("get_simple_data_table");
    QList<Program> liste = co_await _epg(tablo, sid, 20);
    basaGoreSirala(liste);
    co_return liste;
}

QString Xtream::yayinAdresi(const Kanal& kanal, const QString& bicim) const {
    return m_taban + QStringLiteral("live/") + yolParcasi(m_kullanici) + QLatin1Char('/') +
           yolParcasi(m_parola) + QLatin1Char('/') + kanal.sid + QLatin1Char('.') + bicim;
}

// The path form is "timeshift/user/password/minutes/start/sid.extension". The query form does not
// use the extension.
QString Xtream::arsivAdresi(ArsivBicimi bicim, const QString& sid, const QString& baslangic, int dakika,
                            const QString& uzanti) const {
    if (bicim == ArsivBicimi::Yol)
        return m_taban + QStringLiteral("timeshift/") + yolParcasi(m_kullanici) + QLatin1Char('/') +
               yolParcasi(m_parola) + QLatin1Char('/') + QString::number(dakika) + QLatin1Char('/') +
               yolParcasi(baslangic) + QLatin1Char('/') + yolParcasi(sid) + QLatin1Char('.') + uzanti;
    // A query is read by the server's form decoder: every value is fully encoded.
    const auto e = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return m_taban + QStringLiteral("streaming/timeshift.php?username=") + e(m_kullanici) +
           QStringLiteral("&password=") + e(m_parola) + QStringLiteral("&stream=") + e(sid) +
           QStringLiteral("&start=") + e(baslangic) + QStringLiteral("&duration=") + QString::number(dakika);
}

QString Xtream::filmAdresi(const QString& id, const QString& uzanti) const {
    return m_taban + QStringLiteral("movie/") + yolParcasi(m_kullanici) + QLatin1Char('/') +
           yolParcasi(m_parola) + QLatin1Char('/') + id + QLatin1Char('.') + uzantiVeya(uzanti);
}

QString Xtream::bolumAdresi(const QString& id, const QString& uzanti) const {
    return m_taban + QStringLiteral("series/") + yolParcasi(m_kullanici) + QLatin1Char('/') +
           yolParcasi(m_parola) + QLatin1Char('/') + id + QLatin1Char('.') + uzantiVeya(uzanti);
}

// These static helpers forward to the cozum parsers; _sure reads the current duration patterns on
// each call.
QString Xtream::_puan(const QString& metin) {
    return cozum::puan(metin);
}

QString Xtream::_sure(const QString& saniye, const QString& metin) {
    return cozum::sure(saniye, metin, cozum::SureKaliplari::simdiki());
}

QString Xtream::_yil(const QString& metin) {
    return cozum::yil(metin);
}

} // namespace corvalis
