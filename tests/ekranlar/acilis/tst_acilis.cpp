#include "acilis.h"
#include "awaitsignal.h"
#include "dil.h"
#include "fakeprovider.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QPointer>
#include <QTest>

using namespace corvalis;

namespace {

// Holds an awaited step until the test opens it.
class Kapi : public QObject {
    Q_OBJECT
public:
    QCoro::Task<> gec() {
        if (!m_acik) co_await untilSignal(this, &Kapi::acildi);
    }
    void ac() {
        m_acik = true;
        emit acildi();
    }
    void kapa() { m_acik = false; }
signals:
    void acildi();

private:
    bool m_acik = true;
};

class AnaYerine : public Ekran {
public:
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
};

QVariantMap hesap() {
    return {{"domain", "http://iptv.example.com:8080"}, {"username", "ali"}, {"password", "p"}};
}

QString basarisiz(const QString& neden) {
    return dil(
        QStringLiteral("Yayın sunucusundan liste alınamadı ({0}).\n15 sn sonra yeniden denenecek. Hemen "
                       "denemek için YENİLE."),
        {neden});
}

QString reddedildi(const QString& neden) {
    return dil(
        QStringLiteral("Sağlayıcı hesabı reddetti ({0}).\nOtomatik deneme durduruldu. Yeniden denemek için "
                       "YENİLE, başka bir hesap için HESABI DEĞİŞTİR."),
        {neden});
}

// The splash screen's collaborators, scripted.
struct Sahne {
    std::optional<QVariantMap> kayit = hesap();
    QString yukleHatasi;
    bool reddet = false; // the load failure is a refused account
    QString girisMesaji;
    bool anahtarlikYok = false;
    Kapi kaynakKapisi, yukleKapisi;
    int kaynakSayisi = 0, denetleSayisi = 0, yukleSayisi = 0, girisSayisi = 0, guncelleSayisi = 0,
        degistirSayisi = 0;
    QStringList sira; // "yukle" and "denetle" as they ran
    QVariantMap denetlenen, yuklenen;
    QPointer<Ekran> ana;

    Acilis::Baglantilar baglantilar() {
        Acilis::Baglantilar b;
        b.kaynak = [this]() -> QCoro::Task<std::optional<QVariantMap>> {
            ++kaynakSayisi;
            co_await kaynakKapisi.gec();
            co_return std::optional<QVariantMap>(kayit); // a copy: co_return moves lvalues
        };
        b.giris = [this](QString s, QString k, QString p) -> QCoro::Task<QString> {
            ++girisSayisi;
            if (girisMesaji.isEmpty()) kayit = QVariantMap{{"domain", s}, {"username", k}, {"password", p}};
            co_return QString(girisMesaji);
        };
        b.anahtarlikYok = [this]() -> QCoro::Task<bool> { co_return anahtarlikYok; };
        b.sonGiris = [] { return std::pair{QStringLiteral("http://eski"), QStringLiteral("eskikullanici")}; };
        b.denetle = [this](QVariantMap r) -> QCoro::Task<> {
            ++denetleSayisi;
            sira << "denetle";
            denetlenen = r;
            co_return;
        };
        b.yukle = [this](QVariantMap r) -> QCoro::Task<Acilis::Yukleme> {
            ++yukleSayisi;
            sira << "yukle";
            yuklenen = r;
            co_await yukleKapisi.gec();
            co_return Acilis::Yukleme{yukleHatasi, reddet};
        };
        b.anaEkran = [this] {
            auto* e = new AnaYerine;
            ana = e;
            return e;
        };
        b.guncelle = [this]() -> QCoro::Task<> {
            ++guncelleSayisi;
            co_return;
        };
        b.degistir = [this]() -> QCoro::Task<> {
            ++degistirSayisi;
            co_return;
        };
        return b;
    }
};

} // namespace

