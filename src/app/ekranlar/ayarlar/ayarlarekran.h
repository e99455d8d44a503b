#pragma once

#include "ekran.h"
#include "guncellepaneli.h"
#include "kategoriayar.h"

#include <QJsonObject>
#include <QPointer>
#include <QVariantList>

namespace corvalis {

// The settings screen: a column of six tabs (account, categories, player, parental lock, general, update) and
// the selected tab's content. The keyboard moves in the tab column (Up / Down) or, after Right or Enter, over
// the tab's controls (a grid of rows; Enter or Space presses the control); Left from a row's first control
// goes back to the tab column, Escape closes the screen.
class AyarlarEkran : public Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(int sekme READ sekme NOTIFY sekmeChanged)
    Q_PROPERTY(QVariantList sekmeler READ sekmeler CONSTANT)
    Q_PROPERTY(bool icerikte READ icerikte NOTIFY odakChanged)
    Q_PROPERTY(int odakSatir READ odakSatir NOTIFY odakChanged)
    Q_PROPERTY(int odakSutun READ odakSutun NOTIFY odakChanged)
    // Account tab.
    Q_PROPERTY(QStringList hesapBilgisi READ hesapBilgisi CONSTANT)
    Q_PROPERTY(QString surumEtiketi READ surumEtiketi CONSTANT)
    // Categories tab.
    Q_PROPERTY(corvalis::KategoriModeli* kategoriler READ kategoriler CONSTANT)
    // General tab: heading and device-language label in the effective language.
    Q_PROPERTY(QString dilBasligi READ dilBasligi CONSTANT)
    Q_PROPERTY(QVariantList diller READ diller CONSTANT)
    // Update tab: its panel while the tab is shown, else null.
    Q_PROPERTY(corvalis::GuncellePaneli* guncellePaneli READ guncellePaneli NOTIFY sekmeChanged)

public:
    enum Sekme { Hesap = 0, Kategoriler, Oynatici, Ebeveyn, Genel, Guncelle };
    Q_ENUM(Sekme)

    explicit AyarlarEkran(int sekme = 0, QObject* parent = nullptr);

    // Any index outside 0 to 4 is the update tab.
    static int sekmeSiniri(int sekme);

    QUrl gorunum() const override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    int sekme() const { return _sekme; }
    QVariantList sekmeler() const;
    bool icerikte() const { return m_icerikte; }
    int odakSatir() const { return m_odakSatir; }
    int odakSutun() const { return m_odakSutun; }
    // The controls of the shown tab: the number of controls of each row.
    QList<int> satirlar() const;

    // Account name, expiry date and trial for the account information and expiry text; "—" where missing.
    static QStringList hesapSatirlari(const QJsonObject& hesap, const QString& bitis);
    QStringList hesapBilgisi() const { return m_hesapBilgisi; }
    QString surumEtiketi() const;

    KategoriModeli* kategoriler() const { return m_kategoriler; }

    static QString dilBasligi(const QString& kod);
    static QString cihazDiliEtiketi(const QString& kod);
    QString dilBasligi() const { return m_dilBasligi; }
    QVariantList diller() const { return m_diller; }

    GuncellePaneli* guncellePaneli() const { return m_guncellePaneli; }

    // Frame.
    Q_INVOKABLE void sekmeSec(int i);
    // Puts the keyboard cursor on a control of the shown tab (after a pointer action on it).
    Q_INVOKABLE void odakla(int satir, int sutun);
    Q_INVOKABLE void sekmelereDon();

    // Account tab.
    Q_INVOKABLE void hesabiDegistir() { _hesabiDegistir(); }
    QCoro::Task<> _hesabiDegistir();

    // Categories tab.
    Q_INVOKABLE void katDegis(int i);
    Q_INVOKABLE void _tasi(int i, int d);
    Q_INVOKABLE void surukle(int a, int b);
    Q_INVOKABLE void katSifirla();
    void kategorileriOku();

    // Player tab.
    Q_INVOKABLE void bicimSec(const QString& v);
    Q_INVOKABLE void oranSec(const QString& v);
    Q_INVOKABLE void tamponSec(int v);
    Q_INVOKABLE void donanimSec(bool v);

    // Parental tab.
    QCoro::Task<bool> _eskiDogrula();
    QCoro::Task<> _sifreBelirle();
    QCoro::Task<> _sifreKaldir();
    QCoro::Task<> _yetiskin(bool deger);
    Q_INVOKABLE void sifreBelirle() { _sifreBelirle(); }
    Q_INVOKABLE void sifreKaldir() { _sifreKaldir(); }
    Q_INVOKABLE void yetiskinSec(bool deger) { _yetiskin(deger); }

    // General tab.
    Q_INVOKABLE void dilSec(const QString& kod);
    Q_INVOKABLE void onbellekTemizle();
    Q_INVOKABLE void duzenSifirla() { _duzenSifirla(); }
    QCoro::Task<> _duzenSifirla();

signals:
    void sekmeChanged();
    void odakChanged();

private:
    bool _sekmeGorunur(int sekme) const { return gosteriliyor() && _sekme == sekme; }
    void _d(const std::function<void()>& degisiklik);
    void _odakKur(bool icerikte, int satir, int sutun);
    void _odakDuzelt();
    void _bas();
    // The update tab's panel is made when the tab is shown (it checks at once) and goes when it is left.
    void _guncellePaneliKur();

    int _sekme = 0;
    bool m_icerikte = false;
    int m_odakSatir = 0;
    int m_odakSutun = 0;
    QStringList m_hesapBilgisi;
    KategoriModeli* m_kategoriler;
    QString m_dilBasligi;
    QVariantList m_diller;
    bool m_soruyor = false;
    QPointer<GuncellePaneli> m_guncellePaneli;
    bool m_gosterildi = false;
};

// Opens the settings screen over the screen baglam (asking the settings password first when one is set) on
// the given tab; returns when the settings screen has closed or the password was refused.
QCoro::Task<> ayarlarAc(QPointer<Ekran> baglam, int sekme = 0);

} // namespace corvalis
