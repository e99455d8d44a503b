#include "acilis.h"

#include "anaekran.h"
#include "clock.h"
#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "hesap.h"
#include "veri.h"

#include <QPointer>
#include <exception>

namespace corvalis {

namespace {
constexpr int kYenidenDenemeMs = 15000;
} // namespace

Acilis::Baglantilar Acilis::varsayilan() {
    Baglantilar b;
    b.kaynak = [] { return HesapKaynagi::ornek().kayit(); };
    b.giris = [](QString s, QString k, QString p) {
        return HesapKaynagi::ornek().girisYap(std::move(s), std::move(k), std::move(p));
    };
    b.anahtarlikYok = []() -> QCoro::Task<bool> {
        co_return !(co_await HesapKaynagi::ornek().anahtarlikDenetle());
    };
    b.sonGiris = [] {
        return std::pair{HesapKaynagi::ornek().sonSunucu(), HesapKaynagi::ornek().sonKullanici()};
    };
    b.denetle = [](QVariantMap r) { return Hesap::denetle(std::move(r)); };
    b.yukle = [](QVariantMap r) -> QCoro::Task<Yukleme> {
        Yukleme y;
        try {
            co_await Veri::ornek().yukle(std::move(r));
        } catch (const XtreamHatasi& e) {
            y.hata = dil(e.mesaj());
            y.reddedildi = e.reddedildi();
        } catch (const std::exception& e) {
            y.hata = QString::fromUtf8(e.what());
        }
        co_return y;
    };
    b.anaEkran = [] { return new AnaEkran; };
    b.degistir = [] { return hesapDegistir(); };
    return b;
}

Acilis::Acilis(QObject* parent) : Acilis(varsayilan(), parent) {}

Acilis::Acilis(Baglantilar baglantilar, QObject* parent)
    : Ekran(parent), m_b(std::move(baglantilar)), _durum(dil(QStringLiteral("Bağlanılıyor…"))) {
    // Closing the screen cancels the pending retry.
    connect(this, &Ekran::gosteriliyorChanged, this, [this] {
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
    if (_calisiyor || !gosteriliyor()) co_return;
    _durdur();
    const int n = ++_deneme;
    _calisiyor = true;
    _durum = dil(QStringLiteral("Yenileniyor…"));
    m_form = false;
    emit degisti();

    // The hooks are copied into this frame: the screen may be gone when they resume.
    QPointer<Acilis> bu(this);
    const auto kaynak = m_b.kaynak;
    const auto denetle = m_b.denetle;
    const auto yukle = m_b.yukle;
    std::optional<QVariantMap> kayit;
    QString hata;
    try {
        kayit = co_await kaynak();
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        hata = QStringLiteral("?");
    }
    if (!bu || !gosteriliyor() || _deneme != n) co_return;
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
            const Yukleme y = co_await yukle(*kayit);
            if (!bu || !gosteriliyor() || _deneme != n) co_return;
            hata = y.hata;
            reddedildi = y.reddedildi;
            // Bound only now: the provider answered the account as valid. A wrong or unreachable server never
            // resets the user's data.
            if (hata.isEmpty()) co_await denetle(*kayit);
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        } catch (...) {
            hata = QStringLiteral("?");
        }
        if (!bu || !gosteriliyor() || _deneme != n) co_return;
        if (hata.isEmpty()) {
            gezgin()->degistir(m_b.anaEkran());
            co_return;
        }
    }

    m_ret = reddedildi ? m_ret + 1 : 0;
    _calisiyor = false;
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
    if (!_zamanlayici) {
        _zamanlayici = hizmetler().clock->createTimer(this);
        _zamanlayici->setSingleShot(true);
        connect(_zamanlayici.get(), &Timer::timeout, this, [this] { _dene(); });
    }
    _zamanlayici->start(kYenidenDenemeMs);
}

void Acilis::_formGoster() {
    m_form = true;
    _durum.clear();
    if (m_b.sonGiris) {
        const auto [sunucu, kullanici] = m_b.sonGiris();
        m_formSunucu = sunucu;
        m_formKullanici = kullanici;
    }
    emit degisti();
    if (m_b.anahtarlikYok) {
        QPointer<Acilis> bu(this);
        [](QPointer<Acilis> bu, auto sorgu) -> QCoro::Task<> {
            const bool yok = co_await sorgu();
            if (bu && bu->gosteriliyor()) {
                bu->m_anahtarlikYok = yok;
                emit bu->degisti();
            }
        }(bu, m_b.anahtarlikYok);
    }
}

QCoro::Task<> Acilis::_girisYap(QString sunucu, QString kullanici, QString parola) {
    if (!m_form || m_formCalisiyor || !gosteriliyor()) co_return;
    m_formCalisiyor = true;
    m_formSunucu = sunucu;
    m_formKullanici = kullanici;
    m_formMesaji = dil(QStringLiteral("Hesap denetleniyor…"));
    emit degisti();
    QPointer<Acilis> bu(this);
    const auto giris = m_b.giris;
    QString mesaj;
    try {
        mesaj = co_await giris(sunucu, kullanici, parola);
    } catch (const std::exception& e) {
        mesaj = QString::fromUtf8(e.what());
    } catch (...) {
        mesaj = QStringLiteral("?");
    }
    if (!bu || !gosteriliyor()) co_return;
    m_formCalisiyor = false;
    m_formMesaji = mesaj;
    emit degisti();
    if (mesaj.isEmpty()) _dene();
}

void Acilis::hesabiDegistir() {
    if (m_b.degistir && gosteriliyor()) m_b.degistir();
}

QCoro::Task<> Acilis::_guncelle() {
    if (const auto guncelle = m_b.guncelle) co_await guncelle();
}

QCoro::Task<> hesapDegistir() {
    co_await HesapKaynagi::ornek().cikisYap();
    Gezgin* g = gezgin();
    const QList<Ekran*> ekranlar = g->ekranlar();
    if (ekranlar.size() > 1) g->cikar(ekranlar.at(1));
    g->degistir(new Acilis);
}

} // namespace corvalis
