/*
 * Exercises the settings screen and its password prompt against a test platform and the canned
 * provider. Each test function gets a fresh platform, reloaded preference stores, Turkish as the
 * language and a loaded catalogue; cleanup takes the stack down again. Tests drive the controllers
 * directly through their key handler and slots rather than through QML. They pump the event loop
 * with olaylar() so that queued navigation settles. Many then reload the stores with
 * depolariYukle(), to show that a change was written to the preferences and not only held in
 * memory.
 */
#include "anaekran.h"
#include "ayar.h"
#include "ayarlarekran.h"
#include "ayarsifresi.h"
#include "dil.h"
#include "duzen.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "sahtesaglayici.h"
#include "sifresor.h"
#include "soru.h"
#include "tema.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTest>

using namespace corvalis;

namespace {

// The screen the settings are opened from.
class Taban : public Ekran {
public:
    // Gives the base screen a view to show, so it can be pushed on the navigator and serve as the
    // screen that the settings return to.
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
};

// A password stored under a known salt (bytes 00 to 0f) for "1234", worked out apart from the program.
const QString kBilinen = QStringLiteral(
    "000102030405060708090a0b0c0d0e0f$bad0b4f7cae08eb7c1b5acc763a8ed25242e2c9173e81f3f624b1fa5303cf6ce");

// Reduces a category list to its ids, so that orders can be compared as plain string lists.
QStringList kimlikler(const QList<Kategori>& l) {
    QStringList out;
    for (const Kategori& k : l)
        out << k.id;
    return out;
}

} // namespace

// Holds one TestPlatform and one provider per test function: init builds both and cleanup destroys
// both. The singletons Ayar, Duzen, Veri and Dil therefore carry state between tests, and init and
// cleanup reload or reset them explicitly.
class TstAyarlar : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    std::unique_ptr<test::SahteSaglayici> http;
    // The outer optional stays empty until the prompt finishes. An empty inner value means the
    // prompt finished cancelled.
    std::optional<std::optional<QString>> m_sonuc; // outlives a prompt left open by a failed check

    // Returns the navigator's top screen only if it is a T, else nullptr, so a test can assert
    // which screen is showing.
    template <typename T> T* ust() { return qobject_cast<T*>(gezgin()->ust()); }

    // Runs several rounds of event processing, because one step's queued work, such as a prompt
    // closing, can post the next step, such as an awaiting task pushing a screen.
    void olaylar() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Stores read back from the preferences, as after a restart.
    void depolariYukle() {
        // Each load is a task; drive runs it on the test clock, and the check fails if drive
        // reports it unfinished.
        auto a = Ayar::ornek().yukle();
        QVERIFY(test::drive(a, p->clock));
        auto d = Duzen::ornek().yukle();
        QVERIFY(test::drive(d, p->clock));
    }

    // A running count of notifications. Tests compare it before and after a step to tell whether a
    // notice was raised at all, even when its text repeats an earlier one.
    int bildirimSirasi() const { return Bildirim::ornek().sira(); }

    // Opens the settings from a base screen, entering `giris` at the prompt when one appears.
    AyarlarEkran* ac(int sekme = 0) {
        // Pushes a base screen and starts opening the settings above it. The result is read from
        // the top of the navigator, so it is nullptr whenever a password prompt appeared instead
        // of the settings.
        auto* taban = new Taban;
        gezgin()->it(taban);
        auto is = ayarlarAc(taban, sekme);
        olaylar();
        return ust<AyarlarEkran>();
    }

