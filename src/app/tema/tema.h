#pragma once

#include "services.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <memory>

namespace corvalis {

class Timer;

// The application theme: dark on black, one accent colour, the "Tavrik" font family. Views read it through
// the QML singleton Tema; a change of colours moves to the new ones over temaGecisi ms (driven by the clock
// service).
class Tema : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool koyu READ koyu CONSTANT)
    Q_PROPERTY(QString yaziAilesi READ yaziAilesi CONSTANT)
    Q_PROPERTY(QColor arkaPlan READ arkaPlan NOTIFY renklerDegisti)
    Q_PROPERTY(QColor vurgu READ vurgu NOTIFY renklerDegisti)
    Q_PROPERTY(QColor ikincil READ ikincil NOTIFY renklerDegisti)
    Q_PROPERTY(QColor secimBas READ secimBas NOTIFY renklerDegisti)
    Q_PROPERTY(QColor secimSon READ secimSon NOTIFY renklerDegisti)
    Q_PROPERTY(QColor baslik READ baslik NOTIFY renklerDegisti)
    Q_PROPERTY(QColor yuzey READ yuzey NOTIFY renklerDegisti)
    Q_PROPERTY(QColor menu READ menu NOTIFY renklerDegisti)
    Q_PROPERTY(QColor metin READ metin NOTIFY renklerDegisti)
    Q_PROPERTY(QColor soluk READ soluk NOTIFY renklerDegisti)
    Q_PROPERTY(QColor yildiz READ yildiz NOTIFY renklerDegisti)
    Q_PROPERTY(QColor diyalog READ diyalog NOTIFY renklerDegisti)
    Q_PROPERTY(QColor bildirimYuzeyi READ bildirimYuzeyi NOTIFY renklerDegisti)
    Q_PROPERTY(QColor uyari READ uyari NOTIFY renklerDegisti)
    Q_PROPERTY(QColor hata READ hata NOTIFY renklerDegisti)
    Q_PROPERTY(QColor basari READ basari NOTIFY renklerDegisti)
    Q_PROPERTY(QColor acikSoluk READ acikSoluk NOTIFY renklerDegisti)
    Q_PROPERTY(QColor perde READ perde NOTIFY renklerDegisti)
    Q_PROPERTY(QColor imlec READ imlec NOTIFY renklerDegisti)
    Q_PROPERTY(QColor panelYuzeyi READ panelYuzeyi NOTIFY renklerDegisti)
    Q_PROPERTY(QColor tusMavi READ tusMavi NOTIFY renklerDegisti)
    Q_PROPERTY(QColor tusYesil READ tusYesil NOTIFY renklerDegisti)
    Q_PROPERTY(QColor tusTuruncu READ tusTuruncu NOTIFY renklerDegisti)
    Q_PROPERTY(QColor yayinda READ yayinda NOTIFY renklerDegisti)
    Q_PROPERTY(QColor kirmizi READ kirmizi NOTIFY renklerDegisti)
    Q_PROPERTY(QColor koyuYesil READ koyuYesil NOTIFY renklerDegisti)
    Q_PROPERTY(QColor cizgi READ cizgi NOTIFY renklerDegisti)
    Q_PROPERTY(QColor koyuMor READ koyuMor NOTIFY renklerDegisti)
    Q_PROPERTY(QColor rehberHucresi READ rehberHucresi NOTIFY renklerDegisti)
    Q_PROPERTY(int menuYaziBoyutu READ menuYaziBoyutu CONSTANT)
    Q_PROPERTY(int ipucuGecikmesi READ ipucuGecikmesi CONSTANT)
    Q_PROPERTY(int bildirimSuresi READ bildirimSuresi CONSTANT)
    Q_PROPERTY(int temaGecisi READ temaGecisi CONSTANT)
    Q_PROPERTY(int isikGecisi READ isikGecisi CONSTANT)
    Q_PROPERTY(int kartGecisi READ kartGecisi CONSTANT)

