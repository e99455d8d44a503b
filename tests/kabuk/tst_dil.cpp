/*
 * Tests `Dil`'s translation table and helpers. `tableIsComplete` loads the shipped
 * `ceviriler.json` resource and checks that every key has en, fr and de texts matching it in
 * placeholders, newlines, edge whitespace and symbols. It also checks that keys are sorted by raw
 * UTF-16 value. The other tests cover `yalit`'s bidirectional isolation, `dil()` lookup with
 * placeholder filling, locale mapping in `sistem`, how `kur` counts changes, and QML `qsTr` and
 * `QCoreApplication::translate` going through the table. `cleanup` puts the singleton back on "tr"
 * after each test.
 */
#include "dil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

using namespace corvalis;

namespace {
// Sorted list of every {n} token, duplicates included, so a translation may reorder placeholders
// but must use the same ones. For example, "{1} x {0}" gives ["{0}", "{1}"].
QStringList placeholders(const QString& s) {
    QStringList out;
    static const QRegularExpression re(QStringLiteral("\\{\\d+\\}"));
    for (auto it = re.globalMatch(s); it.hasNext();)
        out << it.next().captured();
    out.sort();
    return out;
}
QString leading(const QString& s) {
    // Leading whitespace is the prefix whose length is the original size minus the size after
    // stripping it. For example, "   ✓ vu" gives "   ".
    return s.left(s.size() - QString(s).remove(QRegularExpression("^\\s+")).size());
}
QString trailing(const QString& s) {
    // The same method from the end: the suffix removed by stripping trailing whitespace.
    return s.right(s.size() - QString(s).remove(QRegularExpression("\\s+$")).size());
}
} // namespace

