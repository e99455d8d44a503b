#pragma once

#include "ekran.h"
#include "katalog.h"
#include "kayitlar.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QVariantList>
#include <vector>

namespace corvalis {

// The grid's items: positions into the compact catalogue (records are made only for the rows in view), or
// the continue-watching entries with their progress and badge.
class IcerikModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Rol { AfisRol = Qt::UserRole + 1, IlerlemeRol, EtiketRol };

    struct Devam {
        Afis afis;
        double ilerleme = 0;
        QString etiket;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void katalogKoy(AfisListesi liste) { m_liste = std::move(liste); }
    void yerlerKoy(QList<int> yerler);
    void devamKoy(QList<Devam> devam);

    int boy() const { return m_devamMi ? int(m_devam.size()) : int(m_yerler.size()); }
    Afis afis(int satir) const;
    double ilerleme(int satir) const;
    QString etiket(int satir) const;

private:
    template <typename Koy> void degistir(int yeniBoy, Koy koy);

    AfisListesi m_liste;
    QList<int> m_yerler;
    QList<Devam> m_devam;
    bool m_devamMi = false;
};

// The browsing screen of movies (dizi false) or series (dizi true): categories on the left, the poster grid
// on the right, a search field on top.
class IcerikEkran : public corvalis::Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(bool dizi READ dizi CONSTANT)
    Q_PROPERTY(bool yukleniyor READ yukleniyor NOTIFY durumDegisti)
    Q_PROPERTY(QString hata READ hata NOTIFY durumDegisti)
    Q_PROPERTY(bool tekrarVar READ tekrarVar NOTIFY durumDegisti)
    Q_PROPERTY(QString sorgu READ sorgu NOTIFY sorguDegisti)
    Q_PROPERTY(QString secili READ secili NOTIFY seciliDegisti)
    Q_PROPERTY(QVariantList satirlar READ satirlar NOTIFY satirlarDegisti)
    Q_PROPERTY(corvalis::IcerikModeli* izgara READ izgara CONSTANT)
    Q_PROPERTY(int adet READ adet NOTIFY izgaraDegisti)
    Q_PROPERTY(QString bosMetin READ bosMetin NOTIFY izgaraDegisti)

public:
    static inline const QString kTumu = QStringLiteral("__tumu__");
    static inline const QString kDevam = QStringLiteral("__devam__");

    explicit IcerikEkran(bool dizi, QObject* parent = nullptr);

    QUrl gorunum() const override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    bool dizi() const { return m_dizi; }
    bool yukleniyor() const { return m_yukleniyor; }
    QString hata() const { return m_hata; }
    // The error can be retried ("Liste yüklenemedi"), unlike an empty catalogue.
    bool tekrarVar() const { return m_tekrarVar; }
    QString sorgu() const { return m_sorgu; }
    QString secili() const { return m_secili; }
    // Column rows: maps with "id", "ad", "sayi", "devam".
    QVariantList satirlar() const;
    IcerikModeli* izgara() { return &m_izgara; }
    int adet() const { return m_izgara.boy(); }
    // The text shown instead of an empty grid.
    QString bosMetin() const;

    // The titles after the adult filter and the categories shown, for tests and the column.
    int baslikSayisi() const { return int(m_gorunur.size()); }
    const QList<Kategori>& kategoriler() const { return m_kategoriler; }
    int sayi(const QString& kategoriId) const { return m_sayilar.value(kategoriId); }

    // (Re)loads the catalogue; run at opening and by "Tekrar dene".
    Q_INVOKABLE void yukle() { _yukle(); }
    QCoro::Task<> _yukle();
    Q_INVOKABLE void kategoriSec(const QString& id);
    // Every change of the search field; blanks around the text are ignored.
    Q_INVOKABLE void sorguYaz(const QString& metin);
    Q_INVOKABLE void temizle();
    Q_INVOKABLE void geri();
    // A card was chosen: its detail screen opens.
    Q_INVOKABLE void ac(int satir);
    // Pushes the movie or series detail screen and redraws when it is closed.
    QCoro::Task<> _ac(Afis afis);

signals:
    void durumDegisti();
    void sorguDegisti();
    void seciliDegisti();
    void satirlarDegisti();
    void izgaraDegisti();
    // The view moves the keyboard into the search field (Ctrl+F).
    void aramaIstendi();
    // The view scrolls the grid back to its top (a row was chosen).
    void basaDon();
    // The view empties its search field (the query was cleared here).
    void aramaTemizlendi();

private:
    QList<IcerikModeli::Devam> _devam() const;
    void _liste();
    QList<int> _ara();

    const bool m_dizi;
    bool m_kapandi = false;
    bool m_yukleniyor = true;
    QString m_hata;
    bool m_tekrarVar = false;
    QString m_sorgu;
    QString m_secili = kTumu;

    AfisListesi m_afisler;        // everything loaded, adult titles included
    std::vector<int> m_gorunur;   // positions of the titles that may be shown
    std::vector<bool> m_yetiskin; // per position: the title is of an adult category
    // The last searches (folded query, positions): typing on narrows the closest one, deleting finds its
    // earlier answer again.
    std::vector<std::pair<QByteArray, QList<int>>> m_aramalar;
    QSet<QString> m_yetiskinIdler; // ids of adult titles, to keep them out of continue watching
    QList<Kategori> m_kategoriler; // shown categories
    QHash<QString, int> m_sayilar; // titles per category id, adult ones included
    IcerikModeli m_izgara;
};

} // namespace corvalis
