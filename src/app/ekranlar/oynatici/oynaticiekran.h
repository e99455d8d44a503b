#pragma once

#include "ekran.h"
#include "medya.h"
#include "parca.h"
#include "player.h"

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace corvalis {

class OrguDenetimi;
class Timer;

// The full-window player of movies and episodes. It plays one item of its play list at a time, resumes
// where the item was left, saves the position every 10 s and when leaving an item, goes on to the next item
// when one ends, and reports a stream that cannot be opened. Leaves only through _geri().
class OynaticiEkran : public Ekran, public MedyaKaynagi {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QObject* oynatici READ oynaticiNesnesi CONSTANT)
    Q_PROPERTY(int sira READ sira NOTIFY siraChanged)
    Q_PROPERTY(int parcaSayisi READ parcaSayisi CONSTANT)
    Q_PROPERTY(QString baslik READ baslik NOTIFY siraChanged)
    Q_PROPERTY(QString altBaslik READ altBaslik NOTIFY siraChanged)
    Q_PROPERTY(bool sonrakiVar READ _sonrakiVar NOTIFY siraChanged)
    Q_PROPERTY(bool cubukGorunur READ cubukGorunur NOTIFY cubukGorunurChanged)
    Q_PROPERTY(bool surukleniyor READ surukleniyor NOTIFY suruklemeChanged)
    Q_PROPERTY(double surukleKonum READ surukleKonum NOTIFY suruklemeChanged)
    Q_PROPERTY(QString hata READ hata NOTIFY durumChanged)
    Q_PROPERTY(bool bitti READ bitti NOTIFY durumChanged)
    Q_PROPERTY(bool yukleniyor READ yukleniyor NOTIFY durumChanged)
    Q_PROPERTY(double hiz READ hiz NOTIFY hizChanged)
    Q_PROPERTY(QString hizAdi READ hizAdiMetni NOTIFY hizChanged)
    Q_PROPERTY(double konumMs READ konumMs NOTIFY konumChanged)
    Q_PROPERTY(double sureMs READ sureMs NOTIFY konumChanged)

public:
    // parcalar must not be empty; sira is clamped into it. baslangic: seconds into the first item.
    OynaticiEkran(QList<Parca> parcalar, int sira = 0, std::optional<double> baslangic = std::nullopt,
                  std::function<void(int)> degisince = {}, QObject* parent = nullptr);
    ~OynaticiEkran() override;

    QUrl gorunum() const override;
    // Every back request goes through _geri(): the screen closes itself when it leaves.
    QCoro::Task<bool> geriIzni() override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    // The desktop's media controls (oynaticimedya.cpp).
    MedyaDurumu medyaDurumu() const override;
    void medyaOynatDuraklat() override;
    void medyaAdim(int adim) override;
    void medyaSes(double ses) override;
    void medyaKonum(double saniye) override;
    void medyaHiz(double hiz) override;

    // The speed steps, in order.
    static const QList<double>& hizAdimlari();
    // The speed every on-demand player of this run starts with.
    static double ortakHiz();

    static constexpr int kKaydetMs = 10000;
    static constexpr int kGizleMs = 3000;
    static constexpr int kHataMs = 4000;
    static constexpr qint64 kMiB = 1024 * 1024;

    Player* oynatici() const { return _p.get(); }
    // The engine's own type is not a QML type: views reach its properties by name.
    QObject* oynaticiNesnesi() const { return _p.get(); }
    const QList<Parca>& parcalar() const { return _parcalar; }
    int sira() const { return _i; }
    int parcaSayisi() const { return int(_parcalar.size()); }
    QString baslik() const { return _parcalar.at(_i).baslik; }
    QString altBaslik() const { return _parcalar.at(_i).altBaslik; }
    bool cubukGorunur() const { return _cubukGorunur; }
    bool surukleniyor() const { return _surukleniyor; }
    double surukleKonum() const { return _surukleKonum; }
    QString hata() const { return _hata; }
    bool bitti() const { return _bitti; }
    // The buffering indicator: the engine buffers or has not said yet, and no message box is up.
    bool yukleniyor() const;
    double hiz() const { return _hiz; }
    QString hizAdiMetni() const { return _hizAdi(_hiz); }
    // Slider values in milliseconds: the duration, and the position clamped to it (0 without a duration).
    double sureMs() const;
    double konumMs() const;

    // Play list and life cycle.
    QCoro::Task<> _ac(std::optional<double> konum = std::nullopt);
    void _git(int j);
    void _konumKaydet(bool bitti = false);
    bool _sonrakiVar() const { return _i + 1 < _parcalar.size(); }
    QCoro::Task<> _geri();
    Q_INVOKABLE void geri() { _geri(); }
    // The message box button: "Baştan izle" after the end, "Tekrar dene" after an error.
    Q_INVOKABLE void mesajDugmesi();

    // Controls.
    Q_INVOKABLE void _oynatDuraklat();
    Q_INVOKABLE void _sar(double delta);
    Q_INVOKABLE void _ses(double delta);
    // Volume 0 when above 0, otherwise 100.
    Q_INVOKABLE void _sessiz();
    // The volume slider.
    Q_INVOKABLE void sesAyarla(double deger);
    Q_INVOKABLE void _hizAdim(int adim);
    Q_INVOKABLE void _hizAyarla(double deger);
    Q_INVOKABLE static QString _hizAdi(double deger);
    Q_INVOKABLE void _tamEkran();
    Q_INVOKABLE void _oranDegistir();
    Q_INVOKABLE void _sonraki();
    Q_INVOKABLE void _cubukGoster();
    Q_INVOKABLE void _gizleKur();
    Q_INVOKABLE static QString _iz(const QString& dil, const QString& baslik, const QString& id);
    Q_INVOKABLE static QString _sure(double saniye);

    // The seek slider.
    Q_INVOKABLE void suruklemeBasladi(double ms);
    Q_INVOKABLE void suruklemeSurdu(double ms);
    Q_INVOKABLE void suruklemeBitti(double ms);

    // The picture: one click toggles play and pause unless a second click follows within the double-click
    // interval, which toggles fullscreen instead.
    Q_INVOKABLE void resimTiklandi();
    Q_INVOKABLE void resimCiftTiklandi();
    // Any pointer movement over the screen.
    Q_INVOKABLE void fareHareketi() { _cubukGoster(); }

    // Menu entries as maps: "metin", "tur" ("baslik", "oge", "ayirici"), "etkin", "secili", "deger" (speed)
    // or "iz" ("ses"/"altyazi") with "id".
    Q_INVOKABLE QVariantList _hizMenu() const;
    Q_INVOKABLE QVariantList _izMenu() const;
    Q_INVOKABLE void izSec(const QString& iz, const QString& id);

    static int ciftTiklamaMs();

signals:
    void siraChanged();
    void cubukGorunurChanged();
    void suruklemeChanged();
    void durumChanged();
    void hizChanged();
    void konumChanged();
    // The view gives the keyboard back to the screen's own focus owner.
    void odakIstendi();

protected:
    void gosterildi() override;

private:
    void _basla();
    void _kapat();
    void _tamamlandi();
    void _sondanCikti();
    void _hataGeldi();

    QList<Parca> _parcalar;
    std::optional<double> _baslangic;
    std::function<void(int)> _degisince;
    std::unique_ptr<Player> _p;
    OrguDenetimi* _orgu = nullptr;
    int _i = 0;
    QList<QMetaObject::Connection> _dinleyiciler;
    std::unique_ptr<Timer> _gizleSayaci;
    std::unique_ptr<Timer> _kaydetSayaci;
    std::unique_ptr<Timer> _tikSayaci;
    bool _cubukGorunur = true;
    bool _surukleniyor = false;
    double _surukleKonum = 0;
    QString _hata;
    bool _bitti = false;
    bool _tamponBildirildi = false;
    bool _basladi = false;
    bool _kapandi = false;

    static double _hiz;
};

} // namespace corvalis
