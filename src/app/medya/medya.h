#pragma once

#include "mediacontrols.h"
#include "services.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace corvalis {

class Ekran;
class Player;

// What a playing screen shows the desktop's media controls (media keys, the shell's player panel).
struct MedyaDurumu {
    enum class Hal { Durdu, Oynuyor, Duraklatildi };
    Hal hal = Hal::Durdu;
    // Names the item that plays ("canli/<sid>", "radyo/<sid>", the watch-progress key); a new value is a new
    // item. Empty: nothing to show.
    QString kimlik;
    QString baslik;
    // The line under the title: the series of an episode, "Canlı TV", "Radyo".
    QString altBaslik;
    // Address of the logo or poster.
    QString resim;
    // Position, length and volume are read from it; may be null.
    Player* oynatici = nullptr;
    bool sonrakiVar = false;
    bool oncekiVar = false;
    // Position and length are meaningful and can be set (on-demand titles, recordings).
    bool sarilabilir = false;
    // The item's position is the player's plus this (a recording whose stream does not start with it).
    double konumFarki = 0;
    // The item's length when the screen knows it better than the player; 0: the player's.
    double sure = 0;
    double hiz = 1;
    double enAzHiz = 1;
    double enCokHiz = 1;
};

// A playing screen (live TV, on-demand player, radio) as the media controls see it: it tells what plays and
// carries out their commands the way its own keys would. It registers with Medya::ornek().ekle(this, this)
// once shown; Medya follows its property change signals and its player and drops it when it closes.
class MedyaKaynagi {
public:
    virtual ~MedyaKaynagi();
    virtual MedyaDurumu medyaDurumu() const = 0;
    // Play/pause as the screen's own play key does (on the radio: stop and start again).
    virtual void medyaOynatDuraklat() = 0;
    // Next (+1) or previous (-1): channel, station or play list item.
    virtual void medyaAdim(int adim) = 0;
    // 0..100
    virtual void medyaSes(double ses) = 0;
    // Seconds from the start; only called where medyaDurumu().sarilabilir.
    virtual void medyaKonum(double saniye) {}
    // Only called within medyaDurumu()'s speed range.
    virtual void medyaHiz(double hiz) {}
};

// Follows the screen that plays and keeps the desktop's media controls (the platform's MediaControls, absent
// without a session bus) in step with it: what plays, its state, position, length and volume; routes their
// commands to that screen. With no playing screen it reports Stopped.
class Medya : public QObject {
    Q_OBJECT
public:
    explicit Medya(const Platform& platform, QObject* parent = nullptr);
    ~Medya() override;
    static Medya& ornek();

    // Adds a playing screen; the latest shown one is followed until it closes.
    void ekle(Ekran* ekran, MedyaKaynagi* kaynak);
    // The screen followed now, or null.
    MedyaKaynagi* kaynak() const;

private:
    friend class MedyaKaynagi;
    struct Kayit {
        QPointer<Ekran> ekran;
        MedyaKaynagi* kaynak = nullptr;
    };
    Q_INVOKABLE void _yenile();
    void _cikar(MedyaKaynagi* kaynak);
    void _oynaticiIzle(Player* oynatici);
    void _konumDegisti(double konum);
    double _konum() const;
    double _sure() const;
    QUrl _resimAdresi(const QString& adres);
    void _komutlariBagla();

    const Platform& m_platform;
    // Held weakly: the host may let go of it first at the end of the run.
    QPointer<MediaControls> m_denetim;
    QList<Kayit> m_kayitlar;
    MedyaDurumu m_durum;
    QPointer<Player> m_oynatici;
    QList<QMetaObject::Connection> m_oynaticiBaglantilari;
    double m_sonKonum = 0;
    qint64 m_sonKonumZamani = 0;
    QString m_resimKaynagi;
    QUrl m_resimAdresi;
    bool m_yenileniyor = false;
};

} // namespace corvalis
