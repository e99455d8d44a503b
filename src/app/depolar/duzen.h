#pragma once

#include "kayitlar.h"
#include "services.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvalis {

class PreferencesStore;

// A set of texts that remembers the order in which its members were added (stored as an array in that order).
class SiraliKume {
public:
    SiraliKume() = default;
    SiraliKume(std::initializer_list<QString> ogeler) {
        for (const QString& s : ogeler)
            ekle(s);
    }
    bool iceriyor(const QString& s) const { return m_kume.contains(s); }
    // Both return whether the set changed.
    bool ekle(const QString& s);
    bool cikar(const QString& s);
    void temizle() {
        m_liste.clear();
        m_kume.clear();
    }
    const QStringList& liste() const { return m_liste; }
    const QSet<QString>& kume() const { return m_kume; }
    qsizetype boyut() const { return m_liste.size(); }
    bool bos() const { return m_liste.isEmpty(); }
    bool operator==(const SiraliKume& o) const { return m_liste == o.m_liste; }

private:
    QStringList m_liste;
    QSet<QString> m_kume;
};

// The channels of one category as positions in the list they were chosen from: it shares that list, so no
// record is copied however many channels the category has.
class KanalGorunumu {
public:
    KanalGorunumu() = default;
    // The whole list.
    explicit KanalGorunumu(QList<Kanal> liste) : m_liste(std::move(liste)), m_hepsi(true) {}
    KanalGorunumu(QList<Kanal> liste, QList<int> yerler)
        : m_liste(std::move(liste)), m_yerler(std::move(yerler)) {}

