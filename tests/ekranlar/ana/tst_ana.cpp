#include "anaekran.h"
#include "ayar.h"
#include "baslat.h"
#include "dil.h"
#include "fakeprovider.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "soru.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QPointer>
#include <QTest>

using namespace corvalis;

namespace {

class SahteEkran : public Ekran {
public:
    explicit SahteEkran(QString ad) : ad(std::move(ad)) {}
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
    QString ad;
};

Kanal kanal(QString sid, QString kat, bool radyo = false) {
    Kanal k;
    k.sid = sid;
    k.ad = QStringLiteral("Kanal ") + sid;
    k.kategoriId = std::move(kat);
    k.radyo = radyo;
    return k;
}

Afis afis(QString id, bool dizi) {
    Afis a;
    a.id = std::move(id);
    a.ad = QStringLiteral("Başlık ") + a.id;
    a.dizi = dizi;
    return a;
}

QCoro::Task<bool> basarili(QCoro::Task<> is) {
    try {
        co_await std::move(is);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

bool yetiskin(const QString& ad) {
    return ad.contains(QStringLiteral("XXX"), Qt::CaseInsensitive);
}

struct Sahne {
    QStringList son;
    QList<Kanal> kanallar;
    QList<Kategori> kategoriler;
    int okuma = 0, guncelleme = 0, ayarlar = 0;
    QStringList acilan;
    QPointer<SahteEkran> son_acilan;

    SahteEkran* yeni(const QString& ad) {
        acilan << ad;
        auto* e = new SahteEkran(ad);
        son_acilan = e;
        return e;
    }

    AnaEkran::Baglantilar baglantilar() {
        AnaEkran::Baglantilar b = AnaEkran::varsayilan();
        b.son = [this] {
            ++okuma;
            return son;
        };
        b.kanallar = [this] { return kanallar; };
        b.kategoriler = [this] { return kategoriler; };
        b.yetiskinMi = yetiskin;
        b.filmler = [] { return QList<Afis>{afis("f1", false), afis("f2", false)}; };
        b.diziler = [] { return QList<Afis>{afis("d1", true)}; };
        b.bitis = [] { return QStringLiteral("Bitiş: 05/03/2026\n12 gün kaldı"); };
        b.canli = [this](QString sid, QString kat) { return yeni("canli:" + sid + ":" + kat); };
        b.icerik = [this](bool dizi) { return yeni(dizi ? "diziler" : "filmler"); };
        b.detay = [this](Afis a) { return yeni("detay:" + a.id); };
        b.ayarlar = [this]() -> QCoro::Task<> {
            ++ayarlar;
            co_return;
        };
        b.otomatikGuncelleme = [this]() -> QCoro::Task<> {
            ++guncelleme;
            co_return;
        };
        return b;
    }
};

} // namespace

class TstAna : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    std::unique_ptr<Sahne> s;

    AnaEkran* ac(AnaEkran::Baglantilar b) {
        auto* a = new AnaEkran(std::move(b));
        gezgin()->it(a);
        return a;
    }
    AnaEkran* ac() { return ac(s->baglantilar()); }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        s = std::make_unique<Sahne>();
        Dil::ornek().kur(QStringLiteral("tr"));
    }
    void cleanup() {
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.reset();
        p.reset();
    }

    void menuInOrder() {
        AnaEkran* a = ac();
        QStringList adlar;
        for (const QVariant& o : a->menu())
            adlar << o.toMap().value("ad").toString();
        QCOMPARE(adlar, (QStringList{"Kanallar", "Filmler", "Diziler", "Radyo", "Ayarlar", "Çıkış"}));
        QCOMPARE(a->secili(), 0);
        QCOMPARE(a->bitis(), QStringLiteral("Bitiş: 05/03/2026\n12 gün kaldı"));
    }

    void arrowsWrap() {
        AnaEkran* a = ac();
        QVERIFY(a->tus(Qt::Key_Up, 0, {}, false));
        QCOMPARE(a->secili(), 5);
        QVERIFY(a->tus(Qt::Key_Down, 0, {}, true)); // auto-repeat counts
        QCOMPARE(a->secili(), 0);
        QVERIFY(a->tus(Qt::Key_Down, 0, {}, false));
        QCOMPARE(a->secili(), 1);
        // Other keys pass on.
        QVERIFY(!a->tus(Qt::Key_Left, 0, {}, false));
        QVERIFY(!a->tus(Qt::Key_A, 0, "a", false));
    }

