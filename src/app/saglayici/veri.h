#pragma once

#include "xtream.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QVariantMap>
#include <exception>
#include <memory>
#include <optional>

namespace corvalis {

// A full movie or series catalogue.
struct Katalog {
    QList<Kategori> kategoriler;
    AfisListesi afisler;
};

// A load that several callers share: the first starts it, all wait for the same result or failure.
class BekleyenKatalog : public QObject {
    Q_OBJECT
public:
    bool bitti = false;
    std::optional<Katalog> sonuc;
    std::exception_ptr hata;
signals:
    void tamamlandi();
};

// The in-memory catalogue of the loaded provider account. Process-wide, UI thread only.
class Veri : public QObject {
    Q_OBJECT
public:
    // Built once by the start-up; its provider clients use the platform services of `platform`.
    explicit Veri(const Platform& platform, QObject* parent = nullptr);
    ~Veri() override;
    static Veri& ornek();

    // Loads the account {"domain", "username", "password"}. Throws XtreamHatasi when the categories or the
    // channels cannot be loaded, or when the provider refuses the account (reddedildi()); the store then
    // keeps its previous contents. A load overtaken by a later one is dropped and throws as well.
    QCoro::Task<> yukle(QVariantMap hesapKaydi);

    std::shared_ptr<const Xtream> xtream() const { return m_xtream; }
    const QList<Kategori>& kategoriler() const { return m_kategoriler; }
    const QList<Kanal>& kanallar() const { return m_kanallar; }
    const QList<Kanal>& radyolar() const { return m_radyolar; }
    const QJsonObject& hesap() const { return m_hesap; }
    const QList<Afis>& filmler() const { return m_filmler; }
    const QList<Afis>& diziler() const { return m_diziler; }
    // The newest titles that may be shown: those of adult movie / series categories are left out unless adult
    // content is allowed; without the category list (it failed) none can be told apart and none is shown.
    QList<Afis> gorunurFilmler() const;
    QList<Afis> gorunurDiziler() const;

    QList<Kanal> gorunurKanallar() const;
    QList<Kategori> tvKategoriler() const;
    QList<Kategori> radyoKategoriler() const;
    QList<Kategori> suz(const QList<Kategori>& liste) const;
    std::optional<Kanal> kanal(const QString& sid) const;
    bool yetiskinKanal(const Kanal& kanal) const;
    QString bitis() const;

    // Full catalogues, loaded on first demand and kept; a failed load is forgotten. Require a loaded account.
    QCoro::Task<Katalog> filmListesi();
    QCoro::Task<Katalog> diziListesi();

    // For tests: back to the empty store.
    void _sifirla();

signals:
    void yuklendi();

private:
    QSet<QString> _yetiskinKat() const;
    QSet<QString> _yetiskinKat(const QList<Kategori>& kategoriler) const;
    bool _izinli() const;
    bool _yetiskinMi(const QString& ad) const;
    QList<Kategori> _kanalKategorileri(const QList<Kanal>& kanallar) const;
    QList<Afis> _gorunurAfisler(const QList<Afis>& afisler,
                                const std::optional<QList<Kategori>>& kategoriler) const;
    QCoro::Task<Katalog> _liste(bool dizi);
    QCoro::Task<> _listeYukle(std::shared_ptr<BekleyenKatalog> bekleyen, std::shared_ptr<const Xtream> x,
                              bool dizi);

    const Platform& m_platform;
    std::shared_ptr<const Xtream> m_xtream;
    QList<Kategori> m_kategoriler;
    QList<Kanal> m_kanallar;
    QList<Kanal> m_radyolar;
    QHash<QString, qsizetype> m_kanalSirasi; // sid -> index of its first entry in m_kanallar
    struct GorunurKanallar {
        QList<Kanal> kaynak; // m_kanallar when it was made
        QSet<QString> gizli; // the adult categories then
        QList<Kanal> liste;
    };
    mutable std::optional<GorunurKanallar> m_gorunur;
    QJsonObject m_hesap;
    QList<Afis> m_filmler;
    QList<Afis> m_diziler;
    std::optional<QList<Kategori>> m_filmKategorileri; // none when the list could not be loaded
    std::optional<QList<Kategori>> m_diziKategorileri;
    quint64 m_nesil = 0; // the latest load
    std::shared_ptr<BekleyenKatalog> m_filmBekleyen;
    std::shared_ptr<BekleyenKatalog> m_diziBekleyen;
};

} // namespace corvalis
