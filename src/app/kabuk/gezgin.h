#pragma once

#include "ekran.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>

namespace corvalis {

// The screen stack. A QML Repeater in the root application draws its entries; the top one has the keyboard.
class Gezgin : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int sayi READ sayi NOTIFY sayiChanged)
    Q_PROPERTY(QObject* ust READ ustNesne NOTIFY sayiChanged)

public:
    enum Rol {
        DenetleyiciRol = Qt::UserRole + 1,
        GorunumRol,
        DiyalogRol,
        AyriliyorRol,
        UstRol,
        GorunurRol,
        GecisRol,
        AgirRol
    };

    static Gezgin* create(QQmlEngine*, QJSEngine*);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Pushes a screen (the stack takes ownership).
    void it(Ekran* ekran);
    // Pushes a screen and waits until it is closed; returns its result.
    QCoro::Task<QVariant> itVeBekle(Ekran* ekran);
    // Replaces the top screen by another (the old one fades out as the new one fades in).
    void degistir(Ekran* ekran);
    // Replaces the whole stack by the given screens, bottom first, at once and without transitions (a
    // language change builds every screen again).
    void hepsiniDegistir(const QList<Ekran*>& yeniler);
    // Takes a screen (and every screen above it) off the stack.
    void cikar(Ekran* ekran, const QVariant& sonuc = {});
    // A back request: pops the top screen unless it refuses or is the last one.
    Q_INVOKABLE void geri();
    QCoro::Task<bool> geriIstegi();

    int sayi() const;
    Ekran* ust() const;
    QObject* ustNesne() const { return ust(); }
    QList<Ekran*> ekranlar() const;

    // Set by the root view: screens have views that animate their leaving and report the end.
    Q_INVOKABLE void gorunumBaglandi();
    Q_INVOKABLE void gorunumHazir(QObject* denetleyici);
    Q_INVOKABLE void ayrilisBitti(QObject* denetleyici);

signals:
    void sayiChanged();

private:
    // Only gezgin() makes one: a public default constructor would make QML build its own instance.
    Gezgin() = default;
    friend Gezgin* gezgin();

    struct Kayit {
        QPointer<Ekran> ekran;
        bool ayriliyor = false;
        bool gecis = true; // fades in and out
    };
    int etkinSayi() const;
    void ayril(int satir, const QVariant& sonuc);
    void kaldir(int satir);
    void rollerDegisti();
    void gosterildiBildir(Ekran* ekran);

    QList<Kayit> m_kayitlar;
    bool m_gorunumVar = false;
};

// The global key of the screen stack: created on first use, never replaced.
Gezgin* gezgin();

} // namespace corvalis
