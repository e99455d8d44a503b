// Kills a process that hammers the three user state stores over the real file-backed preferences store, then
// checks that every store loads and holds a record its writer issued (old or new, never torn), and none older
// than the last one the preferences store confirmed on disk (never lost).
#include "ayar.h"
#include "duzen.h"
#include "izleme.h"
#include "preferences.h"
#include "testplatform.h"
#include "testutil.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <limits>
#include <sys/syscall.h>
#include <unistd.h>

using namespace corvalis;

namespace {

const QStringList kAnahtarlar{QStringLiteral("ayar"), QStringLiteral("duzen"), QStringLiteral("izleme")};
const QString kIsaret = QStringLiteral("guvence-isaret");

// Records every text written, per key, in order; the replay of a child's run builds the set of records the
// child could have put on disk.
class KayitliTercihler : public MemoryPreferences {
public:
    QFuture<void> setValue(const QString& key, const QString& value) override {
        yazilanlar[key].append({tur, qHash(value)});
        return MemoryPreferences::setValue(key, value);
    }
    // A long storm issues too many large records to keep them all; a 64-bit digest tells them apart.
    struct Yazim {
        qint64 tur;
        size_t ozet;
    };
    QHash<QString, QList<Yazim>> yazilanlar;
    qint64 tur = -1;
};

// One round of changes: what a user does on the live TV, player and settings screens, made to touch every
// field kind of the three records. Deterministic in `n`, so a replay reproduces the child's writes exactly.
void turUygula(qint64 n) {
    // The settings screen saves after every change, as each setter leaves saving to its caller.
    Ayar& a = Ayar::ornek();
    const auto ayarla = [&a](auto degistir) {
        degistir();
        a.kaydet();
    };
    ayarla([&] { a.setTampon(int(16 + n % 241)); });
    ayarla([&] { a.setRadyoSes(double(n % 101) + 0.5); });
    ayarla([&] { a.setSonRadyo(QString::number(n * 7)); });
    ayarla([&] { a.setOran(Ayar::oranlar().at(int(n % 3))); });
    ayarla([&] { a.setBicim(n % 2 ? QStringLiteral("m3u8") : QStringLiteral("ts")); });
    ayarla([&] { a.setYetiskin(n % 5 == 0); });
    if (n % 16 == 0) ayarla([&] { a.setArayuzDili(QStringList{"", "en", "fr", "de"}.at(int(n / 16 % 4))); });
    if (n % 11 == 0)
        ayarla([&] {
            a.setSifre(n % 22 ? QStringLiteral("tuz:%1").arg(n, 64, 16, QLatin1Char('0')) : QString());
        });

    Duzen& d = Duzen::ornek();
    d.izlendi(QString::number(n % 70 + 1));
    d.favoriDegis(QString::number(n % 37 + 1));
    if (n % 3 == 0) d.katGizleDegis(QString::number(n % 6 + 1));
    if (n % 4 == 0) {
        QStringList sira;
        for (int i = 0; i < 40; ++i)
            sira.append(QString::number((i * 13 + n) % 40 + 1));
        d.sira.insert(QString::number(n % 3 + 1), sira);
        d.katSira = QStringList{"3", "1", "2", "5", "4", "6"};
        std::rotate(d.katSira.begin(), d.katSira.begin() + n % 6, d.katSira.end());
        d.kaydet();
    }
    if (n % 7 == 0) d.kanalSil(Duzen::kTum, QString::number(n % 90 + 1));

    Izleme& i = Izleme::ornek();
    i.konumYaz(QStringLiteral("f%1").arg(n % 600), double(30 + n % 5000), 6000.0);
    if (n % 5 == 0) i.konumYaz(QStringLiteral("b%1").arg(n % 300), double(n % 2700), 2700.0);
    if (n % 6 == 0)
        i.devamEkle(QJsonObject{{"tur", n % 12 ? "film" : "dizi"},
                                {"id", QString::number(n % 90)},
                                {"ad", QStringLiteral("Başlık %1 «ç»").arg(n)}});
}

void yukle(TestPlatform& p) {
    auto a = Ayar::ornek().yukle();
    auto d = Duzen::ornek().yukle();
    auto i = Izleme::ornek().yukle();
    test::drive(a, p.clock);
    test::drive(d, p.clock);
    test::drive(i, p.clock);
}

void satir(const QByteArray& s) {
    // Unbuffered: every line that was written survives the kill.
    const QByteArray t = s + '\n';
    if (::write(1, t.constData(), size_t(t.size())) < 0) std::_Exit(3);
}

// The child: loads the stores from DIR, then applies rounds from N on until it is killed. "y N" is printed
// before round N starts; "d N" once everything issued up to round N is on disk.
int cocuk(const QString& dizin, qint64 ilk) {
    TestPlatform p;
    FilePreferencesStore tercihler(dizin);
    p.services.preferences = &tercihler;
    p.install();
    yukle(p);
    satir("hazir");
    QList<std::pair<qint64, QFuture<void>>> bekleyen;
    for (qint64 n = ilk;; ++n) {
        satir("y " + QByteArray::number(n));
        turUygula(n);
        // The marker is queued after the round's writes, so it is on disk only once they (or newer ones) are.
        bekleyen.append({n, tercihler.setValue(kIsaret, QString::number(n))});
        while (!bekleyen.isEmpty() && bekleyen.first().second.isFinished())
            satir("d " + QByteArray::number(bekleyen.takeFirst().first));
        if (n % 64 == 0) QCoreApplication::processEvents();
    }
}

// What the stopped child's preferences writer thread was doing: "dosya" inside a file system call of a record
// write, "bos" parked waiting for work, "kod" running its own code between calls.
QString yaziciDurumu(pid_t pid) {
    const QString gorevler = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(gorevler).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString yol = gorevler + QLatin1Char('/') + tid;
        QFile ad(yol + QStringLiteral("/comm"));
        if (!ad.open(QIODevice::ReadOnly) || !ad.readAll().startsWith("preferences-wri")) continue;
        // A stop request reaches every thread; wait until this one has stopped.
        for (int i = 0; i < 1000; ++i) {
            QFile durum(yol + QStringLiteral("/stat"));
            if (!durum.open(QIODevice::ReadOnly)) break;
            const QByteArray st = durum.readAll();
            const qsizetype p = st.lastIndexOf(')');
            if (p > 0 && st.size() > p + 2 && st.at(p + 2) == 'T') break;
            QThread::usleep(200);
        }
        QFile cagri(yol + QStringLiteral("/syscall"));
        if (!cagri.open(QIODevice::ReadOnly)) return QStringLiteral("?");
        const QByteArray c = cagri.readAll().trimmed();
        const long no = c.split(' ').value(0).toLong();
        static const QList<long> dosya{
            SYS_write,    SYS_pwrite64, SYS_close,     SYS_fsync,  SYS_fdatasync, SYS_openat,
            SYS_unlinkat, SYS_linkat,   SYS_renameat2, SYS_fchmod, SYS_ftruncate, SYS_fchown,
#ifdef SYS_rename
            SYS_rename,   SYS_renameat, SYS_unlink,    SYS_link,
#endif
        };
        if (c.startsWith("-1") || c == "running") return QStringLiteral("kod");
        if (no == SYS_futex) return QStringLiteral("bos"); // futex: waiting on its condition
        return dosya.contains(no) ? QStringLiteral("dosya") : QStringLiteral("kod");
    }
    return QStringLiteral("?");
}

