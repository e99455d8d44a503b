/*
 * Drives the settings screen in a real 1280×760 QQuickWindow, first through every tab by keyboard
 * and then through every tab by mouse, with a fake HTTP provider and a sample account behind it.
 * Items are found by searching the visible item tree for their exact Turkish text, so the labels,
 * focus order and key counts in the steps must match the views. The two test slots share state and
 * must run in declaration order. The keyboard pass leaves an eight-digit password set, which the
 * mouse pass has to type before the settings open and later removes again.
 */
#include "anaekran.h"
#include "ayar.h"
#include "ayarlarekran.h"
#include "ayarsifresi.h"
#include "baslat.h"
#include "dil.h"
#include "duzen.h"
#include "gezgin.h"
#include "sahtesaglayici.h"
#include "sifresor.h"
#include "soru.h"
#include "tema.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvalis;

// The settings views in a real window: every tab by keyboard and by mouse.
class TstAyarlarGorunum : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    // Owns the fake provider; the platform's services keep only its raw pointer, so it must live
    // as long as the platform.
    std::unique_ptr<test::SahteSaglayici> http;
    QQuickWindow* window = nullptr;

    // The shown item whose text is `metin`, or null.
    static QQuickItem* bul(QQuickItem* oge, const QString& metin) {
        // A hidden or fully transparent item cuts off its whole subtree, so labels on closed tabs
        // or faded-out layers are never matched, even when their own items are visible.
        if (!oge || !oge->isVisible() || oge->opacity() == 0) return nullptr;
        if (oge->property("text").toString() == metin) return oge;
        const auto cocuklar = oge->childItems();
        // The search is depth-first in child order and the first match wins, so when two shown
        // items have the same text, the one earlier in the tree is returned and clicked.
        for (QQuickItem* c : cocuklar)
            if (QQuickItem* b = bul(c, metin)) return b;
        return nullptr;
    }
    QQuickItem* bul(const QString& metin) { return bul(window->contentItem(), metin); }
    // Clicks the middle of the shown item with that text. Not inside QTRY_VERIFY, which runs its check again.
    bool tikla(const QString& metin) {
        QQuickItem* o = bul(metin);
        if (!o) return false;
        // The click lands at the item's centre in scene coordinates, so whatever item lies on top
        // at that point receives it.
        QTest::mouseClick(window, Qt::LeftButton, {},
                          o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint());
        return true;
    }
    // The 10 ms wait after each key lets queued events run, so each key acts on the state the
    // previous one left.
    void tuslar(std::initializer_list<int> liste) {
        for (int k : liste) {
            QTest::keyClick(window, Qt::Key(k));
            QTest::qWait(10);
        }
    }
    // Characters are sent one by one, so the field's input filtering (digits only, at most eight)
    // applies per character, as when a user types.
    void yaz(const char* metin) {
        for (const char* c = metin; *c; ++c)
            QTest::keyClick(window, *c);
    }
    // Null while any other screen is on top, which lets QTRY_VERIFY wait on it until the navigator
    // shows the settings.
    AyarlarEkran* ayarlar() { return qobject_cast<AyarlarEkran*>(gezgin()->ust()); }