public:
    struct Renkler {
        QColor arkaPlan; // screen background
        QColor vurgu;    // accent: primary buttons, progress bars, lit controls
        QColor ikincil;  // secondary colour (the accent as well)
        QColor secimBas; // selection gradient, left: a deep shade of the accent
        QColor secimSon; // selection gradient, right: a dark shade of the accent
        QColor baslik;   // cyan headings
        QColor yuzey;    // cards, dialogs, notices
        QColor menu;     // pop-up menus and tooltips
        QColor metin;
        QColor soluk;          // secondary texts
        QColor yildiz;         // the rating star
        QColor diyalog;        // the question dialog's card
        QColor bildirimYuzeyi; // the floating notice
        QColor uyari;          // a caution in a form (no keyring)
        QColor hata;           // a failure in a form
        QColor basari;         // green: a done state (a watched episode, an offered update)
        QColor acikSoluk;      // light grey texts (subtitles and times over the picture)
        QColor perde;          // the near-black of panels laid over a screen (with an opacity)
        QColor imlec;          // the cursor row of the live columns, the move strip's arrows
        QColor panelYuzeyi;    // the guide panel, the info box and the catch-up bar (with an opacity)
        QColor tusMavi;        // the blue colour key (F2)
        QColor tusYesil;       // the green colour key (F3)
        QColor tusTuruncu;     // the orange key of the search (Ctrl+F)
        QColor yayinda;        // the dot of the playing channel
        QColor kirmizi;        // a red button (back to live)
        QColor koyuYesil;      // the move strip's done button
        QColor cizgi;          // violet hairlines of the guide's chips and cells
        QColor koyuMor;        // the guide's cursor cell, a chip under the pointer
        QColor rehberHucresi;  // the guide's channel cells
        bool operator==(const Renkler&) const = default;
    };

    // Built once by the start-up; colour changes are timed by the clock of `platform`.
    explicit Tema(const Platform& platform, QObject* parent = nullptr);
    ~Tema() override;
    static Tema& ornek();
    static Tema* create(QQmlEngine*, QJSEngine*);
    static Renkler koyuRenkler();

    bool koyu() const { return true; }
    QString yaziAilesi() const { return QStringLiteral("Tavrik"); }
    QColor arkaPlan() const { return m_renkler.arkaPlan; }
    QColor vurgu() const { return m_renkler.vurgu; }
    QColor ikincil() const { return m_renkler.ikincil; }
    QColor secimBas() const { return m_renkler.secimBas; }
    QColor secimSon() const { return m_renkler.secimSon; }
    QColor baslik() const { return m_renkler.baslik; }
    QColor yuzey() const { return m_renkler.yuzey; }
    QColor menu() const { return m_renkler.menu; }
    QColor metin() const { return m_renkler.metin; }
    QColor soluk() const { return m_renkler.soluk; }
    QColor yildiz() const { return m_renkler.yildiz; }
    QColor diyalog() const { return m_renkler.diyalog; }
    QColor bildirimYuzeyi() const { return m_renkler.bildirimYuzeyi; }
    QColor uyari() const { return m_renkler.uyari; }
    QColor hata() const { return m_renkler.hata; }
    QColor basari() const { return m_renkler.basari; }
    QColor acikSoluk() const { return m_renkler.acikSoluk; }
    QColor perde() const { return m_renkler.perde; }
    QColor imlec() const { return m_renkler.imlec; }
    QColor panelYuzeyi() const { return m_renkler.panelYuzeyi; }
    QColor tusMavi() const { return m_renkler.tusMavi; }
    QColor tusYesil() const { return m_renkler.tusYesil; }
    QColor tusTuruncu() const { return m_renkler.tusTuruncu; }
    QColor yayinda() const { return m_renkler.yayinda; }
    QColor kirmizi() const { return m_renkler.kirmizi; }
    QColor koyuYesil() const { return m_renkler.koyuYesil; }
    QColor cizgi() const { return m_renkler.cizgi; }
    QColor koyuMor() const { return m_renkler.koyuMor; }
    QColor rehberHucresi() const { return m_renkler.rehberHucresi; }
    int menuYaziBoyutu() const { return 15; }
    int ipucuGecikmesi() const { return 600; }
    int bildirimSuresi() const { return 1800; }
    int temaGecisi() const { return 200; }
    int isikGecisi() const { return 120; }
    int kartGecisi() const { return 140; }

    // A theme colour with another opacity (shades over pictures, hairlines, dimming layers).
    Q_INVOKABLE static QColor saydam(const QColor& renk, qreal opaklik);
    // The views' scale factor for a window width: 1 at the designed 1280 pixels, within [enAz, enCok] (a
    // screen narrows the range its design allows).
    Q_INVOKABLE static qreal olcek(qreal genislik, qreal enAz = 0.6, qreal enCok = 2.0);

    const Renkler& renkler() const { return m_renkler; }
    const Renkler& hedef() const { return m_hedef; }
    // Moves the colours to new ones over temaGecisi ms; without a clock at once.
    void uygula(const Renkler& yeni);

signals:
    void renklerDegisti();

private:
    void adim();

    const Platform& m_platform;
    Renkler m_renkler;
    Renkler m_baslangic;
    Renkler m_hedef;
    qint64 m_gecisBasi = 0;
    std::unique_ptr<Timer> m_zamanlayici; // none without a clock
};

// The application theme.
Tema& tema();

// Loads the bundled "Tavrik" font family, makes it the application font and installs the Basic controls style
// with the theme's palette. Run once before the first view is created. Returns the family names loaded.
QStringList temaKur();

// The floating notice at the bottom of the window: one at a time, shown for bildirimSuresi ms. The root
// application draws it over every screen.
class Bildirim : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString metin READ metin NOTIFY degisti)
    Q_PROPERTY(bool gorunur READ gorunur NOTIFY degisti)
    Q_PROPERTY(int sira READ sira NOTIFY degisti)

public:
    // Built once by the start-up; notices are timed by the clock of `platform`.
    explicit Bildirim(const Platform& platform, QObject* parent = nullptr);
    ~Bildirim() override;
    static Bildirim& ornek();
    static Bildirim* create(QQmlEngine*, QJSEngine*);

    QString metin() const { return m_metin; }
    bool gorunur() const { return m_gorunur; }
    // Counts the notices shown; a new value tells the view to restart its entrance at once.
    int sira() const { return m_sira; }

    // Shows a notice for the screen that baglam belongs to (a screen controller or an item of its view);
    // nothing when that screen is no longer shown.
    Q_INVOKABLE void bildir(QObject* baglam, const QString& metin);
    // Shows a notice for the application as a whole.
    Q_INVOKABLE void bildir(const QString& metin);

signals:
    void degisti();

private:
    void gizle();

    QString m_metin;
    bool m_gorunur = false;
    int m_sira = 0;
    std::unique_ptr<Timer> m_zamanlayici; // none without a clock
};

void bildir(QObject* baglam, const QString& metin);
void bildir(const QString& metin);

// True when baglam (a screen controller or an item of a view) still belongs to a shown screen.
bool baglamGosteriliyor(QObject* baglam);

} // namespace corvalis
