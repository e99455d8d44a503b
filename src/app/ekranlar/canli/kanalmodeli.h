#pragma once

#include "kayitlar.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace corvalis {

// The channel column: positions into the screen's list of visible channels, never copies of the records.
// Rows are made by the view only while they are in sight.
class KanalModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by CanliEkran")

public:
    enum Rol { SidRol = Qt::UserRole + 1, AdRol, LogoRol, FavoriRol };

    explicit KanalModeli(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_yerler.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // New contents: `kaynak` must outlive the model or the next call.
    void kur(const QList<Kanal>* kaynak, QList<int> yerler);
    // The favourite marks may have changed.
    void favorilerDegisti();

    int sayi() const { return int(m_yerler.size()); }
    const Kanal& kanal(int i) const { return m_kaynak->at(m_yerler.at(i)); }
    const QList<int>& yerler() const { return m_yerler; }

private:
    const QList<Kanal>* m_kaynak = nullptr;
    QList<int> m_yerler;
};

} // namespace corvalis
