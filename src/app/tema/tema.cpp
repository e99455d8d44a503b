/*
 * Keeps the app's colour theme and its single on-screen notice, both process-wide singletons
 * handed to QML. uygula records the shown colours as the start and the new ones as the target,
 * then starts a one-shot timer. Each adim computes the eased progress from the clock's elapsed
 * time, blends every colour, installs the palette and schedules the next step until the end.
 * Without a clock, a change applies at once. temaKur loads the bundled fonts and installs font,
 * palette and style. Bildirim shows one notice for the theme's notice duration, and only when its
 * context is on screen.
 */
#include "tema.h"

#include "clock.h"
#include "ekran.h"
#include "gunluk.h"
#include "tekil.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QQuickStyle>

namespace corvalis {

namespace {

// The blend is linear per channel, alpha included: t = 0.5 between black and white gives grey at
// 0.5 in each channel.
QColor karistir(const QColor& a, const QColor& b, double t) {
    auto k = [t](float x, float y) { return x + (y - x) * t; };
    return QColor::fromRgbF(k(a.redF(), b.redF()), k(a.greenF(), b.greenF()), k(a.blueF(), b.blueF()),
                            k(a.alphaF(), b.alphaF()));
}

// Each colour has to be listed here; a field left out would stay at its default during a
// transition.
Tema::Renkler karistir(const Tema::Renkler& a, const Tema::Renkler& b, double t) {
    Tema::Renkler r;
    r.arkaPlan = karistir(a.arkaPlan, b.arkaPlan, t);
    r.vurgu = karistir(a.vurgu, b.vurgu, t);
    r.ikincil = karistir(a.ikincil, b.ikincil, t);
    r.secimBas = karistir(a.secimBas, b.secimBas, t);
    r.secimSon = karistir(a.secimSon, b.secimSon, t);
    r.baslik = karistir(a.baslik, b.baslik, t);
    r.yuzey = karistir(a.yuzey, b.yuzey, t);
    r.menu = karistir(a.menu, b.menu, t);
    r.metin = karistir(a.metin, b.metin, t);
    r.soluk = karistir(a.soluk, b.soluk, t);
    r.yildiz = karistir(a.yildiz, b.yildiz, t);
    r.diyalog = karistir(a.diyalog, b.diyalog, t);
    r.bildirimYuzeyi = karistir(a.bildirimYuzeyi, b.bildirimYuzeyi, t);
    r.uyari = karistir(a.uyari, b.uyari, t);
    r.hata = karistir(a.hata, b.hata, t);
    r.basari = karistir(a.basari, b.basari, t);
    r.acikSoluk = karistir(a.acikSoluk, b.acikSoluk, t);
    r.perde = karistir(a.perde, b.perde, t);
    r.imlec = karistir(a.imlec, b.imlec, t);
    r.panelYuzeyi = karistir(a.panelYuzeyi, b.panelYuzeyi, t);
    r.tusMavi = karistir(a.tusMavi, b.tusMavi, t);
    r.tusYesil = karistir(a.tusYesil, b.tusYesil, t);
    r.tusTuruncu = karistir(a.tusTuruncu, b.tusTuruncu, t);
    r.yayinda = karistir(a.yayinda, b.yayinda, t);
    r.kirmizi = karistir(a.kirmizi, b.kirmizi, t);
    r.koyuYesil = karistir(a.koyuYesil, b.koyuYesil, t);
    r.cizgi = karistir(a.cizgi, b.cizgi, t);
    r.koyuMor = karistir(a.koyuMor, b.koyuMor, t);
    r.rehberHucresi = karistir(a.rehberHucresi, b.rehberHucresi, t);
    return r;
}

// Light, Midlight, Mid and Dark are derived from the menu colour: lighter(140) is 40% brighter,
// darker(160) 60% darker.
QPalette palet(const Tema::Renkler& r) {
    QPalette p;
    p.setColor(QPalette::Window, r.menu);
    p.setColor(QPalette::WindowText, r.metin);
    p.setColor(QPalette::Base, r.yuzey);
    p.setColor(QPalette::AlternateBase, r.menu);
    p.setColor(QPalette::Text, r.metin);
    p.setColor(QPalette::PlaceholderText, r.soluk);
    p.setColor(QPalette::Button, r.menu);
    p.setColor(QPalette::ButtonText, r.metin);
    p.setColor(QPalette::BrightText, r.metin);
    p.setColor(QPalette::Highlight, r.vurgu);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, r.menu);
    p.setColor(QPalette::ToolTipText, r.metin);
    p.setColor(QPalette::Link, r.baslik);
    p.setColor(QPalette::Light, r.menu.lighter(140));
    p.setColor(QPalette::Midlight, r.menu.lighter(120));
    p.setColor(QPalette::Mid, r.menu.darker(120));
    p.setColor(QPalette::Dark, r.menu.darker(160));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, r.soluk);
    p.setColor(QPalette::Disabled, QPalette::Text, r.soluk);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, r.soluk);
    return p;
}

} // namespace

