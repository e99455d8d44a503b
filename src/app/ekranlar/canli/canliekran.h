#pragma once

#include "ekran.h"
#include "kanalmodeli.h"
#include "kayitlar.h"
#include "medya.h"
#include "player.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace corvalis {

class OrguDenetimi;
class Player;
class Timer;

// The live TV screen: one channel plays over the whole window; the category and channel columns, the info
// box, the legend and the clock lie over the picture. Driven like a television set from the keyboard and by
// the mouse. Split by concern: canliekran.cpp (start-up, closing, modes, pointer), sutunlar.cpp (columns),
// canlioynatma.cpp (playback and reconnect protection), tuslar.cpp (keys), duzenleme.cpp (menus, moving,
// search, guide), canlimedya.cpp (media controls). The base is named in full: the QML type registrar resolves
// only that, and the view's lint needs the chain up to QObject.
class CanliEkran : public corvalis::Ekran, public MedyaKaynagi {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")

    Q_PROPERTY(bool tamEkranda READ tamEkranda NOTIFY modDegisti)
    Q_PROPERTY(bool bilgiGorunur READ bilgiGorunur NOTIFY modDegisti)
    Q_PROPERTY(bool listeGizli READ listeGizli NOTIFY modDegisti)
    Q_PROPERTY(bool fareIceride READ fareIceride WRITE setFareIceride NOTIFY modDegisti)
    Q_PROPERTY(QString saat READ saat NOTIFY tazelendi)

    Q_PROPERTY(QVariantList kategoriler READ kategorilerListesi NOTIFY kategorilerDegisti)
    Q_PROPERTY(int katSira READ katSira NOTIFY secimDegisti)
    Q_PROPERTY(int kanalSira READ kanalSira NOTIFY secimDegisti)
    Q_PROPERTY(bool katOdakta READ katOdakta NOTIFY secimDegisti)
    Q_PROPERTY(QString katId READ katId NOTIFY secimDegisti)
    Q_PROPERTY(corvalis::KanalModeli* kanalModeli READ kanalModeli CONSTANT)
    Q_PROPERTY(int kanalSayisi READ kanalSayisi NOTIFY kanallarDegisti)
    Q_PROPERTY(QString bosMetin READ bosMetin NOTIFY kanallarDegisti)
    Q_PROPERTY(QString sayac READ sayac NOTIFY secimDegisti)
    Q_PROPERTY(int katKaydirma READ katKaydirma NOTIFY kaydirmaIstegi)
    Q_PROPERTY(int kanalKaydirma READ kanalKaydirma NOTIFY kaydirmaIstegi)

    Q_PROPERTY(corvalis::Player* oynatici READ oynatici NOTIFY oynaticiDegisti)
    Q_PROPERTY(bool oynuyor READ oynuyor NOTIFY oynayanDegisti)
    Q_PROPERTY(QString oynayanSid READ oynayanSid NOTIFY oynayanDegisti)
    Q_PROPERTY(QString oynayanAd READ oynayanAd NOTIFY oynayanDegisti)
    Q_PROPERTY(QString oynayanLogo READ oynayanLogo NOTIFY oynayanDegisti)
    Q_PROPERTY(bool duraklatildi READ duraklatildi NOTIFY oynayanDegisti)
    Q_PROPERTY(double ses READ ses NOTIFY sesDegisti)
    Q_PROPERTY(QString goruntuBilgisi READ goruntuBilgisi NOTIFY goruntuBilgisiDegisti)
    Q_PROPERTY(QVariantList kisaAkis READ kisaAkisListesi NOTIFY kisaAkisDegisti)
    // The info box's programme line (styled text, provider texts escaped), whether a programme is on air, and
    // its progress 0..1; "now" for the guide panel's rows. All move on with the 20 s refresh.
    Q_PROPERTY(QString bilgiSatiri READ bilgiSatiri NOTIFY bilgiDegisti)
    Q_PROPERTY(bool bilgiProgramVar READ bilgiProgramVar NOTIFY bilgiDegisti)
    Q_PROPERTY(double bilgiIlerleme READ bilgiIlerleme NOTIFY bilgiIlerlemeDegisti)
    Q_PROPERTY(QDateTime simdi READ simdi NOTIFY tazelendi)

