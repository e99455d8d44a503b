/*
 * Unit tests for the player screen `OynaticiEkran`, driven through a `FakePlayerFactory` and the
 * `TestPlatform` clock. Each test gets a new platform from `init`, with the factory as the player
 * service, an empty watch history, Turkish text and the shared speed set back to 1. `cleanup`
 * removes every screen, leaves fullscreen and flushes deferred deletes before the platform goes.
 * Tests push a screen with `ac`, set the player's duration, position, completion and errors, and
 * send keys through `tus`. They then check the opened items, seeks, saved positions, notices and
 * bar visibility. Timed rules (save interval, hide delay, error delay, double-click interval) are
 * checked by advancing the clock by exact amounts with `ilerle`.
 */
#include "ayar.h"
#include "dil.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "izleme.h"
#include "oynaticiekran.h"
#include "pencere.h"
#include "tema.h"
#include "testplatform.h"
#include "testutil.h"

#include <QPointer>
#include <QTest>

using namespace corvalis;

// Registers `PlayerTrack` with the meta-type system, so `QList<PlayerTrack>` can serve as a data
// column in `izMenusu_data` and be read back with QFETCH.
Q_DECLARE_METATYPE(corvalis::PlayerTrack)

namespace {
// Item n of a one-season series: its address ends in n.mp4 and its key is "b" plus n. For example,
// parca(3) has key "b3" and subtitle "1. Sezon · 3. Bölüm", the key under which `Izleme` stores
// its position.
Parca parca(int n) {
    Parca p;
    p.adres = QStringLiteral("http://sunucu/series/u/p/%1.mp4").arg(n);
    p.baslik = QStringLiteral("Dizi");
    p.altBaslik = QStringLiteral("1. Sezon · %1. Bölüm").arg(n);
    p.anahtar = QStringLiteral("b%1").arg(n);
    return p;
}
// Items 1 to n in order, so index i holds parca(i + 1): a start index of 2 opens parca(3), whose
// key is "b3".
QList<Parca> sezon(int n) {
    QList<Parca> l;
    for (int i = 1; i <= n; ++i)
        l.append(parca(i));
    return l;
}
// Builds a track from id, kind, language and title; the brace list fills id, kind, title and
// language in that order, plus a value-initialised last field.
PlayerTrack iz(const char* id, const char* tur, const char* dil = "", const char* baslik = "") {
    return {id, tur, baslik, dil, {}};
}
// Turns each menu entry into its text and each "ayirici" entry into an em dash, so a whole menu
// can be compared as one string list.
QStringList metinler(const QVariantList& menu) {
    QStringList out;
    for (const QVariant& v : menu) {
        const QVariantMap m = v.toMap();
        out << (m.value("tur").toString() == "ayirici" ? QStringLiteral("—") : m.value("metin").toString());
    }
    return out;
}
} // namespace

