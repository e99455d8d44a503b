// Medya over the fakes: which screen the desktop's media controls follow, what they are told, and how their
// commands reach the screen that plays.
#include "fakeplayer.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "izleme.h"
#include "medya.h"
#include "oynaticiekran.h"
#include "resimler.h"
#include "testplatform.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

using namespace corvalis;

namespace {
// Records what the application publishes; the tests raise the desktop's commands through its signals.
class FakeMediaControls : public MediaControls {
    Q_OBJECT
public:
    // Keeps every published state in order; setPosition keeps only the latest value and seeked
    // appends each reported seek.
    void publish(const MediaState& state) override { states << state; }
    void setPosition(double seconds) override { position = seconds; }
    void seeked(double seconds) override { seeks << seconds; }
    // With nothing published yet it returns a default-constructed MediaState.
    MediaState last() const { return states.isEmpty() ? MediaState{} : states.last(); }
    QList<MediaState> states;
    QList<double> seeks;
    // -1 means no position has been set.
    double position = -1;
};

// A playing screen whose state the test sets; it records the commands it receives.
class DenemeEkrani : public Ekran, public MedyaKaynagi {
    Q_OBJECT
    Q_PROPERTY(QString baslik READ baslik NOTIFY degisti)
public:
    // The screen is both the Ekran on the stack and the MedyaKaynagi Medya reads; medyaDurumu
    // returns durum as it stands.
    explicit DenemeEkrani(MedyaDurumu d) : durum(std::move(d)) {}
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
    QString baslik() const { return durum.baslik; }
    // f edits durum in place, then degisti is emitted; followsTheLatestScreenThatPlays shows the
    // published state following such a change.
    void degistir(const std::function<void(MedyaDurumu&)>& f) {
        f(durum);
        emit degisti();
    }
    MedyaDurumu medyaDurumu() const override { return durum; }
    // Each command is recorded as text so tests compare the exact list the screen received.
    void medyaOynatDuraklat() override { komutlar << QStringLiteral("oynatDuraklat"); }
    void medyaAdim(int adim) override { komutlar << QStringLiteral("adim %1").arg(adim); }
    // The value is recorded as formatted, so the table rows show Medya scaling volume: 0.5 reaches
    // the screen as "ses 50".
    void medyaSes(double ses) override { komutlar << QStringLiteral("ses %1").arg(ses); }
    void medyaKonum(double saniye) override { komutlar << QStringLiteral("konum %1").arg(saniye); }
    void medyaHiz(double hiz) override { komutlar << QStringLiteral("hiz %1").arg(hiz); }

    MedyaDurumu durum;
    QStringList komutlar;

signals:
    void degisti();

protected:
    // The screen registers with Medya only once it is shown, so the screen shown last is the one
    // followed.
    void gosterildi() override { Medya::ornek().ekle(this, this); }
};

// Builds a state whose title is "Başlık " followed by kimlik and whose subtitle is "Canlı TV"; it
// is playing unless hal says otherwise.
MedyaDurumu durum(const QString& kimlik, MedyaDurumu::Hal hal = MedyaDurumu::Hal::Oynuyor) {
    MedyaDurumu d;
    d.hal = hal;
    d.kimlik = kimlik;
    d.baslik = QStringLiteral("Başlık ") + kimlik;
    d.altBaslik = QStringLiteral("Canlı TV");
    return d;
}
} // namespace