    Q_PROPERTY(bool tasiyor READ tasiyor NOTIFY altDurumDegisti)
    Q_PROPERTY(bool akisAcik READ akisAcik NOTIFY altDurumDegisti)
    Q_PROPERTY(bool akisYukleniyor READ akisYukleniyor NOTIFY akisDegisti)
    Q_PROPERTY(int akisGun READ akisGun NOTIFY akisDegisti)
    Q_PROPERTY(QVariantList akisGunleri READ akisGunleriListesi NOTIFY akisDegisti)
    Q_PROPERTY(QVariantList akisProgramlari READ akisProgramlari NOTIFY akisDegisti)
    Q_PROPERTY(int akisProgramSayisi READ akisProgramSayisi NOTIFY akisDegisti)
    Q_PROPERTY(bool aramaOdakta READ aramaOdakta WRITE setAramaOdakta NOTIFY altDurumDegisti)
    Q_PROPERTY(int acikPencereler READ acikPencereler NOTIFY altDurumDegisti)
    Q_PROPERTY(QString sorgu READ sorgu NOTIFY kanallarDegisti)
    Q_PROPERTY(QString imlecAdi READ imlecAdi NOTIFY secimDegisti)
    Q_PROPERTY(bool menuFavori READ menuFavori NOTIFY secimDegisti)
    Q_PROPERTY(bool siraVar READ siraVar NOTIFY secimDegisti)
    Q_PROPERTY(QString menuKategoriAdi READ menuKategoriAdi NOTIFY secimDegisti)
    Q_PROPERTY(int silinenSayisi READ silinenSayisi NOTIFY secimDegisti)
    // Move mode and dragging are offered where an order can be stored (not in "Tümü").
    Q_PROPERTY(bool tasinabilir READ tasinabilir NOTIFY secimDegisti)

    // Catch-up: a programme plays from the server's recordings.
    Q_PROPERTY(bool arsivde READ arsivde NOTIFY arsivDegisti)
    Q_PROPERTY(QString arsivAdi READ arsivAdi NOTIFY arsivDegisti)
    Q_PROPERTY(QDateTime arsivBas READ arsivBas NOTIFY arsivDegisti)
    Q_PROPERTY(QDateTime arsivSon READ arsivSon NOTIFY arsivDegisti)
    Q_PROPERTY(double arsivSure READ arsivSure NOTIFY arsivDegisti)
    Q_PROPERTY(double arsivKonum READ arsivKonum NOTIFY arsivKonumDegisti)
    Q_PROPERTY(double arsivSinir READ arsivSinir NOTIFY arsivKonumDegisti)
    // The recording is being opened, or waits until the stream holds the moment sought.
    Q_PROPERTY(bool arsivBekliyor READ arsivBekliyor NOTIFY arsivKonumDegisti)

public:
    // `ilkKanal`: sid to start with (absent from the home menu); `ilkKategori`: where to look for it first.
    explicit CanliEkran(QString ilkKanal = {}, QString ilkKategori = {}, QObject* parent = nullptr);
    ~CanliEkran() override;

    QUrl gorunum() const override;
    QCoro::Task<bool> geriIzni() override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    // The desktop's media controls (canlimedya.cpp).
    MedyaDurumu medyaDurumu() const override;
    void medyaOynatDuraklat() override;
    void medyaAdim(int adim) override;
    void medyaSes(double ses) override;
    void medyaKonum(double saniye) override;

    static constexpr int kSatirYuksekligi = 46;
    static constexpr int kBilgiMs = 5000;
    static constexpr int kGizleMs = 3000;
    static constexpr int kTazeleMs = 20000;
    static constexpr int kBekciMs = 2000;
    static constexpr int kIlkSinirSn = 20;
    static constexpr int kSonrakiSinirSn = 8;
    static constexpr int kSaglikliSn = 30;
    static constexpr int kAcilisKorumaMs = 1500;
    static constexpr int kGoruntuMs = 1500;
    static constexpr int kGoruntuOkuma = 8;
    static constexpr int kNumaraMs = 900;
    static constexpr int kNumaraEnCok = 5;
    // Held zap keys move the cursor; the channel where they stop opens after this pause.
    static constexpr int kYerlesmeMs = 350;