private slots:
    void initTestCase() {
        // Points the session bus at a socket path that does not exist, so nothing in the run can
        // reach a real session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        // Keeps any TAVRIK_HESAP value in the caller's environment out of the run.
        qunsetenv("TAVRIK_HESAP");
        p = std::make_unique<TestPlatform>();
        http = std::make_unique<test::SahteSaglayici>();
        // The fake provider is placed in the services before install(), so start-up uses it for
        // its HTTP requests.
        p->services.http = http.get();
        p->install();
        // Turkish, whatever the machine's locale.
        p->preferences.setValue(QStringLiteral("ayar"), QStringLiteral("{\"arayuzDili\":\"tr\"}"));
        window = new QQuickWindow;
        window->resize(1280, 760);
        auto start = baslat(p->services, window);
        QVERIFY(test::drive(start, p->clock));
        // The account name "ali" loaded here is what the account tab is later expected to show.
        auto v = Veri::ornek().yukle(
            {{"domain", "http://iptv.example.com"}, {"username", "ali"}, {"password", "p"}});
        QVERIFY(test::finishes(v));
        window->show();
        window->requestActivate();
        // Key clicks only reach the active window, so every keyboard step depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(window));
        gezgin()->degistir(new AnaEkran);
        // One row means the home screen is the only screen on the navigator's stack before any key
        // is sent.
        QTRY_COMPARE(gezgin()->rowCount(), 1);
        QTRY_VERIFY(bul("Ayarlar"));
    }

    void everyTabByKeyboard() {
        // The home menu's fifth entry opens the settings.
        tuslar({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        QTRY_VERIFY(ayarlar());
        AyarlarEkran* a = ayarlar();
        // The account tab is the one open first, and it shows the username loaded in initTestCase.
        QTRY_VERIFY(bul("Üyelik Bilgisi"));
        QVERIFY(bul("ali"));

        tuslar({Qt::Key_Down});
        QTRY_VERIFY(bul("Kategoriler") && bul(QStringLiteral("✓   3. Haber")));
        // Right moves into the list, two Downs go from the first row to the third, and Return
        // hides that category.
        tuslar({Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        QTRY_VERIFY(bul(QStringLiteral("✕   3. Haber   — gizli")));
        // A second Return on the same row shows the category again, so the hidden set ends empty.
        tuslar({Qt::Key_Return});
        QTRY_VERIFY(Duzen::ornek().katGizli.bos());

        tuslar({Qt::Key_Left, Qt::Key_Down});
        QTRY_COMPARE(a->sekme(), int(AyarlarEkran::Oynatici));
        QTRY_VERIFY(bul("HLS (m3u8)"));
        // Two Rights reach the HLS option, whose stored value is m3u8; Left then Return picks the
        // option before it, ts.
        tuslar({Qt::Key_Right, Qt::Key_Right, Qt::Key_Return});
        QTRY_COMPARE(Ayar::ornek().bicim(), QStringLiteral("m3u8"));
        tuslar({Qt::Key_Left, Qt::Key_Return});
        QTRY_COMPARE(Ayar::ornek().bicim(), QStringLiteral("ts"));

        // The password prompt takes digits only, at most eight; Tab reaches the repetition.
        tuslar({Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return});
        QTRY_VERIFY(qobject_cast<_SifreSor*>(gezgin()->ust()));
        auto* sor = qobject_cast<_SifreSor*>(gezgin()->ust());
        QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem()->inherits("QQuickTextInput"));
        // From "12a345678x9" the letters are refused and the ninth digit is past the limit, which
        // leaves "12345678".
        yaz("12a345678x9");
        QTRY_COMPARE(sor->alan(), QStringLiteral("12345678"));
        // Return with the repetition still empty yields the mismatch error, both in the prompt's
        // state and on screen.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(sor->hata(), QStringLiteral("Şifreler aynı değil"));
        QVERIFY(bul(QStringLiteral("Şifreler aynı değil")));
        QTest::keyClick(window, Qt::Key_Tab);
        yaz("12345678");
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(gezgin()->ust(), a);
        // The stored value is checked through sifreEslesir rather than compared as text.
        QVERIFY(sifreEslesir(Ayar::ornek().sifre(), "12345678"));
        // With a password set, the entry reads "Şifreyi kaldır", which the mouse pass later
        // clicks.
        QTRY_VERIFY(bul("Şifreyi kaldır"));

        // German: the screens are built again, the settings stay on the general tab.
        tuslar({Qt::Key_Left, Qt::Key_Down});
        QTRY_VERIFY(bul("Dil / Language"));
        // Five Rights and Return choose German; the screens are then rebuilt, so the old pointer
        // `a` no longer names the settings screen on top.
        tuslar({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return});
        QTRY_VERIFY(ayarlar() && ayarlar() != a);
        QTRY_VERIFY(bul("Sprache / Language"));
        QVERIFY(bul("Allgemein"));
        QCOMPARE(ayarlar()->sekme(), int(AyarlarEkran::Genel));
        // The stack holds two screens, home and the rebuilt settings, not a second settings
        // screen.
        QCOMPARE(gezgin()->ekranlar().size(), 2);
        // Back to Turkish by the keyboard of the new screen.
        tuslar({Qt::Key_Right, Qt::Key_Right, Qt::Key_Return});
        QTRY_VERIFY(bul("Dil / Language"));
        tuslar({Qt::Key_Down});
        // The update panel; this test has no operator service to ask.
        QTRY_VERIFY(bul("Kurulu sürüm: 1.8.0"));
        // No update server is reachable in this run, so the check ends with this message.
        QTRY_VERIFY(bul("Denetlenemedi: güncelleme sunucusuna ulaşılamadı."));
        tuslar({Qt::Key_Escape});
        QTRY_VERIFY(qobject_cast<AnaEkran*>(gezgin()->ust()));
    }

    void everyTabByMouse() {
        // The password set above is asked first.
        QVERIFY(tikla("Ayarlar"));
        QTRY_VERIFY(qobject_cast<_SifreSor*>(gezgin()->ust()));
        QTRY_VERIFY(bul("Tamam"));
        yaz("12345678");
        QVERIFY(tikla("Tamam"));
        QTRY_VERIFY(ayarlar());
        AyarlarEkran* a = ayarlar();

        QTRY_VERIFY(bul("Kategoriler"));
        QVERIFY(tikla("Kategoriler"));
        QTRY_VERIFY(bul(QStringLiteral("✓   1. Favoriler")));
        QVERIFY(tikla(QStringLiteral("✓   1. Favoriler")));
        // The favourites row refuses to be hidden and says so in a notice.
        QTRY_COMPARE(Bildirim::ornek().metin(), QStringLiteral("Favoriler gizlenemez"));
        QVERIFY(tikla(QStringLiteral("✓   4. Spor")));
        // The row "4. Spor" belongs to the category with id "2".
        QTRY_VERIFY(Duzen::ornek().katGizli.iceriyor("2"));
        // Drag the first row's handle below the third row.
        QQuickItem* ilk = bul(QStringLiteral("✓   1. Favoriler"));
        QVERIFY(ilk);
        // The drag handle sits 30 px left of the row's own left edge, at its vertical centre.
        const QPoint tutamak = ilk->mapToScene(QPointF(-30, ilk->height() / 2)).toPoint();
        const int satir = 46;
        QTest::mousePress(window, Qt::LeftButton, {}, tutamak);
        // Rows are 46 px apart. The pointer moves in 8 px steps to 3×46 − 23 + 4 = 119 px below
        // the press, which takes it from the middle of the first row to 4 px into the fourth, so
        // the dragged row lands after the third and ends at index 2.
        for (int dy = 8; dy <= 3 * satir - satir / 2 + 4; dy += 8)
            QTest::mouseMove(window, tutamak + QPoint(0, dy));
        QTest::mouseRelease(window, Qt::LeftButton, {}, tutamak + QPoint(0, 3 * satir - satir / 2 + 4));
        QTRY_COMPARE(a->kategoriler()->liste().at(2).id, QStringLiteral("__fav__"));
        // "Sıfırla" brings back the original order, with the favourites first again.
        QVERIFY(tikla(QStringLiteral("Sıfırla")));
        QTRY_COMPARE(a->kategoriler()->liste().at(0).id, QStringLiteral("__fav__"));

        QVERIFY(tikla("Oynatıcı"));
        QTRY_VERIFY(bul("Ekrana yay"));
        QVERIFY(tikla("Ekrana yay"));
        QTRY_COMPARE(Ayar::ornek().oran(), QStringLiteral("uzat"));
        QVERIFY(tikla("Donanım hızlandırma"));
        QTRY_COMPARE(Ayar::ornek().donanim(), false);

        QVERIFY(tikla("Ebeveyn kilidi"));
        QTRY_VERIFY(bul("Yetişkin içeriği göster"));
        QVERIFY(tikla("Yetişkin içeriği göster"));
        QTRY_VERIFY(qobject_cast<_SifreSor*>(gezgin()->ust()));
        QTRY_VERIFY(bul("Vazgeç"));
        QVERIFY(tikla("Vazgeç"));
        QTRY_COMPARE(gezgin()->ust(), a);
        QVERIFY(!Ayar::ornek().yetiskin());
        QVERIFY(tikla("Şifreyi kaldır"));
        QTRY_VERIFY(qobject_cast<_SifreSor*>(gezgin()->ust()));
        QTRY_VERIFY(bul("Tamam"));
        yaz("12345678");
        QVERIFY(tikla("Tamam"));
        // Removing the password asks for it once more; afterwards the entry reads "Şifre belirle",
        // which undoes the keyboard pass's change.
        QTRY_VERIFY(!Ayar::ornek().sifreVar());
        QTRY_VERIFY(bul("Şifre belirle"));

        QVERIFY(tikla("Genel"));
        QTRY_VERIFY(bul("Düzeni sıfırla"));
        QVERIFY(tikla("Düzeni sıfırla"));
        // Resetting the layout asks for confirmation first; "Hayır" returns to the same settings
        // screen with nothing reset.
        QTRY_VERIFY(qobject_cast<Soru*>(gezgin()->ust()));
        QTRY_VERIFY(bul("Hayır"));
        QVERIFY(tikla("Hayır"));
        QTRY_COMPARE(gezgin()->ust(), a);

        QVERIFY(tikla("Hesap"));
        QTRY_VERIFY(bul("Üyelik Bilgisi"));
        QVERIFY(tikla("Güncelle"));
        QTRY_VERIFY(bul("Kurulu sürüm: 1.8.0"));
        QTRY_VERIFY(bul("Güncellemeleri denetle"));
        QVERIFY(tikla("Güncellemeleri denetle"));
        QTRY_VERIFY(bul("Denetlenemedi: güncelleme sunucusuna ulaşılamadı."));
        QVERIFY(tikla("Geri (Esc)"));
        QTRY_VERIFY(qobject_cast<AnaEkran*>(gezgin()->ust()));
    }
};

QTEST_MAIN(TstAyarlarGorunum)
#include "tst_ayarlar_gorunum.moc"
