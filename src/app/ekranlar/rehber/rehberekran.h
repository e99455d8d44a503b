#pragma once

#include "ekran.h"
#include "kayitlar.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QVariantList>
#include <limits>
#include <memory>
#include <vector>

namespace corvalis {

class Timer;
class RehberEkran;

// One programme as the grid keeps it, in 24 bytes: a week of guide for thousands of channels stays small.
// The texts lie in their row's UTF-8 buffer; times are Unix seconds.
struct RehberProgrami {
    qint64 bas = 0;
    qint32 sure = 0;  // seconds
    qint32 metin = 0; // offset of the title in the row's buffer; the description follows it
    quint16 adBoy = 0;
    quint16 aciklamaBoy = 0;
    static constexpr qint16 kFarkYok = std::numeric_limits<qint16>::min();
    qint16 sunucuFarkiDk = kFarkYok; // the server's offset the guide's text showed, in minutes
    qint8 arsiv = -1;                // has_archive: -1 not said, 0, 1
    qint64 son() const { return bas + sure; }
};

// A programme as a cell of the grid shows it, in the time window.
struct RehberHucresi {
    QString ad;       // isolated for display among other texts
    double konum = 0; // seconds from the window's start; negative when it began before the window
    double sure = 0;  // seconds
    double zaman = 0; // a moment inside the programme and inside the window, Unix seconds
    bool simdi = false;
    bool gecmis = false;
    bool arsiv = false; // a recording can be played
    bool secili = false;
};

// The guide rows of the grid: one row per channel; the cells of a row come from RehberHucreleri.
class RehberModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Rol { SidRol = Qt::UserRole + 1, AdRol, LogoRol, NumaraRol, DurumRol, FavoriRol, EtiketRol };
    explicit RehberModeli(RehberEkran* ekran);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void sifirlamaBasla() { beginResetModel(); }
    void sifirlamaBitti() { endResetModel(); }
    void satirDegisti(int ilk, int son, const QList<int>& roller);

private:
    RehberEkran* m_ekran;
};

// The programme guide grid: channels down the side in the layout's order (favourites first when asked), time
// across, the programme on air marked and a line at now. Moved by keys like a remote and by the mouse; Enter
// plays the channel or a recorded programme. Guide data fill in as they arrive, fetched for the rows in view
// and a little around them.
class RehberEkran : public corvalis::Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")

    Q_PROPERTY(corvalis::RehberModeli* model READ model CONSTANT)
    Q_PROPERTY(int kanalSayisi READ kanalSayisi NOTIFY kanallarDegisti)
    Q_PROPERTY(bool favorilerOnce READ favorilerOnce NOTIFY kanallarDegisti)
    Q_PROPERTY(int imlecSatir READ imlecSatir NOTIFY imlecDegisti)
    Q_PROPERTY(QVariantMap secili READ secili NOTIFY imlecDegisti)
    Q_PROPERTY(double pencereBas READ pencereBasMs NOTIFY pencereDegisti)
    Q_PROPERTY(int pencereSn READ pencereSn NOTIFY pencereDegisti)
    Q_PROPERTY(double simdiSn READ simdiSn NOTIFY pencereDegisti)
    Q_PROPERTY(QVariantList cetvel READ cetvel NOTIFY pencereDegisti)
    Q_PROPERTY(QVariantList gunler READ gunler NOTIFY gunlerDegisti)
    Q_PROPERTY(int gunSira READ gunSira NOTIFY pencereDegisti)