    // State record (readers for the view and the tests).
    bool tamEkranda() const { return _tamEkranda; }
    bool bilgiGorunur() const { return _bilgiGorunur; }
    bool listeGizli() const { return _listeGizli; }
    bool fareIceride() const { return _fareIceride; }
    void setFareIceride(bool v);
    QString saat() const { return _saat(); }

    const QList<Kategori>& _kategorilerListesi() const { return _kategoriler; }
    QVariantList kategorilerListesi() const;
    int katSira() const { return _katSira; }
    int kanalSira() const { return _kanalSira; }
    bool katOdakta() const { return _katOdakta; }
    QString katId() const;
    KanalModeli* kanalModeli() const { return m_kanalModeli; }
    int kanalSayisi() const { return m_kanalModeli->sayi(); }
    // The channels of the column, in column order (a copy: for tests and small callers).
    QList<Kanal> _kanallar() const;
    QString bosMetin() const;
    QString sayac() const;
    int katKaydirma() const { return m_katKaydirma; }
    int kanalKaydirma() const { return m_kanalKaydirma; }

    Player* oynatici() const { return _oynatici.get(); }
    OrguDenetimi* orgu() const { return _orgu; }
    bool oynuyor() const { return _oynayan.has_value(); }
    const std::optional<Kanal>& oynayan() const { return _oynayan; }
    QString oynayanSid() const { return _oynayan ? _oynayan->sid : QString(); }
    QString oynayanAd() const { return _oynayan ? _oynayan->ad : QString(); }
    QString oynayanLogo() const { return _oynayan ? _oynayan->logo : QString(); }
    const std::optional<QString>& oynayanKat() const { return _oynayanKat; }
    const std::optional<QString>& oncekiKanal() const { return _oncekiKanal; }
    bool duraklatildi() const { return _duraklatildi; }
    double ses() const;
    double sonSes() const { return _sonSes; }
    QString goruntuBilgisi() const { return _goruntuBilgisi; }
    const QList<Program>& kisaAkis() const { return _kisaAkis; }
    QVariantList kisaAkisListesi() const;
    // The programme on air and the next one in the short guide, and the progress of the first.
    struct BilgiProgrami {
        std::optional<Program> simdi;
        std::optional<Program> sonra;
        double ilerleme = 0;
        // `simdi` is the recording being watched, not the programme on air; `ilerleme` is within it.
        bool kayittan = false;
    };
    BilgiProgrami bilgiProgrami() const;
    QString bilgiSatiri() const;
    bool bilgiProgramVar() const { return bilgiProgrami().simdi.has_value(); }
    double bilgiIlerleme() const { return bilgiProgrami().ilerleme; }
    QDateTime simdi() const;
    int deneme() const { return _deneme; }
    bool baglaniyor() const { return _baglaniyor; }
    QString numara() const { return _numara; }

    bool tasiyor() const { return _tasiyor; }
    bool akisAcik() const { return _akisAcik; }
    bool akisYukleniyor() const { return _akisYukleniyor; }
    int akisGun() const { return _akisGun; }
    const QList<Program>& akis() const { return _akis; }
    QVariantList akisGunleriListesi() const;
    QVariantList akisProgramlari() const;
    int akisProgramSayisi() const { return int(_akisOnbellegi().programlar.size()); }
    bool aramaOdakta() const { return _aramaOdakta; }
    void setAramaOdakta(bool v);
    int acikPencereler() const { return m_acikPencereler; }
    QString sorgu() const { return _sorgu; }
    QString imlecAdi() const;
    bool menuFavori() const;
    bool siraVar() const;
    QString menuKategoriAdi() const;
    int silinenSayisi() const;
    bool tasinabilir() const;

