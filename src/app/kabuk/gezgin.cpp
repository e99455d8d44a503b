/*
 * Keeps the screen stack as a list model drawn by the QML root view, one row per screen. Its roles
 * give each delegate its controller, its view file, and whether it is a dialog, leaving, on top or
 * visible. Pushing appends a row and takes ownership of the screen. Popping marks rows as leaving
 * when a view is attached (gorunumBaglandi), so the view can animate and later call ayrilisBitti()
 * to remove the row; without a view, rows are removed at once. A screen's gosterildi() runs once:
 * on gorunumHazir() from the view, or directly at push without a view. Leaving rows are ignored by
 * the count, the top and the screen list.
 */
#include "gezgin.h"

#include "awaitsignal.h"
#include "gunluk.h"

#include <QPointer>

namespace corvalis {

Gezgin* gezgin() {
    // Never deleted, and made only here; QML receives this same object through create().
    static Gezgin* ornek = new Gezgin;
    return ornek;
}

Gezgin* Gezgin::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(gezgin(), QJSEngine::CppOwnership);
    return gezgin();
}

int Gezgin::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_kayitlar.size());
}

QHash<int, QByteArray> Gezgin::roleNames() const {
    return {{DenetleyiciRol, "denetleyici"},
            {GorunumRol, "gorunum"},
            {DiyalogRol, "diyalog"},
            {AyriliyorRol, "ayriliyor"},
            {UstRol, "ust"},
            {GorunurRol, "gorunur"},
            {GecisRol, "gecis"},
            {AgirRol, "agir"}};
}

QVariant Gezgin::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_kayitlar.size()) return {};
    const Kayit& k = m_kayitlar.at(index.row());
    switch (role) {
    case DenetleyiciRol:
        return QVariant::fromValue<QObject*>(k.ekran.data());
    case GorunumRol:
        return k.ekran ? k.ekran->gorunum() : QUrl();
    case DiyalogRol:
        return k.ekran && k.ekran->diyalog();
    case AyriliyorRol:
        return k.ayriliyor;
    case GecisRol:
        return k.gecis;
    case AgirRol:
        return k.ekran && k.ekran->agirGorunum();
    case UstRol:
        // Only the live top row counts as the top. A leaving row above it does not, because ust()
        // skips it.
        return !k.ayriliyor && k.ekran && k.ekran == ust();
    case GorunurRol: {
        // A leaving row stays visible so its exit animation can play. Any other row is hidden as
        // soon as a live non-dialog screen lies above it. For the stack [list, player, dialog],
        // the player is visible and the list is not.
        if (k.ayriliyor) return true;
        // Visible when every live screen above it is a dialog.
        for (qsizetype i = index.row() + 1; i < m_kayitlar.size(); ++i) {
            const Kayit& ustteki = m_kayitlar.at(i);
            if (!ustteki.ayriliyor && ustteki.ekran && !ustteki.ekran->diyalog()) return false;
        }
        return true;
    }
    }
    return {};
}

int Gezgin::etkinSayi() const {
    int n = 0;
    for (const Kayit& k : m_kayitlar)
        n += k.ayriliyor ? 0 : 1;
    return n;
}

int Gezgin::sayi() const {
    return etkinSayi();
}

// Scans from the end past leaving rows. Returns null when the stack is empty or every row is
// leaving.
Ekran* Gezgin::ust() const {
    for (qsizetype i = m_kayitlar.size() - 1; i >= 0; --i)
        if (!m_kayitlar.at(i).ayriliyor) return m_kayitlar.at(i).ekran;
    return nullptr;
}

QList<Ekran*> Gezgin::ekranlar() const {
    QList<Ekran*> out;
    for (const Kayit& k : m_kayitlar)
        if (!k.ayriliyor && k.ekran) out.append(k.ekran);
    return out;
}

// Top and visibility depend on the other rows, so every change refreshes both roles over the whole
// list. sayiChanged also drives the ust property.
void Gezgin::rollerDegisti() {
    if (!m_kayitlar.isEmpty())
        emit dataChanged(index(0), index(int(m_kayitlar.size()) - 1), {UstRol, GorunurRol});
    emit sayiChanged();
}

void Gezgin::it(Ekran* ekran) {
    // A screen that is already shown cannot be pushed again.
    Q_ASSERT(ekran && !ekran->m_gosteriliyor);
    qCDebug(lcKabuk) << "screen pushed:" << ekran->metaObject()->className();
    // From here the stack owns the screen; kaldir() and hepsiniDegistir() later delete it with
    // deleteLater().
    ekran->setParent(this);
    ekran->m_gosteriliyor = true;
    const int satir = int(m_kayitlar.size());
    beginInsertRows({}, satir, satir);
    m_kayitlar.append({ekran, false});
    endInsertRows();
    rollerDegisti();
    emit ekran->gosteriliyorChanged();
    // With a view attached, gosterildi() waits for the view's gorunumHazir().
    if (!m_gorunumVar) gosterildiBildir(ekran);
}

// The connection is made before the push because the screen may close during it(), since
// gosterildi() can run there; the flag then skips the wait. Connected first, the lambda records
// the result before untilSignal resumes the coroutine. baglam ends the connection when the frame
// goes.
QCoro::Task<QVariant> Gezgin::itVeBekle(Ekran* ekran) {
    QVariant sonuc;
    bool bitti = false;
    QObject baglam;
    connect(ekran, &Ekran::kapandi, &baglam, [&](const QVariant& s) {
        sonuc = s;
        bitti = true;
    });
    it(ekran);
    if (!bitti) co_await untilSignal(ekran, &Ekran::kapandi);
    co_return sonuc;
}

