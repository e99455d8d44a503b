#pragma once

#include "ekran.h"
#include "kayitlar.h"

#include <QAbstractListModel>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace corvalis {

// The episodes of the selected season, with their display names and watched fractions.
class BolumModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Rol { BolumRol = Qt::UserRole + 1, SatirAdiRol, IlerlemeRol, IzlendiRol };

    struct Satir {
        Bolum bolum;
        QString satirAdi; // first line: number and name
        double ilerleme = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Same episodes: only the names and fractions change (the rows and their scroll position stay).
    void koy(QList<Satir> satirlar);
    const QList<Satir>& satirlar() const { return m_satirlar; }

private:
    QList<Satir> m_satirlar;
};

// The page of one series: details, season tabs, the episodes of the selected season, and the main button
// offering the episode to go on with.
class DiziDetay : public corvalis::Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QVariant afis READ afisDegeri CONSTANT)
    Q_PROPERTY(QVariant bilgi READ bilgiDegeri NOTIFY degisti)
    Q_PROPERTY(bool yukleniyor READ yukleniyor NOTIFY degisti)
    Q_PROPERTY(QString hata READ hata NOTIFY degisti)
    Q_PROPERTY(bool tekrarVar READ tekrarVar NOTIFY degisti)
    Q_PROPERTY(QVariantList dugmeler READ dugmeler NOTIFY degisti)
    Q_PROPERTY(bool altVar READ altVar NOTIFY degisti)
    Q_PROPERTY(QVariantList sezonlar READ sezonlar NOTIFY degisti)
    Q_PROPERTY(int sezon READ sezonNo NOTIFY degisti)
    Q_PROPERTY(corvalis::BolumModeli* bolumler READ bolumler CONSTANT)

public:
    explicit DiziDetay(Afis afis, QObject* parent = nullptr);

    QUrl gorunum() const override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    // What the main button offers.
    struct AnaDugme {
        enum Tur { Izle, Siradaki, Devam };
        Tur tur = Izle;
        Bolum bolum;
        std::optional<qint64> konum; // where it starts (read now)
        QString metin;
    };

    const Afis& afis() const { return _afis; }
    QVariant afisDegeri() const { return QVariant::fromValue(_afis); }
    const std::optional<DiziBilgi>& bilgi() const { return _bilgi; }
    QVariant bilgiDegeri() const { return _bilgi ? QVariant::fromValue(_bilgi->bilgi) : QVariant(); }
    bool yukleniyor() const { return _yukleniyor; }
    QString hata() const { return _hata; }
    // The error can be retried (a failed request), unlike an empty series.
    bool tekrarVar() const;
    QVariantList dugmeler() const;
    // The episodes area is shown: details with at least one season.
    bool altVar() const { return _bilgi && !_bilgi->sezonlar.isEmpty(); }
    // The season tabs as maps {"no", "metin"}, ascending.
    QVariantList sezonlar() const;
    std::optional<int> sezon() const { return _sezon; }
    int sezonNo() const { return _sezon.value_or(-1); }
    BolumModeli* bolumler() { return &_bolumModeli; }

    std::optional<AnaDugme> _anaDugme() const;
    // The episode the user played last in this series, by the continue-watching list.
    std::optional<Bolum> _sonBolum(const DiziBilgi& bilgi) const;
    QString _bolumAd(const Bolum& bolum) const;
    // The player's second line for an episode.
    QString _altBaslik(const Bolum& bolum) const;
    static QString _anahtar(const Bolum& bolum) { return QStringLiteral("b") + bolum.id; }

    Q_INVOKABLE void yukle() { _yukle(); }
    QCoro::Task<> _yukle();
    Q_INVOKABLE void dugmeBas(int sira);
    Q_INVOKABLE void sezonSec(int sezon);
    // An episode row of the selected season was pressed.
    Q_INVOKABLE void bolumSec(int satir);
    // Plays the season of `bolum` from `bolum`, at `konum` seconds or from the beginning.
    QCoro::Task<> _izle(Bolum bolum, std::optional<double> konum);
    void _devamYaz(const Bolum& bolum) const;
    static void _devamYaz(const Afis& dizi, const Bolum& bolum);

signals:
    void degisti();

private:
    void _bolumleriKur();

    const Afis _afis;
    std::optional<DiziBilgi> _bilgi;
    bool _yukleniyor = true;
    QString _hata;
    std::optional<int> _sezon;
    bool _kapandi = false;
    BolumModeli _bolumModeli;
};

} // namespace corvalis
