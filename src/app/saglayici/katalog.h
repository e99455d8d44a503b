#pragma once

#include "kayitlar.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvalis {

namespace katalog_ic {
struct Depo;
}

// A movie or series catalogue in compact form: all texts of all titles in one UTF-8 buffer, numbers in fixed
// fields, the repeated small values (category id, extension, rating, the address part before the poster's
// file name) stored once. An `Afis` is made only for the title asked for, so a list model pays for the rows
// in view, not for 250,000 titles. Copies share the data; nothing changes it after it was built.
class AfisListesi {
public:
    AfisListesi() = default;

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The record of the title at `i` (0 <= i < size()).
    Afis at(qsizetype i) const;
    Afis operator[](qsizetype i) const { return at(i); }
    Afis first() const { return at(0); }
    QList<Afis> toList() const;

    // Single fields, without making the whole record.
    QString id(qsizetype i) const;
    QString ad(qsizetype i) const;
    QString kategoriId(qsizetype i) const; // stored once per category: no allocation
    qint64 eklenme(qsizetype i) const;
    // The title and its search folding (katlama.h), as UTF-8.
    std::string_view adUtf8(qsizetype i) const;
    std::string_view anahtar(qsizetype i) const;

    // Whether the folded title at `i` contains `katlanmisSorgu` (UTF-8, already folded).
    bool iceriyor(qsizetype i, std::string_view katlanmisSorgu) const;
    // Positions of the titles whose folded title contains the folded `sorgu`, in order.
    QList<int> ara(QStringView sorgu) const;

    // Bytes held by this catalogue (shared by its copies).
    qsizetype bellek() const;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Afis;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Afis;
        const_iterator(const AfisListesi* l, qsizetype i) : m_l(l), m_i(i) {}
        Afis operator*() const { return m_l->at(m_i); }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

    private:
        const AfisListesi* m_l;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    friend class AfisKurucu;
    std::shared_ptr<const katalog_ic::Depo> d;
};

// Builds an AfisListesi title by title (one builder per parse, on one thread).
class AfisKurucu {
public:
    AfisKurucu(bool dizi, qsizetype tahmin = 0);
    ~AfisKurucu();
    AfisKurucu(const AfisKurucu&) = delete;
    AfisKurucu& operator=(const AfisKurucu&) = delete;
    AfisKurucu(AfisKurucu&&) noexcept;
    AfisKurucu& operator=(AfisKurucu&&) noexcept;

    // Texts are UTF-8 and final (the title trimmed); `puan` is the provider's rating text, turned into the
    // shown rating once per distinct value.
    void ekle(std::string_view id, std::string_view ad, std::string_view resim, std::string_view puan,
              qint64 eklenme, std::string_view kategoriId, std::string_view uzanti);
    // Appends the titles of another builder, in their order, and empties it.
    void katil(AfisKurucu&& diger);
    AfisListesi bitir();

private:
    std::unique_ptr<katalog_ic::Depo> d;
    struct Sozluk;
    std::unique_ptr<Sozluk> m_sozluk;
};

} // namespace corvalis
