// Real playback of the demo provider's two-language movie in a real window, driven by real keys and clicks.
#include "baslat.h"
#include "demoserver.h"
#include "dil.h"
#include "gezgin.h"
#include "izleme.h"
#include "mpvplayer.h"
#include "oynaticiekran.h"
#include "preferences.h"
#include "testplatform.h"
#include "testutil.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace corvalis;

namespace {
// Generous: the suite shares a loaded machine and draws the picture in software.
const int kBekle = 60000;
const int kFilmSaniye = 150;
const QString kAnahtar = QStringLiteral("f1000001");

QString filmAdresi(int port) {
    return QStringLiteral("http://127.0.0.1:%1/movie/demo/demo/1000001.mkv").arg(port);
}

Parca film(int port) {
    Parca p;
    p.adres = filmAdresi(port);
    p.baslik = QStringLiteral("Demo Film");
    p.anahtar = kAnahtar;
    return p;
}

// The platform of a playing process: the real clock, engine and preferences file, a fake window manager.
struct Ortam {
    TestPlatform test;
    SystemClock saat;
    // test is declared before oynaticilar, so its wakeLock already exists when the factory is
    // given its address.
    MpvPlayerFactory oynaticilar{&test.wakeLock};
    std::unique_ptr<FilePreferencesStore> tercihler;

    // Fills the services with the real clock, the engine factory and a preferences file under
    // dizin, then calls install only after all three are set.
    explicit Ortam(const QString& dizin) : tercihler(std::make_unique<FilePreferencesStore>(dizin)) {
        test.services.clock = &saat;
        test.services.players = &oynaticilar;
        test.services.preferences = tercihler.get();
        test.install();
    }
};

// The child process of the kill test: plays the movie from the given start until it is killed.
int cocuk(const QString& dizin, int port, double baslangic) {
    // The child's preferences live in the directory it is given, so the parent can read the file
    // that this process writes.
    Ortam o(dizin);
    QQuickWindow pencere;
    pencere.resize(960, 580);
    auto b = baslat(o.test.services, &pencere);
    // Exits with code 3 when startup does not finish under test::drive, so no player opens.
    if (!test::drive(b, o.test.clock)) return 3;
    pencere.show();
    // Replaces the current screen with a player for the one-item playlist, starting at baslangic
    // seconds.
    gezgin()->degistir(new OynaticiEkran({film(port)}, 0, baslangic));
    // Runs the event loop until the parent kills the process with SIGKILL.
    return QGuiApplication::exec();
}
} // namespace

// Shares one server, one window and one environment across all tests; each test opens a player
// with oynatVeBekle, and cleanup closes whatever player screen remains.
class TstOynaticiGorunum : public QObject {
    Q_OBJECT
    DemoServer sunucu;
    // Holds the parent's "tercihler" directory and the child's "cocuk" directory.
    QTemporaryDir dizin;
    std::unique_ptr<Ortam> o;
    QQuickWindow* pencere = nullptr;
    // A QPointer, so it turns null once the screen object is deleted; tests wait for !ekran to
    // know that the player is gone.
    QPointer<OynaticiEkran> ekran;