    void enterOpensAndRedrawsAfterClose_data() {
        QTest::addColumn<int>("tus");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterOpensAndRedrawsAfterClose() {
        QFETCH(int, tus);
        s->kanallar = {kanal("1", "k1"), kanal("2", "k1")};
        AnaEkran* a = ac();
        QVERIFY(a->sonKanallar().isEmpty());
        a->tus(Qt::Key_Down, 0, {}, false);
        QVERIFY(a->tus(tus, 0, {}, false));
        QCOMPARE(s->acilan, QStringList{"filmler"});
        QCOMPARE(gezgin()->ust(), s->son_acilan.data());
        // A channel was watched meanwhile; coming back shows it first.
        s->son = {"2"};
        const int okuma = s->okuma;
        s->son_acilan->kapat();
        QCOMPARE(s->okuma, okuma + 1);
        QCOMPARE(a->sonKanallar().size(), 1);
        QCOMPARE(a->sonKanallar().first().sid, QStringLiteral("2"));
    }

    void pointerSelectsAndRuns() {
        AnaEkran* a = ac();
        a->sec(3);
        QCOMPARE(a->secili(), 3);
        a->calistir(2);
        QCOMPARE(a->secili(), 2);
        QCOMPARE(s->acilan, QStringList{"diziler"});
    }

    void settingsRedrawsWhenItReturns() {
        AnaEkran* a = ac();
        const int okuma = s->okuma;
        a->calistir(4);
        QCOMPARE(s->ayarlar, 1);
        QCOMPARE(s->okuma, okuma + 1);
    }

    void screensThatDoNotExistDoNothing() {
        AnaEkran::Baglantilar b = s->baglantilar();
        b.canli = {};
        b.icerik = {};
        b.radyo = {};
        b.ayarlar = {};
        AnaEkran* a = ac(b);
        for (int i = 0; i < 5; ++i)
            a->calistir(i);
        a->kanalAc("1");
        QCOMPARE(gezgin()->ekranlar(), QList<Ekran*>{a});
    }

    void tilesOpenTheirScreens() {
        s->kanallar = {kanal("7", "k1")};
        s->son = {"7"};
        AnaEkran* a = ac();
        a->kanalAc("7");
        s->son_acilan->kapat();
        a->afisAc(1, false);
        s->son_acilan->kapat();
        a->afisAc(0, true);
        s->son_acilan->kapat();
        a->afisAc(5, true); // out of range
        QCOMPARE(s->acilan, (QStringList{"canli:7:__son__", "detay:f2", "detay:d1"}));
    }

    // Escape asks; Enter in the dialog answers "Evet" (it has the focus) and the window closes through the
    // close handler.
    void escapeAsksAndEnterConfirms() {
        kapanisKur();
        AnaEkran* a = ac();
        QVERIFY(a->tus(Qt::Key_Escape, 0, {}, false));
        auto* soru = qobject_cast<Soru*>(gezgin()->ust());
        QVERIFY(soru);
        QCOMPARE(soru->metin(), QStringLiteral("Uygulamadan çıkılsın mı?"));
        QVERIFY(soru->diyalog());
        QVERIFY(soru->evetOdakta());
        // A second Escape on the home screen meanwhile does not stack a second question.
        a->tus(Qt::Key_Escape, 0, {}, false);
        QCOMPARE(gezgin()->sayi(), 2);
        QVERIFY(soru->tus(Qt::Key_Return, 0, {}, false));
        QCoreApplication::processEvents();
        QVERIFY(p->window.calls.contains("close"));
        QVERIFY(p->window.destroyed);
    }

    void exitDeclined_data() {
        QTest::addColumn<QList<int>>("tuslar");
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape};
        QTest::newRow("Hayır") << QList<int>{Qt::Key_Left, Qt::Key_Return};
        QTest::newRow("Hayır by Tab and Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space};
    }
    void exitDeclined() {
        QFETCH(QList<int>, tuslar);
        kapanisKur();
        AnaEkran* a = ac();
        a->calistir(5);
        auto* soru = qobject_cast<Soru*>(gezgin()->ust());
        QVERIFY(soru);
        for (int t : tuslar)
            soru->tus(t, 0, {}, false);
        QCOMPARE(gezgin()->ust(), a);
        QVERIFY(!p->window.calls.contains("close"));
        // It can be asked again.
        a->tus(Qt::Key_Escape, 0, {}, false);
        QVERIFY(qobject_cast<Soru*>(gezgin()->ust()));
    }

    void dismissedDialogCountsAsNo() {
        AnaEkran* a = ac();
        a->tus(Qt::Key_Escape, 0, {}, false);
        gezgin()->geri(); // the back mouse button
        QCoreApplication::processEvents();
        QCOMPARE(gezgin()->ust(), a);
        QVERIFY(!p->window.calls.contains("close"));
    }

    void recentRow_data() {
        QTest::addColumn<QStringList>("son");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("most recent first") << QStringList{"3", "1"} << QStringList{"3", "1"};
        QTest::newRow("no longer listed") << QStringList{"99", "1"} << QStringList{"1"};
        QTest::newRow("radio station") << QStringList{"r1", "1"} << QStringList{"1"};
        QTest::newRow("adult category") << QStringList{"x1", "1"} << QStringList{"1"};
        QTest::newRow("unknown category is shown") << QStringList{"u1"} << QStringList{"u1"};
        QTest::newRow("first channel of a duplicated sid") << QStringList{"2"} << QStringList{"2"};
        QTest::newRow("none left") << QStringList{"99", "r1", "x1"} << QStringList{};
    }
    void recentRow() {
        QFETCH(QStringList, son);
        QFETCH(QStringList, beklenen);
        const QList<Kategori> kategoriler{{"k1", "Ulusal"}, {"kx", "XXX Gece"}};
        Kanal ikinci = kanal("2", "k1");
        Kanal ikinciKopya = kanal("2", "kx");
        const QList<Kanal> kanallar{kanal("1", "k1"),
                                    ikinci,
                                    ikinciKopya,
                                    kanal("3", "k1"),
                                    kanal("r1", "k1", true),
                                    kanal("x1", "kx"),
                                    kanal("u1", "yok")};
        QStringList sidler;
        for (const Kanal& k : AnaEkran::sonKanallar(son, kanallar, kategoriler, yetiskin))
            sidler << k.sid;
        QCOMPARE(sidler, beklenen);
    }

    void adultChannelHiddenWhateverTheSetting() {
        // The row asks the adult pattern only, never the adult setting.
        s->kategoriler = {{"kx", "Adult 18+"}};
        s->kanallar = {kanal("x", "kx")};
        s->son = {"x"};
        AnaEkran::Baglantilar b = s->baglantilar();
        b.yetiskinMi = [](const QString& ad) { return ad.contains("Adult"); };
        AnaEkran* a = ac(b);
        QVERIFY(a->sonKanallar().isEmpty());
        QVERIFY(a->sonKanallarListesi().isEmpty());
    }

    void ratingBadge_data() {
        QTest::addColumn<QString>("puan");
        QTest::addColumn<QString>("rozet");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("whole") << "8"
                               << "★ 8";
        QTest::newRow("decimal") << "7.3"
                                 << "★ 7.3";
    }
    void ratingBadge() {
        QFETCH(QString, puan);
        QFETCH(QString, rozet);
        QCOMPARE(AnaEkran::rozet(puan), rozet);
    }

    void posterAddress_data() {
        QTest::addColumn<QString>("resim");
        QTest::addColumn<QString>("adres");
        QTest::newRow("http") << "http://img/p.jpg"
                              << "http://img/p.jpg";
        QTest::newRow("https") << "https://img/p.jpg"
                               << "https://img/p.jpg";
        QTest::newRow("empty: placeholder") << ""
                                            << "";
        QTest::newRow("relative: placeholder") << "/img/p.jpg"
                                               << "";
        QTest::newRow("file: placeholder") << "file:///etc/passwd"
                                           << "";
    }
    void posterAddress() {
        QFETCH(QString, resim);
        QFETCH(QString, adres);
        QCOMPARE(AnaEkran::afisAdresi(resim), adres);
    }

    // The newest rows of the real catalogue: titles of adult categories only with adult content on; without
    // the category list (it failed) nothing can be told apart, the row is empty and start-up still succeeds.
    void newestRowsSkipAdultTitles_data() {
        QTest::addColumn<bool>("izinli");
        QTest::addColumn<bool>("kategorilerVar");
        QTest::addColumn<QStringList>("filmler");
        QTest::addColumn<QStringList>("diziler");
        QTest::newRow("adult off") << false << true << QStringList{"f1", "f3"} << QStringList{"d2"};
        QTest::newRow("adult on") << true << true << QStringList{"f1", "f2", "f3"} << QStringList{"d1", "d2"};
        QTest::newRow("adult off, no category lists") << false << false << QStringList{} << QStringList{};
        QTest::newRow("adult on, no category lists")
            << true << false << QStringList{"f1", "f2", "f3"} << QStringList{"d1", "d2"};
    }
    void newestRowsSkipAdultTitles() {
        QFETCH(bool, izinli);
        QFETCH(bool, kategorilerVar);
        QFETCH(QStringList, filmler);
        QFETCH(QStringList, diziler);
        FakeProvider saglayici;
        saglayici.set("get_live_categories", "[]");
        saglayici.set("get_live_streams", "[]");
        saglayici.set("", R"({"user_info":{"auth":1}})");
        saglayici.set("get_vod_streams", R"([
            {"stream_id":"f1","name":"Bir","category_id":"1","added":"300"},
            {"stream_id":"f2","name":"Gece","category_id":"2","added":"200"},
            {"stream_id":"f3","name":"Üç","category_id":"9","added":"100"}])");
        saglayici.set("get_series", R"([
            {"series_id":"d1","name":"Gece Dizisi","category_id":"5","last_modified":"300"},
            {"series_id":"d2","name":"Dizi","category_id":"6","last_modified":"200"}])");
        if (kategorilerVar) {
            saglayici.set("get_vod_categories", R"([{"category_id":"1","category_name":"Aksiyon"},
                {"category_id":"2","category_name":"XXX Yetişkin +18"}])");
            saglayici.set("get_series_categories", R"([{"category_id":"5","category_name":"Adult"},
                {"category_id":"6","category_name":"Dram"}])");
        } else {
            saglayici.set("get_vod_categories", "", 500);
            saglayici.unreachable("get_series_categories");
        }
        p->services.http = &saglayici;
        p->install();
        Veri::ornek()._sifirla();
        Ayar::ornek().setYetiskin(izinli);
        QCOMPARE(test::driveResultReal(basarili(Veri::ornek().yukle(
                     {{"domain", "http://iptv.example.com"}, {"username", "u"}, {"password", "p"}}))),
                 std::optional<bool>(true));

        AnaEkran* a = ac(AnaEkran::varsayilan());
        const auto kimlikler = [](const QVariantList& l) {
            QStringList out;
            for (const QVariant& v : l)
                out << v.value<Afis>().id;
            return out;
        };
        QCOMPARE(kimlikler(a->filmler()), filmler);
        QCOMPARE(kimlikler(a->diziler()), diziler);
        Veri::ornek()._sifirla();
    }

    void updateCheck3sAfterOpening() {
        ac();
        p->clock.advance(2999);
        QCOMPARE(s->guncelleme, 0);
        p->clock.advance(1);
        QCOMPARE(s->guncelleme, 1);
        p->clock.advance(60000);
        QCOMPARE(s->guncelleme, 1);
    }

    void noUpdateCheckAfterClosing() {
        AnaEkran* a = ac();
        p->clock.advance(1000);
        a->kapat();
        p->clock.advance(5000);
        QCOMPARE(s->guncelleme, 0);
    }

private:
    // The start-up's close handler on the fake window.
    void kapanisKur() {
        p->window.preventClose = true;
        auto* kapanis = new _Kapanis(&p->window);
        connect(&p->window, &WindowManager::closeRequested, kapanis, [kapanis] { kapanis->onWindowClose(); });
    }
};

QTEST_GUILESS_MAIN(TstAna)
#include "tst_ana.moc"