void Gezgin::degistir(Ekran* ekran) {
    // The old top is found before the push, because afterwards the new screen is the top. It then
    // leaves with an empty result, so both screens can animate at once.
    int ustSatir = -1;
    for (int i = int(m_kayitlar.size()) - 1; i >= 0; --i)
        if (!m_kayitlar.at(i).ayriliyor) {
            ustSatir = i;
            break;
        }
    it(ekran);
    if (ustSatir >= 0) ayril(ustSatir, {});
}

void Gezgin::hepsiniDegistir(const QList<Ekran*>& yeniler) {
    // The old entries are copied so they can be ended after the reset. gecis false marks the new
    // rows as having no transition.
    const QList<Kayit> eskiler = m_kayitlar;
    beginResetModel();
    m_kayitlar.clear();
    for (Ekran* ekran : yeniler) {
        Q_ASSERT(ekran && !ekran->m_gosteriliyor);
        ekran->setParent(this);
        ekran->m_gosteriliyor = true;
        m_kayitlar.append({ekran, false, false});
    }
    endResetModel();
    rollerDegisti();
    // The old screens end after the new ones are in place: whoever awaits them finds the new stack.
    for (qsizetype i = eskiler.size() - 1; i >= 0; --i) {
        const QPointer<Ekran> ekran = eskiler.at(i).ekran;
        if (!ekran) continue;
        // Rows still leaving already had their flag cleared and kapandi sent, so they are only
        // deleted.
        const bool gosteriliyordu = ekran->m_gosteriliyor;
        ekran->m_gosteriliyor = false;
        if (gosteriliyordu) {
            emit ekran->gosteriliyorChanged();
            emit ekran->kapandi({});
        }
        // Checked again because a kapandi handler may have deleted the screen.
        if (ekran) ekran->deleteLater();
    }
    // The new screens hear gosteriliyorChanged only after the old ones have closed.
    for (Ekran* ekran : yeniler) {
        emit ekran->gosteriliyorChanged();
        if (!m_gorunumVar) gosterildiBildir(ekran);
    }
}

void Gezgin::cikar(Ekran* ekran, const QVariant& sonuc) {
    int satir = -1;
    // Takes the last live row holding the screen. A screen that is not on the stack, or is already
    // leaving, is ignored, so a second kapat() does nothing.
    for (int i = 0; i < m_kayitlar.size(); ++i)
        if (m_kayitlar.at(i).ekran == ekran && !m_kayitlar.at(i).ayriliyor) satir = i;
    if (satir < 0) return;
    // Screens above it go with it, top first.
    for (int i = int(m_kayitlar.size()) - 1; i > satir; --i)
        if (!m_kayitlar.at(i).ayriliyor) ayril(i, {});
    ayril(satir, sonuc);
}

// The row changes before kapandi is emitted, so anyone awaiting the result already sees the screen
// gone from ust() and sayi.
void Gezgin::ayril(int satir, const QVariant& sonuc) {
    QPointer<Ekran> ekran = m_kayitlar.at(satir).ekran;
    qCDebug(lcKabuk) << "screen leaving:" << (ekran ? ekran->metaObject()->className() : "(gone)");
    if (m_gorunumVar) {
        m_kayitlar[satir].ayriliyor = true;
        emit dataChanged(index(satir), index(satir), {AyriliyorRol});
        rollerDegisti();
    } else {
        kaldir(satir);
    }
    // kaldir() only schedules deletion, so the screen normally still exists here; the guarded
    // pointer covers the case where it is already gone.
    if (ekran) {
        ekran->m_gosteriliyor = false;
        emit ekran->gosteriliyorChanged();
        emit ekran->kapandi(sonuc);
    }
}

void Gezgin::kaldir(int satir) {
    QPointer<Ekran> ekran = m_kayitlar.at(satir).ekran;
    beginRemoveRows({}, satir, satir);
    m_kayitlar.removeAt(satir);
    endRemoveRows();
    rollerDegisti();
    if (ekran) ekran->deleteLater();
}

// Starts the request without waiting for its outcome.
void Gezgin::geri() {
    geriIstegi();
}

QCoro::Task<bool> Gezgin::geriIstegi() {
    // The last live screen is never popped.
    if (etkinSayi() <= 1) co_return false;
    QPointer<Ekran> ekran = ust();
    if (!ekran) co_return false;
    const bool izin = co_await ekran->geriIzni();
    // The screen may have gone (or others were pushed) while it asked.
    if (!izin || !ekran || !ekran->gosteriliyor() || etkinSayi() <= 1) co_return false;
    cikar(ekran);
    co_return true;
}

void Gezgin::gorunumBaglandi() {
    m_gorunumVar = true;
}

void Gezgin::gorunumHazir(QObject* denetleyici) {
    if (auto* ekran = qobject_cast<Ekran*>(denetleyici)) gosterildiBildir(ekran);
}

void Gezgin::gosterildiBildir(Ekran* ekran) {
    if (ekran->m_gosterildiCagrildi || !ekran->m_gosteriliyor) return;
    ekran->m_gosterildiCagrildi = true;
    ekran->gosterildi();
}

// Only a row that is already leaving is removed. An unknown or live controller is ignored.
void Gezgin::ayrilisBitti(QObject* denetleyici) {
    for (int i = 0; i < m_kayitlar.size(); ++i)
        if (m_kayitlar.at(i).ayriliyor && m_kayitlar.at(i).ekran == denetleyici) {
            kaldir(i);
            return;
        }
}

} // namespace corvalis