namespace {
// These are set by the constructors through tekilKaydet and cleared again by the destructors.
Tema* g_tema = nullptr;
Bildirim* g_bildirim = nullptr;

// Without a clock this returns null; every caller checks the pointer before connecting or starting
// it.
std::unique_ptr<Timer> tekSeferlik(Clock* saat, QObject* sahip) {
    if (!saat) return nullptr;
    std::unique_ptr<Timer> z = saat->createTimer(sahip);
    z->setSingleShot(true);
    return z;
}
} // namespace

// The target starts out equal to the shown colours, so a timer step before any uygula changes
// nothing.
Tema::Tema(const Platform& platform, QObject* parent)
    : QObject(parent), m_platform(platform), m_renkler(koyuRenkler()), m_hedef(m_renkler),
      m_zamanlayici(tekSeferlik(platform.clock, this)) {
    if (m_zamanlayici) connect(m_zamanlayici.get(), &Timer::timeout, this, &Tema::adim);
    tekilKaydet(g_tema, this);
}

Tema::~Tema() {
    tekilKaydet<Tema>(g_tema, nullptr);
}

Tema& Tema::ornek() {
    return tekilOrnek(g_tema);
}

// C++ ownership stops the QML engine from deleting the singleton that the C++ side owns.
Tema* Tema::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&ornek(), QJSEngine::CppOwnership);
    return &ornek();
}

Tema::Renkler Tema::koyuRenkler() {
    Renkler r;
    r.arkaPlan = QColor(0, 0, 0);
    r.vurgu = QColor::fromRgba(0xFF7B6CFF);
    r.ikincil = r.vurgu;
    r.secimBas = QColor(0x56, 0x47, 0xD9);
    r.secimSon = QColor(0x25, 0x1F, 0x5C);
    r.baslik = QColor(0x4D, 0xD8, 0xF0);
    r.yuzey = QColor(0x17, 0x17, 0x1F);
    r.menu = QColor(0x2A, 0x2A, 0x30);
    r.metin = QColor(Qt::white);
    r.soluk = QColor(0x9A, 0x9A, 0xA6);
    r.yildiz = QColor(0xFF, 0xC1, 0x07);
    r.diyalog = QColor(0x1C, 0x1C, 0x22);
    r.bildirimYuzeyi = QColor::fromRgbF(0.10f, 0.10f, 0.13f, 0.96f);
    r.uyari = QColor(0xFF, 0xC8, 0x57);
    r.hata = QColor(0xFF, 0x6B, 0x6B);
    r.basari = QColor(0x66, 0xBB, 0x6A);
    r.acikSoluk = QColor(0xCC, 0xCC, 0xCC);
    r.perde = QColor(0x0A, 0x0A, 0x0F);
    r.imlec = QColor(0x5B, 0x46, 0xD8);
    r.panelYuzeyi = QColor(0x0D, 0x0B, 0x1F);
    r.tusMavi = QColor(0x2F, 0x6F, 0xE4);
    r.tusYesil = QColor(0x2E, 0x9D, 0x3A);
    r.tusTuruncu = QColor(0xF5, 0xA6, 0x23);
    r.yayinda = QColor(0x4C, 0xAF, 0x50);
    r.kirmizi = QColor(0xC6, 0x28, 0x28);
    r.koyuYesil = QColor(0x2E, 0x7D, 0x32);
    r.cizgi = QColor(0x3A, 0x36, 0x68);
    r.koyuMor = QColor(0x2A, 0x25, 0x58);
    r.rehberHucresi = QColor(0x15, 0x13, 0x2B);
    return r;
}

QColor Tema::saydam(const QColor& renk, qreal opaklik) {
    QColor r = renk;
    r.setAlphaF(float(opaklik));
    return r;
}

// Example: width 1920 with limits 1.0 and 1.25 gives 1.5, clamped to 1.25. std::max keeps the
// upper bound at least the lower one, as std::clamp requires.
qreal Tema::olcek(qreal genislik, qreal enAz, qreal enCok) {
    return std::clamp(genislik / 1280.0, enAz, std::max(enAz, enCok));
}

void Tema::uygula(const Renkler& yeni) {
    // The start is the colours shown right now, so a change made during a transition continues
    // from them without a jump.
    m_baslangic = m_renkler;
    m_hedef = yeni;
    Clock* saat = m_platform.clock;
    if (!saat || !m_zamanlayici) {
        m_renkler = yeni;
        emit renklerDegisti();
        return;
    }
    m_gecisBasi = saat->elapsedMs();
    m_zamanlayici->start(16);
}

