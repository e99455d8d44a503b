// The programme guide grid over the fakes: the channel order of the layout, keys like a remote, guide data
// fetched for the rows in view, the days, and what Enter plays.

#include "ayar.h"
#include "canliekran.h"
#include "dil.h"
#include "duzen.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "rehberekran.h"
#include "rehberhucreleri.h"
#include "saglayici/testsunucu.h"
#include "tema.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {
// Channels 1..30: odd ones in "Haber" (1), even ones in "Spor" (2), 29 and 30 in the adult category (3).
// Every third keeps recordings.
std::string kanallarJson() {
    QJsonArray a;
    for (int i = 1; i <= 30; ++i)
        a.append(QJsonObject{{"stream_id", i},
                             {"name", QStringLiteral("K%1").arg(i)},
                             {"category_id", QString::number(i >= 29 ? 3
                                                             : i % 2 ? 1
                                                                     : 2)},
                             {"stream_type", "live"},
                             {"tv_archive", i % 3 == 0 ? 1 : 0},
                             {"tv_archive_duration", i % 3 == 0 ? 2 : 0}});
    return QJsonDocument(a).toJson().toStdString();
}
const char* kKategoriler = R"([{"category_id":"1","category_name":"Haber"},
    {"category_id":"2","category_name":"Spor"},{"category_id":"3","category_name":"XXX Gece"}])";

QStringList sidler(const RehberEkran& e) {
    QStringList out;
    for (int i = 0; i < e.kanalSayisi(); ++i)
        out << e.kanal(i).sid;
    return out;
}
} // namespace

class TstRehber : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;
    FakePlayerFactory oynaticilar;
    QPointer<RehberEkran> ekran;
    QStringList bildirimler;

    qint64 simdi() const { return tp->clock.now().toSecsSinceEpoch(); }
    // A programme from `bas` to `son` minutes from now.
    Program p(const QString& ad, int bas, int son) const {
        Program x;
        x.ad = ad;
        x.bas = QDateTime::fromSecsSinceEpoch(simdi() + bas * 60);
        x.son = QDateTime::fromSecsSinceEpoch(simdi() + son * 60);
        return x;
    }
    void ac(bool secim = false) {
        ekran = new RehberEkran(secim);
        gezgin()->it(ekran);
        QVERIFY(ekran->gosteriliyor());
    }
    int rehberIstegi() const {
        int n = 0;
        for (const auto& i : sunucu->istekler())
            if (i.action == "get_simple_data_table") ++n;
        return n;
    }
    QString secilenAd() const { return ekran->secili().value(QStringLiteral("ad")).toString(); }

