/*
 * Runs the operator-message cycle. baslat arms a one-shot timer and a periodic one, and each
 * timeout calls _yokla. A poll tries the base addresses in order through _gonder, which adds the
 * panel's identity fields and operator header to every form post. The first usable answer is
 * parsed, its messages are shown one at a time by _goster, and each confirmed one is reported by
 * _okundu. While a dialog is open, ticks send _nabiz instead of polling, and cikis stops the
 * timers before sending one exit post to the first base.
 */
#include "mesajlar.h"

#include "clock.h"
#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "gunluk.h"
#include "panel.h"
#include "tekil.h"
#include "yoklama.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace corvalis {

namespace {

Mesajlar* g_ornek = nullptr;

const QString kMesajlarYolu = QStringLiteral("/api/v1/mesajlar");

} // namespace

Mesajlar::Mesajlar(const Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    tekilKaydet(g_ornek, this);
}

Mesajlar::~Mesajlar() {
    durdur();
    tekilKaydet<Mesajlar>(g_ornek, nullptr);
}

Mesajlar& Mesajlar::ornek() {
    return tekilOrnek(g_ornek);
}

void Mesajlar::baslat(Gezgin* anahtar) {
    // A second start, a null stack or a platform without a clock leaves everything as it is, so
    // the timers are created only once.
    if (m_anahtar || !anahtar || !m_platform.clock) return;
    m_anahtar = anahtar;
    m_ilk = m_platform.clock->createTimer(this);
    m_ilk->setSingleShot(true);
    connect(m_ilk.get(), &Timer::timeout, this, [this] { _yokla(); });
    m_ilk->start(kIlkYoklamaMs);
    m_periyot = m_platform.clock->createTimer(this);
    m_periyot->setSingleShot(false);
    connect(m_periyot.get(), &Timer::timeout, this, [this] { _yokla(); });
    m_periyot->start(kYoklamaAraligiMs);
}

void Mesajlar::durdur() {
    // The first poll goes too: an exit notice must not be followed by a poll.
    if (m_ilk) m_ilk->stop();
    m_ilk.reset();
    if (m_periyot) m_periyot->stop();
    m_periyot.reset();
}

QCoro::Task<HttpResponse> Mesajlar::_gonder(QString taban, QString yol, FormFields ek, int zamanAsimiMs) {
    Http* http = m_platform.http;
    // Without an HTTP service the answer is a network error, which _yokla treats like an
    // unreachable base and skips.
    if (!http) {
        HttpResponse yok;
        yok.error = HttpError::Network;
        co_return yok;
    }
    FormFields alanlar = Panel::ornek().kimlikAlanlari();
    alanlar.append(ek);
    const HttpHeaders basliklar = Panel::operatorBaslik();
    const QUrl adres(taban + yol);
    co_return co_await http->postForm(adres, alanlar, basliklar, zamanAsimiMs);
}

QCoro::Task<> Mesajlar::_yokla() {
    // While a dialog waits, the poll that opened it is still suspended in _goster with
    // m_yoklaniyor true, so this branch is the only way a tick still reaches the service.
    if (m_pencereAcik) {
        co_await _nabiz();
        co_return;
    }
    // A tick that arrives while a poll's requests are in flight is dropped rather than run beside
    // it.
    if (m_yoklaniyor) co_return;
    m_yoklaniyor = true;
    // The object may be destroyed during any co_await, so every resumption checks bu before
    // touching a member.
    QPointer<Mesajlar> bu(this);
    const QStringList tabanlar = Panel::tabanlar();
    const QString yol = kMesajlarYolu;
    const FormFields ek;
    for (const QString& taban : tabanlar) {
        const HttpResponse cevap = co_await _gonder(taban, yol, ek, kIstekZamanAsimiMs);
        if (!bu) co_return;
        // An unreachable base moves on to the next one. Any status other than 200 ends the poll,
        // so a 403 from the first base is not retried on the second.
        if (cevap.error != HttpError::None) {
            qCDebug(lcMesajlar) << "poll:" << taban << "unreachable";
            continue;
        }
        if (cevap.status != 200) {
            qCDebug(lcMesajlar) << "poll:" << taban << "answered HTTP" << cevap.status;
            break;
        }
        std::optional<QList<Mesaj>> liste;
        // A body that is not UTF-8 JSON counts like an unreachable base. A well-formed answer
        // without "durum" "ok" (none) ends the poll.
        try {
            liste = yoklamaCevabi(cevap.body);
        } catch (const std::exception&) {
            continue;
        }
        if (!liste) break;
        // The set is cleared for each answer, so it only skips an id repeated within this answer.
        // An unconfirmed message comes back in the next poll and is shown again.
        m_gosterilen.clear();
        for (qsizetype i = 0; i < liste->size(); ++i) {
            const Mesaj mesaj = liste->at(i);
            if (m_gosterilen.contains(mesaj.id)) continue;
            m_gosterilen.insert(mesaj.id);
            const std::optional<bool> onay = co_await _goster(mesaj.id, mesaj.baslik, mesaj.metin);
            if (!bu) co_return;
            // The rest of the answer waits for the next poll.
            if (!onay.value_or(false)) break;
        }
        // Only the first base that gave a usable answer is used.
        break;
    }
    m_yoklaniyor = false;
}

