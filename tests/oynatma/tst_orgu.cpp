/*
 * Drives OrguDenetimi against a FakePlayer and a steppable clock, checking when it polls the
 * interlaced flag, which deinterlace values it writes and when it logs. basla starts a detection
 * and returns a task that becomes ready once polling ends; a later basla or a birak ends an
 * earlier detection. One message handler, installed for the whole case, collects the lines logged
 * under the corvalis.oynatma category, and init clears them so each test compares only its own
 * lines.
 */
#include "fakeplayer.h"
#include "orgu.h"
#include "testplatform.h"
#include "testutil.h"

#include <QLoggingCategory>
#include <QTest>

using namespace corvalis;

namespace {
// Lines logged under the corvalis.oynatma category since the last init; any other message goes to
// the handler that was installed before.
QStringList g_lines;
QtMessageHandler g_previous = nullptr;
// Keeps only messages whose category is exactly corvalis.oynatma. Anything else, including a
// message with no category, goes to the previous handler when there is one, so ordinary test
// output still prints.
void capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && QByteArray(context.category) == "corvalis.oynatma")
        g_lines.append(text);
    else if (g_previous)
        g_previous(type, context, text);
}
// The exact line expected once an interlaced stream is found; it is compared whole, so any change
// to the logged wording breaks these tests.
const QString kSatir = QStringLiteral("oynatıcı: örgülü yayın → deinterlace açıldı");
const QString kBayrak = QStringLiteral("video-frame-info/interlaced");
const QString kOzellik = QStringLiteral("deinterlace");

// Gives, in write order, the values written to the deinterlace property and ignores writes to any
// other property.
QStringList yazilanlar(const FakePlayer& p) {
    QStringList out;
    for (const auto& [name, value] : p.writes)
        if (name == kOzellik) out.append(value);
    return out;
}
} // namespace

class TestOrgu : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;