public:
    // `secimIcin`: opened from the live TV screen, which plays the choice itself: Enter closes the grid with
    // {"sid", and for a recording "bas" and "son" in Unix seconds}.
    explicit RehberEkran(bool secimIcin = false, QObject* parent = nullptr);
    ~RehberEkran() override;

    QUrl gorunum() const override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    static constexpr int kAdimSn = 1800;    // the ruler's step and the window's snap
    static constexpr int kPaylasim = 4;     // guide requests at once
    static constexpr int kKomsuSatir = 8;   // rows fetched above and below the view
    static constexpr int kTazeleMs = 30000; // the "now" line and the on-air marks
    static constexpr int kVarsayilanSn = 3 * 3600;

    RehberModeli* model() const { return m_model; }
    int kanalSayisi() const { return int(m_yerler.size()); }
    bool favorilerOnce() const { return m_favorilerOnce; }
    int imlecSatir() const { return m_imlecSatir; }
    QVariantMap secili() const;
    double pencereBasMs() const { return double(m_pencereBas) * 1000; }
    int pencereSn() const { return m_pencereSn; }
    double simdiSn() const;
    QVariantList cetvel() const;
    QVariantList gunler() const;
    int gunSira() const;

    // Rows, for the model and the tests.
    const Kanal& kanal(int satir) const { return m_gorunur.at(m_yerler.at(satir)); }
    enum class Durum { Bos, Yukleniyor, Hazir };
    Durum durum(int satir) const;
    const std::vector<RehberProgrami>& programlar(int satir) const;
    QString ad(int satir, const RehberProgrami& p) const;
    Program program(int satir, const RehberProgrami& p) const;
    // The row's programmes in the time window, in order.
    void hucreler(int satir, std::vector<RehberHucresi>& out) const;
    // The programme under the cursor: its index in the row, -1 when the row has none there.
    int seciliProgram() const;
    qint64 imlecZaman() const { return m_imlecZaman; }
    bool favori(int satir) const;
    // Fills a row with its guide (what an arriving answer does).
    void _satirDoldur(int satir, const QList<Program>& liste);
    // Bytes the kept guide takes (the programmes and their texts), for the benchmark.
    qint64 _bellek() const;
    int _bekleyenIstek() const { return m_istekte; }

    // View actions.
    Q_INVOKABLE void boyutlar(double zamanGenisligiPx, double pikselSn, int gorunurSatir);
    Q_INVOKABLE void gorunurSatirlar(int ilk, int son);
    Q_INVOKABLE void programTiklandi(int satir, double zamanSn);
    Q_INVOKABLE void programCiftTiklandi(int satir, double zamanSn);
    Q_INVOKABLE void kanalTiklandi(int satir);
    Q_INVOKABLE void kaydir(int saniye);
    Q_INVOKABLE void gunSec(int i);
    Q_INVOKABLE void simdiyeGit();
    Q_INVOKABLE void favorilerOnceDegis();
    Q_INVOKABLE void secileniOynat() { _oynat(); }
    Q_INVOKABLE void geri() { kapat(); }

    void _imlecSatir(int satir);
    void _programAdim(int adim);
    void _gunAdim(int adim);
    void _oynat();
    void _kanallariKur();

signals:
    void kanallarDegisti();
    void imlecDegisti();
    void pencereDegisti();
    // The days the guide spans (a new span, or a new date at midnight).
    void gunlerDegisti();
    // The view keeps the cursor row in sight.
    void satirGoster(int satir);
    // The cells of rows `ilk` to `son` are to be read again (the window moved, guide data came, the cursor
    // moved, time passed).
    void hucrelerDegisti(int ilk, int son);

protected:
    void gosterildi() override;

private:
    struct Satir {
        Durum durum = Durum::Bos;
        std::vector<RehberProgrami> liste;
        QByteArray metin;
    };
    void _pencere(qint64 bas);
    void _hucrelerDegisti(int ilk, int son);
    void _imlecGorunsun();
    void _getir();
    QCoro::Task<> _yukle(int yer, Kanal k);
    qint64 _gunBasi(qint64 sn) const;
    QString _gunAdi(qint64 gun) const;

    const bool m_secimIcin;
    RehberModeli* m_model;
    QList<Kanal> m_gorunur;
    QList<int> m_yerler;
    QSet<QString> m_favoriler;
    // By place in m_gorunur, so that a new order of the rows keeps what was fetched.
    std::vector<Satir> m_veri;
    std::vector<int> m_yerdenSatir; // place in m_gorunur -> row, -1 when not shown
    bool m_favorilerOnce = false;
    int m_imlecSatir = 0;
    qint64 m_imlecZaman = 0;
    qint64 m_pencereBas = 0;
    int m_pencereSn = kVarsayilanSn;
    int m_gorunurSatir = 10;
    int m_ilkGorunur = 0;
    int m_sonGorunur = 0; // the view reports its rows as soon as it is laid out
    int m_istekte = 0;
    qint64 m_enErken = 0; // the span of the guide data known so far
    qint64 m_enGec = 0;
    std::unique_ptr<Timer> m_tazele;
    QDate m_bugun; // the date the day names were made on
    bool m_kapandi = false;
};

} // namespace corvalis
