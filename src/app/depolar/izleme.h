#pragma once

#include "services.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <optional>

namespace corvalis {

class PreferencesStore;

// How far each movie ("f" + id) and episode ("b" + id) was watched, and the continue-watching list;
// persisted under the preference key "izleme".
class Izleme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Built once by the start-up; reads and writes the preferences store of `platform`.
    explicit Izleme(const Platform& platform, QObject* parent = nullptr);
    ~Izleme() override;
    static Izleme& ornek();
    static Izleme* create(QQmlEngine*, QJSEngine*);

    static constexpr int kKonumEnCok = 500;
    static constexpr int kDevamEnCok = 40;
    static constexpr qint64 kBitti = -1; // stored position of an item watched to the end

    struct Konum {
        qint64 konum = 0; // whole seconds, or kBitti
        qint64 sure = 0;  // whole seconds
        bool operator==(const Konum&) const = default;
    };

    // Reads the stored record; never fails.
    QCoro::Task<> yukle();

    // Records a playback position and the item's duration, in seconds (fractions are dropped).
    void konumYaz(const QString& anahtar, double konum, double sure);
    // The resume position in seconds, or none (not started, under 30 s, or finished).
    std::optional<qint64> konum(const QString& anahtar) const;
    Q_INVOKABLE bool bitti(const QString& anahtar) const;
    // Watched fraction 0..1 for progress bars; 0 for a finished item.
    Q_INVOKABLE double ilerleme(const QString& anahtar) const;

    // Puts an entry (with the members "tur" and "id") at the front of the continue-watching list.
    void devamEkle(const QJsonObject& kayit);
    QList<QJsonObject> devamListesi(const QString& tur) const;
    const QList<QJsonObject>& devam() const { return m_devam; }

    // Forgets all positions and the continue-watching list.
    Q_INVOKABLE void sifirla();

    // The stored entries, from least to most recently written.
    QStringList anahtarlar() const { return m_sira; }
    std::optional<Konum> kayit(const QString& anahtar) const;
    QString kayitMetni() const;

    // Trims the positions and writes the stored record.
    void _yaz();

signals:
    void degisti();

private:
    const Platform& m_platform;
    void _oku(const QString& metin);
    void _konumKoy(const QString& anahtar, Konum k);

    QHash<QString, Konum> m_konum;
    QStringList m_sira; // keys of m_konum in writing order
    QList<QJsonObject> m_devam;
    QPointer<PreferencesStore> m_tercihler;
};

} // namespace corvalis
