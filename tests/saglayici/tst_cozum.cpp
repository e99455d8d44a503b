// Answer parsing and record building, on small JSON fixtures.

#include "cozumleyici.h"
#include "dil.h"
#include "katlama.h"
#include "xtream.h"

#include <QTest>
#include <QTimeZone>
#include <limits>

using namespace corvalis;

namespace {
// Wraps a C string in a QByteArray, reading up to the first NUL byte.
QByteArray b(const char* s) {
    return QByteArray(s);
}
// Base64-encodes raw bytes into a QString, which is how the guide can deliver its texts.
QString b64(const QByteArray& s) {
    return QString::fromLatin1(s.toBase64());
}
// The fixed "now" given to the guide parser, in local time; an unreadable start falls back to it.
const QDateTime kSimdi = QDateTime(QDate(2026, 12, 16), QTime(20, 0));

// The answer in pieces of `boy` bytes, as the network hands them over.
QList<QByteArray> parcala(const QByteArray& g, qsizetype boy) {
    // Steps through the answer boy bytes at a time; mid clips the last piece, so 10 bytes at 4
    // give 4, 4 and 2. An empty answer gives no pieces.
    QList<QByteArray> out;
    for (qsizetype i = 0; i < g.size(); i += boy)
        out << g.mid(i, boy);
    return out;
}

// A list answer whose texts hold what looks like a cut between items: a string with "},{" in it, a nested
// list of objects, escapes, non-object items and a byte that is not UTF-8.
QByteArray zorListe(int n) {
    // Each item takes one of six shapes by i % 6 (4 and 5 share the default one). Items are joined
    // by ",\n" or, when i is a multiple of 3, by " , ". Shape 2 puts four non-object items before
    // its object; those are skipped, so n records come out.
    QByteArray j = "[ ";
    for (int i = 0; i < n; ++i) {
        const QByteArray s = QByteArray::number(i);
        if (i) j += i % 3 ? ",\n" : " , ";
        QByteArray oge;
        switch (i % 6) {
        case 0:
            // The name holds "},{" and an escaped stream_id, so a reader that cuts at
            // brace-comma-brace outside a proper string scan would split this item in two.
            oge = "{'stream_id':%,'name':'A},{\\'stream_id\\':\\'x\\'},{ %','added':'%'}";
            break;
        case 1:
            // The name starts with a non-ASCII letter, tags is a list of nested objects, and added
            // is a bare number (the index), as opposed to text in other shapes.
            oge = "{'stream_id':'%','tags':[{'a':1},{'b':[{'c':2},{}]}],'name':'Şok %','rating':'7.25',"
                  "'category_id':3,'container_extension':'mkv','added':%}";
            break;
        case 2:
            oge = "1,'x',null,[{'stream_id':'no'},{'stream_id':'no'}],"
                  "{'stream_id':'%','name':'q\\'\\\\ \\u0130ZM\\u0130R %','stream_icon':'http://p/w/%.jpg'}";
            break;
        case 3:
            // The 0xff byte is not valid UTF-8; a space follows, so the hex escape ends there. The
            // parser must turn the byte into U+FFFD.
            oge = "{'stream_id':%,'name':'B\xff %','stream_icon':'yerel.png','added':'%'}";
            break;
        default:
            // category_id cycles through the text "0" to "3"; every item of this shape is a radio
            // stream with a fixed added time.
            oge = "{'stream_id':%,'name':'  C %  ','stream_type':'radio_streams','category_id':'" +
                  QByteArray::number(i % 4) + "','added':'1700000000'}";
        }
        // Single quotes become JSON double quotes, and every % becomes the index, so ids, names
        // and some added values carry i.
        j += oge.replace('\'', '"').replace("%", s);
    }
    return j + " ]";
}
} // namespace

class TstCozum : public QObject {
    Q_OBJECT
private slots:
    // Sets Turkish for the whole class; expected durations such as "1 sa 30 dk" depend on it, and
    // sureCevrilir puts it back after switching.
    void initTestCase() { Dil::ornek().kur(QStringLiteral("tr")); }