    // Pointer and control actions of the view.
    Q_INVOKABLE void fareHareketi();
    Q_INVOKABLE void fareUzerinde();
    Q_INVOKABLE void resimTiklandi();
    Q_INVOKABLE void resimCiftTiklandi();
    Q_INVOKABLE void katTiklandi(int i);
    Q_INVOKABLE void kanalTiklandi(int i);
    Q_INVOKABLE void kanalCiftTiklandi(int i);
    Q_INVOKABLE void geriIstegi();
    Q_INVOKABLE void tamEkranDegistir() { _tamEkran(!_tamEkranda); }
    Q_INVOKABLE void listeModu() { _tamEkran(false); }
    Q_INVOKABLE void kanalDegis(int adim) { _kanalDegis(adim); }
    Q_INVOKABLE void geriCagir() { _geriCagir(); }
    Q_INVOKABLE void duraklat() { _duraklat(); }
    Q_INVOKABLE void sessiz() { _sessiz(); }
    Q_INVOKABLE void sesAyarla(double deger);
    Q_INVOKABLE void sesDili() { _sesDili(); }
    Q_INVOKABLE void akisAc() { _akisAc(); }
    Q_INVOKABLE void akisGunSec(int i);
    Q_INVOKABLE void favori() { _favori(); }
    Q_INVOKABLE void ara() { _ara(); }
    Q_INVOKABLE void tasi(int adim) { _tasi(adim); }
    Q_INVOKABLE void tasiBitir() { _tasiBitir(); }
    Q_INVOKABLE void aramaSonucu(const QString& sid);
    // Right clicks on rows select them before their menu opens; a chosen menu entry.
    Q_INVOKABLE void katSagTiklandi(int i);
    Q_INVOKABLE void kanalSagTiklandi(int i);
    Q_INVOKABLE void menuSecildi(const QString& deger);
    Q_INVOKABLE void katMenuSecildi(const QString& deger);
    // The drop handler of the channel list: the row at `eski` dropped at the place `yeni`, counted in the
    // list before the row is taken out (0 .. count).
    Q_INVOKABLE void kanalBirak(int eski, int yeni);
    Q_INVOKABLE QVariantList aramaPenceresiSonuclari(const QString& metin) const;
    Q_INVOKABLE void lejantF1() { tus(Qt::Key_F1, Qt::NoModifier, QString(), false); }
    // A menu, a dialog or another pop-up over the screen: the list overlay stays while one is open.
    Q_INVOKABLE void pencereAcildi();
    Q_INVOKABLE void pencereKapandi();
    // The search field of "Tümü".
    Q_INVOKABLE void _sorguDegis(const QString& sorgu);
    // The view reports the visible heights of the columns (for keeping rows in view) and the screen width.
    Q_INVOKABLE void boyutlar(double genislik, double katYukseklik, double kanalYukseklik);
    Q_INVOKABLE void kaydirildi(bool kategori, int ofset);

    // Operations under their given names.
    void _kategorileriKur();
    void _kanallariKur();
    bool _konumla(const QString& sid, const std::optional<QString>& tercih = std::nullopt);
    void _gorunurYap();
    void _kanalDegis(int adim, bool tekrar = false);
    void _geriCagir();
    QCoro::Task<> _oynat();
    void _kopmaKorumasiKur();
    QCoro::Task<> _yenidenBaglan(QString neden);
    void _bekci();
    void _duraklat();
    void _sessiz();
    void _sesDili();
    void _goruntuOku();
    void _oran();
    QCoro::Task<> _tamEkran(bool acik);
    void _bilgiAc();
    void _listeUyandir();
    void _listeGizle();
    QString _saat() const;
    void _numaraGir(const QString& rakam);
    void _numaraBitti();
    void _tasi(int adim);
    void _tasiBitir();
    void _akisAc();
    QCoro::Task<> _akisYukle(Kanal k);
    void _akisGunDegis(int adim);
    QList<QDateTime> _akisGunleri() const;
    static QDateTime _gunBasi(const QDateTime& zaman);
    QString _gunAdi(const QDateTime& gun) const;
    void _favori();
    // _kanallariKur for a change in place (a favourite, a deletion): the list keeps its scroll position.
    void _yerindeKur();
    void _sil();
    void _ara();
    void _akisSimdiyeKaydir();
    // Scroll offset of the guide list that shows the programme before the one on air at the top.
    // The row the panel shows at its top: the one before the programme on air (rows differ in height).
    int akisSimdiSatiri() const;
    QCoro::Task<> _epgTazele();

