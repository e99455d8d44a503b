/*
 * Tests the installed theme, its scale function, the bundled font and the transient notice against
 * a TestPlatform whose manual clock the slots advance to drive animations and timeouts.
 * initTestCase must run first: it builds the platform and installs the theme, which the other
 * slots reach through tema() and Bildirim::ornek(). The theme-change slot puts the original
 * colours back before it ends, so later slots see the installed values. Each notice slot advances
 * the clock until its notice has hidden.
 */
#include "ekran.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "tema.h"
#include "testplatform.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPalette>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>

using namespace corvalis;

namespace {
// Minimal screen pushed onto the navigator, so a notice can be tied to a screen whose closing the
// test controls.
class DenemeEkrani : public Ekran {
public:
    // An empty view is enough, since only the screen's lifecycle matters here, not its content.
    QUrl gorunum() const override { return gorunumAdresi("ekranlar/bos/BosEkran.qml"); }
};

// Every character the application writes: the translation table in all languages and the symbols of its
// texts.
QString kullanilanKarakterler() {
    // The translation table is read as a JSON array of rows, each row an array of strings; every
    // string in every row is added.
    QFile f(QStringLiteral(":/corvalis/ceviriler.json"));
    // If the file cannot be opened, readAll gives nothing, the array is empty and only the symbol
    // list below is returned.
    f.open(QIODevice::ReadOnly);
    QString hepsi;
    for (const QJsonValue& satir : QJsonDocument::fromJson(f.readAll()).array())
        for (const QJsonValue& metin : satir.toArray())
            hepsi += metin.toString();
    // Symbols used in texts beside the translations; the font test checks these too.
    hepsi += QStringLiteral("★☆✓✕←→↑↓↕▶▲▼⟲↺·…„“«»—–•×");
    return hepsi;
}
} // namespace

class TstTema : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;

