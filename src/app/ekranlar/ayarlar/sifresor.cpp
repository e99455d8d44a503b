/*
 * Implements the digit-only password prompt that the settings screen awaits through sor. The view
 * writes its two fields through setAlan and setTekrar, which keep only digits. Enter goes through
 * _tamam, which in new-password mode checks the length and the repeat before finishing; Escape
 * cancels. _bitir clears both fields and closes with the entry, or with an empty variant on
 * cancel.
 */
#include "sifresor.h"

#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"

namespace corvalis {

_SifreSor::_SifreSor(QString baslik, bool yeni, QObject* parent)
    : Ekran(parent), m_baslik(std::move(baslik)), m_yeni(yeni) {}

QUrl _SifreSor::gorunum() const {
    return gorunumAdresi("ekranlar/ayarlar/SifreSorGorunumu.qml");
}

QCoro::Task<std::optional<QString>> _SifreSor::sor(QString baslik, bool yeni) {
    const QVariant sonuc = co_await gezgin()->itVeBekle(new _SifreSor(std::move(baslik), yeni));
    // Only a string result counts as an entry; the empty variant from vazgec, or any other way of
    // closing, gives nullopt.
    if (sonuc.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return sonuc.toString();
}

QString _SifreSor::suz(const QString& v) {
    QString out;
    for (QChar c : v) {
        // Non-digits are skipped and digits beyond kEnCokHane are dropped; for example, "a12b3"
        // becomes "123".
        if (out.size() >= kEnCokHane) break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    }
    return out;
}

void _SifreSor::setAlan(const QString& v) {
    const QString s = suz(v);
    if (s == m_alan) {
        // The view may hold a refused character: tell it the kept text.
        if (s != v) emit alanChanged();
        return;
    }
    m_alan = s;
    emit alanChanged();
}

void _SifreSor::setTekrar(const QString& v) {
    const QString s = suz(v);
    if (s == m_tekrar) {
        if (s != v) emit tekrarChanged();
        return;
    }
    m_tekrar = s;
    emit tekrarChanged();
}

void _SifreSor::_tamam() {
    // Once the prompt is no longer shown this does nothing, so a late Enter after closing has no
    // effect.
    if (!gosteriliyor()) return;
    if (m_yeni) {
        QString hata;
        if (m_alan.size() < kEnAzHane)
            hata = dil(QStringLiteral("En az 4 hane"));
        else if (m_alan != m_tekrar)
            hata = dil(QStringLiteral("Şifreler aynı değil"));
        if (!hata.isEmpty()) {
            // hataChanged fires only when the text differs, so repeating the same mistake does not
            // notify again.
            if (hata != m_hata) {
                m_hata = hata;
                emit hataChanged();
            }
            return;
        }
    }
    // In asking mode any entry, even an empty one, is returned; checking it is left to the caller.
    _bitir(QVariant(m_alan));
}

void _SifreSor::vazgec() {
    _bitir(QVariant());
}

void _SifreSor::_bitir(const QVariant& sonuc) {
    if (!gosteriliyor()) return;
    // The entered digits do not outlive the prompt.
    m_alan.clear();
    m_tekrar.clear();
    emit alanChanged();
    emit tekrarChanged();
    kapat(sonuc);
}

bool _SifreSor::tus(int key, int, const QString&, bool) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        _tamam();
        return true;
    case Qt::Key_Escape:
        vazgec();
        return true;
    }
    // Modal: nothing reaches the screen below.
    return true;
}

} // namespace corvalis
