/*
 * Runs the update panel's check and its download-and-install through the Guncelleme service, plus
 * the modal dialog that wraps one panel. Each panel coroutine keeps a QPointer to itself and
 * re-reads _acik after every co_await, so results that arrive after the owner called kapat() or
 * destroyed the panel are dropped, and a file that arrived in that case is deleted. The panel
 * reports every state change only through degisti(). The dialog uses that signal to keep its
 * keyboard cursor within the panel's current buttons plus the trailing "Kapat" position.
 */
#include "guncellepaneli.h"

#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace corvalis {

namespace {

QString indirildiMetni() {
#if defined(Q_OS_MACOS)
    return dil(QStringLiteral("İndirildi. Açılan pencerede uygulamayı Programlar'a sürükleyin."));
#else
    return dil(QStringLiteral("İndirildi. Açılan pencerede kurulumu tamamlayın."));
#endif
}

QString hataMetni(const std::exception& e) {
    // Update errors carry their own display text; any other exception falls back to its what()
    // read as UTF-8.
    if (const auto* g = dynamic_cast<const GuncellemeHatasi*>(&e)) return g->metin();
    return QString::fromUtf8(e.what());
}

// A download nobody will open is not left behind.
void dosyayiSil(const QString& dosya) {
    const QFileInfo bilgi(dosya);
    // Removes the whole folder holding the file, not only the file itself.
    QDir(bilgi.absolutePath()).removeRecursively();
}

} // namespace

GuncellePaneli::GuncellePaneli(QObject* parent) : QObject(parent) {
    connect(&Guncelleme::ornek(), &Guncelleme::indirmeIlerledi, this, [this](double oran) {
        // The test is on whether the optional is set, not on its value, so a progress of 0.0 still
        // counts as a running download; a panel with no download of its own ignores the service's
        // progress.
        if (!_acik || !_ilerleme) return;
        _ilerleme = oran;
        emit degisti();
    });
}

QString GuncellePaneli::surum() const {
    return Guncelleme::ornek().surum();
}

QStringList GuncellePaneli::dugmeler() const {
    // During a download no buttons are offered, so the dialog's cursor can only rest on "Kapat".
    if (_ilerleme) return {};
    if (_teklif) return {QStringLiteral("indir"), QStringLiteral("denetle")};
    return {QStringLiteral("denetle")};
}

QString GuncellePaneli::indirYazisi() const {
    if (!_teklif) return {};
    return dil(QStringLiteral("İndir ve kur {0}{1}"),
               {_teklif->surum, Guncelleme::boyutMetni(_teklif->boyut)});
}

void GuncellePaneli::denetle() {
    if (!_denetleniyor && !_ilerleme) _denetle();
}

void GuncellePaneli::bas(const QString& dugme) {
    if (dugme == QLatin1String("indir"))
        indirKur();
    else if (dugme == QLatin1String("denetle"))
        denetle();
}

QCoro::Task<> GuncellePaneli::_denetle() {
    // The old offer and message are cleared before the await, so the view shows a bare checking
    // state and _indirKur refuses while it runs.
    _denetleniyor = true;
    _mesaj.clear();
    _mesajHata = false;
    _teklif.reset();
    emit degisti();
    QPointer<GuncellePaneli> bu(this);
    Guncelleme& servis = Guncelleme::ornek();
    const QString kurulu = servis.surum();
    std::optional<YeniSurum> sonuc;
    bool basarisiz = false;
    try {
        sonuc = co_await servis.denetle();
    } catch (...) {
        basarisiz = true;
    }
    // After the await the panel may be destroyed (bu is null) or closed; in either case nothing is
    // written to it.
    if (!bu || !bu->_acik) co_return;
    if (basarisiz) {
        _mesaj = dil(QStringLiteral("Denetlenemedi: güncelleme sunucusuna ulaşılamadı."));
    } else {
        // A found update becomes the offer; with no newer version _teklif stays empty, so only
        // "denetle" is shown.
        _teklif = sonuc;
        _mesaj = sonuc ? dil(QStringLiteral("Yeni sürüm var: {0}"), {sonuc->surum})
                       : dil(QStringLiteral("Uygulama güncel ({0})."), {kurulu});
    }
    _denetleniyor = false;
    emit degisti();
}