    // Kanal's fields in order: id, name, icon, category, guide id and the radio flag.
    void kanalAlanlari_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Kanal>("beklenen");
        // The name is trimmed and "live" is not radio.
        QTest::newRow("strings") << b(R"([{"stream_id":"7","name":" TRT 1 ","stream_icon":"l/1.png",
            "category_id":"3","epg_channel_id":"trt1.tr","stream_type":"live"}])")
                                 << Kanal{"7", "TRT 1", "l/1.png", "3", "trt1.tr", false};
        QTest::newRow("numbers as ids")
            << b(R"([{"stream_id":7,"name":"A","category_id":3}])") << Kanal{"7", "A", "", "3", "", false};
        // 9007199254740993 is 2^53 + 1, which a double cannot hold; the id must keep every digit.
        QTest::newRow("64-bit id") << b(R"([{"stream_id":9007199254740993,"name":"A"}])")
                                   << Kanal{"9007199254740993", "A", "", "", "", false};
        QTest::newRow("nulls")
            << b(R"([{"stream_id":1,"name":null,"stream_icon":null,"epg_channel_id":null}])")
            << Kanal{"1", "", "", "", "", false};
        QTest::newRow("name as number")
            << b(R"([{"stream_id":1,"name":1905}])") << Kanal{"1", "1905", "", "", "", false};
        QTest::newRow("radio") << b(R"([{"stream_id":"2","name":"R","stream_type":"radio_streams"}])")
                               << Kanal{"2", "R", "", "", "", true};
        // An object as name gives an empty name, and a stream_type list is not radio even when it
        // contains "radio_streams".
        QTest::newRow("object value")
            << b(R"([{"stream_id":"2","name":{"x":1},"stream_type":["radio_streams"]}])")
            << Kanal{"2", "", "", "", "", false};
        // A fractional id is kept as "7.5", and a boolean name becomes "true".
        QTest::newRow("real id") << b(R"([{"stream_id":7.5,"name":true}])")
                                 << Kanal{"7.5", "true", "", "", "", false};
    }
    void kanalAlanlari() {
        QFETCH(QByteArray, json);
        QFETCH(Kanal, beklenen);
        const QList<Kanal> liste = cozum::kanallar(json);
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste.first(), beklenen);
    }

    // adet is the expected count for all three list parsers.
    void listeOlmayanCevaplar_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("adet");
        QTest::newRow("object") << b(R"({"user_info":{}})") << 0;
        QTest::newRow("null") << b("null") << 0;
        QTest::newRow("string") << b(R"("x")") << 0;
        QTest::newRow("empty array") << b("[]") << 0;
        // Six items, of which only the two objects become records; the others are skipped without
        // an error.
        QTest::newRow("non-objects skipped") << b(R"([1,"a",null,[],{"stream_id":1},{"stream_id":2}])") << 2;
    }
    void listeOlmayanCevaplar() {
        QFETCH(QByteArray, json);
        QFETCH(int, adet);
        QCOMPARE(cozum::kanallar(json).size(), adet);
        QCOMPARE(cozum::kategoriler(json).size(), adet);
        QCOMPARE(cozum::filmler(json).size(), adet);
    }

    // Text that is not JSON, or JSON cut off, must throw, unlike valid JSON of the wrong shape,
    // which above gives an empty list.
    void bozukJsonHata_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("text") << b("<html>error</html>");
        QTest::newRow("truncated") << b(R"([{"stream_id":1,"name":"A"},{"stream_id":)");
    }
    void bozukJsonHata() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(XtreamHatasi, cozum::kanallar(json));
        QVERIFY_THROWS_EXCEPTION(XtreamHatasi, cozum::hesap(json));
    }

    // The literal is split after \xff so that B is not read as part of the hex escape.
    // saglayiciGovdesi prepares the raw body before parsing.
    void bozukUtf8Degistirilir() {
        // A byte that is not UTF-8 inside a name is replaced instead of failing the whole list.
        const QByteArray json = cozum::saglayiciGovdesi(QByteArray("[{\"stream_id\":1,\"name\":\"A\xff"
                                                                   "B\"}]"));
        const QList<Kanal> liste = cozum::kanallar(json);
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste.first().ad, QStringLiteral("A\uFFFDB"));
    }

    // Numeric category ids become text; a missing id becomes empty.
    void kategoriler() {
        const auto liste =
            cozum::kategoriler(b(R"([{"category_id":5,"category_name":" Spor "},{"category_name":"X"}])"));
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0], (Kategori{"5", " Spor "})); // category names are not trimmed
        QCOMPARE(liste[1], (Kategori{"", "X"}));
    }

    // Afis fields in order: id, name, image, rating, added time, category, extension and the
    // series flag.
    void filmVeDizi() {
        const QByteArray filmJson =
            b(R"([{"stream_id":11,"name":"  Film  ","stream_icon":"p.jpg","rating":"7.25",
            "added":"1700000000","category_id":"4","container_extension":"mkv","cover":"no"}])");
        // The film image comes from stream_icon, not cover; "7.25" rounds to "7.3" and the name is
        // trimmed.
        QCOMPARE(cozum::filmler(filmJson).first(),
                 (Afis{"11", "Film", "p.jpg", "7.3", 1700000000, "4", "mkv", false}));
        const QByteArray diziJson = b(R"([{"series_id":"21","name":" Dizi ","cover":"c.jpg","rating":0,
            "last_modified":1600000000,"added":"5","category_id":8,"container_extension":"mp4"}])");
        // For series the added time comes from last_modified rather than added, a rating of 0
        // gives no rating, and the extension is left empty although given.
        QCOMPARE(cozum::diziler(diziJson).first(),
                 (Afis{"21", "Dizi", "c.jpg", "", 1600000000, "8", "", true}));
        // Unparsable times give 0.
        QCOMPARE(cozum::filmler(b(R"([{"stream_id":1,"added":"dün"}])")).first().eklenme, 0);
    }

    // added is 1000 + (i × 7) % 30; since 7 and 30 share no factor, the 30 items get the distinct
    // values 1000 to 1029.
    void sonAfisler() {
        QByteArray json = "[";
        for (int i = 0; i < 30; ++i)
            json += QByteArray(R"({"stream_id":%1,"name":" N%1 ","added":%2},)")
                        .replace("%1", QByteArray::number(i))
                        .replace("%2", QByteArray::number(1000 + (i * 7) % 30));
        json += R"({"stream_id":"old","name":"x","added":null,"last_modified":"5000"},)";
        json += R"({"stream_id":"bad","name":"y","added":"soon","last_modified":"6000"}])";
        // Only the newest 20 are kept: "old" at 5000, then 1029 down to 1011.
        const QList<Afis> son = cozum::sonAfisler(json, false);
        QCOMPARE(son.size(), 20);
        QCOMPARE(son[0].id, QStringLiteral("old")); // "added" null falls back to "last_modified"
        QCOMPARE(son[0].ad, QStringLiteral("x"));
        for (int i = 1; i < son.size(); ++i)
            QVERIFY(son[i - 1].eklenme >= son[i].eklenme);
        // The newest numbered item is the one at 1029; "bad", scored 0, falls below the cut.
        QCOMPARE(son[1].eklenme, 1029);
        QVERIFY(son[1].ad.startsWith(QLatin1Char(' '))); // names untrimmed in the newest list
        for (const Afis& a : son)
            QVERIFY(a.id != QLatin1String("bad")); // present but unparsable "added" is 0, no fallback

        // For series the newest list keeps the container extension, unlike diziler, and takes its
        // time from last_modified.
        const QList<Afis> diziler = cozum::sonAfisler(
            b(R"([{"series_id":3,"name":"S","cover":"c","last_modified":"9","container_extension":"mkv"}])"),
            true);
        QCOMPARE(diziler.first(), (Afis{"3", "S", "c", "", 9, "", "mkv", true}));
    }

    void katlama_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("dotted capital I") << QStringLiteral("İZMİR") << QStringLiteral("izmir");
        QTest::newRow("dotless capital I") << QStringLiteral("Izmir") << QStringLiteral("izmir");
        QTest::newRow("dotless small i") << QStringLiteral("ılık") << QStringLiteral("ilik");
        QTest::newRow("turkish letters")
            << QStringLiteral("ŞOK Ğğ Üü Öö Çç") << QStringLiteral("sok gg uu oo cc");
        QTest::newRow("other letters")
            << QStringLiteral("ÀÉ Straße ΣΟΦΙΑ Ⱥ") << QStringLiteral("àé straße σοφια ⱥ");
        QTest::newRow("ascii run") << QStringLiteral("TRT 1 HD :: ABCDEFGHIJKLMNOPQRSTUVWXYZ @[`{")
                                   << QStringLiteral("trt 1 hd :: abcdefghijklmnopqrstuvwxyz @[`{");
        QTest::newRow("empty") << QString() << QString();
    }
    void katlama() {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(kucuk(metin), beklenen);
        const QByteArray u = metin.toUtf8();
        // kucukUtf8EnCok gives the largest output the UTF-8 folder can write for that many input
        // bytes; kucukUtf8 returns the end of what it wrote, and resize trims to it. The UTF-8
        // path must match the QString path.
        QByteArray out(qsizetype(kucukUtf8EnCok(size_t(u.size()))), Qt::Uninitialized);
        char* son = kucukUtf8(std::string_view(u.constData(), size_t(u.size())), out.data());
        out.resize(son - out.constData());
        QCOMPARE(QString::fromUtf8(out), beklenen);
    }

    void parcaliOkuma_data() {
        // bolum is the part size the parser splits its work into; parca is the size of the pieces
        // the network delivers.
        QTest::addColumn<qsizetype>("bolum");
        QTest::addColumn<qsizetype>("parca");
        QTest::newRow("tiny parts, tiny pieces") << qsizetype(48) << qsizetype(7);
        QTest::newRow("small parts, network pieces") << qsizetype(700) << qsizetype(4096);
        // A part size of 1 lets a cut fall after every byte, while the answer arrives as one
        // piece.
        QTest::newRow("every cut, one piece") << qsizetype(1) << qsizetype(1000000);
    }
    void parcaliOkuma() {
        // However the answer is cut, the records are those of reading it whole.
        QFETCH(qsizetype, bolum);
        QFETCH(qsizetype, parca);
        const QByteArray json = zorListe(60);
        // 2^30 bytes is far above the answer's size, so this reads it as a single part and gives
        // the reference result.
        const qsizetype buyuk = qsizetype(1) << 30;
        const QList<Afis> butun = cozum::filmler(parcala(json, json.size()), buyuk).toList();
        const QList<Afis> bolunmus = cozum::filmler(parcala(json, parca), bolum).toList();
        QCOMPARE(bolunmus, butun);
        QCOMPARE(butun.size(), 60);
        // Item 0: the numeric id becomes "0", the name keeps its fake cut, and the text added '0'
        // gives 0.
        QCOMPARE(butun[0], (Afis{"0", "A},{\"stream_id\":\"x\"},{ 0", "", "", 0, "", "", false}));
        // Item 1: the bare number added gives 1, category 3 becomes "3", and the rating rounds to
        // 7.3.
        QCOMPARE(butun[1], (Afis{"1", "Şok 1", "", "7.3", 1, "3", "mkv", false}));
        // Item 2: its four leading non-objects were skipped, and the escapes are decoded.
        QCOMPARE(butun[2], (Afis{"2", "q\"\\ İZMİR 2", "http://p/w/2.jpg", "", 0, "", "", false}));
        QCOMPARE(butun[3].ad, QStringLiteral("B\uFFFD 3"));
        QCOMPARE(butun[3].resim, QStringLiteral("yerel.png"));
        QCOMPARE(butun[4].ad, QStringLiteral("C 4"));

        // Channel records from the cut answer equal those of the whole answer; item 4 (default
        // shape) is radio.
        const QList<Kanal> kanallar = cozum::kanallar(parcala(json, parca), bolum);
        QCOMPARE(kanallar, cozum::kanallar(json));
        QCOMPARE(kanallar.size(), 60);
        QVERIFY(kanallar[4].radyo);
        QCOMPARE(cozum::sonAfisler(parcala(json, parca), false, bolum), cozum::sonAfisler(json, false));
    }

    void cokParcaAyniAnda_data() {
        QTest::addColumn<qsizetype>("bolum");
        QTest::newRow("hundreds of parts") << qsizetype(300);
        QTest::newRow("dozens of parts") << qsizetype(8192);
    }
    void cokParcaAyniAnda() {
        // Parts read on several threads at once still give the records of the answer read whole, in answer
        // order, with the stored-once values and the derived channel fields of a single read.
        QFETCH(qsizetype, bolum);
        // 3000 items in 4096-byte pieces; parts of 300 bytes give hundreds of parts, parts of 8192
        // give dozens.
        const QByteArray json = zorListe(3000);
        const qsizetype buyuk = qsizetype(1) << 30;
        const QList<Afis> butun = cozum::filmler(parcala(json, json.size()), buyuk).toList();
        QCOMPARE(butun.size(), 3000);
        QCOMPARE(cozum::filmler(parcala(json, 4096), bolum).toList(), butun);
        QCOMPARE(cozum::sonAfisler(parcala(json, 4096), false, bolum), cozum::sonAfisler(json, false));

        const QList<Kanal> kanallar = cozum::kanallar(parcala(json, 4096), bolum);
        QCOMPARE(kanallar, cozum::kanallar(parcala(json, json.size()), buyuk));
        QCOMPARE(kanallar.size(), 3000);
        // The search key and the id digest, derived per channel, must equal what a single read
        // gives for each record.
        for (const Kanal& k : kanallar) {
            QCOMPARE(k.anahtar, kucuk(k.ad));
            QCOMPARE(k.sidOzeti, Kanal::ozet(k.sid));
        }
    }

    void akistaOkuma_data() {
        QTest::addColumn<qsizetype>("bolum");
        QTest::addColumn<bool>("boyIlan");
        QTest::newRow("many parts, length announced") << qsizetype(2000) << true;
        QTest::newRow("one part, no length announced") << (qsizetype(1) << 30) << false;
    }
    void akistaOkuma() {
        // An answer read while another thread hands it over in small pieces gives the records of the answer
        // read whole.
        QFETCH(qsizetype, bolum);
        QFETCH(bool, boyIlan);
        const QByteArray json = zorListe(3000);
        // akistaOku starts the parse before any piece exists. This thread then feeds 997-byte
        // pieces, with the full length or −1 for an unknown length, and calls bitir, so the reader
        // works while being fed.
        const auto akistan = [&](auto oku) {
            cozum::ParcaAkisi akis;
            auto okuma = cozum::akistaOku([&] { return oku(akis); });
            for (const QByteArray& p : parcala(json, 997))
                akis.ver(p, boyIlan ? json.size() : -1);
            akis.bitir();
            return okuma.result();
        };
        QCOMPARE(akistan([&](cozum::ParcaAkisi& a) { return cozum::filmler(a, bolum).toList(); }),
                 cozum::filmler(json).toList());
        QCOMPARE(akistan([&](cozum::ParcaAkisi& a) { return cozum::kanallar(a, bolum); }),
                 cozum::kanallar(json));
        QCOMPARE(akistan([&](cozum::ParcaAkisi& a) { return cozum::sonAfisler(a, true, bolum); }),
                 cozum::sonAfisler(json, true));
    }

    void akisKesilirse_data() {
        QTest::addColumn<qsizetype>("verilen");
        QTest::newRow("before any byte") << qsizetype(0);
        QTest::newRow("after some parts") << qsizetype(150000);
        // −1 means every byte is given and the transfer is then cut instead of finished.
        QTest::newRow("after every byte, before the end was known") << qsizetype(-1);
    }
    void akisKesilirse() {
        // A transfer that breaks off fails the parse with the transport's error; no partial list comes out.
        QFETCH(qsizetype, verilen);
        const QByteArray json = zorListe(3000);
        cozum::ParcaAkisi akis;
        // The parse runs while pieces arrive; each row feeds the first verilen bytes (none for 0),
        // always announcing the full length.
        auto okuma = cozum::akistaOku([&] { return cozum::filmler(akis, 4096).size(); });
        for (const QByteArray& p : parcala(verilen < 0 ? json : json.left(verilen), 997))
            akis.ver(p, json.size());
        // kes ends the transfer as broken, not finished; the waiting reader must fail rather than
        // return what it has.
        akis.kes();
        try {
            okuma.result();
            QFAIL("a cut answer was read as a list");
        } catch (const XtreamHatasi& e) {
            QCOMPARE(e.tur(), XtreamHatasi::Tur::Ag);
        }
    }

    void parcaliBozukHata_data() {
        QTest::addColumn<QByteArray>("json");
        // chopped(30) drops the last 30 bytes, so the error appears only in a later part.
        QTest::newRow("truncated in a later part") << zorListe(40).chopped(30);
        // Two lists back to back, the second with "name" lacking its colon.
        QTest::newRow("broken item in the middle")
            << zorListe(20) + zorListe(20).replace("\"name\":", "\"name\"");
        // chopped(2) removes the closing " ]"; the appended quote then opens a string that
        // swallows the final bracket.
        QTest::newRow("unclosed string at the end") << zorListe(20).chopped(2) + "\"]";
    }
    void parcaliBozukHata() {
        QFETCH(QByteArray, json);
        // Tiny pieces and 64-byte parts, so the broken spot lands in some middle part; the error
        // must still surface.
        QVERIFY_THROWS_EXCEPTION(XtreamHatasi, cozum::filmler(parcala(json, 5), 64));
        QVERIFY_THROWS_EXCEPTION(XtreamHatasi, cozum::kanallar(parcala(json, 5), 64));
        QVERIFY_THROWS_EXCEPTION(XtreamHatasi, cozum::filmler(json));
    }

    // AfisListesi gives access by index. The escaped "\/" in the cover is read as "/", and the
    // series extension is left empty although given.
    void afisListesiAlanlari() {
        const AfisListesi l =
            cozum::diziler(b(R"([{"series_id":5,"name":" İzmir Günlüğü ","cover":"http:\/\/x/a/b.jpg",
            "last_modified":"77","category_id":"9","container_extension":"mkv"},
            {"series_id":"6","name":"Kuzey","cover":"c","category_id":"9"}])"));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.id(0), QStringLiteral("5"));
        QCOMPARE(l.ad(0), QStringLiteral("İzmir Günlüğü"));
        QCOMPARE(l.kategoriId(1), QStringLiteral("9"));
        QCOMPARE(l.eklenme(0), 77);
        // anahtar returns the folded name as UTF-8 bytes with a size: "İzmir Günlüğü" folds to
        // "izmir gunlugu".
        QCOMPARE(QString::fromUtf8(l.anahtar(0).data(), qsizetype(l.anahtar(0).size())),
                 QStringLiteral("izmir gunlugu"));
        QCOMPARE(l.at(0), (Afis{"5", "İzmir Günlüğü", "http://x/a/b.jpg", "", 77, "9", "", true}));
        QCOMPARE(l.at(1).resim, QStringLiteral("c"));
        // The query is folded too: "IZMIR" matches index 0 only, "u" matches both (gunlugu,
        // Kuzey), an empty query matches every index, and a miss gives an empty list.
        QCOMPARE(l.ara(QStringLiteral("IZMIR")), QList<int>{0});
        QCOMPARE(l.ara(QStringLiteral("u")), (QList<int>{0, 1}));
        QCOMPARE(l.ara(QString()), (QList<int>{0, 1}));
        QVERIFY(l.ara(QStringLiteral("zz")).isEmpty());
        QList<QString> idler;
        for (const Afis& a : l)
            idler << a.id;
        QCOMPARE(idler, (QList<QString>{"5", "6"}));
    }

    // 25 items share the same added time; sorting newest first keeps answer order among equals, so
    // ids 0 to 19 come out in order.
    void sonAfislerEsitTarih() {
        // Of titles added at the same time the earlier ones in the answer are kept, and come first.
        QByteArray json = "[";
        for (int i = 0; i < 25; ++i)
            json +=
                (i ? "," : "") + QByteArray(R"({"stream_id":)") + QByteArray::number(i) + R"(,"added":"50"})";
        json += "]";
        const QList<Afis> son = cozum::sonAfisler(json, false);
        QCOMPARE(son.size(), 20);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(son[i].id, QString::number(i));
    }

    // adet is the number of fields in the returned user_info object; an answer without a user_info
    // object gives an empty object rather than an error.
    void hesap_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("adet");
        QTest::newRow("object")
            << b(R"({"user_info":{"username":"u","exp_date":"1767225600","is_trial":"0"}})") << 3;
        QTest::newRow("array answer") << b("[]") << 0;
        QTest::newRow("no user_info") << b(R"({"server_info":{}})") << 0;
        QTest::newRow("user_info as array") << b(R"({"user_info":[]})") << 0;
    }
    void hesap() {
        QFETCH(QByteArray, json);
        QFETCH(int, adet);
        QCOMPARE(cozum::hesap(json).size(), adet);
    }
    // 2^53 + 1 must come back exactly as a 64-bit integer.
    void hesapBuyukSayi() {
        const QJsonObject h = cozum::hesap(b(R"({"user_info":{"exp_date":9007199254740993}})"));
        QCOMPARE(h.value("exp_date").toInteger(), Q_INT64_C(9007199254740993));
    }

    // Ratings get one decimal rounded half up (7.25 gives 7.3, 6.45 gives 6.5). A trailing ".0" in
    // the input is dropped ("8.0" gives "8"), but rounding up to a whole number keeps it ("7.96"
    // gives "8.0"). Above 10 is clamped to "10"; zero, negatives, text, nan and empty give no
    // rating.
    void puan_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("8") << "8"
                           << "8";
        QTest::newRow("8.0") << "8.0"
                             << "8";
        QTest::newRow("7.0") << "7.0"
                             << "7";
        QTest::newRow("7.25 tie up") << "7.25"
                                     << "7.3";
        QTest::newRow("6.45") << "6.45"
                              << "6.5";
        QTest::newRow("7.96") << "7.96"
                              << "8.0";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("-1") << "-1"
                            << "";
        QTest::newRow("text") << "iyi"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("nan") << "nan"
                             << "";
        QTest::newRow("10") << "10"
                            << "10";
        QTest::newRow("9.96 rounds to ten") << "9.96"
                                            << "10.0";
        QTest::newRow("10.4 clamped") << "10.4"
                                      << "10";
        QTest::newRow("1e300 clamped") << "1e300"
                                       << "10";
    }
    void puan() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(Xtream::_puan(girdi), beklenen);
    }

    // saniye is a length in seconds, metin a text form; seconds win when positive, otherwise the
    // text is used.
    void sure_data() {
        QTest::addColumn<QString>("saniye");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("5400 s") << "5400"
                                << ""
                                << "1 sa 30 dk";
        // 2700 s gives 45 minutes, ignoring the "01:00:00" text; no hour part is shown under an
        // hour.
        QTest::newRow("2700 s") << "2700"
                                << "01:00:00"
                                << "45 dk";
        QTest::newRow("0 falls back") << "0"
                                      << "01:05:00"
                                      << "1 sa 5 dk";
        QTest::newRow("hh:mm:ss under an hour") << ""
                                                << "00:42:10"
                                                << "42 dk";
        QTest::newRow("bare minutes") << ""
                                      << "95"
                                      << "95 dk";
        // Text in no known form is passed through unchanged, as are hours of three digits.
        QTest::newRow("other text") << ""
                                    << "1h 35m"
                                    << "1h 35m";
        QTest::newRow("three-digit hours") << ""
                                           << "100:00:00"
                                           << "100:00:00";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
    }
    void sure() {
        QFETCH(QString, saniye);
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(Xtream::_sure(saniye, metin), beklenen);
    }
    // Switches to English to check the translated units, then back to Turkish so later tests see
    // the class's language.
    void sureCevrilir() {
        Dil::ornek().kur(QStringLiteral("en"));
        QCOMPARE(Xtream::_sure(QStringLiteral("5400"), QString()), QStringLiteral("1 h 30 min"));
        Dil::ornek().kur(QStringLiteral("tr"));
    }

    // "1850" gives no year; from "x20015" the first four digits are taken.
    void yil_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("iso") << "2019-03-14"
                             << "2019";
        QTest::newRow("dotted") << "14.03.1987"
                                << "1987";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("no year") << "1850"
                                 << "";
        QTest::newRow("embedded") << "x20015"
                                  << "2001";
    }
    void yil() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(Xtream::_yil(girdi), beklenen);
    }

    // Bilgi fields in order: plot, actors, director, genre, year, duration, rating, cover,
    // backdrop and extension. A null plot falls back to description, trimmed; duration_secs 0
    // falls back to "01:05:00"; cover_big wins over cover; the first backdrop of a list is used.
    void filmBilgi() {
        const auto k = cozum::SureKaliplari();
        const Bilgi bilgi = cozum::filmBilgi(b(R"({"info":{"plot":null,"description":" Özet ","actors":"A, B",
            "director":" Y ","genre":"Dram","releaseDate":"2019-03-14","duration_secs":0,"duration":"01:05:00",
            "rating":"6.45","cover_big":"big.jpg","cover":"c.jpg","backdrop_path":["f1.jpg","f2.jpg"]},
            "movie_data":{"container_extension":"mkv"}})"),
                                             k);
        QCOMPARE(bilgi, (Bilgi{"Özet", "A, B", "Y", "Dram", "2019", "1 sa 5 dk", "6.5", "big.jpg", "f1.jpg",
                               "mkv"}));

        // An info list instead of an object gives empty fields, but the extension from movie_data
        // is still read.
        QCOMPARE(cozum::filmBilgi(b(R"({"info":[],"movie_data":{"container_extension":"mp4"}})"), k),
                 (Bilgi{"", "", "", "", "", "", "", "", "", "mp4"}));
        QCOMPARE(cozum::filmBilgi(b("[]"), k), Bilgi{});
        QCOMPARE(cozum::filmBilgi(b(R"({"info":{"backdrop_path":[]}})"), k).fon, QString());
        // The backdrop may be a plain string, the year a number, and episode_run_time minutes as
        // text ("45" gives "45 dk").
        QCOMPARE(cozum::filmBilgi(
                     b(R"({"info":{"backdrop_path":"f.jpg","year":1999,"episode_run_time":"45"}})"), k),
                 (Bilgi{"", "", "", "", "1999", "45 dk", "", "", "f.jpg", ""}));
    }

    // Episodes may come as an object keyed by season or as a list mixing nested lists, objects and
    // non-objects; both must give the same seasons. The "bad" entry and the number 5 are skipped.
    void bolumlerNesneVeDizi() {
        const auto k = cozum::SureKaliplari();
        const QByteArray nesne = b(R"({"info":{"name":"S","plot":"P"},"episodes":{
            "2":[{"id":"21","episode_num":2,"season":2,"title":" B ","container_extension":"mkv",
                  "info":{"duration_secs":"2700","plot":" o ","movie_image":"i.jpg"}},
                 {"id":"20","episode_num":"1","season":"2","title":"A"}],
            "1":[{"id":"10","episode_num":1,"season":1,"title":"X","info":[]}],
            "bad":"x"}})");
        const QByteArray dizi = b(R"({"info":{"name":"S","plot":"P"},"episodes":[
            [{"id":"21","episode_num":2,"season":2,"title":" B ","container_extension":"mkv",
              "info":{"duration_secs":"2700","plot":" o ","movie_image":"i.jpg"}}],
            {"id":"20","episode_num":"1","season":"2","title":"A"},
            {"id":"10","episode_num":1,"season":1,"title":"X"}, 5]})");
        const DiziBilgi a = cozum::diziBilgi(nesne, k);
        const DiziBilgi c = cozum::diziBilgi(dizi, k);
        QCOMPARE(a, c);
        QCOMPARE(a.sezonlar.keys(), (QList<int>{1, 2}));
        QCOMPARE(a.sezonlar[2].size(), 2);
        // Within a season episodes are ordered by number: "20" (episode 1) comes before "21"
        // (episode 2), though the answer lists them the other way.
        QCOMPARE(a.sezonlar[2][0].id, QStringLiteral("20"));
        // Title and plot are trimmed, and 2700 s gives "45 dk".
        QCOMPARE(a.sezonlar[2][1], (Bolum{"21", 2, 2, "B", "mkv", "45 dk", "o", "i.jpg"}));
        QCOMPARE(a.bilgi.ozet, QStringLiteral("P"));

        // An episode without season or number goes to season 1 with number 0.
        const DiziBilgi sezonsuz = cozum::diziBilgi(b(R"({"episodes":[{"id":"1","title":"t"}]})"), k);
        QCOMPARE(sezonsuz.sezonlar.keys(), QList<int>{1});
        QCOMPARE(sezonsuz.sezonlar[1][0].no, 0);
        QCOMPARE(cozum::diziBilgi(b("[]"), k), DiziBilgi{});
    }

    // 2^32 + 1 and 2^32 would wrap to 1 and 0 when narrowed to int.
    void sezonVeBolumIntAraligindaKalir() {
        const auto k = cozum::SureKaliplari();
        // Numbers past the int range are clamped to the int limits instead of wrapping.
        const DiziBilgi d = cozum::diziBilgi(b(R"({"episodes":[
            {"id":"uzak","season":"4294967297","episode_num":"4294967296"},
            {"id":"son","season":"4294967297","episode_num":5},
            {"id":"bir","season":1,"episode_num":1},
            {"id":"eksi","season":"-4294967297","episode_num":"-4294967296"}]})"),
                                             k);
        constexpr int enCok = std::numeric_limits<int>::max(), enAz = std::numeric_limits<int>::min();
        QCOMPARE(d.sezonlar.keys(), (QList<int>{enAz, 1, enCok}));
        QCOMPARE(d.sezonlar[enCok].size(), 2);
        // In the clamped season, "son" (episode 5) comes before "uzak", whose episode number
        // clamps to the largest int.
        QCOMPARE(d.sezonlar[enCok][0].id, QStringLiteral("son"));
        QCOMPARE(d.sezonlar[enCok][1].no, enCok);
        QCOMPARE(d.sezonlar[enAz][0].no, enAz);
        QCOMPARE(d.sezonlar[1][0].id, QStringLiteral("bir"));
    }

    // gelen is a guide text as received; beklenen is what coz must return.
    void rehberMetni_data() {
        QTest::addColumn<QString>("gelen");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("base64 utf-8") << b64("Haberler – Öğle") << QStringLiteral("Haberler – Öğle");
        QTest::newRow("plain text") << "Akşam Haberleri"
                                    << "Akşam Haberleri";
        QTest::newRow("bad base64") << "abc$"
                                    << "abc$";
        // Base64 that decodes to invalid UTF-8 is kept as the encoded text; so are "abc$", which
        // is not valid Base64, and "Film".
        QTest::newRow("base64 of invalid utf-8") << b64("\xc3\x28 ok") << b64("\xc3\x28 ok");
        QTest::newRow("plain word that is base64") << "Film"
                                                   << "Film";
        QTest::newRow("empty") << ""
                               << "";
    }
    void rehberMetni() {
        QFETCH(QString, gelen);
        QFETCH(QString, beklenen);
        QCOMPARE(cozum::coz(gelen), beklenen);
    }

    // start_timestamp wins over the start text; an empty timestamp falls back to the text, read as
    // local time without a zone, or as the given offset or Z; unreadable text gives kSimdi.
    void rehberZamani_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("bas");
        QTest::newRow("timestamp text")
            << b(R"("start_timestamp":"1767225600","start":"2000-01-01 00:00:00")")
            << QDateTime::fromSecsSinceEpoch(1767225600);
        QTest::newRow("timestamp number")
            << b(R"("start_timestamp":1767225600)") << QDateTime::fromSecsSinceEpoch(1767225600);
        QTest::newRow("iso local") << b(R"("start_timestamp":"","start":"2026-12-16 21:30:00")")
                                   << QDateTime(QDate(2026, 12, 16), QTime(21, 30));
        QTest::newRow("iso T zone") << b(R"("start":"2026-12-16T21:30:00+02:00")")
                                    << QDateTime(QDate(2026, 12, 16), QTime(19, 30), Qt::UTC);
        QTest::newRow("iso Z") << b(R"("start":"2026-12-16T21:30:00Z")")
                               << QDateTime(QDate(2026, 12, 16), QTime(21, 30), Qt::UTC);
        QTest::newRow("garbage is now") << b(R"("start":"yarın")") << kSimdi;
    }
    void rehberZamani() {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, bas);
        // Each row's start fields are wrapped in one listing with a fixed stop timestamp.
        const QList<Program> liste = cozum::epg(
            "{\"epg_listings\":[{\"title\":\"T\"," + json + ",\"stop_timestamp\":\"1767229200\"}]}", kSimdi);
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste[0].bas, bas);
        QCOMPARE(liste[0].son, QDateTime::fromSecsSinceEpoch(1767229200));
        // Each start is given in local time, including those read from a zone or Z; QDateTime
        // equality compares moments, so the UTC-built expectations still match.
        QCOMPARE(liste[0].bas.timeSpec(), Qt::LocalTime);
    }
    // A timestamp beyond the date range fails the whole guide; a listings object or a list as root
    // gives an empty guide.
    void rehberSinirDisi() {
        QVERIFY_THROWS_EXCEPTION(
            XtreamHatasi,
            cozum::epg(b(R"({"epg_listings":[{"start_timestamp":"99999999999999999"}]})"), kSimdi));
        QVERIFY(cozum::epg(b(R"({"epg_listings":{}})"), kSimdi).isEmpty());
        QVERIFY(cozum::epg(b(R"([])"), kSimdi).isEmpty());
    }

    // Programmes sit under "programlar", keyed by channel id, with t, b, s and a fields. A number
    // as title becomes text; an unreadable "yok" time and a missing one give the epoch. The string
    // item is skipped, and channel "9", whose value is not a list, is left out.
    void panelRehberi() {
        const auto sonuc =
            cozum::panelEpg(b(R"({"programlar":{"7":[{"t":"A","b":1767225600,"s":"1767229200","a":"x"},
            {"t":5,"b":"yok"},"skip"],"8":[],"9":{"t":"no"}}})"));
        QVERIFY(sonuc);
        QCOMPARE(sonuc->size(), 2);
        QCOMPARE((*sonuc)["7"].size(), 2);
        QCOMPARE((*sonuc)["7"][0], (Program{"A", QDateTime::fromSecsSinceEpoch(1767225600),
                                            QDateTime::fromSecsSinceEpoch(1767229200), "x"}));
        QCOMPARE((*sonuc)["7"][1],
                 (Program{"5", QDateTime::fromSecsSinceEpoch(0), QDateTime::fromSecsSinceEpoch(0), ""}));
        QVERIFY((*sonuc)["8"].isEmpty());
        // Without a "programlar" object the result is empty, not an empty map.
        QVERIFY(!cozum::panelEpg(b(R"({"other":1})")));
        QVERIFY(!cozum::panelEpg(b(R"({"programlar":[]})")));
    }
};

// Runs each private slot under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstCozum)
#include "tst_cozum.moc"