private slots:
    void init() {
        Dil::ornek().kur(QStringLiteral("tr"));
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->services.players = &oynaticilar;
        tp->install();
        connect(&Bildirim::ornek(), &Bildirim::degisti, this, [this] {
            if (Bildirim::ornek().gorunur()) bildirimler.append(Bildirim::ornek().metin());
        });
        sunucu = std::make_unique<TestSunucu>();
        qputenv("TAVRIK_PANEL", sunucu->adres().toUtf8());
        sunucu->ayarla("get_live_categories", kKategoriler);
        sunucu->ayarla("get_live_streams", kanallarJson());
        sunucu->ayarla("", R"({"user_info":{"username":"kul"}})");
        QJsonArray liste;
        for (int i = -6; i < 6; ++i)
            liste.append(QJsonObject{{"title", QStringLiteral("S%1").arg(i)},
                                     {"start_timestamp", QString::number(simdi() + i * 3600)},
                                     {"stop_timestamp", QString::number(simdi() + (i + 1) * 3600)}});
        sunucu->ayarla("get_simple_data_table",
                       QJsonDocument(QJsonObject{{"epg_listings", liste}}).toJson().toStdString());
        Duzen::ornek().sifirla();
        Ayar::ornek().setYetiskin(false);
        const QVariantMap hesap{{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}};
        auto yukleme = Veri::ornek().yukle(hesap);
        QVERIFY(finishes(yukleme, 10000));
        bildirimler.clear();
    }

    void cleanup() {
        for (int i = 0; i < 5 && gezgin()->ust(); ++i) {
            QPointer<Ekran> e = gezgin()->ust();
            e->kapat();
            QCoreApplication::processEvents();
            delete e.data();
        }
        sunucu->sakinlesinceyeDek();
        Veri::ornek()._sifirla();
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        sunucu.reset();
        tp.reset();
    }

    // Rows in the layout's order: categories as ordered by the user, channels as ordered in each; hidden
    // categories and adult channels left out; favourites first when asked.
    void sira() {
        ac();
        QStringList haber, spor;
        for (int i = 1; i <= 28; ++i)
            (i % 2 ? haber : spor) << QString::number(i);
        QCOMPARE(sidler(*ekran), haber + spor);

        Duzen::ornek().katSiraYaz({Kategori{"2", "Spor"}, Kategori{"1", "Haber"}});
        QCOMPARE(sidler(*ekran), spor + haber);

        const QList<Kanal> gorunur = Veri::ornek().gorunurKanallar();
        Duzen::ornek().kanalTasi("2", Duzen::ornek().kanallar("2", gorunur), 2, 0); // 6 before 2 and 4
        QCOMPARE(sidler(*ekran).mid(0, 3), (QStringList{"6", "2", "4"}));

        Duzen::ornek().favoriDegis("27");
        Duzen::ornek().favoriDegis("8");
        QVERIFY(ekran->tus(Qt::Key_F1, 0, {}, false));
        QVERIFY(ekran->favorilerOnce());
        QCOMPARE(sidler(*ekran).mid(0, 3), (QStringList{"27", "8", "6"}));
        QCOMPARE(sidler(*ekran).count("27"), 1);

        Duzen::ornek().katGizleDegis("1");
        QVERIFY(!sidler(*ekran).contains("1"));
        QVERIFY(!sidler(*ekran).contains("29"));
        Ayar::ornek().setYetiskin(true);
        Duzen::ornek().katGizleDegis("1");
        QVERIFY(sidler(*ekran).contains("29"));
    }

    // Up and down keep the moment (the timeline does not jump sideways); left and right go by programme and
    // move the window only when the programme lies outside it; Page Up / Down go by a page.
    void tuslar() {
        ac();
        ekran->boyutlar(1080, 0.1, 5); // three hours in view, five rows
        for (int r = 0; r < 10; ++r)
            ekran->_satirDoldur(r, {p("A", -50, -20), p("B", -20, 40), p("C", 40, 100), p("D", 100, 400)});
        ekran->_satirDoldur(1, {p("X", -90, 10), p("Y", 10, 70)});
        QCOMPARE(secilenAd(), QStringLiteral("B"));
        const double bas = ekran->pencereBasMs();
        QVERIFY(ekran->tus(Qt::Key_Down, 0, {}, false));
        QCOMPARE(secilenAd(), QStringLiteral("X"));
        QVERIFY(ekran->tus(Qt::Key_Down, 0, {}, false));
        QCOMPARE(secilenAd(), QStringLiteral("B"));
        QCOMPARE(ekran->pencereBasMs(), bas);
        QVERIFY(ekran->tus(Qt::Key_Right, 0, {}, false));
        QCOMPARE(secilenAd(), QStringLiteral("C"));
        QCOMPARE(ekran->pencereBasMs(), bas);
        // Up from C's start lands on Y, which runs then.
        QVERIFY(ekran->tus(Qt::Key_Up, 0, {}, false));
        QCOMPARE(secilenAd(), QStringLiteral("Y"));
        QVERIFY(ekran->tus(Qt::Key_Down, 0, {}, false));
        QVERIFY(ekran->tus(Qt::Key_Right, 0, {}, false));
        QCOMPARE(secilenAd(), QStringLiteral("D"));
        QVERIFY(ekran->tus(Qt::Key_Right, 0, {}, false)); // past the last programme: half an hour on
        QVERIFY(ekran->pencereBasMs() > bas);
        for (int i = 0; i < 4; ++i)
            ekran->tus(Qt::Key_Left, 0, {}, false);
        QCOMPARE(secilenAd(), QStringLiteral("A"));
        QVERIFY(ekran->pencereBasMs() <= ekran->imlecZaman() * 1000.0);
        QVERIFY(ekran->tus(Qt::Key_PageDown, 0, {}, false));
        QCOMPARE(ekran->imlecSatir(), 7);
        QVERIFY(ekran->tus(Qt::Key_PageUp, 0, {}, false));
        QVERIFY(ekran->tus(Qt::Key_PageUp, 0, {}, false));
        QCOMPARE(ekran->imlecSatir(), 0);
        QVERIFY(!ekran->tus(Qt::Key_Z, 0, QStringLiteral("z"), false));
    }

    // Guides are fetched for the rows in view and a few around them, not for the whole list; scrolling
    // fetches the new rows.
    void gorunenSatirlar() {
        ac();
        ekran->gorunurSatirlar(0, 4);
        const int beklenen = 5 + RehberEkran::kKomsuSatir;
        QVERIFY(QTest::qWaitFor(
            [&] {
                int n = 0;
                for (int r = 0; r < beklenen; ++r)
                    n += ekran->durum(r) == RehberEkran::Durum::Hazir;
                return n == beklenen && ekran->_bekleyenIstek() == 0;
            },
            10000));
        QCOMPARE(rehberIstegi(), beklenen);
        QCOMPARE(ekran->durum(beklenen), RehberEkran::Durum::Bos);
        QCOMPARE(ekran->programlar(0).size(), size_t(12));
        ekran->gorunurSatirlar(22, 27);
        // The new rows' guides come back in any order: the last row in view and a neighbour above both fill.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return ekran->durum(27) == RehberEkran::Durum::Hazir &&
                       ekran->durum(21) == RehberEkran::Durum::Hazir && ekran->_bekleyenIstek() == 0;
            },
            10000));
    }

    // A row delegate's cells follow their row: the programmes in the window with their marks; more cells when
    // a row has more programmes, those left over hidden; read again on every change the grid makes (the
    // cursor, the window, a new order of the rows).
    void hucreler() {
        ac();
        ekran->boyutlar(1080, 0.1, 5); // three hours in view
        const qint64 w = qint64(ekran->pencereBasMs() / 1000);
        const auto ps = [](const QString& ad, qint64 bas, qint64 son) {
            Program x;
            x.ad = ad;
            x.bas = QDateTime::fromSecsSinceEpoch(bas);
            x.son = QDateTime::fromSecsSinceEpoch(son);
            return x;
        };
        QList<Program> ceyrekler; // twelve quarter hours filling the window
        for (int i = 0; i < 12; ++i)
            ceyrekler << ps(QStringLiteral("P%1").arg(i), w + i * 900, w + (i + 1) * 900);
        ekran->_satirDoldur(0, ceyrekler);
        ekran->_satirDoldur(1, {ps("X", w, w + 3600), ps("Y", w + 3600, w + 7200)});
        RehberHucreleri h;
        h.setEkran(ekran);
        QCOMPARE(h.sayi(), 0);
        h.setSira(0);
        const auto deger = [&](int i, RehberHucreleri::Rol r) { return h.data(h.index(i), r); };
        const auto dolular = [&] {
            QList<bool> out;
            for (int i = 0; i < h.rowCount(); ++i)
                out << deger(i, RehberHucreleri::DoluRol).toBool();
            return out;
        };
        const auto secili = [&] {
            for (int i = 0; i < h.sayi(); ++i)
                if (deger(i, RehberHucreleri::SeciliRol).toBool()) return i;
            return -1;
        };
        QCOMPARE(h.sayi(), 12);
        QVERIFY(h.rowCount() >= 12);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(deger(i, RehberHucreleri::AdRol).toString(), Dil::yalit(QStringLiteral("P%1").arg(i)));
            QCOMPARE(deger(i, RehberHucreleri::KonumRol).toDouble(), double(i * 900));
            QCOMPARE(deger(i, RehberHucreleri::SureRol).toDouble(), 900.0);
        }
        QCOMPARE(dolular().count(true), 12);
        const int basta = int((ekran->imlecZaman() - w) / 900);
        QCOMPARE(secili(), basta);
        QVERIFY(deger(basta, RehberHucreleri::SimdiRol).toBool());
        QVERIFY(deger(basta - 1, RehberHucreleri::GecmisRol).toBool());
        QVERIFY(!deger(basta + 1, RehberHucreleri::GecmisRol).toBool());

        // Another row: fewer programmes, the cells left over hidden.
        const int kapasite = h.rowCount();
        h.setSira(1);
        QCOMPARE(h.sayi(), 2);
        QCOMPARE(h.rowCount(), kapasite);
        QCOMPARE(dolular().count(true), 2);
        QCOMPARE(deger(1, RehberHucreleri::AdRol).toString(), Dil::yalit(QStringLiteral("Y")));
        QCOMPARE(secili(), -1);
        h.setSira(0);

        // The cursor moves on by a programme.
        QSignalSpy degisti(&h, &QAbstractItemModel::dataChanged);
        QVERIFY(ekran->tus(Qt::Key_Right, 0, {}, false));
        QCOMPARE(secili(), basta + 1);
        QVERIFY(!degisti.isEmpty());
        QVERIFY(degisti.last().at(2).value<QList<int>>().contains(RehberHucreleri::SeciliRol));
        // The window moves half an hour on: the first two quarters leave it.
        ekran->kaydir(1800);
        QCOMPARE(h.sayi(), 10);
        QCOMPARE(deger(0, RehberHucreleri::AdRol).toString(), Dil::yalit(QStringLiteral("P2")));
        QCOMPARE(deger(0, RehberHucreleri::KonumRol).toDouble(), 0.0);
        QCOMPARE(dolular().count(true), 10);
        // Favourites first puts the second channel on the first row, with its guide; its first programme
        // began before the window.
        Duzen::ornek().favoriDegis(ekran->kanal(1).sid);
        QVERIFY(ekran->tus(Qt::Key_F1, 0, {}, false));
        QCOMPARE(h.sayi(), 2);
        QCOMPARE(deger(0, RehberHucreleri::AdRol).toString(), Dil::yalit(QStringLiteral("X")));
        QCOMPARE(deger(0, RehberHucreleri::KonumRol).toDouble(), -1800.0);
        QCOMPARE(dolular().count(true), 2);
    }

    // The days of the guide's data, named; F2 / F3 jump a day at the same time of day, within those days.
    void gunler() {
        ac();
        ekran->_satirDoldur(
            0, {p("Dunku", -26 * 60, -25 * 60), p("Bugunku", -10, 50), p("Yarinki", 26 * 60, 27 * 60)});
        const QVariantList g = ekran->gunler();
        QStringList adlar;
        for (const QVariant& v : g)
            adlar << v.toMap().value(QStringLiteral("ad")).toString();
        QCOMPARE(adlar, (QStringList{"Dün", "Bugün", "Yarın"}));
        QCOMPARE(ekran->gunSira(), 1);
        const qint64 an = ekran->imlecZaman();
        QVERIFY(ekran->tus(Qt::Key_F2, 0, {}, false));
        QCOMPARE(ekran->gunSira(), 0);
        QCOMPARE(ekran->imlecZaman(), an - 86400);
        QVERIFY(ekran->tus(Qt::Key_F2, 0, {}, false));
        QCOMPARE(ekran->gunSira(), 0);
        QVERIFY(ekran->tus(Qt::Key_F3, 0, {}, false));
        QVERIFY(ekran->tus(Qt::Key_F3, 0, {}, false));
        QCOMPARE(ekran->gunSira(), 2);
        QVERIFY(ekran->tus(Qt::Key_F4, 0, {}, false));
        QCOMPARE(ekran->gunSira(), 1);
        QCOMPARE(secilenAd(), QStringLiteral("Bugunku"));
    }

    // Enter: a recorded programme plays from the recordings, one without a recording says so, one on air or
    // to come plays the channel live; opened from the live screen the grid hands its choice back.
    void enter_data() {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("son");
        QTest::addColumn<bool>("secim");
        QTest::addColumn<QString>("sonuc"); // "arsiv", "canli", "yok"
        QTest::newRow("recorded") << "3" << -90 << -30 << false << "arsiv";
        QTest::newRow("not recorded") << "1" << -90 << -30 << false << "yok";
        QTest::newRow("on air") << "3" << -30 << 30 << false << "canli";
        QTest::newRow("to come") << "1" << 30 << 90 << false << "canli";
        QTest::newRow("recorded, for the live screen") << "3" << -90 << -30 << true << "arsiv";
        QTest::newRow("on air, for the live screen") << "1" << -30 << 30 << true << "canli";
    }
    void enter() {
        QFETCH(QString, sid);
        QFETCH(int, bas);
        QFETCH(int, son);
        QFETCH(bool, secim);
        QFETCH(QString, sonuc);
        ac(secim);
        QVariant kapanis;
        auto baglanti = connect(ekran, &Ekran::kapandi, this, [&](const QVariant& v) { kapanis = v; });
        const auto birak = qScopeGuard([&] { disconnect(baglanti); });
        int satir = -1;
        for (int i = 0; i < ekran->kanalSayisi(); ++i)
            if (ekran->kanal(i).sid == sid) satir = i;
        QVERIFY(satir >= 0);
        ekran->_satirDoldur(satir, {p("Q", bas, son)});
        ekran->programTiklandi(satir, double(simdi() + bas * 60 + 60));
        QVERIFY(ekran->tus(Qt::Key_Return, 0, {}, false));
        if (sonuc == "yok") {
            QVERIFY(bildirimler.contains(QStringLiteral("Bu program arşivde yok")));
            QCOMPARE(gezgin()->ust(), ekran.data());
            return;
        }
        if (secim) {
            const QVariantMap m = kapanis.toMap();
            QCOMPARE(m.value("sid").toString(), sid);
            QCOMPARE(m.contains("program"), sonuc == "arsiv");
            if (m.contains("program")) QCOMPARE(m.value("program").value<Program>().ad, QStringLiteral("Q"));
            return;
        }
        auto* canli = qobject_cast<CanliEkran*>(gezgin()->ust());
        QVERIFY(canli);
        QCOMPARE(canli->oynayanSid(), sid);
        QCOMPARE(canli->arsivde(), sonuc == "arsiv");
        if (canli->arsivde()) QCOMPARE(canli->arsivAdi(), QStringLiteral("Q"));
    }
};

QTEST_MAIN(TstRehber)
#include "tst_rehber.moc"
