#pragma once

#include "kayitlar.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace corvalis {

// The rows of the categories tab: every live TV category in the user's order, hidden ones included.
class KategoriModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the settings screen")
    Q_PROPERTY(int sayi READ sayi NOTIFY sayiChanged)

public:
    enum Rol { KimlikRol = Qt::UserRole + 1, AdRol, GizliRol, MetinRol };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int sayi() const { return int(m_liste.size()); }
    const QList<Kategori>& liste() const { return m_liste; }
    bool gizli(int i) const { return m_gizli.value(i); }

    // The label of a row: "✓" or "✕", three spaces, the 1-based position, ". ", the name, and for a hidden
    // one "   — gizli".
    static QString metin(int sira, const QString& ad, bool gizli);

    // Takes a fresh list; rows are reset only when something changed.
    void kur(const QList<Kategori>& liste, const QList<bool>& gizli);

signals:
    void sayiChanged();

private:
    QList<Kategori> m_liste;
    QList<bool> m_gizli;
};

// The category list after a drag from row a dropped at insertion index b (counted before the move).
QList<Kategori> suruklenmis(QList<Kategori> liste, int a, int b);

} // namespace corvalis