    // ekran must be non-null, so this is only valid between oynatVeBekle and closing.
    Player* p() const { return ekran->oynatici(); }
    // Depth-first walk over visual children that returns the first item in pre-order whose
    // objectName matches, or nullptr when none does.
    static QQuickItem* ara(QQuickItem* kok, const QString& ad) {
        if (kok->objectName() == ad) return kok;
        for (QQuickItem* c : kok->childItems())
            if (QQuickItem* bulunan = ara(c, ad)) return bulunan;
        return nullptr;
    }
    QQuickItem* oge(const char* ad) const { return ara(pencere->contentItem(), QString::fromLatin1(ad)); }
    // Menus are looked up with findChild, which searches QObject children recursively instead of
    // childItems; the result is nullptr while no player view exists.
    QObject* menu(const char* ad) const {
        QQuickItem* gorunum = oge("oynaticiGorunumu");
        return gorunum ? gorunum->findChild<QObject*>(QString::fromLatin1(ad)) : nullptr;
    }
    // Saves what the window shows when CORVALIS_GORUNTU names a folder (for looking at the screen).
    void goruntu(const QString& ad) {
        const QByteArray klasor = qgetenv("CORVALIS_GORUNTU");
        if (!klasor.isEmpty())
            pencere->grabWindow().save(QString::fromLocal8Bit(klasor) + QLatin1Char('/') + ad + ".png");
    }
    // Reads an mpv property, waiting up to kBekle. A missing result and a missing value both
    // become an empty string, so a comparison against it simply fails rather than crashing.
    QString motor(const char* ad) {
        return test::driveResultReal(p()->engineProperty(QString::fromLatin1(ad)), kBekle)
            .value_or(std::nullopt)
            .value_or(QString());
    }
    // Waits until the player reports a duration above 148 s, which means the 150 s film has been
    // probed. It then waits until the item holding keyboard focus has this screen as its "d"
    // property, so that key clicks reach the player.
    void oynatVeBekle(std::optional<double> baslangic = {}) {
        ekran = new OynaticiEkran({film(sunucu.port())}, 0, baslangic);
        gezgin()->it(ekran);
        QTRY_VERIFY_WITH_TIMEOUT(p()->playing() && p()->duration() > kFilmSaniye - 2, kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(pencere->activeFocusItem() &&
                                     pencere->activeFocusItem()->property("d").value<QObject*>() == ekran,
                                 kBekle);
    }
    // Closes only a screen that is still shown, then waits for the object itself to be deleted.
    void kapat() {
        if (ekran && ekran->gosteriliyor()) ekran->kapat();
        QTRY_VERIFY_WITH_TIMEOUT(!ekran, kBekle);
    }
    // Shows the bars with the pointer and waits until the bottom bar has slid in.
    void cubuklarGelsin() {
        // A second move 5 px further on guarantees a real pointer movement even when the pointer
        // already rests at the first point.
        QTest::mouseMove(pencere, QPoint(pencere->width() / 2, pencere->height() / 3));
        QTest::mouseMove(pencere, QPoint(pencere->width() / 2 + 5, pencere->height() / 3));
        QTRY_VERIFY(ekran->cubukGorunur());
        QQuickItem* alt = oge("altCubuk");
        // The bar has finished sliding in only when its bottom edge meets the window's bottom; a
        // click before that could land on an item that is still moving.
        QTRY_COMPARE(alt->y() + alt->height(), qreal(pencere->height()));
    }
    // The buttons sit on the bars, so the bars are brought in before the target's visibility is
    // checked.
    void tikla(QQuickItem* hedef) {
        cubuklarGelsin();
        QVERIFY(hedef && hedef->isVisible());
        const QPointF m = hedef->mapToScene(QPointF(hedef->width() / 2, hedef->height() / 2));
        QTest::mouseClick(pencere, Qt::LeftButton, Qt::NoModifier, m.toPoint());
    }
    // The entries of an open menu, as QQuickItems with a "text".
    QList<QQuickItem*> ogeler(QObject* m) {
        // Null entries from itemAt are kept, so list indices match menu rows; sira skips them.
        QList<QQuickItem*> out;
        const int n = m->property("count").toInt();
        for (int i = 0; i < n; ++i) {
            QQuickItem* it = nullptr;
            QMetaObject::invokeMethod(m, "itemAt", Q_RETURN_ARG(QQuickItem*, it), Q_ARG(int, i));
            out << it;
        }
        return out;
    }
    // Compares labels after trimming them and removing the "✓ " that marks the current choice. The
    // search starts at index sonra, so a label that also appears earlier in the menu is matched
    // after the given entry. Returns -1 when nothing matches.
    int sira(QObject* m, const QString& metin, int sonra = 0) {
        const auto l = ogeler(m);
        for (int i = sonra; i < l.size(); ++i)
            if (l[i] && l[i]->property("text").toString().trimmed().remove(QStringLiteral("✓ ")) == metin)
                return i;
        return -1;
    }
    // Keyboard: Tab to the track button, Enter, arrows to the entry, Enter.
    void klavyeyleIzSec(const QString& metin, int sonra = 0) {
        QQuickItem* hedef = oge("izDugmesi");
        // The caps of 20 Tabs here and 30 Down presses below stop an endless loop when the target
        // is never reached; the QCOMPARE that follows then fails.
        for (int i = 0; i < 20 && pencere->activeFocusItem() != hedef; ++i)
            QTest::keyClick(pencere, Qt::Key_Tab);
        QCOMPARE(pencere->activeFocusItem(), hedef);
        QTest::keyClick(pencere, Qt::Key_Return);
        QObject* m = menu("izMenusu");
        QTRY_VERIFY(m->property("opened").toBool());
        const int hedefSira = sira(m, metin, sonra);
        QVERIFY2(hedefSira >= 0, qPrintable(metin));
        for (int i = 0; i < 30 && m->property("currentIndex").toInt() != hedefSira; ++i)
            QTest::keyClick(pencere, Qt::Key_Down);
        QCOMPARE(m->property("currentIndex").toInt(), hedefSira);
        goruntu("izmenusu-klavye");
        QTest::keyClick(pencere, Qt::Key_Return);
        QTRY_VERIFY(!m->property("visible").toBool());
        // After the choice, focus must return to the player's item so that later keys reach the
        // player again.
        QTRY_COMPARE(pencere->activeFocusItem()->property("d").value<QObject*>(), ekran.data());
    }
    void fareyleSec(const char* menuAdi, QQuickItem* dugme, const QString& metin, int sonra = 0) {
        tikla(dugme);
        QObject* m = menu(menuAdi);
        QTRY_VERIFY(m->property("opened").toBool());
        const int i = sira(m, metin, sonra);
        QVERIFY2(i >= 0, qPrintable(metin));
        QQuickItem* secim = ogeler(m).at(i);
        auto merkez = [&] {
            return secim->mapToScene(QPointF(secim->width() / 2, secim->height() / 2)).toPoint();
        };
        // The comma operator makes every retry move the pointer again before reading
        // "highlighted", because a single move may arrive before the entry is ready to react.
        QTRY_VERIFY((QTest::mouseMove(pencere, merkez()), secim->property("highlighted").toBool()));
        goruntu(QStringLiteral("%1-fare-%2").arg(QString::fromLatin1(menuAdi)).arg(i));
        QTest::mouseClick(pencere, Qt::LeftButton, Qt::NoModifier, merkez());
        QTRY_VERIFY(!m->property("visible").toBool());
        QTRY_COMPARE(pencere->activeFocusItem()->property("d").value<QObject*>(), ekran.data());
    }
    // Returns the id of the first subtitle track (altyazi true) or audio track whose language code
    // equals dil, or an empty string.
    QString izId(bool altyazi, const QString& dil) {
        for (const PlayerTrack& t : altyazi ? p()->subtitleTracks() : p()->audioTracks())
            if (t.language == dil) return t.id;
        return {};
    }

private slots:
    void initTestCase() {
        // Points the session bus at a path that does not exist and asks for a null audio output
        // through CORVALIS_MPV_AO.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qputenv("CORVALIS_MPV_AO", "null");
        qunsetenv("TAVRIK_HESAP");
        QVERIFY(dizin.isValid());
        // The demo server makes the film 150 s long, matching kFilmSaniye.
        QVERIFY(sunucu.start({QStringLiteral("--movie-seconds"), QString::number(kFilmSaniye)}));
        // The movie is made on first use; fetch it once so that the player does not wait for ffmpeg.
        QCOMPARE(sunucu.get(QUrl(filmAdresi(sunucu.port())), {}, 180000).status, 200);
        // The parent's preferences sit apart from the child's "cocuk" directory, so the kill test
        // reads only what the child wrote.
        o = std::make_unique<Ortam>(dizin.filePath(QStringLiteral("tercihler")));
        pencere = new QQuickWindow;
        pencere->resize(1280, 760);
        auto b = baslat(o->test.services, pencere);
        QVERIFY(test::drive(b, o->test.clock));
        pencere->show();
        pencere->requestActivate();
        // Key and mouse events are sent only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        // The labels below are the Turkish source texts.
        Dil::ornek().kur(QStringLiteral("tr"));
    }
    // Runs after every test, including failed ones. A failing QTRY returns from fareIle early, so
    // the resize back to 1280×760 is repeated here.
    void cleanup() {
        for (Ekran* e : gezgin()->ekranlar())
            if (qobject_cast<OynaticiEkran*>(e)) e->kapat();
        QTRY_VERIFY_WITH_TIMEOUT(oge("oynaticiGorunumu") == nullptr, kBekle);
        pencere->resize(1280, 760);
    }
    void cleanupTestCase() {
        kapat();
        delete pencere;
    }

    void klavyeIle() {
        oynatVeBekle();
        // The demo film carries four audio tracks and four subtitle tracks.
        QTRY_COMPARE_WITH_TIMEOUT(p()->audioTracks().size(), 4, kBekle);
        QTRY_COMPARE_WITH_TIMEOUT(p()->subtitleTracks().size(), 4, kBekle);
        goruntu("oynuyor");

        // Play and pause.
        QTest::keyClick(pencere, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!p()->playing(), kBekle);
        QTest::keyClick(pencere, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(p()->playing(), kBekle);

        // Seek forward a minute, back ten seconds.
        double once = p()->position();
        // Shift+Right seeks forward 60 s; the check allows 2 s of slack. Plain Left is then
        // expected to land between 8 and 12 s back.
        QTest::keyClick(pencere, Qt::Key_Right, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(p()->position() >= once + 58, kBekle);
        once = p()->position();
        QTest::keyClick(pencere, Qt::Key_Left);
        QTRY_VERIFY_WITH_TIMEOUT(p()->position() <= once - 8 && p()->position() >= once - 12, kBekle);

        // Speed up two steps, back to normal with 0.
        QTest::keyClick(pencere, Qt::Key_Period);
        QTest::keyClick(pencere, Qt::Key_Period);
        // The speed is read from the engine, so the test proves that the change reached mpv and
        // not only the screen.
        QTRY_COMPARE_WITH_TIMEOUT(motor("speed").toDouble(), 1.5, kBekle);
        goruntu("hiz");
        QTest::keyClick(pencere, Qt::Key_0);
        QTRY_COMPARE_WITH_TIMEOUT(motor("speed").toDouble(), 1.0, kBekle);

        // Audio: the English track; subtitles off, then the Turkish ones.
        const QString eng = izId(false, QStringLiteral("eng"));
        QVERIFY(!eng.isEmpty());
        klavyeyleIzSec(QStringLiteral("İngilizce · English"));
        QTRY_COMPARE_WITH_TIMEOUT(p()->audioTrack(), eng, kBekle);
        // Checks both the player's own track id and the language that mpv actually switched to.
        QTRY_COMPARE_WITH_TIMEOUT(motor("current-tracks/audio/lang"), QStringLiteral("eng"), kBekle);

        klavyeyleIzSec(QStringLiteral("Kapalı"));
        QTRY_COMPARE_WITH_TIMEOUT(p()->subtitleTrack(), QStringLiteral("no"), kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(p()->subtitleText().isEmpty(), kBekle);
        // The search for "Türkçe" starts at the "Kapalı" entry, so it matches the entry that
        // follows it, not one earlier in the menu.
        const auto kapaliSira = sira(menu("izMenusu"), QStringLiteral("Kapalı"));
        klavyeyleIzSec(QStringLiteral("Türkçe"), kapaliSira);
        QTRY_COMPARE_WITH_TIMEOUT(p()->subtitleTrack(), izId(true, QStringLiteral("tur")), kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(p()->subtitleText().contains(QStringLiteral("çocuk")), kBekle);
        QTRY_VERIFY(oge("altyaziMetni") && oge("altyaziMetni")->isVisible());
        goruntu("altyazi");

        // Leaving with Escape closes the player.
        QTest::keyClick(pencere, Qt::Key_Escape);
        // The QPointer turning null shows that Escape deleted the player screen.
        QTRY_VERIFY_WITH_TIMEOUT(!ekran, kBekle);
    }

    // At the smallest window size.
    void fareIle() {
        // 960×580 matches the child's window. The test waits until the content item has taken the
        // new width before it opens the player.
        pencere->resize(960, 580);
        QTRY_COMPARE(pencere->contentItem()->width(), 960.0);
        oynatVeBekle();
        QTRY_COMPARE_WITH_TIMEOUT(p()->audioTracks().size(), 4, kBekle);

        tikla(oge("oynatDugmesi"));
        QTRY_VERIFY_WITH_TIMEOUT(!p()->playing(), kBekle);
        tikla(oge("oynatDugmesi"));
        QTRY_VERIFY_WITH_TIMEOUT(p()->playing(), kBekle);

        double once = p()->position();
        tikla(oge("ileri10"));
        QTRY_VERIFY_WITH_TIMEOUT(p()->position() >= once + 9, kBekle);

        // A click at three quarters of the seek slider.
        QQuickItem* kaydirici = oge("kaydirici");
        cubuklarGelsin();
        const QPointF nokta =
            kaydirici->mapToScene(QPointF(kaydirici->width() * 0.75, kaydirici->height() / 2));
        QTest::mouseClick(pencere, Qt::LeftButton, Qt::NoModifier, nokta.toPoint());
        // Three quarters of 150 s is 112.5 s, so any position from 104.5 to 120.5 s passes.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(p()->position() - 0.75 * kFilmSaniye) < 8, kBekle);

        fareyleSec("hizMenusu", oge("hizDugmesi"), QStringLiteral("2x"));
        QTRY_COMPARE_WITH_TIMEOUT(motor("speed").toDouble(), 2.0, kBekle);
        // The screen's own speed value must agree with the engine's.
        QCOMPARE(ekran->hiz(), 2.0);
        fareyleSec("hizMenusu", oge("hizDugmesi"), QStringLiteral("1x  (normal)"));
        QTRY_COMPARE_WITH_TIMEOUT(motor("speed").toDouble(), 1.0, kBekle);

        const QString tur = izId(false, QStringLiteral("tur"));
        fareyleSec("izMenusu", oge("izDugmesi"), QStringLiteral("İngilizce · English"));
        QTRY_COMPARE_WITH_TIMEOUT(motor("current-tracks/audio/lang"), QStringLiteral("eng"), kBekle);
        fareyleSec("izMenusu", oge("izDugmesi"), QStringLiteral("Türkçe · Türkçe"));
        QTRY_COMPARE_WITH_TIMEOUT(p()->audioTrack(), tur, kBekle);

        // Back to a fifth of the film, so that subtitles are still to come.
        cubuklarGelsin();
        // One fifth of the slider is 30 s; the check only demands a position below 75 s.
        const QPointF basa =
            kaydirici->mapToScene(QPointF(kaydirici->width() * 0.2, kaydirici->height() / 2));
        QTest::mouseClick(pencere, Qt::LeftButton, Qt::NoModifier, basa.toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(p()->position() < 0.5 * kFilmSaniye, kBekle);
        fareyleSec("izMenusu", oge("izDugmesi"), QStringLiteral("Kapalı"));
        QTRY_COMPARE_WITH_TIMEOUT(p()->subtitleTrack(), QStringLiteral("no"), kBekle);
        // Index of "Kapalı", after which the subtitle entry "İngilizce" is searched, so the audio
        // entry "İngilizce · English" is skipped.
        const int kapali = sira(menu("izMenusu"), QStringLiteral("Kapalı"));
        fareyleSec("izMenusu", oge("izDugmesi"), QStringLiteral("İngilizce"), kapali);
        QTRY_COMPARE_WITH_TIMEOUT(p()->subtitleTrack(), izId(true, QStringLiteral("eng")), kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(p()->subtitleText().contains(QStringLiteral("children")), kBekle);

        goruntu("kucuk-pencere");
        // The back button of the top bar closes the player.
        tikla(oge("geriDugme"));
        QTRY_VERIFY_WITH_TIMEOUT(!ekran, kBekle);
        pencere->resize(1280, 760);
    }

    // The pointer resting over the moving picture: the bars still go after their 3 s.
    void fareDururkenCubuklarGider() {
        oynatVeBekle();
        cubuklarGelsin();
        const double once = p()->position();
        // The bars must hide by themselves even though the pointer stays over the picture.
        QTRY_VERIFY_WITH_TIMEOUT(!ekran->cubukGorunur(), kBekle);
        // Frames were drawn all the while.
        QVERIFY(p()->position() > once + 2);
        QVERIFY(p()->playing());
        kapat();
    }

    void kapatipAcincaDevamEder() {
        oynatVeBekle(70.0);
        // Waiting past 70.5 s proves that playback actually started at the requested 70 s before
        // the screen is closed.
        QTRY_VERIFY_WITH_TIMEOUT(p()->position() > 70.5, kBekle);
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!ekran, kBekle);
        const std::optional<qint64> kalinan = Izleme::ornek().konum(kAnahtar);
        // The saved position must lie between the start at 70 s and 140 s, short of the film's
        // end.
        QVERIFY(kalinan && *kalinan >= 70 && *kalinan < kFilmSaniye - 10);

        oynatVeBekle(double(*kalinan));
        // On reopening, the player must resume within 1 s of the saved second.
        QVERIFY2(p()->position() >= *kalinan - 1, qPrintable(QString::number(p()->position())));
        kapat();
    }

    // A process killed mid-film left its 10-second save behind; the next run resumes there.
    void olduruluncedeDevamEder() {
        // Runs this same binary with --cocuk, its own preferences directory, the server port and a
        // start at 40 s.
        const QString cocukDizin = dizin.filePath(QStringLiteral("cocuk"));
        QProcess c;
        c.setProcessChannelMode(QProcess::ForwardedChannels);
        c.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--cocuk"), cocukDizin, QString::number(sunucu.port()), QStringLiteral("40")});
        QVERIFY(c.waitForStarted());
        // Polls the child's watch-progress file until it mentions the film's key, which shows that
        // the child has saved at least once. The SIGKILL that follows skips any shutdown handling,
        // so only that periodic save survives.
        const QString dosya = cocukDizin + QLatin1Char('/') + FilePreferencesStore::fileNameForKey("izleme");
        auto kayitli = [&] {
            QFile f(dosya);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains(kAnahtar.toUtf8());
        };
        QTRY_VERIFY_WITH_TIMEOUT(kayitli(), 60000);
        ::kill(pid_t(c.processId()), SIGKILL);
        QVERIFY(c.waitForFinished(kBekle));

        // The watch-progress store reads the record the killed process left.
        auto tercihler = std::make_unique<FilePreferencesStore>(cocukDizin);
        o->test.services.preferences = tercihler.get();
        auto y = Izleme::ornek().yukle();
        QVERIFY(test::finishes(y));
        std::swap(o->tercihler, tercihler);
        const std::optional<qint64> kalinan = Izleme::ornek().konum(kAnahtar);
        // On failure the message shows the store's record text.
        QVERIFY2(kalinan && *kalinan >= 40, qPrintable(Izleme::ornek().kayitMetni()));
        oynatVeBekle(double(*kalinan));
        QVERIFY(p()->position() >= *kalinan - 1);
        kapat();
    }
};

// The same executable serves as the child when it is started with --cocuk and at least three
// arguments after it; otherwise it runs the test class.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The application object exists before either branch, because both the child's window and the
    // test window need it.
    if (argc >= 5 && QByteArray(argv[1]) == "--cocuk")
        return cocuk(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                     QByteArray(argv[4]).toDouble());
    TstOynaticiGorunum t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_oynatici_gorunum.moc"
