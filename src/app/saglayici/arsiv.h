#pragma once

#include "kayitlar.h"
#include "services.h"
#include "xtream.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <optional>

namespace corvalis {

// The server's wall clock as its account answer tells it: catch-up addresses name their start in it, never in
// the viewer's zone.
struct SunucuSaati {
    QString bolge;                    // "timezone" as sent; may be a non-standard name such as "UTC+3"
    std::optional<int> simdiFarki;    // "time_now" against "timestamp_now", to the quarter hour
    std::optional<qint64> simdiDamga; // "timestamp_now"

    static SunucuSaati bilgiden(const QJsonObject& sunucuBilgisi);
    // Offset (seconds) of the server's wall clock from UTC at `an`. `programFarki` is what the guide's own
    // local start text of the programme showed. A named zone the system knows wins when it agrees with what
    // the server showed (it alone knows the clock changes between then and now); then the programme's own
    // offset, the present offset, an offset written in the name ("UTC+3", "GMT-05:30"), and UTC last.
    int fark(const QDateTime& an, std::optional<int> programFarki = std::nullopt) const;
    // "UTC+3", "GMT-5", "UTC+05:30", "+0200": the offset written in a zone name.
    static std::optional<int> adindakiFark(const QString& ad);
};

// Catch-up TV: which programmes the server's recordings cover, and the address of a recording. A process-wide
// service built once by the start-up: it remembers per account which address form the server answers and
// what its clock says.
class Arsiv {
public:
    explicit Arsiv(const Platform& platform);
    ~Arsiv();
    Arsiv(const Arsiv&) = delete;
    Arsiv& operator=(const Arsiv&) = delete;
    static Arsiv& ornek();

    // Ended, started within the channel's archive days, and not marked as unrecorded by the guide.
    static bool oynatilabilir(const Kanal& kanal, const Program& program, const QDateTime& simdi);
    // On air on a channel with an archive: it can be watched again from its start.
    static bool basaSarilabilir(const Kanal& kanal, const Program& program, const QDateTime& simdi);
    // The moment in the server's wall clock as "YYYY-MM-DD:HH-MM" (the minute it falls in).
    static QString baslangicMetni(const QDateTime& an, int farkSn);
    // Whole minutes from `bas` (its minute) to `son`, at least 1.
    static int dakika(const QDateTime& bas, const QDateTime& son);

    enum class Sonuc {
        Tamam, // an address to open
        Yok,   // the server answered and holds no such recording (its status in `status`)
        Ag     // no answer (network, time-out): worth another try later
    };
    struct Acilis {
        Sonuc sonuc = Sonuc::Ag;
        QString adres;
        QDateTime akisBasi; // the whole minute the recording begins at: position 0 of the stream
        int status = 0;
    };
    // The address of the recording of `kanal` from `bas` (rounded down to its minute) to the programme's end.
    // The form remembered for the account is used; without one the path form is tried first, then the query
    // form, and only 200 or 206 count; the form that answered is remembered. With `dene` also a remembered
    // form is asked first (after a failed open, to tell a missing recording from a passing fault).
    QCoro::Task<Acilis> ac(Xtream x, Kanal kanal, Program program, QDateTime bas, QString uzanti, bool dene);

    // What is known of an account ("taban" and user name): the form that answered, the server's clock.
    struct _Hesap {
        std::optional<Xtream::ArsivBicimi> bicim;
        std::optional<SunucuSaati> saat;
        qint64 saatAlindi = 0; // clock ms
    };
    QHash<QString, _Hesap>& _hesaplar() { return m_hesaplar; }
    static QString _anahtar(const Xtream& x);
    // Asks an address and returns the status (0 without an answer).
    QCoro::Task<int> _sor(QString adres);
    // The server's clock is asked again after this long (a named zone aside, offsets change twice a year).
    static constexpr qint64 kSaatOmruMs = 3600 * 1000;

private:
    const Platform& m_platform;
    QHash<QString, _Hesap> m_hesaplar;
};

} // namespace corvalis