// Each test installs a new TestPlatform wired to the fake media controls and player factory held
// by the test object.
class TstMedya : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    FakeMediaControls denetim;
    FakePlayerFactory fabrika;

    // Removes the first screen from gezgin's list and flushes deferred deletions so a removed
    // screen is destroyed before the test goes on.
    void bosalt() {
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Pushing shows the screen, which registers it with Medya through gosterildi.
    DenemeEkrani* ac(MedyaDurumu d) {
        auto* e = new DenemeEkrani(std::move(d));
        gezgin()->it(e);
        return e;
    }

private slots:
    void init() {
        tp = std::make_unique<TestPlatform>();
        // The services are set before install so the installed platform uses these fakes.
        tp->services.media = &denetim;
        tp->services.players = &fabrika;
        tp->install();
        // Cleared after install so each test sees only what is published during it; the tracking
        // singleton is reset for the same reason.
        denetim.states.clear();
        denetim.seeks.clear();
        Izleme::ornek().sifirla();
    }
    void cleanup() {
        bosalt();
        tp.reset();
    }

    void followsTheLatestScreenThatPlays() {
        QCOMPARE(denetim.last().status, MediaState::Status::Stopped);
        QVERIFY(!denetim.last().canPlay);

        // The first playing screen shown: status, title, artist and play/pause are published from
        // its state.
        auto* canli = ac(durum("canli/1"));
        QCOMPARE(denetim.last().status, MediaState::Status::Playing);
        QCOMPARE(denetim.last().title, QStringLiteral("Başlık canli/1"));
        QCOMPARE(denetim.last().artist, QStringLiteral("Canlı TV"));
        QVERIFY(denetim.last().canPlay && denetim.last().canPause);

        auto* radyo = ac(durum("radyo/7", MedyaDurumu::Hal::Duraklatildi));
        QCOMPARE(denetim.last().status, MediaState::Status::Paused);
        // A paused screen shown later takes over, with its kimlik as the track id.
        QCOMPARE(denetim.last().trackId, QStringLiteral("radyo/7"));

        // The screen's own changes are followed.
        radyo->degistir([](MedyaDurumu& d) {
            d.hal = MedyaDurumu::Hal::Oynuyor;
            d.baslik = QStringLiteral("Radyo Ölçü");
        });
        QCOMPARE(denetim.last().status, MediaState::Status::Playing);
        QCOMPARE(denetim.last().title, QStringLiteral("Radyo Ölçü"));

        // Closing the top one goes back to the one below; with none left nothing plays.
        radyo->kapat();
        QCOMPARE(denetim.last().trackId, QStringLiteral("canli/1"));
        QCOMPARE(denetim.last().status, MediaState::Status::Playing);
        canli->kapat();
        QCOMPARE(denetim.last().status, MediaState::Status::Stopped);
        QVERIFY(denetim.last().trackId.isEmpty());
        QVERIFY(!denetim.last().canPlay);

        // A screen deleted while shown is let go of before it goes.
        QPointer<DenemeEkrani> silinen = ac(durum("canli/2"));
        QCOMPARE(denetim.last().trackId, QStringLiteral("canli/2"));
        // Deleting a shown screen directly, not through kapat, must still stop the published
        // state.
        delete silinen.data();
        QCOMPARE(denetim.last().status, MediaState::Status::Stopped);
    }

    void playerValuesAreShown() {
        MedyaDurumu d = durum("oynatici/0/f1");
        // The factory's owning pointer is released into sahip; the cast holds because this factory
        // makes FakePlayer objects.
        auto* p = static_cast<FakePlayer*>(fabrika.create({}).release());
        std::unique_ptr<Player> sahip(p);
        d.oynatici = p;
        d.sarilabilir = true;
        p->setDuration(3600);
        p->setPosition(61);
        ac(d);
        QCOMPARE(denetim.last().length, 3600.0);
        QVERIFY(denetim.last().canSeek);
        // The player's duration becomes the published length and its position is sent through
        // setPosition.
        QCOMPARE(denetim.position, 61.0);
        p->setVolume(40);
        // Volume 40 on the player is published as 0.4.
        QCOMPARE(denetim.last().volume, 0.4);
        p->setDuration(1800);
        QCOMPARE(denetim.last().length, 1800.0);
        // The screen is removed before sahip deletes the player it points at.
        bosalt();
    }

    void commandsReachTheScreen_data() {
        QTest::addColumn<int>("hal");
        QTest::addColumn<bool>("sonrakiVar");
        QTest::addColumn<QByteArray>("komut");
        QTest::addColumn<double>("deger");
        QTest::addColumn<QStringList>("beklenen");
        const int oynuyor = int(MedyaDurumu::Hal::Oynuyor),
                  duraklatildi = int(MedyaDurumu::Hal::Duraklatildi);
        // Each row gives the screen's state, whether a next item exists, the desktop command, its
        // value and the commands expected on the screen.
        QTest::newRow("play/pause") << oynuyor << true << QByteArray("playPause") << 0.0
                                    << QStringList{"oynatDuraklat"};
        // play while already playing and pause while paused send nothing; the other cases map onto
        // the single toggle.
        QTest::newRow("play while playing") << oynuyor << true << QByteArray("play") << 0.0 << QStringList{};
        QTest::newRow("play while paused")
            << duraklatildi << true << QByteArray("play") << 0.0 << QStringList{"oynatDuraklat"};
        QTest::newRow("pause while playing")
            << oynuyor << true << QByteArray("pause") << 0.0 << QStringList{"oynatDuraklat"};
        QTest::newRow("pause while paused")
            << duraklatildi << true << QByteArray("pause") << 0.0 << QStringList{};
        // stop while playing is a toggle to pause; while paused it sends nothing.
        QTest::newRow("stop while playing")
            << oynuyor << true << QByteArray("stop") << 0.0 << QStringList{"oynatDuraklat"};
        QTest::newRow("stop while paused")
            << duraklatildi << true << QByteArray("stop") << 0.0 << QStringList{};
        QTest::newRow("next") << oynuyor << true << QByteArray("next") << 0.0 << QStringList{"adim 1"};
        // next sends a step of 1 only when sonrakiVar is set.
        QTest::newRow("next at the end") << oynuyor << false << QByteArray("next") << 0.0 << QStringList{};
        QTest::newRow("previous") << oynuyor << true << QByteArray("previous") << 0.0
                                  << QStringList{"adim -1"};
        QTest::newRow("volume") << oynuyor << true << QByteArray("volume") << 0.5 << QStringList{"ses 50"};
        // Volume is clamped: 1.7 becomes 100 and -0.2 becomes 0.
        QTest::newRow("volume above full")
            << oynuyor << true << QByteArray("volume") << 1.7 << QStringList{"ses 100"};
        QTest::newRow("volume below zero")
            << oynuyor << true << QByteArray("volume") << -0.2 << QStringList{"ses 0"};
        QTest::newRow("rate in range")
            << oynuyor << true << QByteArray("rate") << 2.0 << QStringList{"hiz 2"};
        // Rates outside enAzHiz–enCokHiz (0.5–5 here) are ignored; 2 passes as "hiz 2".
        QTest::newRow("rate out of range") << oynuyor << true << QByteArray("rate") << 9.0 << QStringList{};
        // Rate 0 means pause: a toggle while playing, nothing while paused.
        QTest::newRow("rate 0 pauses")
            << oynuyor << true << QByteArray("rate") << 0.0 << QStringList{"oynatDuraklat"};
        QTest::newRow("rate 0 when paused")
            << duraklatildi << true << QByteArray("rate") << 0.0 << QStringList{};
    }
    void commandsReachTheScreen() {
        QFETCH(int, hal);
        QFETCH(bool, sonrakiVar);
        QFETCH(QByteArray, komut);
        QFETCH(double, deger);
        QFETCH(QStringList, beklenen);
        MedyaDurumu d = durum("oynatici/0/f1", MedyaDurumu::Hal(hal));
        d.sonrakiVar = sonrakiVar;
        d.oncekiVar = true;
        d.enAzHiz = 0.5;
        d.enCokHiz = 5;
        // oncekiVar is always true, so the previous row always yields a step of -1.
        auto* e = ac(d);
        if (komut == "playPause") emit denetim.playPauseRequested();
        if (komut == "play") emit denetim.playRequested();
        if (komut == "pause") emit denetim.pauseRequested();
        if (komut == "stop") emit denetim.stopRequested();
        if (komut == "next") emit denetim.nextRequested();
        if (komut == "previous") emit denetim.previousRequested();
        if (komut == "volume") emit denetim.volumeRequested(deger);
        if (komut == "rate") emit denetim.rateRequested(deger);
        // Exactly one command is emitted per row, so the list holds only what that command caused.
        QCOMPARE(e->komutlar, beklenen);
    }

    void commandsWithNothingPlayingDoNothing() {
        emit denetim.playPauseRequested();
        emit denetim.nextRequested();
        emit denetim.seekRequested(10);
        emit denetim.volumeRequested(0.1);
        // With no screen shown, commands are dropped and the state stays stopped.
        QCOMPARE(denetim.last().status, MediaState::Status::Stopped);
    }

    void seekingStaysWithinTheItem_data() {
        QTest::addColumn<bool>("sarilabilir");
        QTest::addColumn<bool>("sonrakiVar");
        QTest::addColumn<QByteArray>("komut");
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<double>("deger");
        QTest::addColumn<QStringList>("beklenen");
        const QString bu = QStringLiteral("oynatici/0/f1");
        // With duration 100 and position 10: +20 gives "konum 30" and -50 is clamped to "konum 0".
        QTest::newRow("forward") << true << false << QByteArray("seek") << bu << 20.0
                                 << QStringList{"konum 30"};
        QTest::newRow("back past the start")
            << true << false << QByteArray("seek") << bu << -50.0 << QStringList{"konum 0"};
        // +200 runs past the end (210 > 100), which becomes a step to the next item if one exists
        // and nothing otherwise.
        QTest::newRow("past the end: next")
            << true << true << QByteArray("seek") << bu << 200.0 << QStringList{"adim 1"};
        QTest::newRow("past the end, no next")
            << true << false << QByteArray("seek") << bu << 200.0 << QStringList{};
        // A screen that cannot seek ignores seeks.
        QTest::newRow("live stream") << false << true << QByteArray("seek") << bu << 20.0 << QStringList{};
        // An absolute position applies only to the current kimlik and only within 0..100; -1 and
        // 150 are ignored.
        QTest::newRow("set position")
            << true << false << QByteArray("position") << bu << 42.0 << QStringList{"konum 42"};
        QTest::newRow("set position of another item")
            << true << false << QByteArray("position") << QStringLiteral("oynatici/1/f2") << 42.0
            << QStringList{};
        QTest::newRow("set position before the start")
            << true << false << QByteArray("position") << bu << -1.0 << QStringList{};
        QTest::newRow("set position past the end")
            << true << false << QByteArray("position") << bu << 150.0 << QStringList{};
    }
    void seekingStaysWithinTheItem() {
        QFETCH(bool, sarilabilir);
        QFETCH(bool, sonrakiVar);
        QFETCH(QByteArray, komut);
        QFETCH(QString, kimlik);
        QFETCH(double, deger);
        QFETCH(QStringList, beklenen);
        // The test owns the player; the screen only points at it.
        std::unique_ptr<Player> sahip = fabrika.create({});
        auto* p = static_cast<FakePlayer*>(sahip.get());
        p->setDuration(100);
        p->setPosition(10);
        MedyaDurumu d = durum("oynatici/0/f1");
        d.oynatici = p;
        d.sarilabilir = sarilabilir;
        d.sonrakiVar = sonrakiVar;
        auto* e = ac(d);
        if (komut == "seek") emit denetim.seekRequested(deger);
        if (komut == "position") emit denetim.positionRequested(kimlik, deger);
        QCOMPARE(e->komutlar, beklenen);
        bosalt();
    }

    // A recording whose stream starts before its programme: position, length and seeks are the programme's.
    void aRecordingIsSeenAsItsProgramme() {
        std::unique_ptr<Player> sahip = fabrika.create({});
        auto* p = static_cast<FakePlayer*>(sahip.get());
        p->setDuration(7200);
        p->setPosition(400);
        MedyaDurumu d = durum("canli/1/arsiv/100");
        d.oynatici = p;
        d.sarilabilir = true;
        d.konumFarki = -300;
        d.sure = 3600;
        auto* e = ac(d);
        // konumFarki -300 and sure 3600: the published length is 3600 and the player's 400 s is
        // published as 400 - 300 = 100.
        QCOMPARE(denetim.last().length, 3600.0);
        QCOMPARE(denetim.position, 100.0);
        emit denetim.seekRequested(30);
        emit denetim.positionRequested(d.kimlik, 3000);
        emit denetim.positionRequested(d.kimlik, 3700);
        // A +30 seek from 100 gives 130; 3000 is within the programme and passes; 3700 exceeds
        // sure and is dropped.
        QCOMPARE(e->komutlar, (QStringList{"konum 130", "konum 3000"}));
        tp->clock.advance(1000);
        p->setPosition(401);
        QCOMPARE(denetim.position, 101.0);
        // One second passed and the position moved by one second, so no seek is reported.
        QVERIFY(denetim.seeks.isEmpty());
        bosalt();
    }

    void jumpsOfThePositionAreSeeks() {
        std::unique_ptr<Player> sahip = fabrika.create({});
        auto* p = static_cast<FakePlayer*>(sahip.get());
        p->setDuration(600);
        MedyaDurumu d = durum("oynatici/0/f1");
        d.oynatici = p;
        d.sarilabilir = true;
        ac(d);
        // Playback moves the position by about the time that passed: no seek.
        for (int i = 1; i <= 8; ++i) {
            tp->clock.advance(250);
            p->setPosition(i * 0.25);
        }
        QVERIFY(denetim.seeks.isEmpty());
        // Eight steps of 250 ms and 0.25 s keep pace with the clock, ending at 2.0.
        QCOMPARE(denetim.position, 2.0);
        // A stall (the cache refills) then playing on is no seek either.
        tp->clock.advance(5000);
        p->setPosition(2.25);
        QVERIFY(denetim.seeks.isEmpty());
        p->setPosition(300);
        p->setPosition(120);
        // Without the clock moving, the jumps to 300 and then 120 are each reported as a seek at
        // the new position.
        QCOMPARE(denetim.seeks, (QList<double>{300, 120}));
        bosalt();
    }

    void artworkPrefersTheStoredPicture_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("saklanmis");
        QTest::addColumn<QString>("beklenen");
        // Each row gives the artwork address, whether its picture is already stored, and the
        // expected artUrl ("file" means the stored path).
        QTest::newRow("stored") << "http://127.0.0.1:1/img/logo/7.png" << true << "file";
        QTest::newRow("not stored yet")
            << "http://127.0.0.1:1/img/logo/8.png" << false << "http://127.0.0.1:1/img/logo/8.png";
        // file: and data: addresses and an empty address all publish an empty artUrl.
        QTest::newRow("a local file named by the provider") << "file:///etc/passwd" << false << "";
        QTest::newRow("inline data") << "data:image/png;base64,iVBORw0KGgo=" << false << "";
        QTest::newRow("none") << "" << false << "";
    }
    void artworkPrefersTheStoredPicture() {
        QFETCH(QString, adres);
        QFETCH(bool, saklanmis);
        QFETCH(QString, beklenen);
        // dosyaYolu gives the stored picture's path for the address; writing a file there makes it
        // count as stored.
        const QString yol = Resimler::ornek().dosyaYolu(adres);
        if (saklanmis) {
            QDir().mkpath(QFileInfo(yol).absolutePath());
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("png");
        }
        MedyaDurumu d = durum("canli/7");
        d.resim = adres;
        ac(d);
        const QUrl url = denetim.last().artUrl;
        if (beklenen == "file")
            QCOMPARE(url, QUrl::fromLocalFile(yol));
        else
            QCOMPARE(url.toString(), beklenen);
        // The written file is removed so later rows and runs start with nothing stored.
        if (saklanmis) QFile::remove(yol);
    }

    void raiseAndQuitGoThroughTheWindow() {
        tp->window.minimized = true;
        emit denetim.raiseRequested();
        // Raising a minimised window restores, shows and focuses it; QTRY waits for the calls.
        QTRY_VERIFY(tp->window.calls.contains("focus"));
        QVERIFY(tp->window.calls.contains("restore"));
        QVERIFY(tp->window.calls.contains("show"));
        emit denetim.quitRequested();
        // Quitting goes through the window's close.
        QTRY_VERIFY(tp->window.calls.contains("close"));
    }

    // The on-demand player as the media controls see it.
    void onDemandPlayer() {
        QList<Parca> liste;
        for (int i = 1; i <= 2; ++i) {
            Parca p;
            p.adres = QStringLiteral("http://127.0.0.1:1/series/u/p/%1.mp4").arg(i);
            p.baslik = QStringLiteral("Şehir Işıkları");
            p.altBaslik = QStringLiteral("1. Sezon · %1. Bölüm").arg(i);
            p.anahtar = QStringLiteral("b%1").arg(i);
            p.resim = QStringLiteral("http://127.0.0.1:1/img/episode/%1.png").arg(i);
            liste << p;
        }
        // The real on-demand screen with two items; processing events lets it create its player,
        // the last one the factory made.
        auto* e = new OynaticiEkran(liste);
        gezgin()->it(e);
        QCoreApplication::processEvents();
        FakePlayer* p = fabrika.created.last();
        p->setDuration(1500);
        QCOMPARE(denetim.last().status, MediaState::Status::Playing);
        QCOMPARE(denetim.last().title, QStringLiteral("1. Sezon · 1. Bölüm"));
        // The item's altBaslik is published as the title and its baslik as the artist.
        QCOMPARE(denetim.last().artist, QStringLiteral("Şehir Işıkları"));
        QCOMPARE(denetim.last().artUrl, QUrl(QStringLiteral("http://127.0.0.1:1/img/episode/1.png")));
        QCOMPARE(denetim.last().length, 1500.0);
        // On the first of two items, next is possible, previous is not, and seeking is.
        QVERIFY(denetim.last().canGoNext && !denetim.last().canGoPrevious && denetim.last().canSeek);

        emit denetim.pauseRequested();
        QVERIFY(!p->playing());
        QCOMPARE(denetim.last().status, MediaState::Status::Paused);
        emit denetim.playRequested();
        QVERIFY(p->playing());

        const QString ilk = denetim.last().trackId;
        emit denetim.positionRequested(ilk, 600);
        QCOMPARE(p->seeks.last(), 600.0);
        emit denetim.volumeRequested(0.3);
        // Volume 0.3 from the desktop reaches the player as 30.
        QCOMPARE(p->volume(), 30.0);
        emit denetim.rateRequested(1.4);
        // A requested rate of 1.4 ends up as 1.5, both in the value read through the class and in
        // the published state.
        QCOMPARE(OynaticiEkran::ortakHiz(), 1.5);
        QCOMPARE(denetim.last().rate, 1.5);
        // ortakHiz is read through the class rather than the screen, so the rate is put back to
        // 1.0 before the test goes on.
        emit denetim.rateRequested(1.0);

        emit denetim.nextRequested();
        QCOMPARE(e->sira(), 1);
        QCOMPARE(denetim.last().title, QStringLiteral("1. Sezon · 2. Bölüm"));
        // Moving to the second item publishes its title and a new track id, and swaps which of
        // next and previous are possible.
        QVERIFY(denetim.last().trackId != ilk);
        QVERIFY(!denetim.last().canGoNext && denetim.last().canGoPrevious);
        emit denetim.previousRequested();
        QCOMPARE(e->sira(), 0);

        // At the end of the last item it stops; play starts it again.
        emit denetim.nextRequested();
        p->setCompleted(true);
        QCOMPARE(denetim.last().status, MediaState::Status::Stopped);
        // Counts the player's opens so the test can check that play after completion opens the
        // item again.
        const int acilis = p->opened.size();
        emit denetim.playRequested();
        QCOMPARE(p->opened.size(), acilis + 1);
        e->kapat();
        QCOMPARE(denetim.last().status, MediaState::Status::Stopped);
        // Closing the screen stops the published state and clears the track id.
        QVERIFY(denetim.last().trackId.isEmpty());
    }
};

QTEST_MAIN(TstMedya)
#include "tst_medya.moc"
