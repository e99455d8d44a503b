#pragma once

#include "ekran.h"
#include "kayitlar.h"
#include "medya.h"

#include <QAbstractListModel>
#include <memory>
#include <optional>

namespace corvalis {

class Player;
class Timer;

// The radio's category column: "Tümü" and the radio categories of the catalogue.
class RadyoKategoriModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Rol { AdRol = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void ata(QList<Kategori> kategoriler);
    const QList<Kategori>& kategoriler() const { return m_kategoriler; }

private:
    QList<Kategori> m_kategoriler;
};

// The radio's station column: positions into the catalogue's radio stations.
class RadyoIstasyonModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Rol { SidRol = Qt::UserRole + 1, AdRol, LogoRol };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void ata(QList<qsizetype> siralar);
    int boyut() const { return int(m_siralar.size()); }
    const Kanal& istasyon(int i) const;
    // The row of the station with this sid, or -1.
    int bul(const QString& sid) const;

private:
    QList<qsizetype> m_siralar;
};

// The radio screen: categories and stations on the left, the now-playing panel with transport and volume on
// the right. Plays one station at a time on its own player (no picture) and reconnects a lost station with
// growing pauses until it plays again, the user stops it or picks another.
class RadyoEkran : public Ekran, public MedyaKaynagi {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QObject* kategoriler READ kategoriModeli CONSTANT)
    Q_PROPERTY(QObject* istasyonlar READ istasyonModeli CONSTANT)
    Q_PROPERTY(int toplam READ toplam NOTIFY degisti)
    Q_PROPERTY(int katSira READ katSira NOTIFY degisti)
    Q_PROPERTY(int istSira READ istSira NOTIFY degisti)
    Q_PROPERTY(bool katOdakta READ katOdakta NOTIFY degisti)
    Q_PROPERTY(bool calanVar READ calanVar NOTIFY degisti)
    Q_PROPERTY(QString calanSid READ calanSid NOTIFY degisti)
    Q_PROPERTY(QString calanAd READ calanAd NOTIFY degisti)
    Q_PROPERTY(QString calanLogo READ calanLogo NOTIFY degisti)
    Q_PROPERTY(bool oynuyor READ oynuyor NOTIFY degisti)
    Q_PROPERTY(bool tamponda READ tamponda NOTIFY degisti)
    Q_PROPERTY(QString hata READ hata NOTIFY degisti)
    Q_PROPERTY(QString durum READ durum NOTIFY degisti)
    Q_PROPERTY(bool durduruldu READ durduruldu NOTIFY degisti)
    Q_PROPERTY(bool sessiz READ sessiz NOTIFY degisti)
    Q_PROPERTY(double ses READ ses NOTIFY degisti)

public:
    explicit RadyoEkran(QObject* parent = nullptr);
    ~RadyoEkran() override;

    QUrl gorunum() const override;
    bool agirGorunum() const override { return true; }
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    // The desktop's media controls (radyomedya.cpp).
    MedyaDurumu medyaDurumu() const override;
    void medyaOynatDuraklat() override;
    void medyaAdim(int adim) override;
    void medyaSes(double ses) override;

    QObject* kategoriModeli() { return &m_katModel; }
    QObject* istasyonModeli() { return &m_istModel; }
    int toplam() const;
    int katSira() const { return _katSira; }
    int istSira() const { return _istSira; }
    bool katOdakta() const { return _katOdakta; }
    bool calanVar() const { return _calan.has_value(); }
    QString calanSid() const { return _calan ? _calan->sid : QString(); }
    QString calanAd() const { return _calan ? _calan->ad : QString(); }
    QString calanLogo() const { return _calan ? _calan->logo : QString(); }
    bool oynuyor() const;
    bool tamponda() const;
    QString hata() const { return _hata; }
    QString durum() const;
    bool durduruldu() const { return _durduruldu; }
    bool sessiz() const { return _sessiz; }
    double ses() const;
    int deneme() const { return _deneme; }
    // The player of the screen (null once the screen has closed).
    Player* oynatici() const { return _oynatici.get(); }

    // Pointer actions of the view.
    Q_INVOKABLE void katTikla(int satir);
    Q_INVOKABLE void istTikla(int satir);
    Q_INVOKABLE void duraklat() { _duraklat(); }
    Q_INVOKABLE void komsu(int adim) { _komsu(adim); }
    Q_INVOKABLE void sessizDegis() { _sessizDegis(); }
    // The volume slider: moving sets the volume and unmutes; releasing saves.
    Q_INVOKABLE void sesKaydir(double deger);
    Q_INVOKABLE void sesBirak();

    void _cal(const Kanal& istasyon, bool yeniden = false);
    void _duraklat();
    void _durdur();
    // With `tekrar` (a held key) only the cursor moves; the station where it settles is played.
    void _komsu(int adim, bool tekrar = false);
    // Page Up/Down: the first press plays at once, held (or quickly repeated) presses only move the cursor.
    void _komsuTusu(int adim, bool tekrar);
    void _koptu();
    void _ses(double delta);
    void _sessizDegis();

signals:
    void degisti();
    // Asks the view to bring the selected rows into view (after the next frame).
    void kaydir();

private:
    void _katKur();
    void _listeKur();
    void _kapat();
    void _oynuyorDegisti(bool oynuyor);
    void _sayacBitti();
    void _yerlesti();
    int _listeBoyu() const { return m_istModel.boyut(); }

    std::unique_ptr<Player> _oynatici;
    RadyoKategoriModeli m_katModel;
    RadyoIstasyonModeli m_istModel;
    int _katSira = 0;
    int _istSira = 0;
    bool _katOdakta = false;
    std::optional<Kanal> _calan;
    QString _hata;
    bool _sessiz = false;
    bool _durduruldu = false;
    int _deneme = 0;
    qint64 _sonAcilis = 0;

    // The one pending reconnection timer (grace or retry) and the station it was started for.
    enum class Bekleme { Yok, Tolerans, Deneme };
    std::unique_ptr<Timer> _yenidenSayaci;
    Bekleme _bekleme = Bekleme::Yok;
    QString _bekleyenSid;
    // Steady playback: running while a station plays, resets the attempts when it fires.
    std::unique_ptr<Timer> _istikrarSayaci;
    // A held Page Up/Down: the station under the cursor plays once the repeats stop.
    std::unique_ptr<Timer> _yerlesmeSayaci;
    bool _yerlesmeBekliyor = false; // the cursor moved without playing
    bool _kapandi = false;
};

} // namespace corvalis
