/*
 * Tests the layout store returned by Duzen::ornek(), which orders and hides categories and
 * channels, keeps favourites and recently watched channels, and saves everything as one JSON
 * record under the "duzen" preference key. Every test function starts from a fresh TestPlatform
 * and a layout loaded with no record. It then sets the singleton's public fields directly or calls
 * its methods, and checks the computed lists, the number of preference writes and the saved text.
 * Data-driven rows write lists as comma-separated strings and per-category maps as
 * "key=a,b;key2=c", and the helpers below decode them.
 */
#include "dil.h"
#include "duzen.h"
#include "testplatform.h"
#include "testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace corvalis;

namespace {

// Builds a catalogue channel from only an sid and a category id. The display name is "K " followed
// by the sid, and the remaining fields are empty or false.
Kanal kanal(const QString& sid, const QString& kat) {
    return Kanal{sid, QStringLiteral("K ") + sid, {}, kat, {}, false};
}

// A: a1 a2 a3, B: b1 b2, C: c1
QList<Kanal> katalog() {
    // The "all" rows below expect channels in exactly this catalogue order, so the order here
    // matters.
    return {kanal("a1", "A"), kanal("a2", "A"), kanal("a3", "A"),
            kanal("b1", "B"), kanal("b2", "B"), kanal("c1", "C")};
}
// Only real categories are listed here. The pseudo-categories __fav__, __son__ and __tum__ are
// added by Duzen::kategoriler itself, so they never come from this list.
const QList<Kategori> kKategoriler{{"A", "Haber"}, {"B", "Spor"}, {"C", "Film"}};

// Flattens channels to their sids so a result can be compared with a joined expected string.
QStringList sidler(const QList<Kanal>& l) {
    QStringList s;
    for (const Kanal& k : l)
        s << k.sid;
    return s;
}
// Same as sidler, for category ids.
QStringList idler(const QList<Kategori>& l) {
    QStringList s;
    for (const Kategori& k : l)
        s << k.id;
    return s;
}
// QString::split on an empty string would give one empty element, so an empty cell here means an
// empty list: "" gives {} and "a,b" gives {"a","b"}.
QStringList parca(const QString& s) {
    return s.isEmpty() ? QStringList{} : s.split(',');
}

// "A=a1,a2;__tum__=b1" -> {A: [a1, a2], __tum__: [b1]}
QMap<QString, QStringList> harita(const QString& s) {
    // The key is the text before the first '=' and the list is everything after it, so "A=" or a
    // bare "A" gives A mapped to an empty list. SkipEmptyParts ignores a trailing ';'.
    QMap<QString, QStringList> h;
    for (const QString& p : s.split(';', Qt::SkipEmptyParts))
        h.insert(p.section('=', 0, 0), parca(p.section('=', 1)));
    return h;
}

} // namespace

// p owns the per-test platform, whose preferences record both the stored values and a write count
// per key.
class TstDuzen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;

    // Stores or removes the raw record, then runs the store's asynchronous load and drives it to
    // completion on the test clock. A failed QVERIFY here returns only from this helper, but it
    // still marks the test as failed.
    void yukle(const std::optional<QString>& kayit) {
        if (kayit)
            p->preferences.values.insert(QStringLiteral("duzen"), *kayit);
        else
            p->preferences.values.remove(QStringLiteral("duzen"));
        auto t = Duzen::ornek().yukle();
        QVERIFY(test::drive(t, p->clock));
    }
    // Number of writes to the "duzen" key so far. It is 0 before the first write, and
    // movingOutOfRangeOrInAllChangesNothing shows that loading itself does not write.
    int yazilan() const { return p->preferences.writes.value(QStringLiteral("duzen")); }
    // The last text written to the "duzen" key.
    QString kayit() const { return p->preferences.values.value(QStringLiteral("duzen")); }

    // A layout with every field set.
    void dolu() {
        // A record with every member set, used by resets so that each reset has something to
        // clear.
        yukle(QStringLiteral(
            R"({"katSira":["B","A"],"katGizli":["C"],"sira":{"A":["a2"]},"gizli":{"B":["b1"]},"fav":["a1"],)"
            R"("son":["c1"],"sonKanal":"c1"})"));
    }

