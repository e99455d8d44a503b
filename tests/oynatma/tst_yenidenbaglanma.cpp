// Reconnect pacing and the joining of engine option lists.
#include "yenidenbaglanma.h"

#include <QTest>

using namespace corvalis;

class TstYenidenBaglanma : public QObject {
    Q_OBJECT
private slots:
    void beklemeler_data() {
        QTest::addColumn<bool>("ilkHemen");
        QTest::addColumn<int>("tavan");
        QTest::addColumn<QList<int>>("saniyeler");
        // The first retry is immediate, then waits double from 2 s: attempts 0 to 6 wait 0, 2, 4,
        // 8 and 16 s, and every later attempt stays at the 16 s cap.
        QTest::newRow("live") << true << 16 << QList<int>{0, 2, 4, 8, 16, 16, 16};
        // Without an immediate first try the wait starts at 1 s and doubles; the next step, 16,
        // exceeds the cap of 15, so it is clipped to 15.
        QTest::newRow("radio") << false << 15 << QList<int>{1, 2, 4, 8, 15, 15, 15};
    }
    void beklemeler() {
        QFETCH(bool, ilkHemen);
        QFETCH(int, tavan);
        QFETCH(QList<int>, saniyeler);
        for (int n = 0; n < saniyeler.size(); ++n)
            QCOMPARE(yenidenBaglanmaBeklemesiMs(n, tavan, ilkHemen), saniyeler.at(n) * 1000);
        // Very many attempts never overflow.
        QCOMPARE(yenidenBaglanmaBeklemesiMs(100000, tavan, ilkHemen), tavan * 1000);
    }

    void lavfBirlestir_data() {
        QTest::addColumn<QString>("taban");
        QTest::addColumn<QString>("ek");
        QTest::addColumn<QString>("sonuc");
        // Entries are comma-separated key=value pairs. seg_max_retry keeps its first position but
        // takes the new value 3, reconnect=1 is appended, and the commas inside the brackets do
        // not split the list.
        QTest::newRow("adds, replaces in place, keeps bracketed lists whole")
            << "seg_max_retry=5,protocol_whitelist=[udp,tcp,http],strict=experimental"
            << "reconnect=1,seg_max_retry=3"
            << "seg_max_retry=3,protocol_whitelist=[udp,tcp,http],strict=experimental,reconnect=1";
        // When one side is empty the result is the other side unchanged, with no stray comma.
        QTest::newRow("empty base") << ""
                                    << "a=1,b=2"
                                    << "a=1,b=2";
        QTest::newRow("nothing added") << "a=[x,y]"
                                       << ""
                                       << "a=[x,y]";
    }
    void lavfBirlestir() {
        QFETCH(QString, taban);
        QFETCH(QString, ek);
        QFETCH(QString, sonuc);
        QCOMPARE(corvalis::lavfBirlestir(taban, ek), sonuc);
    }
};

QTEST_MAIN(TstYenidenBaglanma)
#include "tst_yenidenbaglanma.moc"