    // Catch-up. Before the push: start `ilkKanal` with this recording instead of live.
    void arsivleBasla(const Program& program);
    bool arsivde() const { return _arsiv.has_value(); }
    const std::optional<Program>& arsiv() const { return _arsiv; }
    QString arsivAdi() const { return _arsiv ? _arsiv->ad : QString(); }
    QDateTime arsivBas() const { return _arsiv ? _arsiv->bas : QDateTime(); }
    QDateTime arsivSon() const { return _arsiv ? _arsiv->son : QDateTime(); }
    double arsivSure() const;
    // Seconds from the programme's start: where playback is, and how far the recordings reach (now).
    double arsivKonum() const;
    double arsivSinir() const;
    bool arsivBekliyor() const { return _arsiv && (_arsivAciliyor || _arsivBekliyor); }
    // The moment the recording plays (or is being opened at).
    QDateTime arsivAn() const;
    Q_INVOKABLE void arsivSar(double saniye) { _arsivGit(arsivAn().addMSecs(qint64(saniye * 1000))); }
    Q_INVOKABLE void arsivKonumla(double saniye) { _arsivGit(arsivBas().addMSecs(qint64(saniye * 1000))); }
    Q_INVOKABLE void canliyaDon() { _canliyaDon(); }
    // The guide panel's rows: 1 recorded (plays), 2 on air and recorded from its start (restarts), 0 neither.
    Q_INVOKABLE int akisArsivDurumu(int i) const;
    Q_INVOKABLE void akisProgramiOynat(int i);
    // The programme guide grid; its choice plays here.
    Q_INVOKABLE void rehberAc() { _rehberAc(); }
    QCoro::Task<> _arsivBaslat(Program program);
    QCoro::Task<> _arsivGit(QDateTime hedef);
    void _canliyaDon();
    QCoro::Task<> _rehberAc();
    static constexpr int kArsivSonPayMs = 5000;    // this close to the end counts as the end
    static constexpr int kArsivCanliPayMs = 30000; // this close to now counts as live
    static constexpr int kArsivSarmaDenetimMs = 2000;
    // Recordings are often sent as they are read and cannot seek beyond what has arrived: a target this
    // little ahead of it is waited for on the open stream, one further ahead opens the recording anew.
    static constexpr double kArsivBekleSn = 10;
    static constexpr int kArsivYoklamaMs = 250;

    // The live engine options, as set on the player.
    static QString canliLavfSecenekleri();
    static QString canliAkisSecenekleri();

signals:
    void modDegisti();
    void tazelendi();
    void kategorilerDegisti();
    void secimDegisti();
    void kanallarDegisti();
    void kaydirmaIstegi();
    void oynaticiDegisti();
    void oynayanDegisti();
    void sesDegisti();
    void goruntuBilgisiDegisti();
    void kisaAkisDegisti();
    void altDurumDegisti();
    // The view gives the keyboard to the screen's own focus owner.
    void odakIstegi();
    // The view gives the keyboard to the search field and selects its text.
    void aramaOdakIstegi();
    // The menu key: the menu of the category column (or the channel column) at this position.
    void menuIstegi(bool kategori, double x, double y);
    // Scroll the guide panel's list by this many pixels (animated); jump it to an offset.
    void akisKaydirIstegi(int adim);
    void akisKonumIstegi(int satir);
    void akisDegisti();
    void bilgiDegisti();
    void bilgiIlerlemeDegisti();
    void arsivDegisti();
    void arsivKonumDegisti();
    // "Tümü" is hidden: the view shows the search dialog, which answers with aramaSonucu.
    void aramaPenceresiIstegi();
    // The search field shows this text.
    void aramaMetniDegisti(const QString& metin);

protected:
    void gosterildi() override;

private:
    void _kapanis();
    Player* _oynaticiHazirla();
    QCoro::Task<> _ac(Kanal k);
    QCoro::Task<> _arsivAc(Kanal k, QDateTime hedef, bool dene);
    QCoro::Task<> _arsivDevam(Kanal k);
    QCoro::Task<bool> _arsivTamponaSar(quint64 nesil, double akista, bool durakla, int sinirMs);
    void _arsivBeklemeBitti();
    bool _arsivTusu(int key);
    QCoro::Task<> _fpsOku(int w, int h, int tik);
    QCoro::Task<> _katla();
    QCoro::Task<> _kategorileriDuzenle();
    void _secimDegisti() { emit secimDegisti(); }
    void _kanalaYerles(int i);
    void _tekTiklamaErtele(std::function<void()> eylem);
    bool _listeGizlenebilir() const;
    int _katBul(const QString& id) const;
    bool _tamEkranTusu(int key, bool tekrar);
    bool _listeTusu(int key);
    bool _genelTus(int key, int modifiers, const QString& text, bool tekrar);
    void _zamanlayiciDurdur(std::unique_ptr<Timer>& t);
    Timer* _zamanlayici(std::unique_ptr<Timer>& t, bool tek);
    void _gorunurYapSimdi();