QCoro::Task<> GuncellePaneli::_indirKur() {
    if (!_teklif || _ilerleme || _denetleniyor) co_return;
    // The offer is copied before the await because it belongs to the panel, which may be gone when
    // the download ends.
    const YeniSurum guncelleme = *_teklif;
    // Setting progress to 0.0 marks a download as running: the buttons disappear and progress
    // signals are accepted.
    _ilerleme = 0.0;
    emit degisti();
    QPointer<GuncellePaneli> bu(this);
    Guncelleme& servis = Guncelleme::ornek();
    QPointer<Guncelleme> servisVar(&servis);
    QString dosya;
    QString hata;
    try {
        dosya = co_await servis.indir(guncelleme);
    } catch (const std::exception& e) {
        hata = hataMetni(e);
    }
    // When the panel was closed or destroyed, or the service is gone, a file that did arrive is
    // removed instead of being installed.
    if (!bu || !bu->_acik || !servisVar) {
        if (!dosya.isEmpty()) dosyayiSil(dosya);
        co_return;
    }
    if (hata.isEmpty()) {
        _mesaj = indirildiMetni();
        _mesajHata = false;
        emit degisti();
        try {
            // Installing runs only after a successful download; a failed install removes the file,
            // while a successful one leaves the "downloaded" message in place.
            co_await servis.kur(dosya);
        } catch (const std::exception& e) {
            hata = hataMetni(e);
            dosyayiSil(dosya);
        }
        if (!bu || !bu->_acik) co_return;
    }
    if (!hata.isEmpty()) {
        _mesaj = hata;
        _mesajHata = true;
    }
    // Clearing progress brings the buttons back; the offer is kept, so "indir" can be pressed
    // again after an error.
    _ilerleme.reset();
    emit degisti();
}

// ---- The dialog

GuncellemePenceresi::GuncellemePenceresi(QObject* parent) : Ekran(parent), m_panel(new GuncellePaneli(this)) {
    connect(m_panel, &GuncellePaneli::degisti, this, &GuncellemePenceresi::_odakDuzelt);
    connect(this, &Ekran::gosteriliyorChanged, this, [this] {
        // Hiding the dialog closes its panel, so a check or download that finishes later is
        // dropped.
        if (!gosteriliyor()) m_panel->kapat();
    });
}

QUrl GuncellemePenceresi::gorunum() const {
    return gorunumAdresi("ekranlar/ayarlar/GuncellemePenceresiGorunumu.qml");
}

void GuncellemePenceresi::gosterildi() {
    m_panel->_denetle();
}

void GuncellemePenceresi::odakla(int i) {
    // Clamped to 0..secenekSayisi()-1. With two buttons the range is 0 to 2; if the buttons drop
    // to none, the cursor clamps to 0, which is then "Kapat".
    i = std::clamp(i, 0, secenekSayisi() - 1);
    if (i == m_odak) return;
    m_odak = i;
    emit odakChanged();
}

void GuncellemePenceresi::_odakDuzelt() {
    // The cursor stays on the same button when the panel's buttons come and go; "Kapat" stays last.
    odakla(m_odak);
}

bool GuncellemePenceresi::tus(int key, int, const QString&, bool autoRepeat) {
    const int n = secenekSayisi();
    switch (key) {
    case Qt::Key_Escape:
        if (!autoRepeat) kapat();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Backtab:
        // Wraps around: with n = 3 and the cursor on 0, Up gives (0 + 3 - 1) % 3 = 2, which is
        // "Kapat".
        odakla((m_odak + n - 1) % n);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Tab:
        odakla((m_odak + 1) % n);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (autoRepeat) return true;
        // The last position, n - 1, is "Kapat"; any other position indexes the panel's current
        // buttons.
        if (m_odak >= n - 1)
            kapat();
        else
            m_panel->bas(m_panel->dugmeler().at(m_odak));
        return true;
    }
    // Modal: nothing reaches the screen below.
    return true;
}

QCoro::Task<> guncellemePenceresi(QPointer<Ekran> baglam) {
    // A context that exists but is no longer shown cancels the dialog; a null context does not.
    if (baglam && !baglam->gosteriliyor()) co_return;
    co_await gezgin()->itVeBekle(new GuncellemePenceresi);
}

QCoro::Task<> otomatikGuncellemeDenetle(QPointer<Ekran> baglam) {
    Guncelleme& servis = Guncelleme::ornek();
    // When otomatikIlkKez() is false, nothing is asked of the server.
    if (!servis.otomatikIlkKez()) co_return;
    std::optional<YeniSurum> sonuc;
    try {
        sonuc = co_await servis.denetle();
    } catch (...) {
        co_return;
    }
    // The dialog opens only when a newer version was found and the context screen still exists and
    // is shown.
    if (sonuc && baglam && baglam->gosteriliyor()) co_await guncellemePenceresi(baglam);
}

} // namespace corvalis
