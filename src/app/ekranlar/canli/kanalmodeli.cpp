/*
 * Serves channel rows to the view by mapping each row to a position in the borrowed list given to
 * kur. data reads the record through that position. The favourite role is asked of Duzen each time
 * it is read, so favorilerDegisti only re-signals that one role for every row instead of resetting
 * the model.
 */
#include "kanalmodeli.h"

#include "duzen.h"

namespace corvalis {

QVariant KanalModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_yerler.size() || !m_kaynak) return {};
    const Kanal& k = kanal(index.row());
    switch (role) {
    case SidRol:
        return k.sid;
    case AdRol:
        return k.ad;
    case LogoRol:
        return k.logo;
    case FavoriRol:
        return Duzen::ornek().favoriMi(k.sid);
    }
    return {};
}

QHash<int, QByteArray> KanalModeli::roleNames() const {
    return {{SidRol, "sid"}, {AdRol, "ad"}, {LogoRol, "logo"}, {FavoriRol, "favori"}};
}

void KanalModeli::kur(const QList<Kanal>* kaynak, QList<int> yerler) {
    beginResetModel();
    m_kaynak = kaynak;
    m_yerler = std::move(yerler);
    endResetModel();
}

void KanalModeli::favorilerDegisti() {
    if (!m_yerler.isEmpty()) emit dataChanged(index(0), index(int(m_yerler.size()) - 1), {FavoriRol});
}

} // namespace corvalis
