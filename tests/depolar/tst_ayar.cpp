/*
 * Exercises the Ayar settings singleton: loading a stored JSON record from the test platform's
 * preferences, the checks and clamps each member goes through, the text written back, the
 * adult-name pattern, picture-fit cycling and names, video options, and start-up loading of every
 * store with QML bindings. init gives each test a fresh TestPlatform, and cleanup puts the
 * language back to "tr". The yukle helper stores or removes the "ayar" preference, then runs the
 * load task to completion on the platform clock. Most checks compare the whole record from
 * kayitMetni, so one string covers all nine members and their order.
 */
#include "ayar.h"
#include "baslat.h"
#include "dil.h"
#include "duzen.h"
#include "izleme.h"
#include "testplatform.h"
#include "testutil.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using namespace corvalis;

namespace {
// Marker for "no stored record"; yukle removes the key instead of storing this text.
const QString kYok = QStringLiteral("<absent>");
// Record written when every member keeps its default. It is compared as exact text, so member
// order and formats such as 80.0 matter.
const QString kVarsayilan = QStringLiteral(
    R"({"bicim":"ts","donanim":true,"oran":"sigdir","tampon":32,"yetiskin":false,"sifre":"","sonRadyo":"","radyoSes":80.0,"arayuzDili":""})");
} // namespace

class TstAyar : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;

    void yukle(const QString& kayit) {
        if (kayit == kYok)
            p->preferences.values.remove(QStringLiteral("ayar"));
        else
            p->preferences.values.insert(QStringLiteral("ayar"), kayit);
        auto t = Ayar::ornek().yukle();
        QVERIFY(test::drive(t, p->clock));
    }

