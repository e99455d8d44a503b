/*
 * Works out catch-up recordings: SunucuSaati finds the server's UTC offset from its account
 * answer, the static checks decide which programmes have recordings and format start and length,
 * and Arsiv::ac joins them. Per account, ac caches the server clock for kSaatOmruMs and the
 * address form that last answered. It fetches a stale clock, builds the start text in server time,
 * then returns the remembered form or probes each form by downloading only the head of the stream.
 */
#include "arsiv.h"

#include "clock.h"
#include "cozumleyici.h"
#include "http.h"
#include "panel.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace corvalis {

namespace {
constexpr qint64 kGun = 86400;
constexpr int kDeneBoyu = 64 * 1024;

// Offsets outside -12 h to +14 h are treated as unusable, both for names and for programme
// offsets.
bool bolgeGecerli(int fark) {
    return fark >= -12 * 3600 && fark <= 14 * 3600;
}
} // namespace

SunucuSaati SunucuSaati::bilgiden(const QJsonObject& b) {
    SunucuSaati s;
    s.bolge = b.value(QStringLiteral("timezone")).toVariant().toString().trimmed();
    const QJsonValue damga = b.value(QStringLiteral("timestamp_now"));
    // The timestamp may come as a number or as text; a number is cut to whole seconds so both
    // readings give the same digits.
    const QString damgaMetni =
        damga.isDouble() ? QString::number(qint64(damga.toDouble())) : damga.toVariant().toString();
    s.simdiFarki = cozum::sunucuFarki(b.value(QStringLiteral("time_now")).toString(), damgaMetni);
    bool ok = false;
    const qint64 n = damgaMetni.trimmed().toLongLong(&ok);
    if (ok) s.simdiDamga = n;
    return s;
}