private slots:
    // The singleton survives between test functions, so loading with no record here is what gives
    // each test an empty layout and zeroed write counters.
    void init() {
        p = std::make_unique<TestPlatform>();
        yukle(std::nullopt);
    }
    // pseudoCategoryNamesAreTranslated switches the language to English, so Turkish is restored
    // after each test.
    void cleanup() {
        p.reset();
        Dil::ornek().kur(QStringLiteral("tr"));
    }

    // The rows pin down the category order. By default the order is __fav__, then __son__ only
    // when the recent list is non-empty, then __tum__, then real categories in the given order.
    // Stored order ids come first, and ids that are not known are dropped ("stale ids"). In these
    // rows, when __tum__ is not in the stored order it goes right after __son__, or after __fav__
    // when there is no recent list. The other unplaced ids follow in default order; for example,
    // the stored order "__son__,A" gives __son__,__tum__,A,__fav__,B,C. Hidden ids are left out
    // unless hepsi asks for all.
    void categoryList_data() {
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("katSira");
        QTest::addColumn<QString>("katGizli");
        QTest::addColumn<bool>("hepsi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("empty layout") << ""
                                      << ""
                                      << "" << false << "__fav__,__tum__,A,B,C";
        QTest::newRow("after watching") << "a1"
                                        << ""
                                        << "" << false << "__fav__,__son__,__tum__,A,B,C";
        QTest::newRow("order without pseudo") << "a1"
                                              << "C,A,B"
                                              << "" << false << "C,A,B,__fav__,__son__,__tum__";
        QTest::newRow("partial order") << ""
                                       << "C"
                                       << "" << false << "C,__fav__,__tum__,A,B";
        QTest::newRow("stale ids in order") << ""
                                            << "X,B,Y"
                                            << "" << false << "B,__fav__,__tum__,A,C";
        QTest::newRow("all placed, recent not") << "a1"
                                                << "__tum__,B,__fav__"
                                                << "" << false << "__tum__,B,__fav__,__son__,A,C";
        QTest::newRow("recent placed, all not") << "a1"
                                                << "__son__,A"
                                                << "" << false << "__son__,__tum__,A,__fav__,B,C";
        QTest::newRow("all unplaced, no recent") << ""
                                                 << "B,__fav__"
                                                 << "" << false << "B,__fav__,__tum__,A,C";
        QTest::newRow("hidden") << "a1"
                                << ""
                                << "B,__son__" << false << "__fav__,__tum__,A,C";
        QTest::newRow("hidden but all asked") << "a1"
                                              << ""
                                              << "B,__son__" << true << "__fav__,__son__,__tum__,A,B,C";
    }
    // The fields are set directly rather than through methods, so nothing is written. katGizli is
    // a set filled with ekle.
    void categoryList() {
        QFETCH(QString, son);
        QFETCH(QString, katSira);
        QFETCH(QString, katGizli);
        QFETCH(bool, hepsi);
        QFETCH(QString, beklenen);
        Duzen& d = Duzen::ornek();
        d.son = parca(son);
        d.katSira = parca(katSira);
        for (const QString& k : parca(katGizli))
            d.katGizli.ekle(k);
        // When kategoriler is called without hepsi, the hidden categories are expected to be left
        // out.
        QCOMPARE(idler(d.kategoriler(kKategoriler, hepsi)).join(','), beklenen);
    }

    // Pseudo-category names follow the current language, while real categories keep their own
    // names. izlendi fills the recent list so that __son__ appears.
    void pseudoCategoryNamesAreTranslated() {
        Duzen& d = Duzen::ornek();
        d.izlendi("a1");
        Dil::ornek().kur("en");
        const QList<Kategori> l = d.kategoriler(kKategoriler);
        QCOMPARE(l.at(0), (Kategori{"__fav__", "Favorites"}));
        QCOMPARE(l.at(1), (Kategori{"__son__", "Recently Watched"}));
        QCOMPARE(l.at(2), (Kategori{"__tum__", "All"}));
        QCOMPARE(l.at(3), kKategoriler.at(0));
    }

    // Rows for kanallar. gizli maps a category to the sids removed there, and sira maps a category
    // to a stored channel order, both in the harita format. A real category lists its own
    // catalogue channels in catalogue order, and an unknown category gives nothing.
    void channelList_data() {
        QTest::addColumn<QString>("katId");
        QTest::addColumn<QString>("fav");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("katGizli");
        QTest::addColumn<QString>("gizli");
        QTest::addColumn<QString>("sira");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("category") << "A"
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "a1,a2,a3";
        QTest::newRow("unknown category") << "Z"
                                          << ""
                                          << ""
                                          << ""
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("all") << "__tum__"
                             << ""
                             << ""
                             << ""
                             << ""
                             << ""
                             << "a1,a2,a3,b1,b2,c1";
        // A removal recorded for A hides a2 in A and also in __tum__, because a2 belongs to A.
        QTest::newRow("removed in category") << "A"
                                             << ""
                                             << ""
                                             << ""
                                             << "A=a2"
                                             << ""
                                             << "a1,a3";
        QTest::newRow("removed in category, all") << "__tum__"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "A=a2"
                                                  << ""
                                                  << "a1,a3,b1,b2,c1";
        // A removal recorded only for __tum__ does not hide the channel in its own category.
        QTest::newRow("removed in all, category") << "A"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "__tum__=a2"
                                                  << ""
                                                  << "a1,a2,a3";
        QTest::newRow("removed in all") << "__tum__"
                                        << ""
                                        << ""
                                        << ""
                                        << "__tum__=a2,c1"
                                        << ""
                                        << "a1,a3,b1,b2";
        // __tum__ leaves out every channel of a hidden category, yet the hidden category itself
        // still lists its channels.
        QTest::newRow("hidden category leaves all") << "__tum__"
                                                    << ""
                                                    << ""
                                                    << "B"
                                                    << ""
                                                    << ""
                                                    << "a1,a2,a3,c1";
        QTest::newRow("hidden category still lists") << "B"
                                                     << ""
                                                     << ""
                                                     << "B"
                                                     << ""
                                                     << ""
                                                     << "b1,b2";
        // Stored sids come first when they are in the catalogue, and x9 is skipped. The channels
        // not named follow in catalogue order: a3, a1, then a2.
        QTest::newRow("stored order") << "A"
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "A=a3,x9,a1"
                                      << "a3,a1,a2";
        // Removal is applied after ordering: a3,a1 minus the removed a1, then a2 appended.
        QTest::newRow("stored order and removal") << "A"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "A=a1"
                                                  << "A=a3,a1"
                                                  << "a3,a2";
        // __tum__ ignores any stored order, including its own.
        QTest::newRow("all has no order") << "__tum__"
                                          << ""
                                          << ""
                                          << ""
                                          << ""
                                          << "__tum__=c1;A=a3"
                                          << "a1,a2,a3,b1,b2,c1";
        // B=a2 and A=b1 name channels outside those categories, so they have no effect. Only
        // __tum__=a2 hides a2.
        QTest::newRow("removed in two sets") << "__tum__"
                                             << ""
                                             << ""
                                             << ""
                                             << "B=a2;__tum__=a2;A=b1"
                                             << ""
                                             << "a1,a3,b1,b2,c1";
        // Favourites follow fav order and skip sids that are not in the catalogue. The removal
        // recorded for A does not hide a1 here.
        QTest::newRow("favourites") << "__fav__"
                                    << "b2,zz,a1"
                                    << ""
                                    << ""
                                    << "A=a1"
                                    << ""
                                    << "b2,a1";
        // Recent follows son order and skips unknown sids. The hidden category C does not filter
        // it.
        QTest::newRow("recent") << "__son__"
                                << ""
                                << "c1,a2,gone"
                                << "C"
                                << ""
                                << ""
                                << "c1,a2";
    }
    // Both the channel list and the catalogue indices from kanalYerleri must give the same sids in
    // the same order.
    void channelList() {
        QFETCH(QString, katId);
        QFETCH(QString, fav);
        QFETCH(QString, son);
        QFETCH(QString, katGizli);
        QFETCH(QString, gizli);
        QFETCH(QString, sira);
        QFETCH(QString, beklenen);
        Duzen& d = Duzen::ornek();
        d.fav = parca(fav);
        d.son = parca(son);
        for (const QString& k : parca(katGizli))
            d.katGizli.ekle(k);
        const auto g = harita(gizli);
        for (auto it = g.cbegin(); it != g.cend(); ++it)
            for (const QString& s : it.value())
                d.gizli[it.key()].ekle(s);
        d.sira = harita(sira);
        QCOMPARE(sidler(d.kanallar(katId, katalog())).join(','), beklenen);
        QStringList yerlerden;
        for (int i : d.kanalYerleri(katId, katalog()))
            yerlerden << katalog().at(i).sid;
        QCOMPARE(yerlerden.join(','), beklenen);
    }

    // The one-pass composition against a plain filter, over a catalogue big enough for hash collisions.
    void allMatchesPlainFilter() {
        // Channels get sids drawn from 0–2999, so many sids repeat, and there are 100 channels per
        // category k0..k49. The fixed seed makes the run repeatable.
        Duzen& d = Duzen::ornek();
        QRandomGenerator rnd(7);
        QList<Kanal> liste;
        for (int i = 0; i < 5000; ++i)
            liste << kanal(QString::number(rnd.bounded(3000)), QStringLiteral("k%1").arg(i / 100));
        for (int n = 0; n < 800; ++n) {
            const Kanal& k = liste.at(rnd.bounded(liste.size()));
            // Two of every three removals target the channel's own category. The third targets a
            // random category, which usually does not contain that channel.
            d.gizli[n % 3 ? k.kategoriId : QStringLiteral("k%1").arg(rnd.bounded(50))].ekle(k.sid);
            // Every fifth pass also removes a random sid from __tum__.
            if (n % 5 == 0) d.gizli[Duzen::kTum].ekle(QString::number(rnd.bounded(3000)));
        }
        for (int n = 0; n < 10; ++n)
            d.katGizli.ekle(QStringLiteral("k%1").arg(rnd.bounded(50)));
        for (int n = 0; n < 100; ++n)
            d.fav << QString::number(rnd.bounded(4000));
        // Random draws can repeat, and the expected favourites below list each fav sid at most
        // once.
        d.fav.removeDuplicates();

        // Plain filter: a channel is kept unless its category is hidden or its sid is removed in
        // its own category or in __tum__. Repeated sids are judged per channel.
        QStringList tum;
        for (const Kanal& k : liste)
            if (!d.katGizli.iceriyor(k.kategoriId) && !d.gizli.value(k.kategoriId).iceriyor(k.sid) &&
                !d.gizli.value(Duzen::kTum).iceriyor(k.sid))
                tum << k.sid;
        // A favourite appears once, in fav order, if any channel has its sid. Fav sids up to 3999
        // include some that no channel has.
        QStringList fav;
        for (const QString& sid : std::as_const(d.fav))
            for (const Kanal& k : liste)
                if (k.sid == sid) {
                    fav << sid;
                    break;
                }
        // Checks that the random setup removed some channels but fewer than half, so the
        // comparisons below test something.
        QVERIFY(tum.size() < liste.size() && tum.size() > liste.size() / 2);
        QCOMPARE(sidler(d.kanallar(Duzen::kTum, liste)), tum);
        QCOMPARE(sidler(d.kanallar(Duzen::kFav, liste)), fav);
    }

    // kanalSil(katId, "a2") records the removal under katId. A row expects a2 gone from that
    // category's view, or from __tum__'s view, only where the channel is shown.
    void removing_data() {
        QTest::addColumn<QString>("katId");
        QTest::addColumn<QString>("kategoride");
        QTest::addColumn<QString>("tumunde");
        QTest::newRow("in its category") << "A"
                                         << "a1,a3"
                                         << "a1,a3,b1,b2,c1";
        QTest::newRow("in all") << "__tum__"
                                << "a1,a2,a3"
                                << "a1,a3,b1,b2,c1";
        QTest::newRow("in another category") << "B"
                                             << "a1,a2,a3"
                                             << "a1,a2,a3,b1,b2,c1";
    }
    void removing() {
        QFETCH(QString, katId);
        QFETCH(QString, kategoride);
        QFETCH(QString, tumunde);
        Duzen& d = Duzen::ornek();
        // Each kanalSil call must write once, even the one for B, which changes no view.
        const int once = yazilan();
        d.kanalSil(katId, "a2");
        QCOMPARE(yazilan(), once + 1);
        QCOMPARE(sidler(d.kanallar("A", katalog())).join(','), kategoride);
        QCOMPARE(sidler(d.kanallar("__tum__", katalog())).join(','), tumunde);
    }

    // Removing from __fav__ or __son__ edits those lists instead of recording a removal set.
    void removingFromFavouritesAndRecent() {
        Duzen& d = Duzen::ornek();
        d.fav = {"a1", "b1"};
        d.son = {"c1", "a1"};
        d.kanalSil("__fav__", "a1");
        d.kanalSil("__son__", "a1");
        QCOMPARE(d.fav, QStringList{"b1"});
        QCOMPARE(d.son, QStringList{"c1"});
        QVERIFY(d.gizli.isEmpty());
    }

    // The recent list is capped at 12, with the newest first. After watching 1..13 it holds 13
    // down to 2, so 1 is dropped. Watching 7 again moves it to the front without a duplicate and
    // keeps the size at 12. Each izlendi call writes once, which makes 14 writes.
    void watching() {
        Duzen& d = Duzen::ornek();
        for (int i = 1; i <= 13; ++i)
            d.izlendi(QString::number(i));
        QCOMPARE(d.son.size(), 12);
        QCOMPARE(d.son.first(), "13");
        QCOMPARE(d.son.last(), "2");
        QCOMPARE(d.sonKanal, std::optional<QString>("13"));
        d.izlendi("7");
        QCOMPARE(d.son.size(), 12);
        QCOMPARE(d.son.mid(0, 3), QStringList({"7", "13", "12"}));
        QCOMPARE(d.son.count("7"), 1);
        QCOMPARE(d.sonKanal, std::optional<QString>("7"));
        QCOMPARE(yazilan(), 14);
        QVERIFY(kayit().contains(R"("sonKanal":"7")"));
    }

    // favoriDegis returns the new state and appends new favourites at the end. Toggling twice
    // leaves "x" out again as a,b,c, but moves "a" to the end as b,c,a.
    void favouriteToggle_data() {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::newRow("not a favourite") << "x"
                                         << "a,b,c"
                                         << "a,b,c";
        QTest::newRow("a favourite") << "a"
                                     << "a,b,c"
                                     << "b,c,a";
    }
    void favouriteToggle() {
        QFETCH(QString, sid);
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        Duzen& d = Duzen::ornek();
        d.fav = parca(ilk);
        const bool oncedenFavori = d.fav.contains(sid);
        QCOMPARE(d.favoriDegis(sid), !oncedenFavori);
        QCOMPARE(d.favoriMi(sid), !oncedenFavori);
        QCOMPARE(d.favoriDegis(sid), oncedenFavori);
        QCOMPARE(d.fav.join(','), son);
        QCOMPARE(yazilan(), 2);
    }

    // kanalTasi takes the list as shown, an old index and a new index, and stores the whole
    // reordered list in sira. A new index past the end acts as the last slot: 0→9 gives the same
    // result as 0→2.
    void moving_data() {
        QTest::addColumn<QString>("katId");
        QTest::addColumn<int>("eski");
        QTest::addColumn<int>("yeni");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("down") << "A" << 0 << 2 << "a2,a3,a1";
        QTest::newRow("up") << "A" << 2 << 0 << "a3,a1,a2";
        QTest::newRow("past the end") << "A" << 0 << 9 << "a2,a3,a1";
    }
    void moving() {
        QFETCH(QString, katId);
        QFETCH(int, eski);
        QFETCH(int, yeni);
        QFETCH(QString, beklenen);
        Duzen& d = Duzen::ornek();
        d.kanalTasi(katId, d.kanallar(katId, katalog()), eski, yeni);
        QCOMPARE(d.sira.value(katId).join(','), beklenen);
        QCOMPARE(sidler(d.kanallar(katId, katalog())).join(','), beklenen);
        QCOMPARE(yazilan(), 1);
    }

    // The favourites row has "hidden", which is not in the catalogue, so only a1,b1 are shown.
    // Moving 1→0 rewrites fav as exactly b1,a1 and drops "hidden". For __fav__ and __son__ the
    // list itself is rewritten and sira stays untouched.
    void movingFavouritesKeepsShownOnly() {
        Duzen& d = Duzen::ornek();
        d.fav = {"hidden", "a1", "b1"};
        const QList<Kanal> gosterilen = d.kanallar("__fav__", katalog());
        d.kanalTasi("__fav__", gosterilen, 1, 0);
        QCOMPARE(d.fav, QStringList({"b1", "a1"}));
        d.son = {"c1", "a1"};
        d.kanalTasi("__son__", d.kanallar("__son__", katalog()), 0, 1);
        QCOMPARE(d.son, QStringList({"a1", "c1"}));
        QVERIFY(d.sira.isEmpty());
    }

    // An old index outside the shown list (3 for three items, or -1) and any move in __tum__
    // change nothing and write nothing.
    void movingOutOfRangeOrInAllChangesNothing() {
        Duzen& d = Duzen::ornek();
        d.kanalTasi("A", d.kanallar("A", katalog()), 3, 0);
        d.kanalTasi("A", d.kanallar("A", katalog()), -1, 0);
        d.kanalTasi("__tum__", d.kanallar("__tum__", katalog()), 0, 2);
        QVERIFY(d.sira.isEmpty());
        QCOMPARE(yazilan(), 0);
    }

    // katGizleDegis toggles, and liste keeps insertion order. katSiraYaz keeps only the ids of the
    // given categories, so their names do not matter. The result lacks __fav__ because it is
    // hidden, and lacks __son__ because nothing was watched. Three toggles and one order write
    // make four writes.
    void categoryVisibilityAndOrder() {
        Duzen& d = Duzen::ornek();
        d.katGizleDegis("B");
        d.katGizleDegis("__fav__");
        QCOMPARE(d.katGizli.liste(), QStringList({"B", "__fav__"}));
        d.katGizleDegis("B");
        QCOMPARE(d.katGizli.liste(), QStringList({"__fav__"}));
        d.katSiraYaz({{"C", "Film"}, {"__tum__", "Tümü"}, {"A", "Haber"}});
        QCOMPARE(d.katSira, QStringList({"C", "__tum__", "A"}));
        QCOMPARE(idler(d.kategoriler(kKategoriler)).join(','), "C,__tum__,A,B");
        QCOMPARE(yazilan(), 4);
    }

    // katSifirla clears only category order and hiding. hepsiniSifirla also clears orders,
    // removals and favourites but keeps the recent list and last channel. sifirla clears
    // everything, and sonKanal becomes null.
    void resets_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("categories")
            << "katSifirla"
            << R"({"katSira":[],"katGizli":[],"sira":{"A":["a2"]},"gizli":{"B":["b1"]},"fav":["a1"],"son":["c1"],"sonKanal":"c1"})";
        QTest::newRow("all but recent")
            << "hepsiniSifirla"
            << R"({"katSira":[],"katGizli":[],"sira":{},"gizli":{},"fav":[],"son":["c1"],"sonKanal":"c1"})";
        QTest::newRow("everything")
            << "sifirla"
            << R"({"katSira":[],"katGizli":[],"sira":{},"gizli":{},"fav":[],"son":[],"sonKanal":null})";
    }
    void resets() {
        QFETCH(QString, islem);
        QFETCH(QString, beklenen);
        dolu();
        Duzen& d = Duzen::ornek();
        // The reset is called by name, so each method must be invokable through the meta-object
        // system. Each reset writes the record once.
        QVERIFY(QMetaObject::invokeMethod(&d, islem.toLatin1().constData()));
        QCOMPARE(yazilan(), 1);
        QCOMPARE(kayit(), beklenen);
    }

    // Bad JSON or a non-object gives an empty layout. Members are read by name in the order
    // katSira, katGizli, sira, gizli, fav, son, sonKanal. These rows expect members before the
    // first malformed one to be kept, and that member and every later one to be left empty. For
    // example, a number in katGizli keeps katSira but drops fav.
    void loading_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("beklenen"); // what the loaded layout writes back
        const QString bos =
            R"({"katSira":[],"katGizli":[],"sira":{},"gizli":{},"fav":[],"son":[],"sonKanal":null})";
        QTest::newRow("not JSON") << "{\"katSira\":[\"A\"]" << bos;
        QTest::newRow("not an object") << "[]" << bos;
        QTest::newRow("empty object") << "{}" << bos;
        QTest::newRow("number in an id list")
            << R"({"katSira":["A"],"katGizli":["B",3],"fav":["x"]})"
            << R"({"katSira":["A"],"katGizli":[],"sira":{},"gizli":{},"fav":[],"son":[],"sonKanal":null})";
        QTest::newRow("order not an object")
            << R"({"katSira":["A"],"sira":["a1"],"fav":["x"]})"
            << R"({"katSira":["A"],"katGizli":[],"sira":{},"gizli":{},"fav":[],"son":[],"sonKanal":null})";
        QTest::newRow("removed set of numbers")
            << R"({"sira":{"A":["a1"]},"gizli":{"A":[1]},"fav":["x"]})"
            << R"({"katSira":[],"katGizli":[],"sira":{"A":["a1"]},"gizli":{},"fav":[],"son":[],"sonKanal":null})";
        QTest::newRow("last channel a number")
            << R"({"fav":["x"],"son":["y"],"sonKanal":5})"
            << R"({"katSira":[],"katGizli":[],"sira":{},"gizli":{},"fav":["x"],"son":["y"],"sonKanal":null})";
        QTest::newRow("members in another order")
            << R"({"sonKanal":"y","fav":["x"],"katSira":["A"]})"
            << R"({"katSira":["A"],"katGizli":[],"sira":{},"gizli":{},"fav":["x"],"son":[],"sonKanal":"y"})";
    }
    void loading() {
        QFETCH(QString, kayit);
        QFETCH(QString, beklenen);
        yukle(kayit);
        // kayitMetni is the text the loaded layout would write, so reading is checked without a
        // write.
        QCOMPARE(Duzen::ornek().kayitMetni(), beklenen);
    }

    // Checks escaping of a quote and a backslash, non-ASCII text written unescaped, insertion
    // order kept inside sets, and gizli keys written as A before __tum__.
    void recordRoundTrip() {
        Duzen& d = Duzen::ornek();
        d.katSira = {"B", "__fav__", "ç\"1"};
        d.katGizli.ekle("Z");
        d.katGizli.ekle("C");
        d.sira.insert("A", {"a3", "a1"});
        d.gizli["__tum__"].ekle("b2");
        d.gizli["A"].ekle("a2");
        d.gizli["A"].ekle("a1");
        d.fav = {"a1", "b\\1"};
        // izlendi is the only call here that writes, and it writes the whole layout, including the
        // fields set directly above.
        d.izlendi("c1");
        const QString yazilan = kayit();
        QCOMPARE(yazilan,
                 QStringLiteral("{\"katSira\":[\"B\",\"__fav__\",\"ç\\\"1\"],\"katGizli\":[\"Z\",\"C\"],"
                                "\"sira\":{\"A\":[\"a3\",\"a1\"]},\"gizli\":{\"A\":[\"a2\",\"a1\"],"
                                "\"__tum__\":[\"b2\"]},\"fav\":[\"a1\",\"b\\\\1\"],\"son\":[\"c1\"],"
                                "\"sonKanal\":\"c1\"}"));
        // Reloading the written text must restore the same fields and produce identical text
        // again.
        yukle(yazilan);
        QCOMPARE(d.katSira, QStringList({"B", "__fav__", "ç\"1"}));
        QCOMPARE(d.katGizli.liste(), QStringList({"Z", "C"}));
        QCOMPARE(d.gizli.value("A").liste(), QStringList({"a2", "a1"}));
        QCOMPARE(d.fav, QStringList({"a1", "b\\1"}));
        QCOMPARE(d.kayitMetni(), yazilan);
    }
};

QTEST_MAIN(TstDuzen)
#include "tst_duzen.moc"