private slots:
    void init() { p = std::make_unique<TestPlatform>(); }
    void cleanup() {
        p.reset();
        Dil::ornek().kur(QStringLiteral("tr"));
    }

    void loadRules_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("beklenen"); // the record the loaded values write back
        const QString v = kVarsayilan;
        // Builds the default record with one member's value text swapped, for example
        // ile("tampon","16"): bas points just past "\"tampon\":", son at the next ',' or '}', so
        // "32" becomes "16".
        const auto ile = [&](const char* uye, const char* deger) {
            QString s = v;
            const QString ad = QStringLiteral("\"%1\":").arg(QLatin1String(uye));
            const qsizetype bas = s.indexOf(ad) + ad.size();
            const qsizetype son = s.indexOf(QRegularExpression(QStringLiteral("[,}]")), bas);
            return s.replace(bas, son - bas, QString::fromUtf8(deger));
        };
        QTest::newRow("no record") << kYok << v;
        QTest::newRow("empty object") << "{}" << v;
        // A truncated object and a JSON array both fall back to all defaults.
        QTest::newRow("not JSON") << "{\"bicim\":\"m3u8\"" << v;
        QTest::newRow("not an object") << "[\"m3u8\"]" << v;
        QTest::newRow("m3u8") << R"({"bicim":"m3u8"})" << ile("bicim", "\"m3u8\"");
        QTest::newRow("other format") << R"({"bicim":"M3U8"})" << v;
        QTest::newRow("format as number") << R"({"bicim":3})" << v;
        QTest::newRow("hw false") << R"({"donanim":false})" << ile("donanim", "false");
        // Members must have the exact JSON type; a text "false" or a null keeps the default true.
        QTest::newRow("hw text false") << R"({"donanim":"false"})" << v;
        QTest::newRow("hw null") << R"({"donanim":null})" << v;
        QTest::newRow("fit uzat") << R"({"oran":"uzat"})" << ile("oran", "\"uzat\"");
        QTest::newRow("fit zoom") << R"({"oran":"zoom"})" << v;
        // Integral buffer values are clamped to 16..256 rather than rejected: 8 gives 16, 1000
        // gives 256, and values beyond int range clamp the same way. A fractional-form 64.0 or a
        // text "64" keeps 32.
        QTest::newRow("buffer 8") << R"({"tampon":8})" << ile("tampon", "16");
        QTest::newRow("buffer 1000") << R"({"tampon":1000})" << ile("tampon", "256");
        QTest::newRow("buffer 64") << R"({"tampon":64})" << ile("tampon", "64");
        QTest::newRow("buffer 64.0") << R"({"tampon":64.0})" << v;
        QTest::newRow("buffer just past int") << R"({"tampon":2147483648})" << ile("tampon", "256");
        QTest::newRow("buffer just below int") << R"({"tampon":-2147483649})" << ile("tampon", "16");
        QTest::newRow("buffer huge") << R"({"tampon":18446744073709551615})" << ile("tampon", "256");
        QTest::newRow("buffer text") << R"({"tampon":"64"})" << v;
        QTest::newRow("adult true") << R"({"yetiskin":true})" << ile("yetiskin", "true");
        QTest::newRow("adult 1") << R"({"yetiskin":1})" << v;
        // Volume is clamped to 0..100 and written with a decimal point: 150 gives 100.0, -5 gives
        // 0.0.
        QTest::newRow("volume 150") << R"({"radyoSes":150})" << ile("radyoSes", "100.0");
        QTest::newRow("volume -5") << R"({"radyoSes":-5})" << ile("radyoSes", "0.0");
        QTest::newRow("volume 42.5") << R"({"radyoSes":42.5})" << ile("radyoSes", "42.5");
        // "de" and "fr" are accepted languages here, while "es" keeps the empty default.
        QTest::newRow("language de") << R"({"arayuzDili":"de"})" << ile("arayuzDili", "\"de\"");
        QTest::newRow("language es") << R"({"arayuzDili":"es"})" << v;
        // A wrongly typed sifre ends loading: the five members before it keep their loaded values,
        // while sifre and every later member keep their defaults even when valid.
        QTest::newRow("password number stops")
            << R"({"bicim":"m3u8","donanim":false,"oran":"doldur","tampon":64,"yetiskin":true,"sifre":1234,)"
               R"("sonRadyo":"77","radyoSes":10,"arayuzDili":"de"})"
            << R"({"bicim":"m3u8","donanim":false,"oran":"doldur","tampon":64,"yetiskin":true,"sifre":"",)"
               R"("sonRadyo":"","radyoSes":80.0,"arayuzDili":""})";
        // Same rule one member later: "ab" is kept, but the number for sonRadyo stops loading
        // before radyoSes and arayuzDili.
        QTest::newRow("station number stops")
            << R"({"sifre":"ab","sonRadyo":77,"radyoSes":10,"arayuzDili":"de"})" << ile("sifre", "\"ab\"");
        QTest::newRow("volume text stops")
            << R"({"sonRadyo":"77","radyoSes":"10","arayuzDili":"de"})" << ile("sonRadyo", "\"77\"");
        // An absent member is skipped rather than treated as an error, so loading still reaches
        // arayuzDili.
        QTest::newRow("absent members are no error")
            << R"({"arayuzDili":"fr"})" << ile("arayuzDili", "\"fr\"");
    }
    void loadRules() {
        QFETCH(QString, kayit);
        QFETCH(QString, beklenen);
        yukle(kayit);
        QCOMPARE(Ayar::ornek().kayitMetni(), beklenen);
    }

    // A stored code is installed; with no record or an unreadable one, Dil::sistem() is installed
    // instead.
    void loadSetsLanguage_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("kod");
        QTest::newRow("stored") << R"({"arayuzDili":"de"})"
                                << "de";
        QTest::newRow("platform") << kYok << Dil::sistem();
        QTest::newRow("damaged") << "nonsense" << Dil::sistem();
    }
    void loadSetsLanguage() {
        QFETCH(QString, kayit);
        QFETCH(QString, kod);
        // Start from a language different from the expected one, so the check can pass only if
        // loading set it.
        Dil::ornek().kur(kod == QLatin1String("tr") ? QStringLiteral("en") : QStringLiteral("tr"));
        yukle(kayit);
        QCOMPARE(Dil::ornek().kod(), kod);
    }

    void recordRoundTrip() {
        yukle(kYok);
        Ayar& a = Ayar::ornek();
        QCOMPARE(a.kayitMetni(), kVarsayilan);
        a.setBicim(QStringLiteral("m3u8"));
        a.setDonanim(false);
        a.setOran(QStringLiteral("doldur"));
        a.setTampon(128);
        a.setYetiskin(true);
        // A long password with a '$' separator must pass through unchanged.
        a.setSifre(QStringLiteral("0123456789abcdef0123456789abcdef$") + QString(64, QLatin1Char('e')));
        // Quote, backslash, non-ASCII letter and newline exercise JSON escaping in both
        // directions.
        a.setSonRadyo(QStringLiteral("st \"7\"\\ş\n"));
        a.setRadyoSes(33.3);
        a.setArayuzDili(QStringLiteral("fr"));
        a.kaydet();
        const QString yazilan = p->preferences.values.value(QStringLiteral("ayar"));
        QCOMPARE(yazilan, a.kayitMetni());

        // Members in their order with their JSON types.
        const QJsonObject o = QJsonDocument::fromJson(yazilan.toUtf8()).object();
        QCOMPARE(o.size(), 9);
        const QStringList sira{"bicim", "donanim",  "oran",     "tampon",    "yetiskin",
                               "sifre", "sonRadyo", "radyoSes", "arayuzDili"};
        // Starting at -1 also fails the check when a name is missing, because indexOf then returns
        // -1.
        qsizetype onceki = -1;
        for (const QString& ad : sira) {
            const qsizetype yer = yazilan.indexOf(QLatin1Char('"') + ad + QStringLiteral("\":"));
            QVERIFY2(yer > onceki, qPrintable(ad));
            onceki = yer;
        }
        QCOMPARE(o.value("donanim").type(), QJsonValue::Bool);
        QCOMPARE(o.value("yetiskin").type(), QJsonValue::Bool);
        // tampon must be written as an integral number and radyoSes as a double.
        QCOMPARE(o.value("tampon").toVariant().typeId(), QMetaType::LongLong);
        QCOMPARE(o.value("radyoSes").toVariant().typeId(), QMetaType::Double);
        QCOMPARE(o.value("sonRadyo").toString(), QStringLiteral("st \"7\"\\ş\n"));

        // Reloading the written text must reproduce it exactly, so every value the save produces
        // passes the load checks, and 33.3 survives as it is.
        yukle(yazilan);
        QCOMPARE(a.kayitMetni(), yazilan);
        QCOMPARE(a.sonRadyo(), QStringLiteral("st \"7\"\\ş\n"));
        QCOMPARE(a.radyoSes(), 33.3);
    }

    // Matching ignores case, including Turkish dotted capitals. "18" counts only when followed by
    // "+", with or without a space, so "2018" and a bare "18" do not match.
    void adultPattern_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("yetiskin");
        QTest::newRow("XXX") << "XXX Filmler" << true;
        QTest::newRow("Yetişkin +18") << "Yetişkin +18" << true;
        QTest::newRow("18+") << "18+ Kanallar" << true;
        QTest::newRow("18 +") << "Kanallar 18 +" << true;
        QTest::newRow("ADULT") << "ADULT" << true;
        QTest::newRow("YETISKIN") << "YETISKIN" << true;
        QTest::newRow("YETİŞKİN") << "YETİŞKİN" << true;
        QTest::newRow("EROTİK") << "EROTİK" << true;
        QTest::newRow("erotik") << "Erotik Sinema" << true;
        QTest::newRow("porn") << "Porno" << true;
        QTest::newRow("Belgesel 2018") << "Belgesel 2018" << false;
        QTest::newRow("18 alone") << "Spor 18" << false;
        QTest::newRow("empty") << "" << false;
    }
    void adultPattern() {
        QFETCH(QString, ad);
        QFETCH(bool, yetiskin);
        QCOMPARE(Ayar::yetiskinMi(ad), yetiskin);
    }

    // From doldur the cycle is uzat, sigdir, doldur. Each step saves exactly once, and the stored
    // record holds the new value.
    void pictureFitSteps() {
        yukle(R"({"oran":"doldur"})");
        Ayar& a = Ayar::ornek();
        // Count taken after loading, so only writes made by sonrakiOran are measured.
        const int once = p->preferences.writes.value("ayar");
        QStringList adimlar;
        for (int i = 0; i < 3; ++i) {
            adimlar << a.sonrakiOran();
            QCOMPARE(p->preferences.writes.value("ayar"), once + i + 1);
            QVERIFY(p->preferences.values.value("ayar").contains("\"oran\":\"" + adimlar.last() + "\""));
        }
        QCOMPARE(adimlar, QStringList({"uzat", "sigdir", "doldur"}));
    }

    void pictureFitNames_data() {
        QTest::addColumn<QString>("oran");
        QTest::addColumn<QString>("ad");
        QTest::newRow("sigdir") << "sigdir"
                                << "Sığdır (oranı koru)";
        QTest::newRow("doldur") << "doldur"
                                << "Doldur (kırp)";
        QTest::newRow("uzat") << "uzat"
                              << "Ekrana yay";
        // An unknown value gets the sigdir name, in line with loading treating it as the default.
        QTest::newRow("other") << "zoom"
                               << "Sığdır (oranı koru)";
    }
    void pictureFitNames() {
        QFETCH(QString, oran);
        QFETCH(QString, ad);
        QCOMPARE(Ayar::oranAdi(oran), ad);
        // In English the names go through dil(). The inequality below makes sure the translation
        // really differs from the Turkish text, so the comparison above is not trivially true.
        Dil::ornek().kur(QStringLiteral("en"));
        QCOMPARE(Ayar::oranAdi(oran), dil(ad));
        QVERIFY(Ayar::oranAdi(oran) != ad);
    }

    // hwdec and the flag follow donanim: true gives "auto-safe", false gives "no".
    void videoConfiguration() {
        Ayar& a = Ayar::ornek();
        a.setDonanim(true);
        QCOMPARE(a.videoAyar(), (VideoAyar{QStringLiteral("auto-safe"), true}));
        a.setDonanim(false);
        QCOMPARE(a.videoAyar(), (VideoAyar{QStringLiteral("no"), false}));
    }

    // baslat loads the settings, layout and watch-progress stores from their preference records
    // and installs the stored language.
    void startUpLoadsEveryStore() {
        p->preferences.values.insert("ayar", R"({"arayuzDili":"de"})");
        p->preferences.values.insert("duzen", R"({"fav":["9"]})");
        p->preferences.values.insert("izleme", R"({"konum":{"f1":[100,3600]}})");
        auto start = baslat(p->services, nullptr);
        QVERIFY(test::drive(start, p->clock));
        QCOMPARE(Dil::ornek().kod(), QStringLiteral("de"));
        QCOMPARE(Ayar::ornek().arayuzDili(), QStringLiteral("de"));
        QCOMPARE(Duzen::ornek().fav, QStringList{"9"});
        QCOMPARE(Izleme::ornek().konum("f1"), std::optional<qint64>(100));

        // Views bind to the settings through the QML singleton.
        QQmlEngine motor;
        QQmlComponent bilesen(&motor);
        // Reads the settings through the Corvalis QML module. t is 32 because the record set only
        // the language.
        bilesen.setData("import QtQml\nimport Corvalis\nQtObject { property int t: Ayar.tampon; "
                        "property string h: Ayar.videoAyar.hwdec; property bool f: Duzen.favoriMi(\"9\") }",
                        QUrl());
        std::unique_ptr<QObject> nesne(bilesen.create());
        QVERIFY2(nesne, qPrintable(bilesen.errorString()));
        QCOMPARE(nesne->property("t").toInt(), 32);
        QCOMPARE(nesne->property("h").toString(), QStringLiteral("auto-safe"));
        QCOMPARE(nesne->property("f").toBool(), true);
        // The binding updates after a C++ setter call, so setTampon must emit the property's
        // change signal.
        Ayar::ornek().setTampon(64);
        QCOMPARE(nesne->property("t").toInt(), 64);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstAyar)
#include "tst_ayar.moc"