private slots:
    void initTestCase() {
        // Turns on debug-level messages for the category so that lines logged at that level reach
        // capture too.
        QLoggingCategory::setFilterRules(QStringLiteral("corvalis.oynatma.debug=true"));
        g_previous = qInstallMessageHandler(capture);
    }
    void init() {
        tp = std::make_unique<TestPlatform>();
        g_lines.clear();
    }
    void cleanup() { tp.reset(); }

    void yoklamalar_data() {
        QTest::addColumn<QList<std::optional<QString>>>("cevaplar");
        QTest::addColumn<int>("okumalar");        // polls made before the detection ended
        QTest::addColumn<QStringList>("yazilan"); // deinterlace writes in order
        // Each scripted entry answers one poll: a value, an empty string, or nullopt for a failed
        // read. The empty-list row still expects eight polls, which is the most any row allows.
        const auto no = std::optional<QString>(QStringLiteral("no"));
        const auto yes = std::optional<QString>(QStringLiteral("yes"));
        const auto bos = std::optional<QString>(QString());
        const auto hata = std::optional<QString>();
        // Three no answers end the detection as progressive, so the fourth entry, yes, is never
        // read and only the first no is written.
        QTest::newRow("progressive: ends at the third no")
            << QList{no, no, no, yes} << 3 << QStringList{"no"};
        QTest::newRow("interlaced from the first poll") << QList{yes} << 1 << QStringList{"no", "yes"};
        // Empty and failed reads count as polls but not as no answers; the yes on poll 4 switches
        // deinterlacing on.
        QTest::newRow("interlaced once the first frame is decoded")
            << QList{bos, hata, no, yes} << 4 << QStringList{"no", "yes"};
        // The no answers come on polls 1, 3 and 5, and the empty and failed reads between them do
        // not reset the count, so polling ends at poll 5.
        QTest::newRow("no answers need not be consecutive")
            << QList{no, bos, no, hata, no, yes} << 5 << QStringList{"no"};
        QTest::newRow("flag never available: eight polls")
            << QList<std::optional<QString>>{} << 8 << QStringList{"no"};
        QTest::newRow("interlaced at the last poll")
            << QList{bos, bos, bos, bos, bos, bos, no, yes} << 8 << QStringList{"no", "yes"};
    }
    void yoklamalar() {
        QFETCH(QList<std::optional<QString>>, cevaplar);
        QFETCH(int, okumalar);
        QFETCH(QStringList, yazilan);
        FakePlayer p;
        p.scriptReads(kBayrak, cevaplar);
        OrguDenetimi orgu(&p, &tp->clock);
        // basla writes no at once, before any poll, and returns a task that stays pending while
        // polls remain.
        auto gorev = orgu.basla();
        // Switched off at once, before any poll.
        QCOMPARE(yazilanlar(p), QStringList{"no"});
        // Each poll fires exactly aralikMs after the one before: one millisecond short of that,
        // read i has not happened yet, and at the full interval it has.
        for (int i = 1; i <= okumalar; ++i) {
            tp->clock.advance(OrguDenetimi::aralikMs - 1);
            QCOMPARE(p.reads.size(), i - 1);
            tp->clock.advance(1);
            QCOMPARE(p.reads.size(), i);
        }
        // After the last expected poll the task is done, and even 20 s more on the clock brings no
        // extra read.
        QVERIFY(gorev.isReady());
        QCOMPARE(yazilanlar(p), yazilan);
        QCOMPARE(p.properties.value(kOzellik), yazilan.last());
        // The interlace line is logged only when yes was written.
        QCOMPARE(g_lines, yazilan.last() == "yes" ? QStringList{kSatir} : QStringList{});
        tp->clock.advance(20000);
        QCOMPARE(p.reads.size(), okumalar);
    }

    // A second basla supersedes the first. The clock steps show the interval: the old detection,
    // started at 0, wakes at 1200 ms and finishes without reading; the new one, started at 600 ms,
    // makes the only read at 1800 ms and writes yes.
    void yeniNesilEskisiniBirakir() {
        FakePlayer p;
        p.scriptReads(kBayrak, {QStringLiteral("yes"), QStringLiteral("yes")});
        OrguDenetimi orgu(&p, &tp->clock);
        auto eski = orgu.basla();
        tp->clock.advance(600);
        auto yeni = orgu.basla();
        // Each basla writes no again before it polls.
        QCOMPARE(yazilanlar(p), (QStringList{"no", "no"}));
        tp->clock.advance(600); // the old detection's wait ends: it stops without reading
        QVERIFY(eski.isReady());
        QCOMPARE(p.reads.size(), 0);
        tp->clock.advance(600); // the new one polls
        QVERIFY(yeni.isReady());
        QCOMPARE(p.reads.size(), 1);
        QCOMPARE(yazilanlar(p), (QStringList{"no", "no", "yes"}));
        QCOMPARE(g_lines.size(), 1);
    }

    // birak after one no answer ends the detection: there are no further reads, no yes is written,
    // and no timer is left on the clock.
    void birakHerSeyiDurdurur() {
        FakePlayer p;
        p.scriptReads(kBayrak, {QString("no"), QString("yes")});
        OrguDenetimi orgu(&p, &tp->clock);
        auto gorev = orgu.basla();
        tp->clock.advance(1200);
        QCOMPARE(p.reads.size(), 1);
        orgu.birak();
        tp->clock.advance(30000);
        QVERIFY(gorev.isReady());
        QCOMPARE(p.reads.size(), 1);
        QCOMPARE(yazilanlar(p), QStringList{"no"});
        // Zero active timers shows that birak also cancels the pending wait, not only the polls
        // after it.
        QCOMPARE(tp->clock.activeTimers(), 0);
    }

    // Destroying the player while a detection waits must leave the task ready rather than pending.
    void oynaticiGiderseDurur() {
        auto p = std::make_unique<FakePlayer>();
        OrguDenetimi orgu(p.get(), &tp->clock);
        auto gorev = orgu.basla();
        p.reset();
        tp->clock.advance(20000);
        QVERIFY(gorev.isReady());
    }

    // With engine set to false, basla completes at once and writes nothing, yet the generation
    // still advances: 1 after basla, 2 after birak.
    void motorYoksaSadeceNesilArtar() {
        FakePlayer p;
        p.engine = false;
        OrguDenetimi orgu(&p, &tp->clock);
        auto gorev = orgu.basla();
        QVERIFY(gorev.isReady());
        QCOMPARE(orgu.nesil(), 1);
        QVERIFY(p.writes.isEmpty());
        orgu.birak();
        QCOMPARE(orgu.nesil(), 2);
    }

    // A failed deinterlace write after a yes answer still ends the detection, but no interlace
    // line is logged.
    void yazmaBasarisizsaSatirYok() {
        FakePlayer p;
        p.failWrites(kOzellik);
        p.scriptReads(kBayrak, {QString("yes")});
        OrguDenetimi orgu(&p, &tp->clock);
        auto gorev = orgu.basla();
        tp->clock.advance(1200);
        QVERIFY(gorev.isReady());
        QCOMPARE(p.reads.size(), 1);
        QVERIFY(g_lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOrgu)
#include "tst_orgu.moc"
