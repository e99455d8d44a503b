#pragma once

#include "ekran.h"
#include "kayitlar.h"

#include <QVariantList>
#include <functional>

namespace corvalis {

// A menu entry of the home screen.
struct _MenuOge {
    enum class Tur { Kanallar, Filmler, Diziler, Radyo, Ayarlar, Rehber, Cikis };
    Tur tur;
    QString ad;   // translated label
    QString ikon; // picture
};

// The home screen: the menu on the left, the recently watched channels and the newest movies and series on
// the right. It stays at the bottom of the screen stack for the rest of the run.
class AnaEkran : public Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QVariantList menu READ menu CONSTANT)
    Q_PROPERTY(int secili READ secili NOTIFY seciliChanged)
    Q_PROPERTY(QVariantList sonKanallar READ sonKanallarListesi NOTIFY yenilendi)
    Q_PROPERTY(QVariantList filmler READ filmler NOTIFY yenilendi)
    Q_PROPERTY(QVariantList diziler READ diziler NOTIFY yenilendi)
    Q_PROPERTY(QString bitis READ bitis NOTIFY yenilendi)

public:
    explicit AnaEkran(QObject* parent = nullptr);

    QUrl gorunum() const override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    QVariantList menu() const;
    int secili() const { return _secili; }
    QList<Kanal> sonKanallar() const { return m_son; }
    QVariantList sonKanallarListesi() const;
    QVariantList filmler() const;
    QVariantList diziler() const;
    QString bitis() const { return m_bitis; }
    int menuBoyu() const { return int(_menu.size()); }

    // Pointer: moving onto an entry selects it; a click selects and runs it.
    Q_INVOKABLE void sec(int i);
    Q_INVOKABLE void calistir(int i);
    Q_INVOKABLE void kanalAc(const QString& sid);
    Q_INVOKABLE void afisAc(int satir, bool dizi);
    Q_INVOKABLE void cikis() { _cikis(); }

    // The rating badge text: "★ " and the rating, or "" for an empty or "0" rating.
    Q_INVOKABLE static QString rozet(const QString& puan);
    // The poster address to load, or "" for the placeholder (only "http..." addresses are loaded).
    Q_INVOKABLE static QString afisAdresi(const QString& resim);

    // Recent channels: for each sid the first TV channel with it; unknown sids, radio stations and channels
    // of adult categories are left out, whatever the adult setting.
    static QList<Kanal> sonKanallar(const QStringList& son, const QList<Kanal>& kanallar,
                                    const QList<Kategori>& kategoriler,
                                    const std::function<bool(const QString&)>& yetiskinMi);

    // Pushes a screen, waits until it closes, then redraws when the home screen is still shown.
    QCoro::Task<> _ac(Ekran* ekran);
    QCoro::Task<> _cikis();
    // Reads the rows again.
    void yenile();

signals:
    void seciliChanged();
    void yenilendi();

private:
    void _menuKur();
    QCoro::Task<> _ayarlar();
    // The detail screen of a movie or series (by afis.dizi).
    Ekran* _detay(const Afis& afis);
    // The once-per-run automatic update check, 3 s after the screen opened.
    QCoro::Task<> _otomatikGuncelleme();

    QList<_MenuOge> _menu;
    int _secili = 0;
    QList<Kanal> m_son;
    QList<Afis> m_filmler;
    QList<Afis> m_diziler;
    QString m_bitis;
    bool m_soruyor = false;
};

} // namespace corvalis