void Tema::adim() {
    Clock* saat = m_platform.clock;
    // t is the elapsed fraction of temaGecisi(). The easing maps t = 0.25 to 0.125 and t = 0.5 to
    // 0.5.
    const double t =
        saat ? std::clamp(double(saat->elapsedMs() - m_gecisBasi) / temaGecisi(), 0.0, 1.0) : 1.0;
    // Ease in-out, as the views' own transitions.
    const double e = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    m_renkler = t >= 1.0 ? m_hedef : karistir(m_baslangic, m_hedef, e);
    // About one step a frame, the last one exactly at the end.
    if (t < 1.0 && saat && m_zamanlayici)
        m_zamanlayici->start(
            int(qBound(qint64(1), m_gecisBasi + temaGecisi() - saat->elapsedMs(), qint64(16))));
    // The palette is only installed when an application object exists.
    if (qGuiApp) QGuiApplication::setPalette(palet(m_renkler));
    emit renklerDegisti();
}

Tema& tema() {
    return Tema::ornek();
}

// Only a non-empty result is cached: if both fonts fail, a later call tries again.
QStringList temaKur() {
    static QStringList aileler;
    if (!aileler.isEmpty()) return aileler;
    for (const char* dosya : {":/qt/qml/Corvalis/assets/fonts/Tavrik-Regular.ttf",
                              ":/qt/qml/Corvalis/assets/fonts/Tavrik-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(dosya));
        if (id < 0)
            qCWarning(lcTema, "font %s could not be loaded", dosya);
        else
            for (const QString& aile : QFontDatabase::applicationFontFamilies(id))
                if (!aileler.contains(aile)) aileler << aile;
    }
    // tema() needs the Tema singleton to exist before this runs.
    QFont yazi(tema().yaziAilesi());
    yazi.setPixelSize(14);
    // Every glyph comes from the bundled family; nothing falls back to a font the machine may not have.
    yazi.setStyleStrategy(QFont::PreferDefault);
    QGuiApplication::setFont(yazi);
    QGuiApplication::setPalette(palet(tema().renkler()));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    return aileler;
}

// A null context is never shown, and an item without a window is not shown. An item counts as
// shown when no ancestor names a controller, and so does any other object.
bool baglamGosteriliyor(QObject* baglam) {
    if (!baglam) return false;
    if (auto* ekran = qobject_cast<Ekran*>(baglam)) return ekran->gosteriliyor();
    if (auto* oge = qobject_cast<QQuickItem*>(baglam)) {
        if (!oge->window()) return false;
        // The view of a screen names its controller; a leaving screen no longer counts.
        for (QQuickItem* o = oge; o; o = o->parentItem()) {
            const QVariant d = o->property("denetleyici");
            if (auto* ekran = qobject_cast<Ekran*>(d.value<QObject*>())) return ekran->gosteriliyor();
        }
        return true;
    }
    return true;
}

Bildirim::Bildirim(const Platform& platform, QObject* parent)
    : QObject(parent), m_zamanlayici(tekSeferlik(platform.clock, this)) {
    if (m_zamanlayici) connect(m_zamanlayici.get(), &Timer::timeout, this, &Bildirim::gizle);
    tekilKaydet(g_bildirim, this);
}

Bildirim::~Bildirim() {
    tekilKaydet<Bildirim>(g_bildirim, nullptr);
}

Bildirim& Bildirim::ornek() {
    return tekilOrnek(g_bildirim);
}

Bildirim* Bildirim::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&ornek(), QJSEngine::CppOwnership);
    return &ornek();
}

void Bildirim::bildir(QObject* baglam, const QString& metin) {
    if (!baglamGosteriliyor(baglam)) return;
    bildir(metin);
}

void Bildirim::bildir(const QString& metin) {
    // The shown notice goes at once: notices never queue.
    m_metin = metin;
    // m_sira changes with every notice, so even a repeat of the same text is a new notice, and
    // restarting the timer gives it the full duration.
    m_gorunur = true;
    ++m_sira;
    if (m_zamanlayici) m_zamanlayici->start(tema().bildirimSuresi());
    emit degisti();
}

void Bildirim::gizle() {
    // A notice that is already hidden emits nothing.
    if (!m_gorunur) return;
    m_gorunur = false;
    emit degisti();
}

void bildir(QObject* baglam, const QString& metin) {
    Bildirim::ornek().bildir(baglam, metin);
}
void bildir(const QString& metin) {
    Bildirim::ornek().bildir(metin);
}

} // namespace corvalis
