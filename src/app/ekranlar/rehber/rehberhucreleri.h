#pragma once

#include "rehberekran.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace corvalis {

// The cells of one row of the guide grid in its time window, as typed roles: a row's delegate binds its cells
// to them, so moving through the rows or through time makes no script objects for the engine to collect (its
// pauses were longer than a frame). Each row delegate keeps one; a reused delegate only gives it another row.
// Rows never go away: cells left over stay made, hidden, and are rebound when a row has more programmes.
class RehberHucreleri : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvalis::RehberEkran* ekran READ ekran WRITE setEkran NOTIFY ekranDegisti)
    Q_PROPERTY(int sira READ sira WRITE setSira NOTIFY siraDegisti)
    // Cells with a programme.
    Q_PROPERTY(int sayi READ sayi NOTIFY sayiDegisti)

public:
    enum Rol {
        DoluRol = Qt::UserRole + 1,
        AdRol,
        KonumRol,
        SureRol,
        ZamanRol,
        SimdiRol,
        GecmisRol,
        ArsivRol,
        SeciliRol
    };
    static constexpr int kIlkKapasite = 8; // a window of hour-long programmes

    explicit RehberHucreleri(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    RehberEkran* ekran() const { return m_ekran; }
    void setEkran(RehberEkran* ekran);
    int sira() const { return m_sira; }
    void setSira(int sira);
    int sayi() const { return m_sayi; }
    const RehberHucresi& hucre(int i) const { return m_hucreler.at(size_t(i)); }

signals:
    void ekranDegisti();
    void siraDegisti();
    void sayiDegisti();

private:
    void _yenile();

    QPointer<RehberEkran> m_ekran;
    QMetaObject::Connection m_degisti, m_kanallar;
    int m_sira = -1;
    int m_sayi = 0;
    std::vector<RehberHucresi> m_hucreler = std::vector<RehberHucresi>(kIlkKapasite);
    std::vector<RehberHucresi> m_yeni; // kept to spare an allocation on every change
};

} // namespace corvalis