    qsizetype size() const { return m_hepsi ? m_liste.size() : m_yerler.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    // The position in the source list of the channel at `i`.
    int yer(qsizetype i) const { return m_hepsi ? int(i) : m_yerler.at(i); }
    const Kanal& at(qsizetype i) const { return m_liste.at(yer(i)); }
    const Kanal& operator[](qsizetype i) const { return at(i); }
    const Kanal& first() const { return at(0); }
    const QList<Kanal>& kaynak() const { return m_liste; }
    // Copies the records: for small lists only.
    QList<Kanal> toList() const;
    operator QList<Kanal>() const { return toList(); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Kanal;
        using difference_type = qsizetype;
        using pointer = const Kanal*;
        using reference = const Kanal&;
        const_iterator() = default;
        const_iterator(const KanalGorunumu* g, qsizetype i) : m_g(g), m_i(i) {}
        const Kanal& operator*() const { return m_g->at(m_i); }
        const Kanal* operator->() const { return &m_g->at(m_i); }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int) {
            auto eski = *this;
            ++m_i;
            return eski;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

    private:
        const KanalGorunumu* m_g = nullptr;
        qsizetype m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QList<Kanal> m_liste;
    QList<int> m_yerler;
    bool m_hepsi = false;
};

// How the user has arranged the live TV channel list, persisted under the preference key "duzen". The fields
// are public: the live TV screen edits `gizli` and `sira` directly and then calls kaydet().
class Duzen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Built once by the start-up; reads and writes the preferences store of `platform`.
    explicit Duzen(const Platform& platform, QObject* parent = nullptr);
    ~Duzen() override;
    static Duzen& ornek();
    static Duzen* create(QQmlEngine*, QJSEngine*);

    static const QString kFav; // "__fav__"
    static const QString kSon; // "__son__"
    static const QString kTum; // "__tum__"
    static constexpr int kSonEnCok = 12;

    QStringList katSira;             // custom category order; empty: the default order
    SiraliKume katGizli;             // hidden categories (pseudo or provider)
    QMap<QString, QStringList> sira; // custom channel order of a provider category
    QMap<QString, SiraliKume> gizli; // channels removed from a category ("__tum__" included)
    QStringList fav;                 // favourites, in the user's order
    QStringList son;                 // recently watched, most recent first
    std::optional<QString> sonKanal; // the channel watched last

    // Reads the stored record; never fails.
    QCoro::Task<> yukle();
    // Writes the whole layout; returns at once, the write completes in the background.
    Q_INVOKABLE void kaydet();
    QString kayitMetni() const;

    // The categories of the live TV screen: the pseudo categories and the given provider categories in the
    // user's order, hidden ones left out unless `hepsi`.
    QList<Kategori> kategoriler(const QList<Kategori>& liste, bool hepsi = false) const;
    // The channels of one category out of the given visible channels, as a view that shares `liste`.
    KanalGorunumu kanallar(const QString& katId, const QList<Kanal>& liste) const;
    // The same list as positions in `liste`: what a list model over the catalogue needs, without copying
    // tens of thousands of records on every keystroke.
    QList<int> kanalYerleri(const QString& katId, const QList<Kanal>& liste) const;

    Q_INVOKABLE void izlendi(const QString& sid);
    Q_INVOKABLE bool favoriDegis(const QString& sid);
    Q_INVOKABLE bool favoriMi(const QString& sid) const { return fav.contains(sid); }
    Q_INVOKABLE void kanalSil(const QString& katId, const QString& sid);
    void kanalTasi(const QString& katId, const QList<Kanal>& liste, qsizetype eski, qsizetype yeni);
    Q_INVOKABLE void katGizleDegis(const QString& katId);
    void katSiraYaz(const QList<Kategori>& kategoriler);
    Q_INVOKABLE void katSifirla();
    Q_INVOKABLE void hepsiniSifirla();
    Q_INVOKABLE void sifirla();

    // Orders `liste` by the first occurrences of the items' keys in `sira`; the others follow in their order.
    template <typename T, typename Anahtar>
    static QList<T> _sirala(const QList<T>& liste, const QStringList& sira, Anahtar anahtar);

signals:
    // Emitted on every save, so that views showing the arrangement redraw.
    void degisti();

private:
    const Platform& m_platform;
    QList<int> _tumYerleri(const QList<Kanal>& liste) const;
    QList<int> _katYerleri(const QString& katId, const QList<Kanal>& liste) const;
    struct TumOnbellek {
        QList<Kanal> liste;
        QMap<QString, SiraliKume> gizli;
        SiraliKume katGizli;
        QList<int> yerler;
    };
    mutable std::optional<TumOnbellek> m_tumOnbellek;
    void _oku(const QString& metin);
    void _temizle();

    QPointer<PreferencesStore> m_tercihler;
};

template <typename T, typename Anahtar>
QList<T> Duzen::_sirala(const QList<T>& liste, const QStringList& sira, Anahtar anahtar) {
    if (sira.isEmpty()) return liste;
    QHash<QString, qsizetype> yer;
    yer.reserve(sira.size());
    for (qsizetype i = sira.size() - 1; i >= 0; --i)
        yer.insert(sira.at(i), i); // the first occurrence wins
    // A counting sort by position in `sira`: linear, and stable for items with the same key.
    std::vector<qsizetype> konum(size_t(liste.size()));
    std::vector<qsizetype> bas(size_t(sira.size()) + 1, 0);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const auto it = yer.constFind(anahtar(liste.at(i)));
        konum[size_t(i)] = it == yer.constEnd() ? -1 : *it;
        if (konum[size_t(i)] >= 0) ++bas[size_t(konum[size_t(i)]) + 1];
    }
    for (size_t k = 1; k < bas.size(); ++k)
        bas[k] += bas[k - 1];
    const qsizetype eslesen = bas.back();
    std::vector<qsizetype> sirali(static_cast<size_t>(eslesen));
    QList<T> sonuc;
    sonuc.reserve(liste.size());
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (konum[size_t(i)] >= 0) sirali[size_t(bas[size_t(konum[size_t(i)])]++)] = i;
    for (qsizetype i : sirali)
        sonuc.append(liste.at(i));
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (konum[size_t(i)] < 0) sonuc.append(liste.at(i));
    return sonuc;
}

} // namespace corvalis