QCoro::Task<std::optional<bool>> Mesajlar::_goster(qint64 id, QString baslik, QString metin) {
    Gezgin* yigin = m_anahtar;
    // With no stack, or an empty one, nothing is shown and the poll stops. The message stays
    // unread on the service.
    if (!yigin || yigin->sayi() == 0) co_return std::nullopt;
    m_pencereAcik = true;
    QPointer<Mesajlar> bu(this);
    auto* pencere = new MesajPenceresi(std::move(baslik), std::move(metin));
    // The dialog's close value decides the outcome: okudum closes with true, and only a Bool true
    // counts as confirmation.
    const QVariant sonuc = co_await yigin->itVeBekle(pencere);
    if (!bu) co_return false;
    m_pencereAcik = false;
    const bool onay = sonuc.typeId() == QMetaType::Bool && sonuc.toBool();
    // The read report is not awaited, so it runs while the poll goes on to the next message.
    if (onay) _okundu(id);
    co_return onay;
}

QCoro::Task<> Mesajlar::_okundu(qint64 id) {
    QPointer<Mesajlar> bu(this);
    const QStringList tabanlar = Panel::tabanlar();
    const FormFields ek{{QStringLiteral("id"), QString::number(id)}};
    const QString yol = QStringLiteral("/api/v1/mesaj-okundu");
    for (const QString& taban : tabanlar) {
        const HttpResponse cevap = co_await _gonder(taban, yol, ek, kIstekZamanAsimiMs);
        if (!bu) co_return;
        // Each base is tried in turn until one answers 200. Failure on all of them is silent.
        if (cevap.error == HttpError::None && cevap.status == 200) co_return;
    }
}

QCoro::Task<> Mesajlar::_nabiz() {
    QPointer<Mesajlar> bu(this);
    const QStringList tabanlar = Panel::tabanlar();
    const QString yol = kMesajlarYolu;
    const FormFields ek;
    for (const QString& taban : tabanlar) {
        const HttpResponse cevap = co_await _gonder(taban, yol, ek, kIstekZamanAsimiMs);
        if (!bu) co_return;
        // A 403 also counts as reached, because the ping only needs the service to answer.
        if (cevap.error == HttpError::None && (cevap.status == 200 || cevap.status == 403)) co_return;
    }
}

QCoro::Task<> Mesajlar::cikis() {
    durdur();
    const QStringList tabanlar = Panel::tabanlar();
    // With no base address no notice is sent.
    if (tabanlar.isEmpty()) co_return;
    // The request's own time-out bounds the wait: its transfer is aborted after 2 s.
    const QString taban = tabanlar.first();
    const QString yol = QStringLiteral("/api/v1/cikis");
    const FormFields ek;
    // The answer is ignored because the exit notice never fails.
    co_await _gonder(taban, yol, ek, kCikisZamanAsimiMs);
}

// ---- The dialog

MesajPenceresi::MesajPenceresi(QString baslik, QString metin, QObject* parent)
    : Ekran(parent), m_baslik(std::move(baslik)), m_metin(std::move(metin)) {}

QUrl MesajPenceresi::gorunum() const {
    return gorunumAdresi("mesajlar/MesajPenceresiGorunumu.qml");
}

QString MesajPenceresi::baslik() const {
    return m_baslik.isEmpty() ? dil(QStringLiteral("Mesaj")) : m_baslik;
}

void MesajPenceresi::satirAraligiKur(QQuickTextDocument* belge) const {
    QTextDocument* metin = belge ? belge->textDocument() : nullptr;
    if (!metin) return;
    QTextCursor imlec(metin);
    imlec.select(QTextCursor::Document);
    QTextBlockFormat bicim;
    bicim.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
    imlec.mergeBlockFormat(bicim);
}

// Repeats are consumed without acting, so only a fresh press confirms or closes the dialog.
bool MesajPenceresi::tus(int key, int, const QString&, bool autoRepeat) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!autoRepeat) okudum();
        return true;
    case Qt::Key_Escape:
        if (!autoRepeat) kapat();
        return true;
    }
    // Modal: nothing reaches the screen below (copying the selected text is the body's own key).
    return true;
}

} // namespace corvalis