private slots:
    // The provider is put on the services before install(), so the installed platform uses it. The
    // stores are loaded from this fresh platform before the language is set and saved. The
    // catalogue is reset and loaded last, so its account and live categories come from
    // SahteSaglayici.
    void init() {
        p = std::make_unique<TestPlatform>();
        http = std::make_unique<test::SahteSaglayici>();
        p->services.http = http.get();
        p->install();
        depolariYukle();
        // Turkish, whatever the machine's locale, also across the reloads of a test.
        Ayar::ornek().setArayuzDili(QStringLiteral("tr"));
        Ayar::ornek().kaydet();
        Dil::ornek().kur(QStringLiteral("tr"));
        Veri::ornek()._sifirla();
        auto v = Veri::ornek().yukle(
            {{"domain", "http://iptv.example.com"}, {"username", "ali"}, {"password", "p"}});
        QVERIFY(test::finishes(v));
    }
    // Removes the first screen of the stack and then flushes deferred deletes, so this test's
    // screens are destroyed before the provider and the platform they use. The provider is
    // released before the platform it was registered with.
    void cleanup() {
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Veri::ornek()._sifirla();
        Dil::ornek().kur(QStringLiteral("tr"));
        http.reset();
        p.reset();
    }

    // The stored form hashes the salt's bytes, not its hex text; plain values of earlier versions still
    // count.
    void passwordForms_data() {
        QTest::addColumn<QString>("saklanan");
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<bool>("eslesir");
        QTest::newRow("stored, right") << kBilinen << "1234" << true;
        QTest::newRow("stored, wrong") << kBilinen << "1235" << false;
        QTest::newRow("stored, empty") << kBilinen << "" << false;
        // Entering the stored text itself must not match, so the stored form is never compared as
        // a plain password.
        QTest::newRow("stored, the form itself") << kBilinen << kBilinen << false;
        QTest::newRow("plain, right") << "2468"
                                      << "2468" << true;
        QTest::newRow("plain, prefix") << "2468"
                                       << "246" << false;
        QTest::newRow("plain, empty") << "2468"
                                      << "" << false;
        // Upper-case hex does not count as the stored form. It is therefore compared as a plain
        // password, and "1234" fails.
        QTest::newRow("upper-case hex is plain") << kBilinen.toUpper() << "1234" << false;
        QTest::newRow("nothing set") << ""
                                     << "" << false;
    }
    void passwordForms() {
        QFETCH(QString, saklanan);
        QFETCH(QString, girilen);
        QFETCH(bool, eslesir);
        QCOMPARE(sifreEslesir(saklanan, girilen), eslesir);
    }

    void storedFormIsSaltedAndFresh() {
        // The fixed salt makes sifreBicimi deterministic, so its result must equal kBilinen
        // exactly. The salt is passed as raw bytes decoded from hex.
        QCOMPARE(sifreBicimi(QStringLiteral("1234"), QByteArray::fromHex("000102030405060708090a0b0c0d0e0f")),
                 kBilinen);
        sifreKaydet(QStringLiteral("1234"));
        const QString ilk = Ayar::ornek().sifre();
        QVERIFY(saklanmisSifreMi(ilk));
        QVERIFY(sifreEslesir(ilk, QStringLiteral("1234")));
        sifreKaydet(QStringLiteral("1234"));
        QVERIFY(saklanmisSifreMi(Ayar::ornek().sifre()));
        QVERIFY2(Ayar::ornek().sifre() != ilk, "each store draws a new salt");
        // The raw preferences text of the "ayar" store must not contain the plain password.
        QVERIFY(!p->preferences.value("ayar")->contains(QStringLiteral("1234")));
    }

    // A wrong or empty entry is told and keeps the settings closed; a cancelled prompt says nothing.
    void openingPrompt_data() {
        QTest::addColumn<std::optional<QString>>("giris");
        QTest::addColumn<bool>("acilir");
        QTest::addColumn<bool>("bildirim");
        QTest::newRow("right") << std::optional<QString>("1234") << true << false;
        QTest::newRow("wrong") << std::optional<QString>("4321") << false << true;
        QTest::newRow("empty") << std::optional<QString>("") << false << true;
        QTest::newRow("cancelled") << std::optional<QString>() << false << false;
    }
    void openingPrompt() {
        QFETCH(std::optional<QString>, giris);
        QFETCH(bool, acilir);
        QFETCH(bool, bildirim);
        // Set in memory only. The final comparison shows that the prompt, whatever the entry,
        // never rewrites an already stored form.
        Ayar::ornek().setSifre(kBilinen);
        auto* taban = new Taban;
        gezgin()->it(taban);
        // Tab 2 is requested so the test can check that the chosen tab survives the prompt.
        auto is = ayarlarAc(taban, 2);
        olaylar();
        auto* sor = ust<_SifreSor>();
        QVERIFY(sor);
        QCOMPARE(sor->baslik(), QStringLiteral("Ayarlar şifresi"));
        QVERIFY(!sor->yeni());
        const int once = bildirimSirasi();
        if (giris) {
            sor->setAlan(*giris);
            // The prompt's key handler must report Return, and Escape below, as taken.
            QVERIFY(sor->tus(Qt::Key_Return, 0, {}, false));
        } else {
            QVERIFY(sor->tus(Qt::Key_Escape, 0, {}, false));
        }
        olaylar();
        auto* ayarlar = ust<AyarlarEkran>();
        QCOMPARE(ayarlar != nullptr, acilir);
        if (ayarlar)
            QCOMPARE(ayarlar->sekme(), 2);
        else
            QCOMPARE(gezgin()->ust(), taban);
        QCOMPARE(bildirimSirasi() != once, bildirim);
        if (bildirim) QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Şifre yanlış"));
        QCOMPARE(Ayar::ornek().sifre(), kBilinen);
        if (ayarlar) {
            ayarlar->tus(Qt::Key_Escape, 0, {}, false);
            olaylar();
            QCOMPARE(gezgin()->ust(), taban);
            // After the settings close, the task that opened them has completed.
            QVERIFY(is.isReady());
        }
    }

    // A plain password of an earlier version opens the settings and is then kept only in the stored form.
    void legacyPasswordUpgraded() {
        // Saved as plain text, as a preference written by an earlier version would hold it.
        Ayar::ornek().setSifre(QStringLiteral("2468"));
        Ayar::ornek().kaydet();
        auto* taban = new Taban;
        gezgin()->it(taban);
        auto yanlis = ayarlarAc(taban);
        olaylar();
        // A wrong entry leaves the plain value exactly as it was.
        ust<_SifreSor>()->setAlan(QStringLiteral("2469"));
        ust<_SifreSor>()->_tamam();
        olaylar();
        QCOMPARE(Ayar::ornek().sifre(), QStringLiteral("2468"));

        // A right entry both opens the settings and rewrites the password in the stored form. This
        // is checked against the raw preferences text and again after a reload.
        auto dogru = ayarlarAc(taban);
        olaylar();
        ust<_SifreSor>()->setAlan(QStringLiteral("2468"));
        ust<_SifreSor>()->_tamam();
        olaylar();
        QVERIFY(ust<AyarlarEkran>());
        const QString yeni = Ayar::ornek().sifre();
        QVERIFY(saklanmisSifreMi(yeni));
        QVERIFY(sifreEslesir(yeni, QStringLiteral("2468")));
        const QString kayit = *p->preferences.value("ayar");
        QVERIFY(kayit.contains(yeni));
        QVERIFY(!kayit.contains(QStringLiteral("2468")));
        depolariYukle();
        QCOMPARE(Ayar::ornek().sifre(), yeni);
    }

    void newPasswordRules_data() {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("tekrar");
        QTest::addColumn<QString>("hata");
        QTest::newRow("three digits") << "123"
                                      << "123"
                                      << "En az 4 hane";
        QTest::newRow("empty") << ""
                               << ""
                               << "En az 4 hane";
        QTest::newRow("different") << "1234"
                                   << "1243"
                                   << "Şifreler aynı değil";
        // The length rule is judged on the first field only, so "1234" against "123" fails as a
        // mismatch, not as too short.
        QTest::newRow("repetition short") << "1234"
                                          << "123"
                                          << "Şifreler aynı değil";
        QTest::newRow("four equal") << "1234"
                                    << "1234"
                                    << "";
        QTest::newRow("eight equal") << "12345678"
                                     << "12345678"
                                     << "";
    }
    void newPasswordRules() {
        QFETCH(QString, alan);
        QFETCH(QString, tekrar);
        QFETCH(QString, hata);
        std::optional<std::optional<QString>>& sonuc = m_sonuc;
        sonuc.reset();
        // storeInto writes the prompt's outcome into sonuc only when the prompt finishes; until
        // then sonuc stays empty.
        auto is = test::storeInto(_SifreSor::sor(QStringLiteral("Yeni"), true), &sonuc);
        auto* sor = ust<_SifreSor>();
        QVERIFY(sor && sor->yeni());
        sor->setAlan(alan);
        sor->setTekrar(tekrar);
        sor->_tamam();
        olaylar();
        QCOMPARE(sor->hata(), hata);
        // An error keeps the same prompt on top, while a valid entry closes it.
        QCOMPARE(ust<_SifreSor>() == sor, !hata.isEmpty());
        if (hata.isEmpty()) {
            QCOMPARE(sonuc, std::optional<std::optional<QString>>(alan));
        } else {
            QVERIFY(!sonuc);
            // Cancelling after an error finishes the prompt with an empty inner value, which is
            // distinct from not finishing at all.
            sor->vazgec();
            QCOMPARE(sonuc, std::optional<std::optional<QString>>(std::optional<QString>()));
        }
    }

    // Only ASCII digits, at most eight, reach a field.
    void digitsOnly_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kalan");
        // Nine digits keep only the first eight.
        QTest::newRow("ninth digit") << "123456789"
                                     << "12345678";
        QTest::newRow("letters and signs") << "1a2-3 4"
                                           << "1234";
        // Arabic-Indic digits are not ASCII, so none of them remains.
        QTest::newRow("other digits") << QString::fromUtf8("١٢٣٤") << "";
    }
    void digitsOnly() {
        QFETCH(QString, yazilan);
        QFETCH(QString, kalan);
        // A prompt built on the stack, without the navigator, is enough to test the field
        // filtering.
        _SifreSor sor(QStringLiteral("x"), true);
        sor.setAlan(yazilan);
        sor.setTekrar(yazilan);
        QCOMPARE(sor.alan(), kalan);
        QCOMPARE(sor.tekrar(), kalan);
    }

    void tabIndexClamped_data() {
        QTest::addColumn<int>("istenen");
        QTest::addColumn<int>("gosterilen");
        QTest::newRow("account") << 0 << 0;
        QTest::newRow("categories") << 1 << 1;
        QTest::newRow("general") << 4 << 4;
        QTest::newRow("update") << 5 << 5;
        // An index above the range and an index below it both show the last tab, 5.
        QTest::newRow("beyond") << 9 << 5;
        QTest::newRow("negative") << -1 << 5;
    }
    void tabIndexClamped() {
        QFETCH(int, istenen);
        QFETCH(int, gosterilen);
        AyarlarEkran* a = ac(istenen);
        QVERIFY2(a, "no password: the screen opens at once");
        QCOMPARE(a->sekme(), gosterilen);
    }

    // The second column is the expiry text. "Bitiş: 05/03/2026\n12 gün kaldı" yields the date
    // after the prefix, up to the line break. "sonsuz\nyarın" has no prefix and yields its first
    // line, "sonsuz". An empty text yields the dash. A numeric username 42 shows as "42", a
    // numeric trial flag 1 as "Evet", and missing fields as the dash and "Hayır".
    void accountRows_data() {
        QTest::addColumn<QByteArray>("hesap");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("full") << QByteArray(R"({"username":"ali","is_trial":"1"})")
                              << "Bitiş: 05/03/2026\n12 gün kaldı"
                              << QStringList{"ali", "05/03/2026", "Evet"};
        QTest::newRow("numbers") << QByteArray(R"({"username":42,"is_trial":1})") << ""
                                 << QStringList{"42", "—", "Evet"};
        QTest::newRow("missing") << QByteArray("{}") << "" << QStringList{"—", "—", "Hayır"};
        QTest::newRow("no prefix") << QByteArray(R"({"username":"ali","is_trial":"0"})") << "sonsuz\nyarın"
                                   << QStringList{"ali", "sonsuz", "Hayır"};
    }
    void accountRows() {
        QFETCH(QByteArray, hesap);
        QFETCH(QString, bitis);
        QFETCH(QStringList, satirlar);
        QCOMPARE(AyarlarEkran::hesapSatirlari(QJsonDocument::fromJson(hesap).object(), bitis), satirlar);
    }

    void accountTabFromCatalogue() {
        AyarlarEkran* a = ac();
        // Built from SahteSaglayici's account: username "ali", trial "1" and a null exp_date, so
        // the expiry shows as the dash.
        QCOMPARE(a->hesapBilgisi(), (QStringList{"ali", "—", "Evet"}));
        QCOMPARE(a->surumEtiketi(), QStringLiteral("linux 1.8.0"));
    }

    // b is a gap in the list before the move. Taking 0 to 3 puts A into the gap before D, giving
    // BCAD, and 0 to 4 is the end. Taking 1 to 1 or 1 to 2 lands B on either side of itself, so
    // nothing moves.
    void dragMoveArithmetic_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("first below the third") << 0 << 3 << "BCAD";
        QTest::newRow("fourth to the top") << 3 << 0 << "DABC";
        QTest::newRow("to the end") << 0 << 4 << "BCDA";
        QTest::newRow("onto itself") << 1 << 1 << "ABCD";
        QTest::newRow("just below itself") << 1 << 2 << "ABCD";
        QTest::newRow("up one") << 2 << 1 << "ACBD";
    }
    void dragMoveArithmetic() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, sonuc);
        QList<Kategori> l;
        for (QChar c : QStringLiteral("ABCD"))
            l.append({QString(c), QString(c)});
        QString cikti;
        for (const Kategori& k : suruklenmis(l, a, b))
            cikti += k.id;
        QCOMPARE(cikti, sonuc);
    }

    // The tab works on the layout store: order, hiding, reset; the favourites cannot be hidden.
    void categoriesTab() {
        AyarlarEkran* a = ac(1);
        KategoriModeli* m = a->kategoriler();
        // The favourites and all-channels entries come first by default, followed by the
        // provider's live categories in the order the provider gives them.
        QCOMPARE(kimlikler(m->liste()), (QStringList{"__fav__", "__tum__", "1", "2", "3"}));

        // surukle uses the same gap arithmetic: row 0 into gap 3 places __fav__ before "2". The
        // new order is written to Duzen at once.
        a->surukle(0, 3);
        QCOMPARE(kimlikler(m->liste()), (QStringList{"__tum__", "1", "__fav__", "2", "3"}));
        QCOMPARE(Duzen::ornek().katSira, kimlikler(m->liste()));
        // Row 4, which holds "3", into gap 0 moves it to the top.
        a->surukle(4, 0);
        QCOMPARE(kimlikler(m->liste()), (QStringList{"3", "__tum__", "1", "__fav__", "2"}));
        // Moves past either end, up from row 0 or down from the last row, change nothing.
        a->_tasi(0, -1);
        a->_tasi(4, +1);
        QCOMPARE(kimlikler(m->liste()), (QStringList{"3", "__tum__", "1", "__fav__", "2"}));
        // Moving row 1 down by one swaps __tum__ with "1".
        a->_tasi(1, +1);
        QCOMPARE(kimlikler(m->liste()), (QStringList{"3", "1", "__tum__", "__fav__", "2"}));

        const int once = bildirimSirasi();
        // Row 3 is __fav__ at this point, so hiding it is refused with a notice and nothing is
        // stored.
        a->katDegis(3);
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Favoriler gizlenemez"));
        QCOMPARE(bildirimSirasi(), once + 1);
        QVERIFY(Duzen::ornek().katGizli.bos());
        a->katDegis(1);
        QVERIFY(Duzen::ornek().katGizli.iceriyor("1"));
        // A label holds a shown or hidden mark, the 1-based position, the name and, when hidden,
        // the hidden suffix: "Haber" sits at row 1, so it reads "2.".
        QCOMPARE(m->data(m->index(1), KategoriModeli::MetinRol).toString(),
                 QStringLiteral("✕   2. Haber   — gizli"));
        QCOMPARE(m->data(m->index(0), KategoriModeli::MetinRol).toString(),
                 QStringLiteral("✓   1. Belgesel"));

        // After a reload from the preferences, the model still reports the same order and the
        // hidden row, which shows that both were saved.
        depolariYukle();
        QCOMPARE(kimlikler(m->liste()), (QStringList{"3", "1", "__tum__", "__fav__", "2"}));
        QVERIFY(m->gizli(1));

        // A reset restores the default order and clears the hidden categories.
        a->katSifirla();
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Sıfırlandı"));
        QCOMPARE(kimlikler(m->liste()), (QStringList{"__fav__", "__tum__", "1", "2", "3"}));
        QVERIFY(Duzen::ornek().katGizli.bos());
    }

    // The keyboard moves over the tab column and the tab's controls; a chip under the cursor is chosen.
    void keyboardOverTabs() {
        AyarlarEkran* a = ac(0);
        const auto tus = [a](int k) { return a->tus(k, 0, {}, false); };
        // Two downs from Hesap reach the Oynatici tab. Right then enters the tab's content without
        // changing the tab.
        QVERIFY(tus(Qt::Key_Down));
        QVERIFY(tus(Qt::Key_Down));
        QCOMPARE(a->sekme(), int(AyarlarEkran::Oynatici));
        QVERIFY(tus(Qt::Key_Right));
        QVERIFY(a->icerikte());
        QCOMPARE(a->sekme(), int(AyarlarEkran::Oynatici));
        // In the content, Down moves between rows and Right moves across chips. Return here picks
        // the chip that sets the ratio to "doldur".
        tus(Qt::Key_Down);
        tus(Qt::Key_Right);
        tus(Qt::Key_Return);
        QCOMPARE(Ayar::ornek().oran(), QStringLiteral("doldur"));
        tus(Qt::Key_Down);
        tus(Qt::Key_Right);
        tus(Qt::Key_Right);
        tus(Qt::Key_Right); // stays on the last chip
        QCOMPARE(a->odakSutun(), 3);
        tus(Qt::Key_Space);
        QCOMPARE(Ayar::ornek().tampon(), 128);
        // Moving to another row resets the column to 0.
        tus(Qt::Key_Down);
        QCOMPARE(a->odakSutun(), 0);
        tus(Qt::Key_Return);
        QCOMPARE(Ayar::ornek().donanim(), false);
        // Left from column 0 leaves the content and returns to the tab column.
        tus(Qt::Key_Left);
        QVERIFY(!a->icerikte());
        tus(Qt::Key_Up);
        tus(Qt::Key_Up);
        QCOMPARE(a->sekme(), int(AyarlarEkran::Hesap));
        // Up on the first tab stays there.
        tus(Qt::Key_Up);
        QCOMPARE(a->sekme(), int(AyarlarEkran::Hesap));

        // The three choices made by keys survive a reload, so each was saved as it was picked.
        depolariYukle();
        QCOMPARE(Ayar::ornek().oran(), QStringLiteral("doldur"));
        QCOMPARE(Ayar::ornek().tampon(), 128);
        QCOMPARE(Ayar::ornek().donanim(), false);
    }

    void categoryKeysFollowTheMovedRow() {
        AyarlarEkran* a = ac(1);
        const auto tus = [a](int k) { return a->tus(k, 0, {}, false); };
        tus(Qt::Key_Return);
        tus(Qt::Key_Down);
        tus(Qt::Key_Down); // "1"
        tus(Qt::Key_Right);
        tus(Qt::Key_Right); // ▼
        tus(Qt::Key_Return);
        QCOMPARE(kimlikler(a->kategoriler()->liste()), (QStringList{"__fav__", "__tum__", "2", "1", "3"}));
        // The focus follows the moved row from 2 to 3, so repeated presses keep moving the same
        // category.
        QCOMPARE(a->odakSatir(), 3);
        tus(Qt::Key_Left);
        tus(Qt::Key_Return); // ▲ moves it back
        QCOMPARE(kimlikler(a->kategoriler()->liste()), (QStringList{"__fav__", "__tum__", "1", "2", "3"}));
        // PageDown jumps to row 5, the reset button below the five category rows 0 to 4, with the
        // column back at 0.
        tus(Qt::Key_PageDown);
        QCOMPARE(a->odakSatir(), 5); // "Sıfırla"
        QCOMPARE(a->odakSutun(), 0);
    }

    // With a password set, changing it asks for the current one first; a wrong one changes nothing.
    void parentalPassword() {
        AyarlarEkran* a = ac(3);
        a->sifreBelirle();
        auto* yeni = ust<_SifreSor>();
        QVERIFY2(yeni && yeni->yeni(), "no password yet: straight to the new-password prompt");
        QCOMPARE(yeni->baslik(), QStringLiteral("Yeni şifre (en az 4 hane)"));
        yeni->setAlan("5678");
        yeni->setTekrar("5678");
        yeni->_tamam();
        olaylar();
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Ayarlar şifresi kaydedildi"));
        QVERIFY(sifreEslesir(Ayar::ornek().sifre(), "5678"));
        const QString saklanan = Ayar::ornek().sifre();

        // Now that a password exists, changing it first asks for the current one. A wrong entry
        // raises a notice and stays on the settings, with the stored form unchanged.
        a->sifreBelirle();
        auto* mevcut = ust<_SifreSor>();
        QVERIFY(mevcut && !mevcut->yeni());
        QCOMPARE(mevcut->baslik(), QStringLiteral("Mevcut şifre"));
        mevcut->setAlan("0000");
        mevcut->_tamam();
        olaylar();
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Şifre yanlış"));
        QCOMPARE(gezgin()->ust(), a);
        QCOMPARE(Ayar::ornek().sifre(), saklanan);

        // Cancelling the removal prompt keeps the password. A right entry removes it, and the
        // removal survives a reload.
        a->sifreKaldir();
        ust<_SifreSor>()->vazgec();
        olaylar();
        QCOMPARE(Ayar::ornek().sifre(), saklanan);
        a->sifreKaldir();
        ust<_SifreSor>()->setAlan("5678");
        ust<_SifreSor>()->_tamam();
        olaylar();
        QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Ayarlar şifresi kaldırıldı"));
        QVERIFY(!Ayar::ornek().sifreVar());
        depolariYukle();
        QVERIFY(!Ayar::ornek().sifreVar());
    }

    // Switching adult content on asks the password when one is set; switching it off never asks.
    void adultSwitch() {
        AyarlarEkran* a = ac(3);
        QVERIFY(a);
        // The password is set after the screen opened, so the opening asked nothing but switching
        // adult content on will ask.
        sifreKaydet("1357");
        a->yetiskinSec(true);
        QVERIFY(ust<_SifreSor>());
        // A cancelled prompt leaves the switch off.
        ust<_SifreSor>()->vazgec();
        olaylar();
        QVERIFY(!Ayar::ornek().yetiskin());
        a->yetiskinSec(true);
        ust<_SifreSor>()->setAlan("1357");
        ust<_SifreSor>()->_tamam();
        olaylar();
        QVERIFY(Ayar::ornek().yetiskin());
        // Switching off applies at once, with no prompt pushed on top.
        a->yetiskinSec(false);
        olaylar();
        QCOMPARE(gezgin()->ust(), a);
        QVERIFY(!Ayar::ornek().yetiskin());
        depolariYukle();
        QVERIFY(!Ayar::ornek().yetiskin());
    }

    // A change of the effective language builds the home screen and this tab again; no password is asked.
    void languageChangeRebuilds() {
        // A password is set so that a prompt would appear on top if the rebuild asked for one.
        sifreKaydet("1357");
        auto* ana = new AnaEkran;
        gezgin()->it(ana);
        auto* eski = new AyarlarEkran(AyarlarEkran::Genel);
        gezgin()->it(eski);
        QPointer<AyarlarEkran> eskiGozcu(eski);
        // German differs from the Turkish installed in init, so the effective language changes.
        // Both screens are replaced by new instances, with the settings on the same Genel tab.
        eski->dilSec(QStringLiteral("de"));
        olaylar();
        const QList<Ekran*> ekranlar = gezgin()->ekranlar();
        QCOMPARE(ekranlar.size(), 2);
        QVERIFY(qobject_cast<AnaEkran*>(ekranlar.at(0)) && ekranlar.at(0) != ana);
        auto* yeni = qobject_cast<AyarlarEkran*>(ekranlar.at(1));
        QVERIFY(yeni && yeni != eski);
        QCOMPARE(yeni->sekme(), int(AyarlarEkran::Genel));
        QCOMPARE(yeni->dilBasligi(), QStringLiteral("Sprache / Language"));
        QCOMPARE(yeni->sekmeler().at(4).toMap().value("ad").toString(), QStringLiteral("Allgemein"));
        QCOMPARE(Dil::ornek().kod(), QStringLiteral("de"));
        // The old settings screen is either deleted already or no longer shown.
        QVERIFY(!eskiGozcu || !eskiGozcu->gosteriliyor());
        depolariYukle();
        QCOMPARE(Ayar::ornek().arayuzDili(), QStringLiteral("de"));
        // Closing the settings returns to the new home screen.
        yeni->tus(Qt::Key_Escape, 0, {}, false);
        olaylar();
        QCOMPARE(gezgin()->ust(), ekranlar.at(0));
    }

    void sameEffectiveLanguageRedrawsOnly() {
        // The stored and installed language are set to the device's. Choosing QString() keeps the
        // effective language the same, so the stack keeps the same two screen objects and only the
        // stored choice changes, which persists across a reload.
        const QString cihaz = Dil::sistem();
        Ayar::ornek().setArayuzDili(cihaz);
        Dil::ornek().kur(cihaz);
        auto* ana = new AnaEkran;
        gezgin()->it(ana);
        auto* a = new AyarlarEkran(AyarlarEkran::Genel);
        gezgin()->it(a);
        a->dilSec(QString());
        olaylar();
        QCOMPARE(gezgin()->ekranlar(), (QList<Ekran*>{ana, a}));
        QCOMPARE(Ayar::ornek().arayuzDili(), QString());
        depolariYukle();
        QCOMPARE(Ayar::ornek().arayuzDili(), QString());
    }

    // The layout reset asks first; it keeps the recently watched channels.
    void layoutResetKeepsRecent_data() {
        QTest::addColumn<bool>("evet");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void layoutResetKeepsRecent() {
        QFETCH(bool, evet);
        // Every layout field is filled and saved first, so the reset's effect on each one can be
        // checked after a reload.
        Duzen& d = Duzen::ornek();
        d.fav = {"11", "21"};
        d.son = {"31", "11"};
        d.katSira = {"2", "1"};
        d.katGizli.ekle("3");
        d.gizli["1"].ekle("11");
        d.kaydet();
        AyarlarEkran* a = ac(4);
        a->duzenSifirla();
        auto* soru = ust<Soru>();
        QVERIFY(soru);
        QCOMPARE(soru->metin(),
                 QStringLiteral("Kanal sırası, silinen kanallar ve favoriler sıfırlansın mı?"));
        QVERIFY(soru->evetOdakta());
        // Declining leaves every field as saved. Either way the recently watched list "son"
        // survives.
        soru->yanitla(evet);
        olaylar();
        depolariYukle();
        QCOMPARE(d.son, (QStringList{"31", "11"}));
        QCOMPARE(d.fav.isEmpty(), evet);
        QCOMPARE(d.katSira.isEmpty(), evet);
        QCOMPARE(d.katGizli.bos(), evet);
        QCOMPARE(d.gizli.isEmpty(), evet);
        if (evet) QCOMPARE(Bildirim::ornek().metin(), QStringLiteral("Düzen sıfırlandı"));
    }

    void playerChoicesSaved() {
        AyarlarEkran* a = ac(2);
        // Each setter saves on its own, since nothing else writes the store before the reload
        // below.
        a->bicimSec("m3u8");
        a->oranSec("uzat");
        a->tamponSec(64);
        a->donanimSec(false);
        depolariYukle();
        QCOMPARE(Ayar::ornek().bicim(), QStringLiteral("m3u8"));
        QCOMPARE(Ayar::ornek().oran(), QStringLiteral("uzat"));
        QCOMPARE(Ayar::ornek().tampon(), 64);
        QCOMPARE(Ayar::ornek().donanim(), false);
    }
};

QTEST_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"
