#pragma once

#include "baslat.h"
#include "services.h"
#include "surumcevabi.h"

#include <QCoroTask>
#include <QException>
#include <QObject>
#include <optional>

namespace corvalis {

// A failure of the update service, with the text the user sees.
class GuncellemeHatasi : public QException {
public:
    explicit GuncellemeHatasi(QString metin) : m_metin(std::move(metin)), m_utf8(m_metin.toUtf8()) {}
    const QString& metin() const { return m_metin; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    GuncellemeHatasi* clone() const override { return new GuncellemeHatasi(*this); }

private:
    QString m_metin;
    QByteArray m_utf8;
};

// The self-update: asks the operator service whether a newer version exists for this platform, downloads it
// into a fresh private temporary folder while checking its SHA-256 digest, and hands it to the desktop's
// opener. One instance per process (Kurulum).
class CORVALIS_APP_EXPORT Guncelleme : public QObject {
    Q_OBJECT
public:
    explicit Guncelleme(const Platform& platform, QObject* parent = nullptr);
    ~Guncelleme() override;
    static Guncelleme& ornek();

    // The platform key of the update check: the operating system and the processor family of this build.
    static QString anahtar();
    // The package type handed to the desktop's opener, with its dot.
    static QString paketUzantisi();
    // The installed version.
    QString surum() const;

    // v compared with the installed version k: -1, 0 or 1. Pieces split at '.', '+' and '-'; a piece that is
    // not a decimal number counts as 0; only the first four pieces count.
    static int karsilastir(const QString& v, const QString& k);
    int karsilastir(const QString& v) const { return karsilastir(v, surum()); }
    // " (N MB)" from 1 MiB on, else "".
    static QString boyutMetni(qint64 boyut);
    // The local file name of a download: the application's name, the offered version reduced to
    // [A-Za-z0-9._-] and the package type. Nothing the server sends can make it leave its folder.
    static QString dosyaAdi(const QString& surum);
    // The download address of an offer that answered from base address `taban`: an absolute http(s) address
    // as it is, a path starting with "/" after the base address, any other reference resolved against the
    // base address as a folder. "" when unusable: another scheme, or plain http under an https base.
    static QString indirmeAdresi(const QString& taban, const QString& url);

    // The offered update, or none when the first answering base address offers nothing newer. Throws a
    // GuncellemeHatasi when no base address answered.
    QCoro::Task<std::optional<YeniSurum>> denetle();
    // Downloads the update and returns the file once its digest matched; reports the fraction received
    // (0 to 1) with indirmeIlerledi as data arrives. On any failure the file is deleted and a
    // GuncellemeHatasi thrown.
    QCoro::Task<QString> indir(YeniSurum guncelleme);
    // Hands a downloaded package to the desktop's opener and waits until the opener has finished; throws when
    // the file is not a package of this platform or the opener failed.
    QCoro::Task<> kur(QString dosya);

    // The automatic check runs once per process: true the first time, false after.
    bool otomatikIlkKez();

    static constexpr int kDenetimZamanAsimiMs = 15000;
    static constexpr int kIndirmeBeklemeMs = 60000;
    // No real package comes near this.
    static constexpr qint64 kEnBuyukPaket = qint64(1) << 30;

signals:
    void indirmeIlerledi(double oran);

private:
    const Platform& m_platform;
    bool m_otomatikYapildi = false;
};

} // namespace corvalis