// The factory outlives every test, while the platform and screen are renewed for each test.
class TstOynatici : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    // Keeps every player made so far across all tests; only the newest one is ever inspected.
    FakePlayerFactory fabrika;
    // Guarded pointer: it reads null once the screen is deleted, which the fullscreen and back
    // tests rely on.
    QPointer<OynaticiEkran> ekran;

    // The player of the latest opening; needs at least one player to have been created.
    FakePlayer* oyn() const { return fabrika.created.last(); }
    // Returns whether the screen consumed the key. The N test on the last item expects false, as
    // do Q and Return.
    bool tus(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { return ekran->tus(key, int(m), {}, false); }
    // Timers run on the platform clock, so this moves time by exactly ms and then handles the
    // queued events, letting timer work finish before the next check.
    void ilerle(qint64 ms) {
        p->clock.advance(ms);
        QCoreApplication::processEvents();
    }
    // Pushes a player; without a view it starts at once.
    OynaticiEkran* ac(QList<Parca> l, int sira = 0, std::optional<double> bas = {},
                      std::function<void(int)> degisince = {}) {
        // Replaces the stored screen pointer; the previous screen is not removed here.
        ekran = new OynaticiEkran(std::move(l), sira, bas, std::move(degisince));
        gezgin()->it(ekran);
        QCoreApplication::processEvents();
        return ekran;
    }
    // The speed is shared by all player screens and survives between tests. It is reset by pushing
    // a throwaway screen, setting 1.0 on it and closing it; when the speed is already 1.0, no
    // player is created at all.
    void hizSifirla() {
        if (OynaticiEkran::ortakHiz() == 1.0) return;
        auto* e = new OynaticiEkran(sezon(1));
        gezgin()->it(e);
        e->_hizAyarla(1.0);
        e->kapat();
    }

private slots:
    // The platform with the player factory goes in first, because `hizSifirla` pushes a screen
    // that opens a player.
    void init() {
        p = std::make_unique<TestPlatform>();
        p->services.players = &fabrika;
        p->install();
        // Clears saved positions, so one test's positions cannot leak into another's expectations.
        Izleme::ornek().sifirla();
        // The expected labels and notices below are in Turkish.
        Dil::ornek().kur(QStringLiteral("tr"));
        hizSifirla();
    }
    // Removes every remaining screen so the next test starts with an empty stack.
    void cleanup() {
        for (Ekran* e : gezgin()->ekranlar())
            gezgin()->cikar(e);
        QCoreApplication::processEvents();
        // Leaves fullscreen by driving the window request on the platform clock.
        auto t = Pencere::ornek().tamEkran(false);
        test::drive(t, p->clock);
        // Deletes the removed screens now, while the platform they used still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.reset();
    }

    // A buffer setting of 48 gives cacheBytes = 48 * 2 * 1024 * 1024 = 100663296.
    void olusturmaAyarlari() {
        Ayar::ornek().setTampon(48);
        ac(sezon(1), 0, 75.0);
        QCOMPARE(oyn()->config.cacheBytes, 48LL * 2 * 1024 * 1024);
        QCOMPARE(oyn()->config.videoOutput, QStringLiteral("libmpv"));
        QCOMPARE(oyn()->opened.size(), 1);
        QCOMPARE(oyn()->opened.at(0).url, parca(1).adres);
        QCOMPARE(oyn()->opened.at(0).headers.value("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0"));
        QCOMPARE(oyn()->opened.at(0).start, std::optional<double>(75.0));
        // `Ayar` is a singleton that lives across tests, so the buffer setting is put back to 32.
        Ayar::ornek().setTampon(32);
    }

    // Start at k with a position; the end of k opens k + 1 at its own saved position.
    void siradakiKendiKonumundanDevamEder() {
        // Saves position 200 of 1500 for "b4", the item at index 3 that follows the starting item.
        Izleme::ornek().konumYaz("b4", 200, 1500);
        QList<int> bildirilen;
        // Starts at index 2, which is parca(3), at 300 s; the callback records each index the
        // player moves on to.
        ac(sezon(5), 2, 300.0, [&](int j) { bildirilen << j; });
        QCOMPARE(ekran->sira(), 2);
        QCOMPARE(oyn()->opened.last().url, parca(3).adres);
        QCOMPARE(oyn()->opened.last().start, std::optional<double>(300.0));

        // Completing at 1399 of 1400 marks "b3" as watched, shows "Sonraki bölüm", reports index 3
        // and opens parca(4) at its own saved 200 s.
        oyn()->setDuration(1400);
        oyn()->setPosition(1399);
        oyn()->setCompleted(true);
        QVERIFY(Izleme::ornek().bitti("b3"));
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Sonraki bölüm"));
        QCOMPARE(bildirilen, QList<int>{3});
        QCOMPARE(ekran->sira(), 3);
        QCOMPARE(ekran->altBaslik(), parca(4).altBaslik);
        QCOMPARE(oyn()->opened.last().url, parca(4).adres);
        QCOMPARE(oyn()->opened.last().start, std::optional<double>(200.0));

        // Without a saved position the next item starts from the beginning.
        oyn()->setCompleted(false);
        // Completion is cleared just before, so the next true counts as a new ending. "b5" has no
        // saved position, so it opens with no start. It is the last item, yet no end box shows,
        // because it has only just opened.
        oyn()->setPosition(1500);
        oyn()->setDuration(1500);
        oyn()->setCompleted(true);
        QCOMPARE(bildirilen, (QList<int>{3, 4}));
        QCOMPARE(oyn()->opened.last().url, parca(5).adres);
        QCOMPARE(oyn()->opened.last().start, std::nullopt);
        QVERIFY(!ekran->bitti());
    }

    // Ending the last item (index 1 of 2) shows the end box and the bars, reports nothing and
    // opens nothing new, but still marks "b2" as watched.
    void sonParcaBittiKutusu() {
        QList<int> bildirilen;
        ac(sezon(2), 1, {}, [&](int j) { bildirilen << j; });
        oyn()->setDuration(600);
        oyn()->setPosition(600);
        oyn()->setCompleted(true);
        QVERIFY(ekran->bitti());
        QVERIFY(ekran->cubukGorunur());
        QVERIFY(bildirilen.isEmpty());
        QCOMPARE(oyn()->opened.size(), 1);
        QVERIFY(Izleme::ornek().bitti("b2"));
        // The bars stay while the end box shows, even if the engine still says it plays.
        oyn()->setPlaying(true);
        // Ten seconds is longer than the hide delay, yet the bars stay up while the end box shows.
        ilerle(10000);
        QVERIFY(ekran->cubukGorunur());
        // "Baştan izle" opens the item again from the beginning.
        ekran->mesajDugmesi();
        QVERIFY(!ekran->bitti());
        QCOMPARE(oyn()->opened.size(), 2);
        QCOMPARE(oyn()->opened.last().start, std::nullopt);
    }

    // Seeking back from the end box plays on without it, and the bars hide again.
    void sondanGeriSarinca() {
        // With the end box up, Left seeks 10 s back from 600 to 590. Once completion clears,
        // playing hides the bars after kGizleMs, and the item is not reopened.
        ac(sezon(1));
        oyn()->setDuration(600);
        oyn()->setPosition(600);
        oyn()->setPlaying(false);
        oyn()->setCompleted(true);
        QVERIFY(ekran->bitti());
        tus(Qt::Key_Left);
        QCOMPARE(oyn()->seeks.last(), 590.0);
        oyn()->setCompleted(false);
        QVERIFY(!ekran->bitti());
        oyn()->setPlaying(true);
        ilerle(OynaticiEkran::kGizleMs);
        QVERIFY(!ekran->cubukGorunur());
        QCOMPARE(oyn()->opened.size(), 1);
    }

    // Nothing is stored until kKaydetMs has passed. Closing stores the current position in whole
    // seconds, so 421.7 is saved as 421. Closing also releases the player and leaves no timer
    // running.
    void konumKaydi() {
        ac(sezon(1));
        oyn()->setPosition(95);
        oyn()->setDuration(1800);
        QVERIFY(!Izleme::ornek().kayit("b1"));
        ilerle(OynaticiEkran::kKaydetMs);
        QCOMPARE(Izleme::ornek().kayit("b1"), std::optional<Izleme::Konum>({95, 1800}));
        oyn()->setPosition(421.7);
        ekran->kapat();
        QCOMPARE(Izleme::ornek().kayit("b1"), std::optional<Izleme::Konum>({421, 1800}));
        QVERIFY(oyn()->released);
        QCOMPARE(p->clock.activeTimers(), 0);
    }

    // With no duration known, nothing is saved: not by the timer, not by N and not on close.
    void sureYoksaKayitYok() {
        ac(sezon(2));
        oyn()->setPosition(500);
        ilerle(3 * OynaticiEkran::kKaydetMs);
        tus(Qt::Key_N);
        oyn()->setPosition(700);
        ekran->kapat();
        QVERIFY(Izleme::ornek().anahtarlar().isEmpty());
    }

    // Steps run 0.5, 0.75, 1, 1.25, 1.5, 2, 3 and 5, so three presses of Period from 1.0 go 1.25,
    // 1.5, then 2.0. A new screen takes over the shared 2.0, and Key_0 sets both it and the shared
    // speed back to 1.
    void hizSonrakiOynaticiyaGecer() {
        ac(sezon(1));
        QCOMPARE(oyn()->speed_, 1.0);
        tus(Qt::Key_Period);
        tus(Qt::Key_Period);
        tus(Qt::Key_Period);
        QCOMPARE(ekran->hiz(), 2.0);
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Hız: 2x"));
        ekran->kapat();

        ac(sezon(1));
        QCOMPARE(ekran->hiz(), 2.0);
        QCOMPARE(ekran->hizAdiMetni(), QStringLiteral("2x"));
        QCOMPARE(oyn()->speed_, 2.0);
        tus(Qt::Key_0);
        QCOMPARE(oyn()->speed_, 1.0);
        QCOMPARE(OynaticiEkran::ortakHiz(), 1.0);
    }

    // Left and Right seek 10 s; with Shift they seek 60 s. Seeks stop at 0 and at duration minus
    // 1: 40 − 60 gives 0, 5395 + 10 gives 5399 and 5350 + 60 gives 5399. A zero duration sets no
    // upper limit, so 100 + 10 gives 110.
    void sarma_data() {
        QTest::addColumn<double>("konum");
        QTest::addColumn<double>("sure");
        QTest::addColumn<int>("tus");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<double>("hedef");
        QTest::newRow("shift-left at 0:40") << 40.0 << 5400.0 << int(Qt::Key_Left) << true << 0.0;
        QTest::newRow("left") << 40.0 << 5400.0 << int(Qt::Key_Left) << false << 30.0;
        QTest::newRow("right near the end") << 5395.0 << 5400.0 << int(Qt::Key_Right) << false << 5399.0;
        QTest::newRow("shift-right near the end") << 5350.0 << 5400.0 << int(Qt::Key_Right) << true << 5399.0;
        QTest::newRow("shift-right") << 100.0 << 5400.0 << int(Qt::Key_Right) << true << 160.0;
        QTest::newRow("no duration: no upper bound") << 100.0 << 0.0 << int(Qt::Key_Right) << false << 110.0;
    }
    void sarma() {
        QFETCH(double, konum);
        QFETCH(double, sure);
        QFETCH(int, tus);
        QFETCH(bool, shift);
        QFETCH(double, hedef);
        ac(sezon(1));
        oyn()->setDuration(sure);
        oyn()->setPosition(konum);
        QVERIFY(this->tus(tus, shift ? Qt::ShiftModifier : Qt::NoModifier));
        // Exactly one seek per key, with no extra seek from clamping.
        QCOMPARE(oyn()->seeks, QList<double>{hedef});
    }

    // At the ends, 5x up and 0.5x down stay put. A speed between steps moves to the step above or
    // below it: 1.1 up gives 1.25 and 1.1 down gives 0.75. The bracket keys and Greater/Less step
    // the same way as Period and Comma.
    void hizAdimlari_data() {
        QTest::addColumn<double>("baslangic");
        QTest::addColumn<int>("tus");
        QTest::addColumn<double>("sonuc");
        QTest::newRow("5x up stays") << 5.0 << int(Qt::Key_Period) << 5.0;
        QTest::newRow("0.5x down stays") << 0.5 << int(Qt::Key_Comma) << 0.5;
        QTest::newRow("non-step up") << 1.1 << int(Qt::Key_Greater) << 1.25;
        QTest::newRow("non-step down") << 1.1 << int(Qt::Key_Less) << 0.75;
        QTest::newRow("bracket up") << 1.5 << int(Qt::Key_BracketRight) << 2.0;
        QTest::newRow("bracket down") << 3.0 << int(Qt::Key_BracketLeft) << 2.0;
        QTest::newRow("0.75 up") << 0.75 << int(Qt::Key_Period) << 1.0;
    }
    void hizAdimlari() {
        QFETCH(double, baslangic);
        QFETCH(int, tus);
        QFETCH(double, sonuc);
        ac(sezon(1));
        ekran->_hizAyarla(baslangic);
        // A placeholder notice is set first, so the check shows that a new notice appears even
        // when the speed cannot move.
        Bildirim::ornek().bildir(QStringLiteral("-"));
        QVERIFY(this->tus(tus));
        QCOMPARE(ekran->hiz(), sonuc);
        QCOMPARE(oyn()->speed_, sonuc);
        // The notice shows even when the speed stays.
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Hız: ") + OynaticiEkran::_hizAdi(sonuc));
    }

    // Names drop trailing zeros: 1.0 becomes "1x" and 0.75 stays "0.75x".
    void hizAdi_data() {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("ad");
        QTest::newRow("1") << 1.0 << "1x";
        QTest::newRow("2") << 2.0 << "2x";
        QTest::newRow("0.75") << 0.75 << "0.75x";
        QTest::newRow("1.25") << 1.25 << "1.25x";
        QTest::newRow("0.5") << 0.5 << "0.5x";
    }
    void hizAdi() {
        QFETCH(double, deger);
        QFETCH(QString, ad);
        QCOMPARE(OynaticiEkran::_hizAdi(deger), ad);
    }

    // A header, then all eight steps; the current one is ticked, unticked ones are indented by
    // four spaces, and 1x carries "(normal)".
    void hizMenusu() {
        ac(sezon(1));
        ekran->_hizAyarla(1.5);
        QCOMPARE(metinler(ekran->_hizMenu()),
                 (QStringList{"HIZ", "    0.5x", "    0.75x", "    1x  (normal)", "    1.25x", "✓ 1.5x",
                              "    2x", "    3x", "    5x"}));
    }

    // M from 35 mutes to 0, and M again is expected to give 100, not 35. Up at 100 stays at 100
    // and Down from 2.4 stops at 0. The notice shows whole numbers: Up from 42.6 is expected to
    // read "Ses: 48".
    void sesVeSessiz() {
        ac(sezon(1));
        oyn()->setVolume(35);
        QVERIFY(tus(Qt::Key_M));
        QCOMPARE(oyn()->volume(), 0.0);
        QVERIFY(tus(Qt::Key_M));
        QCOMPARE(oyn()->volume(), 100.0);
        QVERIFY(tus(Qt::Key_Up));
        QCOMPARE(oyn()->volume(), 100.0);
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Ses: 100"));
        oyn()->setVolume(2.4);
        QVERIFY(tus(Qt::Key_Down));
        QCOMPARE(oyn()->volume(), 0.0);
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Ses: 0"));
        oyn()->setVolume(42.6);
        QVERIFY(tus(Qt::Key_Up));
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Ses: 48"));
    }

    // N saves the current item's position ({300, 1200} for "b1") before moving on, and reports
    // index 1. On the last item the key goes back unconsumed and opens nothing.
    void nTusu() {
        QList<int> bildirilen;
        ac(sezon(2), 0, {}, [&](int j) { bildirilen << j; });
        oyn()->setDuration(1200);
        oyn()->setPosition(300);
        QVERIFY(tus(Qt::Key_N));
        QCOMPARE(ekran->sira(), 1);
        QCOMPARE(bildirilen, QList<int>{1});
        QCOMPARE(Izleme::ornek().kayit("b1"), std::optional<Izleme::Konum>({300, 1200}));
        // On the last item the key is not consumed and nothing happens.
        QVERIFY(!tus(Qt::Key_N));
        QCOMPARE(ekran->sira(), 1);
        QCOMPARE(oyn()->opened.size(), 2);
        QVERIFY(!ekran->_sonrakiVar());
    }

    // Space, K and the media play/pause key all toggle playback.
    void digerTuslar() {
        ac(sezon(1));
        QVERIFY(oyn()->playing());
        QVERIFY(tus(Qt::Key_Space));
        QVERIFY(!oyn()->playing());
        QVERIFY(tus(Qt::Key_K));
        QVERIFY(oyn()->playing());
        QVERIFY(tus(Qt::Key_MediaTogglePlayPause));
        QVERIFY(!oyn()->playing());
        QVERIFY(!tus(Qt::Key_Q));
        QVERIFY(!tus(Qt::Key_Return));

        // O moves the aspect setting from "sigdir" to "doldur" and names it in a notice. The
        // setting is a singleton, so it is put back afterwards.
        Ayar::ornek().setOran(QStringLiteral("sigdir"));
        QVERIFY(tus(Qt::Key_O));
        QCOMPARE(Ayar::ornek().oran(), QStringLiteral("doldur"));
        QCOMPARE(Bildirim::ornek().metin(), dil("Görüntü: {0}", {Ayar::oranAdi("doldur")}));
        Ayar::ornek().setOran(QStringLiteral("sigdir"));
    }

    // The label is the language name in the UI language plus the title. The title is dropped when
    // it matches the code after trimming and ignoring case. With neither, the label is "İz" plus
    // the index; an unknown code is shown in capitals. Two-letter codes and "ger" are mapped too.
    void izEtiketi_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("eng + English") << "eng"
                                       << "English"
                                       << "İngilizce · English";
        QTest::newRow("eng + eng") << "eng"
                                   << "eng"
                                   << "İngilizce";
        QTest::newRow("title same as code, other case") << "TUR"
                                                        << " Tur "
                                                        << "Türkçe";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "İz 3";
        QTest::newRow("title only") << ""
                                    << "  Yorum  "
                                    << "Yorum";
        QTest::newRow("unknown code") << "jpn"
                                      << ""
                                      << "JPN";
        QTest::newRow("unknown code + title") << "jpn"
                                              << "Japanese"
                                              << "JPN · Japanese";
        QTest::newRow("two-letter code") << "de"
                                         << ""
                                         << "Almanca";
        QTest::newRow("ger") << "ger"
                             << ""
                             << "Almanca";
        QTest::newRow("bul") << "bul"
                             << ""
                             << "Bulgarca";
    }
    void izEtiketi() {
        QFETCH(QString, dil);
        QFETCH(QString, baslik);
        QFETCH(QString, etiket);
        QCOMPARE(OynaticiEkran::_iz(dil, baslik, QStringLiteral("3")), etiket);
    }

    // Labels follow the UI language; Turkish is set back afterwards for the later tests.
    void izEtiketiCevrilir() {
        Dil::ornek().kur(QStringLiteral("en"));
        QCOMPARE(OynaticiEkran::_iz("eng", "Director", "1"), QStringLiteral("English · Director"));
        QCOMPARE(OynaticiEkran::_iz("", "", "7"), QStringLiteral("Track 7"));
        Dil::ornek().kur(QStringLiteral("tr"));
    }

    // Rows give the audio and subtitle tracks, the selected ids and the expected menu text.
    void izMenusu_data() {
        QTest::addColumn<QList<PlayerTrack>>("sesler");
        QTest::addColumn<QList<PlayerTrack>>("altyazilar");
        QTest::addColumn<QString>("ses");
        QTest::addColumn<QString>("altyazi");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("two audio, two subtitles")
            << QList<PlayerTrack>{iz("1", "audio", "tur", "Türkçe"), iz("2", "audio", "eng", "English")}
            << QList<PlayerTrack>{iz("1", "sub", "tur"), iz("2", "sub", "eng")} << "2"
            << "1" << QStringList{"SES",      "    Otomatik", "    Türkçe · Türkçe", "✓ İngilizce · English",
                                  "—",        "ALTYAZI",      "    Otomatik",        "    Kapalı",
                                  "✓ Türkçe", "    İngilizce"};
        // A single audio track is listed ticked with no "Otomatik" entry, and with no subtitles
        // only a ticked "Kapalı" remains.
        QTest::newRow("one audio, no subtitles, off")
            << QList<PlayerTrack>{iz("1", "audio", "", "")} << QList<PlayerTrack>{} << "1"
            << "no" << QStringList{"SES", "✓ İz 1", "—", "ALTYAZI", "✓ Kapalı"};
        // With no audio tracks, "Tek ses" stands in their place. Subtitle "auto" ticks "Otomatik",
        // and "fre" is shown as "Fransızca".
        QTest::newRow("no audio track")
            << QList<PlayerTrack>{} << QList<PlayerTrack>{iz("5", "sub", "fre")} << "no"
            << "auto"
            << QStringList{"SES", "Tek ses", "—", "ALTYAZI", "✓ Otomatik", "    Kapalı", "    Fransızca"};
    }
    void izMenusu() {
        QFETCH(QList<PlayerTrack>, sesler);
        QFETCH(QList<PlayerTrack>, altyazilar);
        QFETCH(QString, ses);
        QFETCH(QString, altyazi);
        QFETCH(QStringList, menu);
        ac(sezon(1));
        oyn()->setTracks(sesler, altyazilar);
        oyn()->setAudioTrack(ses);
        oyn()->setSubtitleTrack(altyazi);
        const QVariantList ogeler = ekran->_izMenu();
        QCOMPARE(metinler(ogeler), menu);
        // Choosing entries sets the tracks.
        for (const QVariant& v : ogeler) {
            const QVariantMap m = v.toMap();
            if (m.value("iz") == "altyazi" && m.value("id") == "no") ekran->izSec("altyazi", "no");
            if (m.value("iz") == "ses" && m.value("etkin").toBool() && m.value("id") != ses)
                ekran->izSec("ses", m.value("id").toString());
        }
        QCOMPARE(oyn()->subtitleTrack(), QStringLiteral("no"));
        if (sesler.size() > 1) QVERIFY(oyn()->audioTrack() != ses);
    }

    // While playing, the bars hide exactly at kGizleMs. Pointer movement shows them, and a key
    // restarts the count: 2000 ms after the Right key they are still up, and 1000 ms later they
    // are gone, 3000 ms after that key.
    void cubukGizlenmeKurallari() {
        ac(sezon(1));
        oyn()->setDuration(1000);
        QVERIFY(oyn()->playing());
        QVERIFY(ekran->cubukGorunur());
        ilerle(OynaticiEkran::kGizleMs - 1);
        QVERIFY(ekran->cubukGorunur());
        ilerle(1);
        QVERIFY(!ekran->cubukGorunur());

        // Pointer movement shows them; activity restarts the count.
        ekran->fareHareketi();
        QVERIFY(ekran->cubukGorunur());
        ilerle(2000);
        tus(Qt::Key_Right);
        ilerle(2000);
        QVERIFY(ekran->cubukGorunur());
        ilerle(1000);
        QVERIFY(!ekran->cubukGorunur());

        // Paused: never hidden.
        tus(Qt::Key_Space);
        QVERIFY(ekran->cubukGorunur());
        ilerle(60000);
        QVERIFY(ekran->cubukGorunur());
        // Resumed: hidden 3 s after the last activity.
        tus(Qt::Key_Space);
        ilerle(OynaticiEkran::kGizleMs);
        QVERIFY(!ekran->cubukGorunur());

        // Dragging the seek slider: never hidden; the slider shows the drag, not the playback.
        ekran->fareHareketi();
        ekran->suruklemeBasladi(100000);
        oyn()->setPosition(12);
        ekran->suruklemeSurdu(250000);
        ilerle(10000);
        QVERIFY(ekran->cubukGorunur());
        QCOMPARE(ekran->surukleKonum(), 250000.0);
        ekran->suruklemeBitti(250400.4);
        QCOMPARE(oyn()->seeks.last(), 250.4);
        QVERIFY(!ekran->surukleniyor());
        ilerle(OynaticiEkran::kGizleMs);
        QVERIFY(!ekran->cubukGorunur());
    }

    // While paused with no duration, an error keeps the loading state until kHataMs has passed,
    // and only then shows "Video açılamadı". A duration clears the box, and later errors with a
    // known duration never raise it.
    void hataKutusu() {
        ac(sezon(1));
        oyn()->setPlaying(false);
        oyn()->raiseError("stream: failed");
        ilerle(OynaticiEkran::kHataMs - 1);
        QVERIFY(ekran->hata().isEmpty());
        QVERIFY(ekran->yukleniyor());
        ilerle(1);
        QCOMPARE(ekran->hata(), QStringLiteral("Video açılamadı"));
        QVERIFY(!ekran->yukleniyor());
        // A duration makes the box go.
        oyn()->setDuration(100);
        QVERIFY(ekran->hata().isEmpty());
        // An error of a stream with a known length never raises it.
        oyn()->raiseError("vd: broken frame");
        ilerle(OynaticiEkran::kHataMs);
        QVERIFY(ekran->hata().isEmpty());
    }

    // Retry reopens from the current position: 0 gives no start, and 64 gives a start of 64.
    void tekrarDeneKonumdan() {
        ac(sezon(1));
        oyn()->setPosition(0);
        oyn()->setPlaying(false);
        oyn()->raiseError("file: refused");
        ilerle(OynaticiEkran::kHataMs);
        QVERIFY(!ekran->hata().isEmpty());
        ekran->mesajDugmesi();
        QVERIFY(ekran->hata().isEmpty());
        QCOMPARE(oyn()->opened.last().start, std::nullopt);
        oyn()->setPosition(64);
        ekran->mesajDugmesi();
        QCOMPARE(oyn()->opened.last().start, std::optional<double>(64));
    }

    // In fullscreen, Escape only leaves fullscreen and the screen stays up. Backspace then closes
    // it and saves {120, 900}.
    void tamEkrandanCikis() {
        auto t = Pencere::ornek().tamEkran(true);
        QVERIFY(test::drive(t, p->clock));
        QVERIFY(p->window.fullScreen);
        ac(sezon(1));
        oyn()->setDuration(900);
        oyn()->setPosition(120);
        QVERIFY(tus(Qt::Key_Escape));
        test::drive(t, p->clock, 200);
        QVERIFY(!p->window.fullScreen);
        QVERIFY(ekran && ekran->gosteriliyor());
        QVERIFY(tus(Qt::Key_Backspace));
        test::drive(t, p->clock, 200);
        QVERIFY(!ekran || !ekran->gosteriliyor());
        QCOMPARE(Izleme::ornek().kayit("b1"), std::optional<Izleme::Konum>({120, 900}));
    }

    // Removing the screen from the navigator ends fullscreen and releases its player.
    void kapanincaTamEkranBirakilir() {
        ac(sezon(1));
        auto t = Pencere::ornek().tamEkran(true);
        QVERIFY(test::drive(t, p->clock));
        QVERIFY(p->window.fullScreen);
        // Closed from outside while fullscreen.
        gezgin()->cikar(ekran);
        test::drive(t, p->clock, 200);
        QVERIFY(!p->window.fullScreen);
        QVERIFY(oyn()->released);
    }

    // With two players stacked in fullscreen, the first back request only leaves fullscreen. The
    // second closes the top player, and the one below stays shown.
    void geriIstegiGeriEylemidir() {
        ac(sezon(1));
        auto* ikinci = new OynaticiEkran(sezon(1));
        gezgin()->it(ikinci);
        QPointer<OynaticiEkran> izle(ikinci);
        auto t = Pencere::ornek().tamEkran(true);
        QVERIFY(test::drive(t, p->clock));
        auto istek = gezgin()->geriIstegi();
        QVERIFY(test::drive(istek, p->clock, 500));
        QVERIFY(!p->window.fullScreen);
        QVERIFY(izle && izle->gosteriliyor());
        auto istek2 = gezgin()->geriIstegi();
        QVERIFY(test::drive(istek2, p->clock, 500));
        QVERIFY(!izle || !izle->gosteriliyor());
        QVERIFY(ekran->gosteriliyor());
    }

    // A double click toggles fullscreen without pausing; a single click pauses once the interval passed.
    void resimTiklamalari() {
        ac(sezon(1));
        QVERIFY(oyn()->playing());
        ekran->resimTiklandi();
        ekran->resimCiftTiklandi();
        QTRY_VERIFY(p->window.fullScreen);
        ilerle(OynaticiEkran::ciftTiklamaMs() + 1);
        QVERIFY(oyn()->playing());

        // A single click pauses exactly once ciftTiklamaMs has passed: at one millisecond short it
        // is still playing.
        ekran->resimTiklandi();
        ilerle(OynaticiEkran::ciftTiklamaMs() - 1);
        QVERIFY(oyn()->playing());
        ilerle(1);
        QVERIFY(!oyn()->playing());
    }

    // Under an hour the text is mm:ss, and 3599.9 is cut down to 59:59, not rounded up. From an
    // hour on it is h:mm:ss with the hours unpadded, for example 10:00:00.
    void sureEtiketi_data() {
        QTest::addColumn<double>("saniye");
        QTest::addColumn<QString>("metin");
        QTest::newRow("0") << 0.0 << "00:00";
        QTest::newRow("59:59") << 3599.9 << "59:59";
        QTest::newRow("1:02:03") << 3723.0 << "1:02:03";
        QTest::newRow("10 h") << 36000.0 << "10:00:00";
    }
    void sureEtiketi() {
        QFETCH(double, saniye);
        QFETCH(QString, metin);
        QCOMPARE(OynaticiEkran::_sure(saniye), metin);
    }

    // Slider values are in milliseconds. The position reads 0 until a duration is known and stops
    // at the duration: 61 s on a 60 s item gives 60000.
    void kaydiriciDegerleri() {
        ac(sezon(1));
        QCOMPARE(ekran->sureMs(), 0.0);
        oyn()->setPosition(5);
        QCOMPARE(ekran->konumMs(), 0.0);
        oyn()->setDuration(60);
        QCOMPARE(ekran->konumMs(), 5000.0);
        oyn()->setPosition(61);
        QCOMPARE(ekran->konumMs(), 60000.0);
    }
};

QTEST_MAIN(TstOynatici)
#include "tst_oynatici.moc"
