/*
 * Implements the categories-tab list model, which the settings screen fills through kur, and the
 * list reordering for a drag. Each row exposes the category id, its name, its hidden flag and a
 * ready label built by metin. kur either updates the rows in place or resets the model, depending
 * on whether the row count changed.
 */
#include "kategoriayar.h"

namespace corvalis {

int KategoriModeli::rowCount(const QModelIndex& parent) const {
    // The list is flat: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_liste.size());
}

QHash<int, QByteArray> KategoriModeli::roleNames() const {
    return {{KimlikRol, "kimlik"}, {AdRol, "ad"}, {GizliRol, "gizli"}, {MetinRol, "metin"}};
}

QVariant KategoriModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_liste.size()) return {};
    const Kategori& k = m_liste.at(index.row());
    switch (role) {
    case KimlikRol:
        return k.id;
    case AdRol:
        return k.ad;
    case GizliRol:
        // value() gives false for a row past the end of the flag list, so a missing flag shows as
        // visible.
        return m_gizli.value(index.row());
    case MetinRol:
        // The position in the label is 1-based: row 0 is shown as "1.".
        return metin(index.row() + 1, k.ad, m_gizli.value(index.row()));
    }
    return {};
}

QString KategoriModeli::metin(int sira, const QString& ad, bool gizli) {
    QString s = gizli ? QStringLiteral("✕") : QStringLiteral("✓");
    s += QStringLiteral("   ") + QString::number(sira) + QStringLiteral(". ") + ad;
    if (gizli) s += QStringLiteral("   — gizli");
    return s;
}

void KategoriModeli::kur(const QList<Kategori>& liste, const QList<bool>& gizli) {
    if (liste == m_liste && gizli == m_gizli) return;
    if (liste.size() == m_liste.size()) {
        // Same number of rows (a move, a hidden flag): the rows stay, their contents change. Views keep their
        // delegates, which may be the ones that asked for the change.
        m_liste = liste;
        m_gizli = gizli;
        // An empty list has no range to report.
        if (!m_liste.isEmpty()) emit dataChanged(index(0), index(int(m_liste.size()) - 1));
        return;
    }
    beginResetModel();
    m_liste = liste;
    m_gizli = gizli;
    endResetModel();
    // The count changes only on this path, so sayiChanged is emitted only here.
    emit sayiChanged();
}

QList<Kategori> suruklenmis(QList<Kategori> liste, int a, int b) {
    // b may equal the list size (a drop after the last row); out-of-range indexes return the list
    // unchanged.
    if (a < 0 || a >= liste.size() || b < 0 || b > liste.size()) return liste;
    const Kategori k = liste.takeAt(a);
    // Taking row a out first shifts the later rows down by one. For example, with a = 1 and b = 4
    // in a list of five, the item lands at index 3, just before the row that was at 4.
    liste.insert(a < b ? b - 1 : b, k);
    return liste;
}

} // namespace corvalis
