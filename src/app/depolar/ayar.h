#pragma once

#include "services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QRegularExpression>

namespace corvalis {

class PreferencesStore;

// Decoding configuration of a video surface; `hwdec` is the libmpv property value.
struct VideoAyar {
    Q_GADGET
    Q_PROPERTY(QString hwdec MEMBER hwdec CONSTANT)
    Q_PROPERTY(bool donanimHizlandirma MEMBER donanimHizlandirma CONSTANT)
public:
    QString hwdec;
    bool donanimHizlandirma = false;
    bool operator==(const VideoAyar&) const = default;
};

// The user's settings, kept in memory and persisted as one record under the preference key "ayar".
// Setters keep every value inside what loading accepts, so a saved record always reads back unchanged.
class Ayar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString bicim READ bicim WRITE setBicim NOTIFY degisti)
    Q_PROPERTY(bool donanim READ donanim WRITE setDonanim NOTIFY degisti)
    Q_PROPERTY(QString oran READ oran WRITE setOran NOTIFY degisti)
    Q_PROPERTY(int tampon READ tampon WRITE setTampon NOTIFY degisti)
    Q_PROPERTY(bool yetiskin READ yetiskin WRITE setYetiskin NOTIFY degisti)
    Q_PROPERTY(bool sifreVar READ sifreVar NOTIFY degisti)
    Q_PROPERTY(QString sonRadyo READ sonRadyo WRITE setSonRadyo NOTIFY degisti)
    Q_PROPERTY(double radyoSes READ radyoSes WRITE setRadyoSes NOTIFY degisti)
    Q_PROPERTY(QString arayuzDili READ arayuzDili WRITE setArayuzDili NOTIFY degisti)
    Q_PROPERTY(corvalis::VideoAyar videoAyar READ videoAyar NOTIFY degisti)

public:
    // Built once by the start-up; reads and writes the preferences store of `platform`.
    explicit Ayar(const Platform& platform, QObject* parent = nullptr);
    ~Ayar() override;
    static Ayar& ornek();
    static Ayar* create(QQmlEngine*, QJSEngine*);

    static constexpr int kTamponEnAz = 16;
    static constexpr int kTamponEnCok = 256;
    static const QStringList& oranlar(); // picture fits in stepping order

    // Reads the stored record (never fails), then sets the interface language.
    QCoro::Task<> yukle();
    // Writes all nine settings; returns at once, the write completes in the background.
    Q_INVOKABLE void kaydet();

    static bool yetiskinMi(const QString& ad);
    Q_INVOKABLE bool yetiskinAdMi(const QString& ad) const { return yetiskinMi(ad); }
    Q_INVOKABLE static QString oranAdi(const QString& oran);
    Q_INVOKABLE QString sonrakiOran();

    // The stored record text of the current values.
    QString kayitMetni() const;

    QString bicim() const { return m_bicim; }
    bool donanim() const { return m_donanim; }
    QString oran() const { return m_oran; }
    int tampon() const { return m_tampon; }
    bool yetiskin() const { return m_yetiskin; }
    // The settings password in its stored form; "" when none is set.
    QString sifre() const { return m_sifre; }
    bool sifreVar() const { return !m_sifre.isEmpty(); }
    QString sonRadyo() const { return m_sonRadyo; }
    double radyoSes() const { return m_radyoSes; }
    QString arayuzDili() const { return m_arayuzDili; }
    VideoAyar videoAyar() const;

    void setBicim(const QString& v);
    void setDonanim(bool v);
    void setOran(const QString& v);
    void setTampon(int v);
    void setYetiskin(bool v);
    void setSifre(const QString& v);
    void setSonRadyo(const QString& v);
    void setRadyoSes(double v);
    void setArayuzDili(const QString& v);

signals:
    void degisti();

private:
    const Platform& m_platform;
    void _varsayilanlar();
    void _oku(const QString& metin);
    template <typename T> void _ata(T& alan, const T& deger);

    QString m_bicim;
    bool m_donanim = true;
    QString m_oran;
    int m_tampon = 32;
    bool m_yetiskin = false;
    QString m_sifre;
    QString m_sonRadyo;
    double m_radyoSes = 80;
    QString m_arayuzDili;
    QPointer<PreferencesStore> m_tercihler;
};

} // namespace corvalis

Q_DECLARE_METATYPE(corvalis::VideoAyar)