private slots:
    // The platform must exist before the theme is installed; temaKur() must report exactly one
    // family, the one the font tests look up by name.
    void initTestCase() {
        p = std::make_unique<TestPlatform>();
        QCOMPARE(temaKur(), QStringList{QStringLiteral("Tavrik")});
    }

    void themeValues() {
        const Tema& t = tema();
        QVERIFY(t.koyu());
        QCOMPARE(t.vurgu().rgba(), 0xFF7B6CFFu);
        // In this theme the secondary colour is expected to be the accent itself.
        QCOMPARE(t.ikincil(), t.vurgu());
        QCOMPARE(t.arkaPlan(), QColor(Qt::black));
        QCOMPARE(t.ipucuGecikmesi(), 600);
        QCOMPARE(t.menuYaziBoyutu(), 15);
        QCOMPARE(t.bildirimSuresi(), 1800);
        // The selection gradient runs from a deep to a dark shade of the accent's hue.
        QVERIFY(t.secimBas().lightness() > t.secimSon().lightness());
        // A hue gap under 12 degrees keeps both gradient ends visibly the accent's colour.
        QVERIFY(qAbs(t.secimBas().hue() - t.vurgu().hue()) < 12);
        QVERIFY(qAbs(t.secimSon().hue() - t.vurgu().hue()) < 12);
        // Installing the theme also sets the application font and the palette's highlight colour.
        QCOMPARE(QGuiApplication::font().family(), QStringLiteral("Tavrik"));
        QCOMPARE(QGuiApplication::palette().color(QPalette::Highlight), t.vurgu());
    }

    void scaleFactor_data() {
        QTest::addColumn<qreal>("genislik");
        QTest::addColumn<qreal>("enAz");
        QTest::addColumn<qreal>("enCok");
        QTest::addColumn<qreal>("olcek");
        // The rows imply olcek = genislik / 1280 bounded by enAz and enCok: 960 / 1280 = 0.75,
        // 1600 / 1280 = 1.25, and 640 / 1280 = 0.5 is raised to 0.6.
        QTest::newRow("designed width") << 1280.0 << 0.6 << 2.0 << 1.0;
        QTest::newRow("smallest window") << 960.0 << 0.6 << 2.0 << 0.75;
        QTest::newRow("below the range") << 640.0 << 0.6 << 2.0 << 0.6;
        QTest::newRow("above the range") << 3840.0 << 0.6 << 2.0 << 2.0;
        QTest::newRow("screen range, small") << 800.0 << 0.7 << 1.6 << 0.7;
        QTest::newRow("screen range, large") << 2560.0 << 0.7 << 1.6 << 1.6;
        QTest::newRow("screen range, inside") << 1600.0 << 0.7 << 1.6 << 1.25;
        // With enAz above enCok the lower bound wins: 2560 / 1280 = 2.0, yet 0.8 is expected.
        QTest::newRow("empty range keeps the lower bound") << 2560.0 << 0.8 << 0.5 << 0.8;
    }
    void scaleFactor() {
        QFETCH(qreal, genislik);
        QFETCH(qreal, enAz);
        QFETCH(qreal, enCok);
        QFETCH(qreal, olcek);
        // QCOMPARE on qreal compares fuzzily, so results like 0.75 need not match bit for bit.
        QCOMPARE(Tema::olcek(genislik, enAz, enCok), olcek);
    }

    void fontCoversEveryTextCharacter_data() {
        QTest::addColumn<bool>("kalin");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }
    void fontCoversEveryTextCharacter() {
        QFETCH(bool, kalin);
        QFont yazi(QStringLiteral("Tavrik"));
        yazi.setBold(kalin);
        // QFontInfo reports the face actually resolved, so falling back to another family or a
        // regular face when bold is asked fails here.
        QCOMPARE(QFontInfo(yazi).family(), QStringLiteral("Tavrik"));
        QCOMPARE(QFontInfo(yazi).bold(), kalin);
        // QRawFont looks only at this face, so characters another font would supply through
        // fallback still count as uncovered.
        const QRawFont ham = QRawFont::fromFont(yazi);
        QVERIFY(ham.isValid());
        QCOMPARE(ham.familyName(), QStringLiteral("Tavrik"));
        QString eksik;
        // toUcs4 yields whole code points, so characters outside the BMP are checked as one; codes
        // up to 0x20, the controls and the space, are skipped.
        for (const uint c : kullanilanKarakterler().toUcs4())
            if (c > 0x20 && !ham.supportsCharacter(c) && !eksik.contains(QChar(c)))
                eksik += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        QVERIFY2(eksik.isEmpty(), qPrintable(QStringLiteral("missing glyphs: ") + eksik));
    }

    // uygula starts a transition instead of switching at once: at 0 ms the colours are unchanged,
    // at 96 ms they lie between, at 200 ms they equal the target, and after that no more
    // renklerDegisti signals come.
    void themeChangeMovesOverTwoHundredMilliseconds() {
        Tema& t = tema();
        const Tema::Renkler eski = t.renkler();
        Tema::Renkler yeni = eski;
        yeni.vurgu = QColor(0, 200, 100);
        QSignalSpy degisti(&t, &Tema::renklerDegisti);
        t.uygula(yeni);
        QCOMPARE(t.vurgu(), eski.vurgu);
        p->clock.advance(96);
        QVERIFY(degisti.count() > 0);
        QVERIFY(t.vurgu() != eski.vurgu && t.vurgu() != yeni.vurgu);
        // The target accent has green 200, so a colour partway there must have more green than the
        // starting accent.
        QVERIFY(t.vurgu().green() > eski.vurgu.green());
        p->clock.advance(104);
        QCOMPARE(t.renkler(), yeni);
        const int sayi = degisti.count();
        p->clock.advance(500);
        QCOMPARE(degisti.count(), sayi);
        // Restores the installed colours so the remaining slots see the theme's own values.
        t.uygula(eski);
        p->clock.advance(200);
        QCOMPARE(t.renkler(), eski);
    }

    // A new notice replaces the text at once and restarts the timer: iki arrives at 1000 ms and
    // hides at 2800 ms, not at 1800 ms when bir would have.
    void noticeReplacesAndLasts() {
        Bildirim& b = Bildirim::ornek();
        bildir(QStringLiteral("bir"));
        QVERIFY(b.gorunur());
        QCOMPARE(b.metin(), QStringLiteral("bir"));
        p->clock.advance(1000);
        bildir(QStringLiteral("iki"));
        QCOMPARE(b.metin(), QStringLiteral("iki"));
        // The second one is shown for a full 1800 ms from its own start.
        p->clock.advance(1799);
        QVERIFY(b.gorunur());
        QCOMPARE(b.metin(), QStringLiteral("iki"));
        // Exactly 1800 ms after the second notice it hides, matching bildirimSuresi().
        p->clock.advance(1);
        QVERIFY(!b.gorunur());
        // No timer left over from the first notice shows it again.
        p->clock.advance(5000);
        QVERIFY(!b.gorunur());
    }

    // A notice tied to a screen shows only while that screen is on display; once the screen is
    // closed, or with no screen, the call changes nothing and the old text stays.
    void noticeForAScreenThatIsGoneDoesNothing() {
        Bildirim& b = Bildirim::ornek();
        auto* ilk = new DenemeEkrani;
        auto* ekran = new DenemeEkrani;
        gezgin()->it(ilk);
        // ekran is pushed last, so it is the screen on display when the first notice is sent.
        gezgin()->it(ekran);
        // QPointer becomes null if the closed screen is deleted, so the later call gets either a
        // screen no longer shown or nullptr.
        QPointer<Ekran> ekranP(ekran);
        bildir(ekran, QStringLiteral("gösterilen"));
        QVERIFY(b.gorunur());
        QCOMPARE(b.metin(), QStringLiteral("gösterilen"));
        p->clock.advance(1800);
        QVERIFY(!b.gorunur());

        ekran->kapat();
        // Closing may complete in later events, so the check waits until the screen is gone or no
        // longer shown.
        QTRY_VERIFY(ekranP.isNull() || !ekranP->gosteriliyor());
        bildir(ekranP.data(), QStringLiteral("kapanmış"));
        QVERIFY(!b.gorunur());
        QCOMPARE(b.metin(), QStringLiteral("gösterilen"));
        bildir(nullptr, QStringLiteral("bağlamsız"));
        QVERIFY(!b.gorunur());
    }
};

QTEST_MAIN(TstTema)
#include "tst_tema.moc"
