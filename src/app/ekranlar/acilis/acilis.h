#pragma once

#include "ekran.h"

#include <QVariantMap>
#include <memory>
#include <optional>

namespace corvalis {

class Timer;

// The splash screen: obtains the account, binds the stores to it, loads the catalogue and gives way to the
// home screen; on failure it shows the reason and retries after 15 s. Without a known account it shows the
// sign-in form.
class Acilis : public Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QString durum READ durum NOTIFY degisti)
    Q_PROPERTY(bool calisiyor READ calisiyor NOTIFY degisti)
    Q_PROPERTY(int deneme READ deneme NOTIFY degisti)
    Q_PROPERTY(bool form READ form NOTIFY degisti)
    Q_PROPERTY(QString formSunucu READ formSunucu NOTIFY degisti)
    Q_PROPERTY(QString formKullanici READ formKullanici NOTIFY degisti)
    Q_PROPERTY(QString formMesaji READ formMesaji NOTIFY degisti)
    Q_PROPERTY(bool formCalisiyor READ formCalisiyor NOTIFY degisti)
    Q_PROPERTY(bool anahtarlikYok READ anahtarlikYok NOTIFY degisti)
    Q_PROPERTY(bool reddedildi READ reddedildi NOTIFY degisti)

public:
    // Refused attempts in a row after which the automatic retry stops (a provider may ban a login that keeps
    // failing).
    static constexpr int kRetSiniri = 3;

    explicit Acilis(QObject* parent = nullptr);
    ~Acilis() override;

    QUrl gorunum() const override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    QString durum() const { return _durum; }
    bool calisiyor() const { return _calisiyor; }
    int deneme() const { return _deneme; }
    bool form() const { return m_form; }
    QString formSunucu() const { return m_formSunucu; }
    QString formKullanici() const { return m_formKullanici; }
    QString formMesaji() const { return m_formMesaji; }
    bool formCalisiyor() const { return m_formCalisiyor; }
    bool anahtarlikYok() const { return m_anahtarlikYok; }
    // The provider refused the account kRetSiniri times in a row: no automatic retry until the user acts.
    bool reddedildi() const { return m_ret >= kRetSiniri; }
    bool zamanlayiciBekliyor() const;

    // One load attempt; also the "YENİLE" button and the retry timer.
    QCoro::Task<> _dene();
    // Opens the update dialog and returns when it closes (the "GÜNCELLE" button).
    QCoro::Task<> _guncelle();
    // Sign-in from the form.
    QCoro::Task<> _girisYap(QString sunucu, QString kullanici, QString parola);

    Q_INVOKABLE void yenile() { _dene(); }
    Q_INVOKABLE void guncelle() { _guncelle(); }
    Q_INVOKABLE void hesabiDegistir();
    Q_INVOKABLE void girisYap(const QString& sunucu, const QString& kullanici, const QString& parola) {
        _girisYap(sunucu, kullanici, parola);
    }

signals:
    void degisti();

protected:
    void gosterildi() override;

private:
    // The outcome of a catalogue load: "" on success, else the text of the failure; `reddedildi` when the
    // provider refused the account (HTTP 401 / 403, or account information that does not accept it).
    struct Yukleme {
        QString hata;
        bool reddedildi = false;
    };
    static QCoro::Task<Yukleme> _yukle(QVariantMap kayit);
    // Gives way to the home screen once nothing is shown above the splash screen.
    void _anaEkranaGec();
    void _formGoster();
    QCoro::Task<> _anahtarlikSor();
    void _durdur();

    QString _durum;
    bool _calisiyor = false;
    int _deneme = 0;
    std::unique_ptr<Timer> _zamanlayici;
    bool m_form = false;
    QString m_formSunucu;
    QString m_formKullanici;
    QString m_formMesaji;
    bool m_formCalisiyor = false;
    bool m_anahtarlikYok = false;
    int m_ret = 0; // refused attempts in a row
    QMetaObject::Connection m_anaBekliyor;
};

// Signs out and returns to the sign-in form (from any screen): the screen stack is replaced by a new splash
// screen. The next sign-in binds the stores to the new account.
QCoro::Task<> hesapDegistir();

} // namespace corvalis