QString dosyaMetni(const QString& dizin, const QString& anahtar) {
    QFile f(QDir(dizin).filePath(FilePreferencesStore::fileNameForKey(anahtar)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class TstGuvenceVeri : public QObject {
    Q_OBJECT

private slots:
    void storesHoldOldOrNewRecordsAcrossKills() {
        const int oldurme = qEnvironmentVariableIntValue("GUVENCE_OLDURME") > 0
                                ? qEnvironmentVariableIntValue("GUVENCE_OLDURME")
                                : 10;
        const quint32 tohum = qEnvironmentVariableIsSet("GUVENCE_TOHUM")
                                  ? quint32(qEnvironmentVariableIntValue("GUVENCE_TOHUM"))
                                  : QRandomGenerator::global()->generate();
        qInfo("seed %u (GUVENCE_TOHUM to repeat)", tohum);
        QRandomGenerator rastgele(tohum);
        QTemporaryDir dizin;
        QVERIFY(dizin.isValid());

        QHash<QString, QString> onceki; // what is on disk before the run (empty: nothing yet)
        qint64 sonraki = 1;
        int dosyaIcinde = 0;    // the writer thread was inside a file system call (write, fsync, rename, ...)
        int yaziciMesgul = 0;   // the writer thread was not idle: between or inside the calls of a write
        int bekleyenVarken = 0; // writes were issued but not yet confirmed on disk
        qint64 toplamTur = 0;
        int denetlenen = 0;
        for (int k = 0; k < oldurme; ++k) {
            QProcess c;
            c.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--cocuk"), dizin.path(), QString::number(sonraki)});
            QVERIFY(c.waitForStarted());
            QVERIFY(
                QTest::qWaitFor([&] { return c.canReadLine() || c.state() != QProcess::Running; }, 20000));
            QCOMPARE(c.readLine().trimmed(), QByteArray("hazir"));
            // Spread the kills from the first writes to long storms.
            QTest::qWait(int(rastgele.bounded(1, 250)));
            // Freeze the child first: the state read now is the one it dies in.
            const pid_t pid = pid_t(c.processId());
            ::kill(pid, SIGSTOP);
            const QString yazici = yaziciDurumu(pid);
            if (yazici == QLatin1String("dosya")) ++dosyaIcinde;
            if (yazici != QLatin1String("bos")) ++yaziciMesgul;
            ::kill(pid, SIGKILL);
            QVERIFY(c.waitForFinished(10000));
            QCOMPARE(c.exitStatus(), QProcess::CrashExit);

            // Rounds issued and confirmed; -2: none confirmed (writes made while loading count as round -1).
            qint64 sonY = sonraki - 1, sonD = -2;
            for (const QByteArray& s : c.readAllStandardOutput().split('\n')) {
                if (s.startsWith("y ")) sonY = s.mid(2).toLongLong();
                if (s.startsWith("d ")) sonD = s.mid(2).toLongLong();
            }
            if (sonD < sonY) ++bekleyenVarken;
            toplamTur += sonY - sonraki + 1;

            // Replay the run from the state it started with, recording every text the stores issued.
            QHash<QString, QString> diskte;
            for (const QString& a : kAnahtarlar)
                diskte.insert(a, dosyaMetni(dizin.path(), a));
            {
                TestPlatform p;
                KayitliTercihler kayit;
                for (auto it = onceki.cbegin(); it != onceki.cend(); ++it) {
                    kayit.values.insert(it.key(), it.value());
                    kayit.yazilanlar[it.key()].append(
                        {std::numeric_limits<qint64>::min(), qHash(it.value())});
                }
                p.services.preferences = &kayit;
                p.install();
                yukle(p);
                for (qint64 n = sonraki; n <= sonY; ++n) {
                    kayit.tur = n;
                    turUygula(n);
                }
                for (const QString& a : kAnahtarlar) {
                    const auto& liste = kayit.yazilanlar.value(a);
                    const QString& disk = diskte.value(a);
                    const size_t ozet = qHash(disk);
                    qsizetype bulunan = -1, enAz = -1;
                    for (qsizetype i = 0; i < liste.size(); ++i) {
                        if (liste.at(i).ozet == ozet) bulunan = i;
                        if (liste.at(i).tur <= sonD) enAz = i;
                    }
                    const QByteArray ne = QStringLiteral("kill %1, store %2, rounds %3..%4 (on disk by %5)")
                                              .arg(k + 1)
                                              .arg(a)
                                              .arg(sonraki)
                                              .arg(sonY)
                                              .arg(sonD)
                                              .toUtf8();
                    if (disk.isEmpty()) {
                        // No record yet is the old state only while none was ever confirmed on disk.
                        QVERIFY2(!onceki.contains(a) && enAz < 0, ne + " lost its record");
                        continue;
                    }
                    QVERIFY2(bulunan >= 0,
                             ne + " holds a torn or foreign record: " + disk.left(200).toUtf8());
                    QVERIFY2(bulunan >= enAz, ne + " lost a record that was confirmed on disk");
                }
            }

            // Each store loads what is on disk in full: it writes back the very same record.
            {
                TestPlatform p;
                FilePreferencesStore tercihler(dizin.path());
                QVERIFY2(QDir(dizin.path())
                             .entryList({QStringLiteral("*.pref.*")}, QDir::Files | QDir::Hidden)
                             .isEmpty(),
                         "interrupted writes are cleared when the store opens");
                p.services.preferences = &tercihler;
                p.install();
                yukle(p);
                for (const QString& a : kAnahtarlar)
                    if (!diskte.value(a).isEmpty()) ++denetlenen;
                if (!diskte.value("ayar").isEmpty())
                    QCOMPARE(Ayar::ornek().kayitMetni(), diskte.value("ayar"));
                if (!diskte.value("duzen").isEmpty())
                    QCOMPARE(Duzen::ornek().kayitMetni(), diskte.value("duzen"));
                if (!diskte.value("izleme").isEmpty())
                    QCOMPARE(Izleme::ornek().kayitMetni(), diskte.value("izleme"));
            }
            onceki.clear();
            for (const QString& a : kAnahtarlar)
                if (!diskte.value(a).isEmpty()) onceki.insert(a, diskte.value(a));
            sonraki = sonY + 1;
        }
        // The figures the suite command collects.
        std::printf("GUVENCE kills=%d kills_inside_file_syscall=%d kills_with_writer_busy=%d "
                    "kills_with_writes_in_flight=%d rounds=%lld stores_checked=%d\n",
                    oldurme, dosyaIcinde, yaziciMesgul, bekleyenVarken, toplamTur, denetlenen);
        std::fflush(stdout);
        // Kills that never hit a write would prove nothing.
        QVERIFY2(bekleyenVarken > 0, "no kill landed while writes were in flight");
    }
};

int main(int argc, char* argv[]) {
    if (argc == 4 && qstrcmp(argv[1], "--cocuk") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return cocuk(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    }
    QGuiApplication app(argc, argv);
    TstGuvenceVeri t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_guvence_veri.moc"