class TstDil : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Dil::ornek().kur(QStringLiteral("tr")); }

    void tableIsComplete() {
        const Dil& d = Dil::ornek();
        // Every row of the shipped table is loaded, none dropped or merged.
        QFile dosya(QStringLiteral(":/corvalis/ceviriler.json"));
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const qsizetype satirlar = QJsonDocument::fromJson(dosya.readAll()).array().size();
        // A floor on the row count, so an empty or truncated resource cannot pass the equality
        // checks that follow.
        QVERIFY(satirlar > 280);
        QCOMPARE(d.tabloBoyu(), satirlar);
        QCOMPARE(d.anahtarlar().size(), satirlar);
        QStringList sorted = d.anahtarlar();
        // Orders keys by UTF-16 code unit, not by locale, and `anahtarlar()` must already be in
        // this order. For example, "Z" (0x5A) sorts before "a" (0x61), and "Ç" (0xC7) sorts after
        // "z".
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
        });
        QCOMPARE(sorted, d.anahtarlar());
        // Each of these symbols must appear as many times in every translation as in its key.
        const QStringList symbols{"…", "←", "→", "↑", "↓", "↕", "✓", "·", "★", "☆", "✕", "▶", "↺", "⟲"};
        for (const QString& key : d.anahtarlar()) {
            // "tr" is not checked, since lookups under "tr" return the key itself.
            for (const char* kod : {"en", "fr", "de"}) {
                const QString t = d.tablo(key, QString::fromLatin1(kod));
                QVERIFY2(!t.isEmpty(), qPrintable(key));
                QVERIFY2(placeholders(t) == placeholders(key), qPrintable(key + " / " + t));
                QVERIFY2(t.count('\n') == key.count('\n'), qPrintable(key + " / " + t));
                QVERIFY2(leading(t) == leading(key), qPrintable(key + " / " + t));
                QVERIFY2(trailing(t) == trailing(key), qPrintable(key + " / " + t));
                for (const QString& sym : symbols)
                    QVERIFY2(t.count(sym) == key.count(sym), qPrintable(key + " / " + t + " / " + sym));
            }
        }
    }

    // A provider text is isolated from the line around it and cannot reverse it.
    void providerTextsAreIsolated_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gosterilen");
        const QChar fsi(0x2068), pdi(0x2069), rlo(0x202E), lre(0x202A);
        // `yalit` wraps non-empty text in FSI…PDI, the Unicode isolate controls.
        QTest::newRow("plain") << "Kanal 5" << QString(fsi + QStringLiteral("Kanal 5") + pdi);
        QTest::newRow("right-to-left override")
            << QString(rlo + QStringLiteral("abc")) << QString(fsi + QStringLiteral("abc") + pdi);
        // Directional controls inside the text (the stray PDI and LRE here, the RLO above) are
        // removed, so the text cannot end the isolate early or override the line.
        QTest::newRow("stray end of isolate")
            << QString(QStringLiteral("a") + pdi + QStringLiteral("b") + lre)
            << QString(fsi + QStringLiteral("ab") + pdi);
        QTest::newRow("Arabic kept") << QStringLiteral("قناة") << QString(fsi + QStringLiteral("قناة") + pdi);
        // Empty input gets no isolate marks at all.
        QTest::newRow("empty") << QString() << QString();
    }
    void providerTextsAreIsolated() {
        QFETCH(QString, metin);
        QFETCH(QString, gosterilen);
        QCOMPARE(Dil::yalit(metin), gosterilen);
    }

    // Laid out on a line with text of ours after it, a name that carries U+202E keeps its own letters and the
    // rest of the line in reading order.
    void isolatedNameKeepsTheLineInOrder() {
        const QString satir =
            Dil::yalit(QString(QChar(0x202E)) + QStringLiteral("abc")) + QStringLiteral(" 12");
        QTextLayout duzen(satir);
        duzen.beginLayout();
        const QTextLine l = duzen.createLine();
        duzen.endLayout();
        // Cursor x-position of a character's first occurrence; each character looked up here
        // occurs once, so increasing values mean left-to-right order on screen.
        const auto x = [&](QChar c) { return l.cursorToX(int(satir.indexOf(c))); };
        QVERIFY(x('a') < x('b'));
        QVERIFY(x('b') < x('c'));
        QVERIFY(x('c') < x('1'));
    }

    // Real table rows, chosen to cover leading spaces with a symbol, quoting styles, reordered
    // words around {0}, a trailing space and a two-line message with a placeholder.
    void tellingRows_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("de");
        QTest::newRow("watched") << "   ✓ izlendi"
                                 << "   ✓ watched"
                                 << "   ✓ vu"
                                 << "   ✓ gesehen";
        QTest::newRow("not found") << "\"{0}\" bulunamadı"
                                   << "\"{0}\" not found"
                                   << "« {0} » introuvable"
                                   << "„{0}“ nicht gefunden";
        QTest::newRow("hours") << "{0} sa {1} dk"
                               << "{0} h {1} min"
                               << "{0} h {1} min"
                               << "{0} Std. {1} Min.";
        QTest::newRow("days") << "{0} gün kaldı"
                              << "{0} days left"
                              << "{0} jours restants"
                              << "noch {0} Tage";
        QTest::newRow("expires") << "Bitiş: "
                                 << "Expires: "
                                 << "Expire le : "
                                 << "Läuft ab: ";
        QTest::newRow("settings") << "Ayarlar"
                                  << "Settings"
                                  << "Paramètres"
                                  << "Optionen";
        QTest::newRow("december") << "Aralık"
                                  << "December"
                                  << "décembre"
                                  << "Dezember";
        QTest::newRow("set") << "var"
                             << "set"
                             << "défini"
                             << "gesetzt";
        QTest::newRow("list") << "Liste"
                              << "List"
                              << "Liste"
                              << "Liste";
        QTest::newRow("refresh") << "YENİLE"
                                 << "REFRESH"
                                 << "ACTUALISER"
                                 << "AKTUALISIEREN";
        QTest::newRow("load failed") << "Yayın sunucusundan liste alınamadı ({0}).\n15 sn sonra yeniden "
                                        "denenecek. Hemen denemek için YENİLE."
                                     << "Could not get the list from the streaming server ({0}).\nRetrying "
                                        "in 15 s. Press REFRESH to retry now."
                                     << "Impossible d'obtenir la liste du serveur de diffusion "
                                        "({0}).\nNouvel essai dans 15 s. Appuyez sur "
                                        "ACTUALISER pour réessayer."
                                     << "Liste vom Streaming-Server nicht abrufbar ({0}).\nNeuer Versuch in "
                                        "15 s. AKTUALISIEREN drücken, um "
                                        "es sofort zu versuchen.";
    }
    void tellingRows() {
        QFETCH(QString, key);
        QFETCH(QString, en);
        QFETCH(QString, fr);
        QFETCH(QString, de);
        // Each language is set in turn, and `dil(key)` must equal its row; under "tr" the key
        // comes back unchanged.
        for (auto [kod, beklenen] : {std::pair{"tr", key}, {"en", en}, {"fr", fr}, {"de", de}}) {
            Dil::ornek().kur(QString::fromLatin1(kod));
            QCOMPARE(dil(key), beklenen);
        }
    }

    void lookupFillsPlaceholders_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tr keeps key, fills") << "tr"
                                             << "{0} gün kaldı" << QVariantList{3} << "3 gün kaldı";
        QTest::newRow("de days") << "de"
                                 << "{0} gün kaldı" << QVariantList{3} << "noch 3 Tage";
        QTest::newRow("en two args") << "en"
                                     << "{0} sa {1} dk" << QVariantList{2, 5} << "2 h 5 min";
        QTest::newRow("fr quoted") << "fr"
                                   << "\"{0}\" bulunamadı" << QVariantList{"TRT 1"}
                                   << "« TRT 1 » introuvable";
        // Text missing from the table comes back as given, but its placeholders are still filled.
        QTest::newRow("unknown text unchanged") << "de"
                                                << "Belgesel {0}" << QVariantList{"HD"} << "Belgesel HD";
        // An integral real is formatted without a fraction: 45.0 gives "45".
        QTest::newRow("real number integral") << "en"
                                              << "{0} dk" << QVariantList{45.0} << "45 min";
        // Placeholders are filled in order, and an argument inserted earlier is filled by later
        // ones. Trace: "{0}{1}" becomes "{1}{1}" with {0} = "{1}", then "xx" with {1} = "x".
        QTest::newRow("argument with a brace text") << "tr"
                                                    << "{0}{1}" << QVariantList{"{1}", "x"} << "xx";
    }
    void lookupFillsPlaceholders() {
        QFETCH(QString, kod);
        QFETCH(QString, text);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        Dil::ornek().kur(kod);
        QCOMPARE(dil(text, args), expected);
    }

    // Only the language part counts, in any case, with "_" or "-" as separator. A language outside
    // tr, en, fr and de, or an empty locale, falls back to "en".
    void sistem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("kod");
        QTest::newRow("tr_TR") << "tr_TR"
                               << "tr";
        QTest::newRow("fr_CA") << "fr_CA"
                               << "fr";
        QTest::newRow("de-AT") << "de-AT"
                               << "de";
        QTest::newRow("EN-us") << "EN-us"
                               << "en";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "en";
        QTest::newRow("empty") << ""
                               << "en";
    }
    void sistem() {
        QFETCH(QString, locale);
        QFETCH(QString, kod);
        QCOMPARE(Dil::sistem(locale), kod);
    }

    void kurCountsChangesOnce() {
        Dil& d = Dil::ornek();
        d.kur(QStringLiteral("tr"));
        const int start = d.surum();
        int notified = 0;
        connect(&d, &Dil::surumChanged, this, [&] { ++notified; });
        d.kur(QStringLiteral("de"));
        d.kur(QStringLiteral("de"));
        // Setting "de" twice bumps `surum` and emits `surumChanged` only once, because the second
        // call changes nothing.
        QCOMPARE(d.surum(), start + 1);
        QCOMPARE(notified, 1);
        // Anything but a code follows the platform.
        d.kur(QStringLiteral("xx"));
        QCOMPARE(d.kod(), Dil::sistem());
        d.kur(QString());
        QCOMPARE(d.kod(), Dil::sistem());
        // The lambda captures the local `notified`, and the singleton outlives this test, so the
        // connection is removed before `notified` goes out of scope.
        disconnect(&d, nullptr, this, nullptr);
    }

    void viewsRetranslate() {
        QQmlEngine engine;
        // Once the engine is registered, `kur` re-evaluates its `qsTr` bindings, so the created
        // object's property changes without being rebuilt.
        Dil::ornek().motorEkle(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nQtObject { property string t: qsTr(\"Ayarlar\") }", QUrl());
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        Dil::ornek().kur(QStringLiteral("tr"));
        QCOMPARE(view->property("t").toString(), QStringLiteral("Ayarlar"));
        Dil::ornek().kur(QStringLiteral("fr"));
        QCOMPARE(view->property("t").toString(), QStringLiteral("Paramètres"));
    }

    void qsTrUsesTheTable() {
        Dil::ornek().kur(QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("AnaEkran", "Ayarlar"), QStringLiteral("Optionen"));
        // A text missing from the table is returned unchanged under "de".
        QCOMPARE(QCoreApplication::translate("AnaEkran", "Sağlayıcı adı"), QStringLiteral("Sağlayıcı adı"));
        Dil::ornek().kur(QStringLiteral("tr"));
        QCOMPARE(QCoreApplication::translate("AnaEkran", "Ayarlar"), QStringLiteral("Ayarlar"));
    }
};

QTEST_MAIN(TstDil)
#include "tst_dil.moc"