class TstAcilis : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    std::unique_ptr<Sahne> s;

    Acilis* ac() {
        auto* a = new Acilis(s->baglantilar());
        gezgin()->it(a);
        QCoreApplication::processEvents();
        return a;
    }
    void ilerle(qint64 ms) {
        p->clock.advance(ms);
        QCoreApplication::processEvents();
    }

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

    void successBindsLoadsAndGivesWayToHome() {
        QPointer<Acilis> a = ac();
        QCOMPARE(s->denetleSayisi, 1);
        QCOMPARE(s->yukleSayisi, 1);
        QCOMPARE(s->denetlenen, hesap());
        QCOMPARE(s->yuklenen, hesap());
        // The stores are bound only once the provider answered the account as valid.
        QCOMPARE(s->sira, (QStringList{"yukle", "denetle"}));
        QVERIFY(s->ana);
        QCOMPARE(gezgin()->ekranlar(), QList<Ekran*>{s->ana.data()});
        QVERIFY(!a || !a->gosteriliyor());
    }

    void statusWhileWorking() {
        s->kaynakKapisi.kapa();
        s->yukleKapisi.kapa();
        Acilis* a = ac();
        QVERIFY(a->calisiyor());
        QCOMPARE(a->durum(), dil("Yenileniyor…"));
        s->kaynakKapisi.ac();
        QCOMPARE(a->durum(), dil("Lütfen bekleyin, içerik yükleniyor…"));
        QVERIFY(a->calisiyor());
        s->yukleKapisi.ac();
        QVERIFY(s->ana);
    }

    void refusedServerShowsStatusAndRetriesEvery15s() {
        s->yukleHatasi = QStringLiteral("HTTP 401");
        Acilis* a = ac();
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
        QVERIFY(!a->calisiyor());
        QCOMPARE(a->deneme(), 1);
        QVERIFY(a->zamanlayiciBekliyor());
        ilerle(14999);
        QCOMPARE(a->deneme(), 1);
        ilerle(1);
        QCOMPARE(a->deneme(), 2);
        QCOMPARE(s->yukleSayisi, 2);
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
        // The server answers again: the next automatic attempt gets through.
        s->yukleHatasi.clear();
        ilerle(15000);
        QCOMPARE(a->deneme(), 3);
        QVERIFY(s->ana);
    }

    // A wrong or unreachable server never resets the user's data: nothing is bound before a load succeeded.
    void failedLoadBindsNothing_data() {
        QTest::addColumn<QString>("hata");
        QTest::addColumn<bool>("reddet");
        QTest::newRow("unreachable") << QStringLiteral("bağlantı reddedildi") << false;
        QTest::newRow("refused") << QStringLiteral("HTTP 401") << true;
    }
    void failedLoadBindsNothing() {
        QFETCH(QString, hata);
        QFETCH(bool, reddet);
        s->yukleHatasi = hata;
        s->reddet = reddet;
        Acilis* a = ac();
        ilerle(15000);
        QCOMPARE(a->deneme(), 2);
        QCOMPARE(s->denetleSayisi, 0);
        s->yukleHatasi.clear();
        s->reddet = false;
        a->yenile();
        QCOMPARE(s->denetleSayisi, 1);
        QVERIFY(s->ana);
    }

    // Three refused attempts in a row stop the automatic retry; the user may retry or change the account.
    void refusedThreeTimesInARowStopsRetrying() {
        s->yukleHatasi = QStringLiteral("HTTP 401");
        s->reddet = true;
        Acilis* a = ac();
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
        ilerle(15000);
        QCOMPARE(a->deneme(), 2);
        QCOMPARE(a->durum(), basarisiz("HTTP 401"));
        QVERIFY(a->zamanlayiciBekliyor());
        ilerle(15000);
        QCOMPARE(a->deneme(), 3);
        QCOMPARE(a->durum(), reddedildi("HTTP 401"));
        QVERIFY(a->reddedildi());
        QVERIFY(!a->calisiyor());
        QVERIFY(!a->zamanlayiciBekliyor());
        ilerle(120000);
        QCOMPARE(a->deneme(), 3);

        // YENİLE still tries at once; a further refusal schedules nothing.
        a->yenile();
        QCOMPARE(a->deneme(), 4);
        QCOMPARE(a->durum(), reddedildi("HTTP 401"));
        QVERIFY(!a->zamanlayiciBekliyor());
        a->hesabiDegistir();
        QCOMPARE(s->degistirSayisi, 1);

        // The account works again.
        s->yukleHatasi.clear();
        s->reddet = false;
        a->yenile();
        QVERIFY(s->ana);
    }

    // Only refusals in a row count: any other failure keeps the 15 s retry and starts the count again.
    void otherFailuresKeepRetrying() {
        s->yukleHatasi = QStringLiteral("HTTP 403");
        s->reddet = true;
        Acilis* a = ac();
        ilerle(15000);
        QCOMPARE(a->deneme(), 2);
        s->yukleHatasi = QStringLiteral("HTTP 503");
        s->reddet = false;
        ilerle(15000);
        QCOMPARE(a->deneme(), 3);
        QCOMPARE(a->durum(), basarisiz("HTTP 503"));
        s->yukleHatasi = QStringLiteral("HTTP 403");
        s->reddet = true;
        for (int n = 4; n <= 5; ++n) {
            ilerle(15000);
            QCOMPARE(a->deneme(), n);
            QVERIFY(a->zamanlayiciBekliyor());
            QVERIFY(!a->reddedildi());
        }
        ilerle(15000);
        QCOMPARE(a->deneme(), 6);
        QVERIFY(a->reddedildi());
        QVERIFY(!a->zamanlayiciBekliyor());
        // A non-refused failure resumes the automatic retry.
        s->yukleHatasi = QStringLiteral("zaman aşımı");
        s->reddet = false;
        a->yenile();
        QCOMPARE(a->durum(), basarisiz("zaman aşımı"));
        QVERIFY(a->zamanlayiciBekliyor());
    }

    // The real catalogue load over a provider whose account answers refuse the account: at start-up this is a
    // refused account, never an empty home screen, and the stores stay unbound.
    void refusedAccountAnswersAtStartUp_data() {
        QTest::addColumn<QString>("eylem"); // the action whose answer refuses ("" for the account request)
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("neden");
        const QString gecersiz = QStringLiteral("hesap geçersiz");
        QTest::newRow("auth 0") << "" << 200 << QByteArray(R"({"user_info":{"auth":0}})") << gecersiz;
        QTest::newRow("auth \"0\"") << "" << 200 << QByteArray(R"({"user_info":{"auth":"0"}})") << gecersiz;
        QTest::newRow("auth null") << "" << 200 << QByteArray(R"({"user_info":{"auth":null}})") << gecersiz;
        QTest::newRow("auth {}") << "" << 200 << QByteArray(R"({"user_info":{"auth":{}}})") << gecersiz;
        QTest::newRow("answer {}") << "" << 200 << QByteArray("{}") << gecersiz;
        QTest::newRow("answer null") << "" << 200 << QByteArray("null") << gecersiz;
        QTest::newRow("account 401") << "" << 401 << QByteArray() << QStringLiteral("HTTP 401");
        QTest::newRow("channels 403")
            << "get_live_streams" << 403 << QByteArray() << QStringLiteral("HTTP 403");
    }
    void refusedAccountAnswersAtStartUp() {
        QFETCH(QString, eylem);
        QFETCH(int, status);
        QFETCH(QByteArray, govde);
        QFETCH(QString, neden);
        FakeProvider saglayici;
        saglayici.set("get_live_categories", "[]");
        saglayici.set("get_live_streams", "[]");
        saglayici.set("", R"({"user_info":{"auth":1}})");
        saglayici.set(eylem, govde, status);
        p->services.http = &saglayici;
        p->install();
        Veri::ornek()._sifirla();
        Acilis::Baglantilar b = Acilis::varsayilan();
        const Acilis::Baglantilar sahne = s->baglantilar();
        b.kaynak = sahne.kaynak;
        b.denetle = sahne.denetle;
        b.anaEkran = sahne.anaEkran;
        auto* a = new Acilis(b);
        gezgin()->it(a);
        for (int n = 1; n <= Acilis::kRetSiniri; ++n) {
            QTRY_VERIFY(a->deneme() == n && !a->calisiyor());
            if (n < Acilis::kRetSiniri) ilerle(15000);
        }
        QCOMPARE(a->durum(), reddedildi(neden));
        QVERIFY(!a->zamanlayiciBekliyor());
        QCOMPARE(s->denetleSayisi, 0);
        QVERIFY(!s->ana);
        QVERIFY(!Veri::ornek().xtream());
        Veri::ornek()._sifirla();
    }

    void refreshInBetweenPostponesTheNextRetry() {
        s->yukleHatasi = QStringLiteral("HTTP 401");
        Acilis* a = ac();
        ilerle(10000);
        a->yenile();
        QCOMPARE(a->deneme(), 2);
        ilerle(5000); // when the first timer would have run
        QCOMPARE(a->deneme(), 2);
        ilerle(9999);
        QCOMPARE(a->deneme(), 2);
        ilerle(1);
        QCOMPARE(a->deneme(), 3);
    }

    void refreshTwiceStartsOneAttempt() {
        s->yukleHatasi = QStringLiteral("HTTP 503");
        Acilis* a = ac();
        QCOMPARE(a->deneme(), 1);
        s->yukleKapisi.kapa();
        a->yenile();
        a->yenile();
        QCOMPARE(a->deneme(), 2);
        QCOMPARE(s->kaynakSayisi, 2);
        QCOMPARE(s->yukleSayisi, 2);
        // No retry is pending while an attempt runs.
        QVERIFY(!a->zamanlayiciBekliyor());
        s->yukleKapisi.ac();
        QVERIFY(a->zamanlayiciBekliyor());
        QCOMPARE(a->deneme(), 2);
    }

    void thrownFailureIsShown() {
        Acilis::Baglantilar b = s->baglantilar();
        b.yukle = [](QVariantMap) -> QCoro::Task<Acilis::Yukleme> {
            throw std::runtime_error("zaman aşımı");
            co_return Acilis::Yukleme{};
        };
        auto* a = new Acilis(b);
        gezgin()->it(a);
        QCOMPARE(a->durum(), basarisiz(QStringLiteral("zaman aşımı")));
        QVERIFY(a->zamanlayiciBekliyor());
        QCOMPARE(s->denetleSayisi, 0);
    }

    void lateResultsAfterCloseAreDropped_data() {
        QTest::addColumn<bool>("kaynaktaBekle");
        QTest::addColumn<QString>("hata");
        QTest::newRow("account record, then nothing") << true << QString();
        QTest::newRow("catalogue success") << false << QString();
        QTest::newRow("catalogue failure") << false << QStringLiteral("HTTP 500");
    }
    void lateResultsAfterCloseAreDropped() {
        QFETCH(bool, kaynaktaBekle);
        QFETCH(QString, hata);
        s->yukleHatasi = hata;
        (kaynaktaBekle ? s->kaynakKapisi : s->yukleKapisi).kapa();
        QPointer<Acilis> a = ac();
        const QString durum = a->durum();
        a->kapat();
        QVERIFY(!a->gosteriliyor());
        (kaynaktaBekle ? s->kaynakKapisi : s->yukleKapisi).ac();
        QCOMPARE(s->denetleSayisi, 0);
        QVERIFY(!s->ana);
        QCOMPARE(gezgin()->sayi(), 0);
        if (a) {
            QCOMPARE(a->durum(), durum);
            QVERIFY(!a->zamanlayiciBekliyor());
        }
        QCOMPARE(p->clock.activeTimers(), 0);
    }

    void closingCancelsThePendingRetry() {
        s->yukleHatasi = QStringLiteral("HTTP 401");
        QPointer<Acilis> a = ac();
        QVERIFY(a->zamanlayiciBekliyor());
        a->kapat();
        QVERIFY(!a || !a->zamanlayiciBekliyor());
        ilerle(30000);
        QCOMPARE(s->kaynakSayisi, 1);
    }

    void noAccountShowsTheSignInForm_data() {
        QTest::addColumn<bool>("anahtarlikYok");
        QTest::newRow("with keyring") << false;
        QTest::newRow("without keyring") << true;
    }
    void noAccountShowsTheSignInForm() {
        QFETCH(bool, anahtarlikYok);
        s->kayit.reset();
        s->anahtarlikYok = anahtarlikYok;
        Acilis* a = ac();
        QVERIFY(a->form());
        QVERIFY(!a->calisiyor());
        QCOMPARE(a->anahtarlikYok(), anahtarlikYok);
        QCOMPARE(a->formSunucu(), QStringLiteral("http://eski"));
        QCOMPARE(a->formKullanici(), QStringLiteral("eskikullanici"));
        QCOMPARE(s->denetleSayisi, 0);
        QVERIFY(!a->zamanlayiciBekliyor());
        ilerle(60000);
        QCOMPARE(s->kaynakSayisi, 1);
    }

    void wrongAccountKeepsTheFormFilled() {
        s->kayit.reset();
        s->girisMesaji = dil("Kullanıcı adı veya parola hatalı.");
        Acilis* a = ac();
        a->girisYap("iptv.example.com", "ali", "yanlis");
        QVERIFY(a->form());
        QCOMPARE(a->formMesaji(), s->girisMesaji);
        QCOMPARE(a->formSunucu(), QStringLiteral("iptv.example.com"));
        QCOMPARE(a->formKullanici(), QStringLiteral("ali"));
        QVERIFY(!a->formCalisiyor());
        QCOMPARE(s->kaynakSayisi, 1);
        QCOMPARE(s->denetleSayisi, 0);
    }

    void signInGoesOnToLoad() {
        s->kayit.reset();
        Acilis* a = ac();
        a->girisYap("http://iptv.example.com:8080", "ali", "p");
        QCOMPARE(s->girisSayisi, 1);
        QCOMPARE(s->kaynakSayisi, 2);
        QCOMPARE(s->denetlenen, hesap());
        QVERIFY(s->ana);
        // A second sign-in after the form is gone does nothing.
        a->girisYap("x", "y", "z");
        QCOMPARE(s->girisSayisi, 1);
    }

    void updateButtonOpensTheDialog() {
        s->yukleHatasi = QStringLiteral("HTTP 401");
        Acilis* a = ac();
        QVERIFY(a->guncellemeVar());
        a->guncelle();
        QCOMPARE(s->guncelleSayisi, 1);
    }

    void escapeIsConsumed() {
        s->yukleHatasi = QStringLiteral("HTTP 401");
        Acilis* a = ac();
        QVERIFY(a->tus(Qt::Key_Escape, 0, {}, false));
        QVERIFY(a->gosteriliyor());
    }
};

QTEST_GUILESS_MAIN(TstAcilis)
#include "tst_acilis.moc"
