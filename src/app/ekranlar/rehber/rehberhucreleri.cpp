/*
 * Keeps the cells of one grid row as a list model whose rows are only ever added, never removed.
 * setEkran and setSira choose the screen and the row, and each refresh asks the screen for that
 * row's cells into a scratch vector. It then compares them with the cells already made and signals
 * only the changed range and roles. The first m_sayi rows hold programmes; later rows keep stale
 * values with dolu false. The screen's hucrelerDegisti refreshes only when its range covers this
 * row, while kanallarDegisti always does.
 */
#include "rehberhucreleri.h"

namespace corvalis {

RehberHucreleri::RehberHucreleri(QObject* parent) : QAbstractListModel(parent) {}

int RehberHucreleri::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_hucreler.size());
}

QVariant RehberHucreleri::data(const QModelIndex& index, int role) const {
    // Rows past m_sayi are still answered with their stale values; DoluRol is what tells the
    // delegate to hide them.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const RehberHucresi& h = m_hucreler[size_t(index.row())];
    switch (role) {
    case DoluRol:
        return index.row() < m_sayi;
    case AdRol:
        return h.ad;
    case KonumRol:
        return h.konum;
    case SureRol:
        return h.sure;
    case ZamanRol:
        return h.zaman;
    case SimdiRol:
        return h.simdi;
    case GecmisRol:
        return h.gecmis;
    case ArsivRol:
        return h.arsiv;
    case SeciliRol:
        return h.secili;
    default:
        return {};
    }
}

QHash<int, QByteArray> RehberHucreleri::roleNames() const {
    return {{DoluRol, "dolu"},     {AdRol, "ad"},       {KonumRol, "konum"},
            {SureRol, "sure"},     {ZamanRol, "zaman"}, {SimdiRol, "simdi"},
            {GecmisRol, "gecmis"}, {ArsivRol, "arsiv"}, {SeciliRol, "secili"}};
}

void RehberHucreleri::setEkran(RehberEkran* ekran) {
    if (m_ekran == ekran) return;
    // The old screen's connections are dropped first, so a screen that is no longer set cannot
    // refresh this row.
    disconnect(m_degisti);
    disconnect(m_kanallar);
    m_ekran = ekran;
    if (ekran) {
        m_degisti = connect(ekran, &RehberEkran::hucrelerDegisti, this, [this](int ilk, int son) {
            if (m_sira >= ilk && m_sira <= son) _yenile();
        });
        // A new order of the rows puts another channel on this row.
        m_kanallar = connect(ekran, &RehberEkran::kanallarDegisti, this, &RehberHucreleri::_yenile);
    }
    emit ekranDegisti();
    _yenile();
}

void RehberHucreleri::setSira(int sira) {
    if (m_sira == sira) return;
    m_sira = sira;
    emit siraDegisti();
    _yenile();
}

void RehberHucreleri::_yenile() {
    m_yeni.clear();
    // With no screen, or a row outside 0..kanalSayisi-1, m_yeni stays empty and every filled cell
    // becomes hidden.
    if (m_ekran && m_sira >= 0 && m_sira < m_ekran->kanalSayisi()) m_ekran->hucreler(m_sira, m_yeni);
    const int eskiSayi = m_sayi;
    const int yeniSayi = int(m_yeni.size());
    const int kapasite = int(m_hucreler.size());
    // Which of the cells already made change, and in what.
    int ilk = -1, son = -1;
    QList<int> roller;
    // Adds each changed role to the list once, and returns the flag so the loop can tell whether
    // the cell changed at all.
    const auto rol = [&](bool degisti, int r) {
        if (degisti && !roller.contains(r)) roller.append(r);
        return degisti;
    };
    for (int i = 0; i < std::min(yeniSayi, kapasite); ++i) {
        const RehberHucresi& a = m_hucreler[size_t(i)];
        const RehberHucresi& b = m_yeni[size_t(i)];
        // A cell that was hidden and now holds a programme changes dolu even when its other values
        // happen to match.
        bool d = rol(i >= eskiSayi, DoluRol);
        d |= rol(a.ad != b.ad, AdRol);
        d |= rol(a.konum != b.konum, KonumRol);
        d |= rol(a.sure != b.sure, SureRol);
        d |= rol(a.zaman != b.zaman, ZamanRol);
        d |= rol(a.simdi != b.simdi, SimdiRol);
        d |= rol(a.gecmis != b.gecmis, GecmisRol);
        d |= rol(a.arsiv != b.arsiv, ArsivRol);
        d |= rol(a.secili != b.secili, SeciliRol);
        if (d) {
            if (ilk < 0) ilk = i;
            son = i;
        }
    }
    // Cells emptied keep their last values, hidden: only their mark changes.
    if (yeniSayi < eskiSayi) {
        // Example: 5 filled cells shrink to 3 with nothing else changed, which gives ilk=3 and
        // son=4 with only dolu signalled.
        if (ilk < 0) ilk = yeniSayi;
        son = eskiSayi - 1;
        rol(true, DoluRol);
    }
    // Only cells within the current capacity are moved here; the rest are moved after
    // beginInsertRows so that views see them as new rows.
    for (int i = 0; i < std::min(yeniSayi, kapasite); ++i)
        m_hucreler[size_t(i)] = std::move(m_yeni[size_t(i)]);
    m_sayi = std::min(yeniSayi, kapasite);
    // One signal covers ilk..son, including unchanged cells in between, with the union of roles
    // that changed anywhere in that range.
    if (ilk >= 0) emit dataChanged(index(ilk), index(son), roller);
    if (yeniSayi > kapasite) {
        // A few more than asked, so that a row with one programme more does not add cells again.
        const int yeniKapasite = yeniSayi + 4;
        beginInsertRows({}, kapasite, yeniKapasite - 1);
        m_hucreler.resize(size_t(yeniKapasite));
        for (int i = kapasite; i < yeniSayi; ++i)
            m_hucreler[size_t(i)] = std::move(m_yeni[size_t(i)]);
        m_sayi = yeniSayi;
        endInsertRows();
    }
    // sayi is signalled only when the number of filled cells differs.
    if (m_sayi != eskiSayi) emit sayiDegisti();
}

} // namespace corvalis