    const QString m_ilkKanal;
    const QString m_ilkKategori;

    bool _tamEkranda = false;
    bool _bilgiGorunur = true;
    bool _listeGizli = false;
    bool _fareIceride = false;
    std::unique_ptr<Timer> _bilgiSayaci;
    std::unique_ptr<Timer> _gizleSayaci;
    std::unique_ptr<Timer> _tazeleSayaci;

    QList<Kategori> _kategoriler;
    // The visible channels of the catalogue the columns index into, and their folded names (made on the
    // first search).
    QList<Kanal> m_gorunur;
    std::vector<QString> m_katlanmis;
    int m_katlamaNesli = 0;
    // Unfiltered positions of the selected category, kept while the layout and the category stay the same.
    QList<int> m_hamYerler;
    QString m_hamKat;
    bool m_hamGecerli = false;
    QString m_sonSorgu;
    KanalModeli* m_kanalModeli = nullptr;
    int _katSira = 0;
    int _kanalSira = 0;
    bool _katOdakta = false;
    int m_katKaydirma = 0;
    int m_kanalKaydirma = 0;
    double m_genislik = 0;
    double m_katYukseklik = 0;
    double m_kanalYukseklik = 0;
    bool m_gorunurYapBekliyor = false;

    std::unique_ptr<Player> _oynatici;
    OrguDenetimi* _orgu = nullptr;
    std::optional<Kanal> _oynayan;
    std::optional<QString> _oynayanKat;
    std::optional<QString> _oncekiKanal;
    std::optional<QString> _oncekiKat;
    bool _duraklatildi = false;
    double _sonSes = 100;
    QString _goruntuBilgisi;
    std::unique_ptr<Timer> _goruntuSayaci;
    int m_goruntuTik = 0;
    std::unique_ptr<Timer> _bekciSayaci;
    QMetaObject::Connection _bittiDinleyici;
    QMetaObject::Connection _hataDinleyici;
    double _sonKonum = 0;
    qint64 _sonIlerleme = 0; // monotonic ms
    qint64 _sonAcilis = 0;   // monotonic ms
    int _deneme = 0;
    bool _baglaniyor = false;
    std::unique_ptr<Timer> m_yerlesmeSayaci;
    QPointer<Timer> m_tekTiklama;

    QString _numara;
    std::unique_ptr<Timer> _numaraSayaci;

    bool _tasiyor = false;
    QString _sorgu;
    bool _aramaOdakta = false;
    int m_acikPencereler = 0;

    QList<Program> _kisaAkis;
    qint64 _sonKisaAkis = 0;
    bool _akisAcik = false;
    bool _akisYukleniyor = false;
    QList<Program> _akis;
    int _akisGun = 0;
    // The panel's days and the chosen day's programmes, made once per guide, day shown and date: the view
    // reads them for every row it lays out. Dropped whenever the guide changes.
    struct AkisOnbellegi {
        QDate bugun;
        QList<QDateTime> gunler;
        std::vector<std::pair<qint64, qint64>> zamanlar; // each programme's start and end, Unix seconds
        int gun = -1;
        QList<Program> programlar;
        QVariantList liste;
    };
    mutable std::optional<AkisOnbellegi> m_akisOnbellegi;
    const AkisOnbellegi& _akisOnbellegi() const;

    std::optional<Program> _arsiv;
    QDateTime _arsivAkisBasi; // position 0 of the open recording
    QDateTime _arsivHedef;    // where the recording is being opened or sought
    bool _arsivAciliyor = false;
    bool _arsivBekliyor = false; // waiting for the stream to hold the target before seeking there
    bool _arsivDurdurdu = false; // paused by that wait, not by the user
    quint64 m_arsivNesli = 0;    // a later start, seek or return to live makes earlier work stale
    std::optional<std::pair<QString, Program>> m_ilkArsiv;

    bool m_kapandi = false;
};

} // namespace corvalis