std::optional<int> SunucuSaati::adindakiFark(const QString& ad) {
    static const QRegularExpression kalip(QStringLiteral("^(?:UTC|GMT)?\\s*([+-])(\\d{1,2})(?::?(\\d{2}))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString a = ad.trimmed();
    if (a.compare(QLatin1String("UTC"), Qt::CaseInsensitive) == 0 ||
        a.compare(QLatin1String("GMT"), Qt::CaseInsensitive) == 0)
        return 0;
    const auto m = kalip.match(a);
    if (!m.hasMatch()) return std::nullopt;
    // "GMT+5:30" gives 5*3600+30*60 = 19800; "-0200" gives -7200; a missing minutes group reads as
    // 0.
    const int fark = (m.captured(1) == QLatin1String("-") ? -1 : 1) *
                     (m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60);
    if (!bolgeGecerli(fark)) return std::nullopt;
    return fark;
}

int SunucuSaati::fark(const QDateTime& an, std::optional<int> programFarki) const {
    if (!bolge.isEmpty() && QTimeZone::isTimeZoneIdAvailable(bolge.toUtf8())) {
        const QTimeZone z(bolge.toUtf8());
        // A zone named wrongly for the server's real clock is not believed.
        const bool simdiUyar = !simdiFarki || !simdiDamga ||
                               z.offsetFromUtc(QDateTime::fromSecsSinceEpoch(*simdiDamga)) == *simdiFarki;
        if (z.isValid() && simdiUyar) return z.offsetFromUtc(an);
    }
    // A programme offset out of range is skipped and the present offset is used instead.
    if (programFarki && bolgeGecerli(*programFarki)) return *programFarki;
    if (simdiFarki) return *simdiFarki;
    if (const auto f = adindakiFark(bolge)) return *f;
    return 0;
}

bool Arsiv::oynatilabilir(const Kanal& kanal, const Program& p, const QDateTime& simdi) {
    if (kanal.arsivGun <= 0 || !p.bas.isValid() || !p.son.isValid() || p.son > simdi) return false;
    if (p.arsiv == false) return false;
    // The start must lie within arsivGun whole days before simdi; a start one second earlier than
    // that is excluded.
    return p.bas >= simdi.addSecs(-kGun * kanal.arsivGun);
}

bool Arsiv::basaSarilabilir(const Kanal& kanal, const Program& p, const QDateTime& simdi) {
    return kanal.arsivGun > 0 && p.bas.isValid() && p.son.isValid() && p.bas <= simdi && p.son > simdi &&
           p.bas >= simdi.addSecs(-kGun * kanal.arsivGun);
}

QString Arsiv::baslangicMetni(const QDateTime& an, int farkSn) {
    const qint64 sn = an.toSecsSinceEpoch();
    // Cuts to the whole minute in UTC, then shifts by the offset and prints the shifted UTC fields
    // as the server's wall clock: 10:07:45 UTC with +10800 gives "…:13-07".
    const QDateTime duvar = QDateTime::fromSecsSinceEpoch(sn - sn % 60, QTimeZone::utc()).addSecs(farkSn);
    return duvar.toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
}

int Arsiv::dakika(const QDateTime& bas, const QDateTime& son) {
    const qint64 b = bas.toSecsSinceEpoch();
    // Counts from the start of bas's minute and rounds up: bas 10:07:45, son 10:30:00 gives 1380 s
    // and 23 minutes; a son not after bas still gives 1.
    const qint64 saniye = son.toSecsSinceEpoch() - (b - b % 60);
    return int(std::max<qint64>(1, (saniye + 59) / 60));
}

namespace {
Arsiv* g_ornek = nullptr;
}

Arsiv::Arsiv(const Platform& platform) : m_platform(platform) {
    // Only one instance may exist at a time; ornek hands it out, and ac notices its destruction
    // through the same pointer.
    Q_ASSERT(!g_ornek);
    g_ornek = this;
}

Arsiv::~Arsiv() {
    g_ornek = nullptr;
}

Arsiv& Arsiv::ornek() {
    if (!g_ornek) qFatal("Arsiv used before the start-up built the application's services");
    return *g_ornek;
}

QString Arsiv::_anahtar(const Xtream& x) {
    return x.taban() + QLatin1Char('\n') + x.kullanici();
}

QCoro::Task<int> Arsiv::_sor(QString adres) {
    Http* http = m_platform.http;
    if (!http) co_return 0;
    // Enough of the stream to know that it plays; a live-paced recording is not waited for to its end.
    ChunkHandler yut = [](QByteArrayView, qint64, qint64) {};
    auto is = http->download(QUrl(adres), Panel::uaBaslik(), DownloadLimits(8000, 10000, kDeneBoyu),
                             std::move(yut));
    const HttpResponse cevap = co_await std::move(is);
    co_return cevap.status;
}

QCoro::Task<Arsiv::Acilis> Arsiv::ac(Xtream x, Kanal kanal, Program program, QDateTime bas, QString uzanti,
                                     bool dene) {
    Clock* saat = m_platform.clock;
    // The service lives as long as the run; only its end (or a test's) takes it away while a request runs.
    const auto gitti = [] { return g_ornek == nullptr; };
    const QString anahtar = _anahtar(x);
    _Hesap hesap = _hesaplar().value(anahtar);
    // The clock is fetched when none is known for the account or the cached one is older than
    // kSaatOmruMs.
    if (!hesap.saat || saat->elapsedMs() - hesap.saatAlindi > kSaatOmruMs) {
        const QJsonObject bilgi = co_await x.sunucuBilgisi();
        if (gitti()) co_return Acilis{};
        // An empty answer (the request failed) keeps what was known.
        if (!bilgi.isEmpty() || !hesap.saat) {
            hesap.saat = SunucuSaati::bilgiden(bilgi);
            hesap.saatAlindi = saat->elapsedMs();
        }
        // Written back into the map by key because hesap is a local copy; the entry's form is left
        // as it was.
        _hesaplar()[anahtar].saat = hesap.saat;
        _hesaplar()[anahtar].saatAlindi = hesap.saatAlindi;
    }
    // hesap.saat is set by now: with nothing known, even a failed fetch stores a clock built from
    // the empty answer, which falls back to the programme's offset or UTC.
    const int fark = hesap.saat->fark(bas, program.sunucuFarki);
    const QString baslangic = baslangicMetni(bas, fark);
    const int dk = dakika(bas, program.son);
    Acilis a;
    const qint64 b = bas.toSecsSinceEpoch();
    // Position 0 of the stream is bas rounded down to its minute, the same minute the start text
    // names.
    a.akisBasi = QDateTime::fromSecsSinceEpoch(b - b % 60);
    const auto adres = [&](Xtream::ArsivBicimi f) {
        return x.arsivAdresi(f, kanal.sid, baslangic, dk, uzanti.isEmpty() ? QStringLiteral("ts") : uzanti);
    };
    // Read again from the map because the clock fetch may have suspended, so a form stored
    // meanwhile by another request is seen.
    const std::optional<Xtream::ArsivBicimi> bilinen = _hesaplar().value(anahtar).bicim;
    if (bilinen && !dene) {
        a.sonuc = Sonuc::Tamam;
        a.adres = adres(*bilinen);
        co_return a;
    }
    // Probing order: path form first, then query form, with a remembered form moved to the front
    // when dene forces a probe.
    QList<Xtream::ArsivBicimi> sira{Xtream::ArsivBicimi::Yol, Xtream::ArsivBicimi::Sorgu};
    if (bilinen) {
        sira.removeAll(*bilinen);
        sira.prepend(*bilinen);
    }
    bool cevapVar = false;
    for (const Xtream::ArsivBicimi f : sira) {
        const QString u = adres(f);
        const int status = co_await _sor(u);
        // After each await the service may have been destroyed; then nothing of it is touched
        // again.
        if (gitti()) co_return Acilis{};
        if (status == 200 || status == 206) {
            _hesaplar()[anahtar].bicim = f;
            a.sonuc = Sonuc::Tamam;
            a.adres = u;
            a.status = status;
            co_return a;
        }
        // A nonzero status shows that the server answered and keeps the last one; only when every
        // probe got 0 is the result Ag.
        if (status != 0) {
            cevapVar = true;
            a.status = status;
        }
    }
    a.sonuc = cevapVar ? Sonuc::Yok : Sonuc::Ag;
    co_return a;
}

} // namespace corvalis
