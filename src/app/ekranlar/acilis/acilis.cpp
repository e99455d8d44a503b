/*
 * Runs the splash screen's load loop. _dene fetches the stored account, loads the catalogue for it
 * through _yukle, binds the stores with Hesap::denetle and then puts the home screen in its place.
 * With no stored account it shows the sign-in form instead, and a successful _girisYap starts
 * _dene again. A failure sets a status text and arms a single-shot retry timer, unless the
 * provider refused the account kRetSiniri times in a row. Every coroutine checks a QPointer, the
 * shown flag and the attempt number after each await, so a deleted, hidden or superseded attempt
 * drops its result.
 */
#include "acilis.h"

#include "anaekran.h"
#include "clock.h"
#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "guncellepaneli.h"
#include "hesap.h"
#include "veri.h"
#include "xtreamhatasi.h"

#include <QPointer>
#include <exception>

namespace corvalis {

namespace {
// The retry delay, 15 s, matching the "15 sn" in the failure text.
constexpr int kYenidenDenemeMs = 15000;
} // namespace

Acilis::Acilis(QObject* parent) : Ekran(parent), _durum(dil(QStringLiteral("Bağlanılıyor…"))) {
    // Closing the screen cancels the pending retry.
    connect(this, &Ekran::gosteriliyorChanged, this, [this] {
        // Hiding the screen, for example under another screen, also stops a pending retry.
        if (!gosteriliyor()) _durdur();
    });
}

Acilis::~Acilis() = default;

QUrl Acilis::gorunum() const {
    return gorunumAdresi("ekranlar/acilis/AcilisGorunumu.qml");
}

void Acilis::gosterildi() {
    _dene();
}

bool Acilis::zamanlayiciBekliyor() const {
    // False until the first failure, because the timer is only created then.
    return _zamanlayici && _zamanlayici->isActive();
}

void Acilis::_durdur() {
    if (_zamanlayici) _zamanlayici->stop();
}

bool Acilis::tus(int key, int, const QString&, bool) {
    // The splash screen is the only screen on the stack: Escape has nothing to go back to.
    return key == Qt::Key_Escape;
}

QCoro::Task<> Acilis::_dene() {
    // A second call while an attempt is running is ignored, so pressing YENİLE twice or a timer
    // firing mid-load does not start a second load.
    if (_calisiyor || !gosteriliyor()) co_return;
    _durdur();
    // The attempt number is kept so that each resumption can check it is still the latest attempt
    // before writing state.
    const int n = ++_deneme;
    _calisiyor = true;
    _durum = dil(QStringLiteral("Yenileniyor…"));
    m_form = false;
    emit degisti();

    // Detects the screen being deleted while the coroutine is suspended; every resumption tests it
    // before touching members.
    QPointer<Acilis> bu(this);
    std::optional<QVariantMap> kayit;
    QString hata;
    try {
        kayit = co_await HesapKaynagi::ornek().kayit();
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        hata = QStringLiteral("?");
    }
    if (!bu || !gosteriliyor() || _deneme != n) co_return;
    // No error and no record means no account is known: the sign-in form is shown instead of a
    // retry.
    if (hata.isEmpty() && !kayit) {
        _calisiyor = false;
        _formGoster();
        co_return;
    }

    bool reddedildi = false;
    if (hata.isEmpty()) {
        _durum = dil(QStringLiteral("Lütfen bekleyin, içerik yükleniyor…"));
        emit degisti();
        try {
            // _yukle turns loader exceptions into a Yukleme, so only exceptions from
            // Hesap::denetle reach the catches below.
            const Yukleme y = co_await _yukle(*kayit);
            if (!bu || !gosteriliyor() || _deneme != n) co_return;
            hata = y.hata;
            reddedildi = y.reddedildi;
            // Bound only now: the provider answered the account as valid. A wrong or unreachable server never
            // resets the user's data.
            if (hata.isEmpty()) co_await Hesap::denetle(*kayit);
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        } catch (...) {
            hata = QStringLiteral("?");
        }
        if (!bu || !gosteriliyor() || _deneme != n) co_return;
        if (hata.isEmpty()) {
            _anaEkranaGec();
            co_return;
        }
    }

    // Counts refusals in a row: refused, refused, refused gives 1, 2, 3 and stops at kRetSiniri;
    // any failure that is not a refusal, such as an exception while reading the account, resets
    // the count to 0.
    m_ret = reddedildi ? m_ret + 1 : 0;
    _calisiyor = false;
    // At the limit no timer is started, so only a user action (YENİLE, sign-in, account change)
    // tries again.
    if (m_ret >= kRetSiniri) {
        _durum = dil(
            QStringLiteral("Sağlayıcı hesabı reddetti ({0}).\nOtomatik deneme durduruldu. Yeniden denemek "
                           "için YENİLE, başka bir hesap için HESABI DEĞİŞTİR."),
            {hata});
        emit degisti();
        co_return;
    }
    _durum =
        dil(QStringLiteral("Yayın sunucusundan liste alınamadı ({0}).\n15 sn sonra yeniden denenecek. Hemen "
                           "denemek için YENİLE."),
            {hata});
    emit degisti();
    // The timer is made once, from the clock service, on the first failure and reused; its timeout
    // runs _dene again.
    if (!_zamanlayici) {
        _zamanlayici = hizmetler().clock->createTimer(this);
        _zamanlayici->setSingleShot(true);
        connect(_zamanlayici.get(), &Timer::timeout, this, [this] { _dene(); });
    }
    _zamanlayici->start(kYenidenDenemeMs);
}

void Acilis::_anaEkranaGec() {
    Gezgin* g = gezgin();
    // A dialog over the splash screen (the update dialog, an operator message) stays until the user closes
    // it; then the home screen takes the splash screen's place. Replacing the top would close the dialog and
    // leave the splash screen under the home screen.
    if (gosteriliyor() && g->ust() != this) {
        // The connection is made only once while waiting, so each stack change does not add
        // another handler.
        if (!m_anaBekliyor)
            m_anaBekliyor = connect(g, &Gezgin::sayiChanged, this, [this] { _anaEkranaGec(); });
        return;
    }
    // Reached when the splash screen is on top or no longer shown; the wait connection is dropped
    // so later stack changes no longer call this.
    disconnect(m_anaBekliyor);
    m_anaBekliyor = {};
    // degistir replaces the top of the stack, here the splash screen itself, with the home screen.
    if (gosteriliyor()) g->degistir(new AnaEkran);
}

QCoro::Task<Acilis::Yukleme> Acilis::_yukle(QVariantMap kayit) {
    Yukleme y;
    try {
        co_await Veri::ornek().yukle(std::move(kayit));
    } catch (const XtreamHatasi& e) {
        y.hata = dil(e.mesaj());
        y.reddedildi = e.reddedildi();
    } catch (const std::exception& e) {
        y.hata = QString::fromUtf8(e.what());
    }
    co_return y;
}

void Acilis::_formGoster() {
    m_form = true;
    _durum.clear();
    // The form opens filled with the last server and user name used.
    m_formSunucu = HesapKaynagi::ornek().sonSunucu();
    m_formKullanici = HesapKaynagi::ornek().sonKullanici();
    emit degisti();
    // Started without waiting; the form is usable at once and m_anahtarlikYok is set when the
    // check answers.
    _anahtarlikSor();
}

QCoro::Task<> Acilis::_anahtarlikSor() {
    QPointer<Acilis> bu(this);
    const bool var = co_await HesapKaynagi::ornek().anahtarlikDenetle();
    if (!bu || !bu->gosteriliyor()) co_return;
    m_anahtarlikYok = !var;
    emit degisti();
}

QCoro::Task<> Acilis::_girisYap(QString sunucu, QString kullanici, QString parola) {
    // Ignored unless the form is up and no sign-in is pending, so a double submit sends one
    // request.
    if (!m_form || m_formCalisiyor || !gosteriliyor()) co_return;
    m_formCalisiyor = true;
    m_formSunucu = sunucu;
    m_formKullanici = kullanici;
    m_formMesaji = dil(QStringLiteral("Hesap denetleniyor…"));
    emit degisti();
    QPointer<Acilis> bu(this);
    QString mesaj;
    try {
        // An empty message means the sign-in succeeded; any text is shown on the form.
        mesaj = co_await HesapKaynagi::ornek().girisYap(sunucu, kullanici, parola);
    } catch (const std::exception& e) {
        mesaj = QString::fromUtf8(e.what());
    } catch (...) {
        mesaj = QStringLiteral("?");
    }
    if (!bu || !gosteriliyor()) co_return;
    m_formCalisiyor = false;
    m_formMesaji = mesaj;
    emit degisti();
    // _calisiyor was cleared before the form was shown, so this attempt runs and now finds the
    // stored account.
    if (mesaj.isEmpty()) _dene();
}

void Acilis::hesabiDegistir() {
    if (gosteriliyor()) hesapDegistir();
}

QCoro::Task<> Acilis::_guncelle() {
    const QPointer<Ekran> baglam(this);
    co_await guncellemePenceresi(baglam);
}

QCoro::Task<> hesapDegistir() {
    co_await HesapKaynagi::ornek().cikisYap();
    Gezgin* g = gezgin();
    const QList<Ekran*> ekranlar = g->ekranlar();
    // With more than one screen on the stack, the one at index 1 is popped first; then the top is
    // replaced by a new splash screen, which starts at the form because the account was signed
    // out.
    if (ekranlar.size() > 1) g->cikar(ekranlar.at(1));
    g->degistir(new Acilis);
}

} // namespace corvalis
