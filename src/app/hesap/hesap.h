#pragma once

#include "services.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace corvalis {

// Binds the stored user state (layout, watch progress, last station) to one provider account.
class Hesap {
public:
    // Normalised identity of an account record: server part (lower case, without scheme and trailing "/"),
    // "|", user name (trimmed, case kept).
    static QString anahtar(const QVariantMap& kayit);

    // When the record names another account than the stored key, resets the stores of the previous account;
    // then stores the key (waiting until it is written). Called only once the provider has accepted the
    // account (the sign-in check or a successful catalogue load), so a wrong or unreachable server never
    // empties the user's data.
    static QCoro::Task<> denetle(QVariantMap kayit);
};

// Where the provider password is kept: the system keyring, when there is one.
class ParolaKasasi {
public:
    virtual ~ParolaKasasi() = default;
    // The stored password, or none when there is none or no keyring answers.
    virtual QCoro::Task<std::optional<QString>> oku(QString anahtar) = 0;
    // Whether the password is now in the keyring.
    virtual QCoro::Task<bool> yaz(QString anahtar, QString parola) = 0;
    virtual QCoro::Task<> sil(QString anahtar) = 0;
    // Whether a keyring answers at all.
    virtual QCoro::Task<bool> var() = 0;
};

// The Secret Service through QtKeychain. Never stores in clear text: without a keyring writing fails.
class AnahtarlikKasasi : public ParolaKasasi {
public:
    // Waits for the keyring at most sinirMs by `saat`.
    explicit AnahtarlikKasasi(Clock* saat, QString servis = QStringLiteral("corvalis-player"),
                              int sinirMs = 60000);
    QCoro::Task<std::optional<QString>> oku(QString anahtar) override;
    QCoro::Task<bool> yaz(QString anahtar, QString parola) override;
    QCoro::Task<> sil(QString anahtar) override;
    QCoro::Task<bool> var() override;

private:
    Clock* m_saat;
    QString m_servis;
    int m_sinirMs;
};

// The provider account source. In order: the JSON file named by TAVRIK_HESAP ("domain", "username",
// "password"); the account signed in during this run; the stored server and user name (preference
// "giris") with the password from the keyring. Without any, the sign-in form asks for one.
class HesapKaynagi : public QObject {
    Q_OBJECT
public:
    // The application's account source (built once by the start-up).
    static HesapKaynagi& ornek();
    // Builds the application's, over the system keyring; it is ornek() while it lives.
    static std::unique_ptr<HesapKaynagi> uygulamaninki(const Platform& platform);

    // Keeps the account in the preferences store of `platform` and checks it with the provider reached
    // through `platform`'s HTTP service.
    HesapKaynagi(const Platform& platform, std::unique_ptr<ParolaKasasi> kasa, QObject* parent = nullptr);
    ~HesapKaynagi() override;

    // The account record, or none when no account is known.
    QCoro::Task<std::optional<QVariantMap>> kayit();

    // Checks the account; on success binds the stores to it (Hesap::denetle), keeps server and user name in
    // the preferences and the password in the keyring (or for this run only). Returns "" on success, else the
    // translated message; nothing is stored or reset on failure.
    QCoro::Task<QString> girisYap(QString sunucu, QString kullanici, QString parola);

    // Signs out: forgets the stored account and its password, and stops using TAVRIK_HESAP for this run.
    QCoro::Task<> cikisYap();

    // Probes the keyring; afterwards anahtarlikYok() tells whether a password would be kept for this run
    // only.
    QCoro::Task<bool> anahtarlikDenetle();

    // The last password could not go to a keyring: it is kept for this run only.
    bool anahtarlikYok() const { return m_anahtarlikYok; }
    // Form prefill: the last known server and user name.
    QString sonSunucu() const { return m_sonSunucu; }
    QString sonKullanici() const { return m_sonKullanici; }

    // Another password store (a test's in-memory one).
    void setKasa(std::unique_ptr<ParolaKasasi> kasa);

    // Server address as typed or pasted -> base address: blanks trimmed, "http://" when no scheme is given,
    // a pasted player_api.php / get.php (and its query) removed, a sub-path kept, no trailing "/".
    // Empty when it is not a usable http(s) address.
    static QString sunucuDuzelt(const QString& girilen);
    // The account check with the provider's account information: refused (401 / 403) or an "auth" that does
    // not accept the account is a wrong account; an answer without account information is not an IPTV server.
    static QCoro::Task<QString> saglayiciyaSor(const Platform& platform, QVariantMap kayit);
    // The record from the file named by TAVRIK_HESAP; none when unset, unreadable or incomplete.
    static std::optional<QVariantMap> ortamKaydi();

    static inline const QString kTercih = QStringLiteral("giris");

signals:
    void degisti();

private:
    friend class Hesap; // binds the stores through the account source's preferences store
    QCoro::Task<> _kasayaYaz(QString anahtar, QString parola);

    const Platform& m_platform;
    std::unique_ptr<ParolaKasasi> m_kasa;
    std::optional<QVariantMap> m_oturum; // signed in during this run
    bool m_ortamKapali = false;
    bool m_anahtarlikYok = false;
    QString m_sonSunucu;
    QString m_sonKullanici;
};

} // namespace corvalis
