#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstring>
#include <optional>

namespace corvalis {

// Content records: immutable values built from the provider's answers and shared freely (the texts are
// implicitly shared, so copies are cheap). Nobody changes a record after it was built.

struct Kategori {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString ad MEMBER ad CONSTANT)
public:
    QString id;
    QString ad;
    bool operator==(const Kategori&) const = default;
};

// A live TV channel or a radio station.
struct Kanal {
    Q_GADGET
    Q_PROPERTY(QString sid MEMBER sid CONSTANT)
    Q_PROPERTY(QString ad MEMBER ad CONSTANT)
    Q_PROPERTY(QString logo MEMBER logo CONSTANT)
    Q_PROPERTY(QString kategoriId MEMBER kategoriId CONSTANT)
    Q_PROPERTY(QString epgId MEMBER epgId CONSTANT)
    Q_PROPERTY(bool radyo MEMBER radyo CONSTANT)
    Q_PROPERTY(int arsivGun MEMBER arsivGun CONSTANT)
public:
    QString sid;
    QString ad;
    QString logo;
    QString kategoriId;
    QString epgId;
    bool radyo = false;
    // Days the server keeps recordings of this channel for catch-up; 0 when it keeps none.
    int arsivGun = 0;
    // Made once when the catalogue is read, so that a search or a pass over tens of thousands of channels
    // neither folds nor hashes each one again; empty and 0 in a record made elsewhere.
    QString anahtar;      // the name's search folding (katlama.h)
    quint32 sidOzeti = 0; // ozet(sid)
    // The record's fields; the derived ones above follow from them.
    bool operator==(const Kanal& o) const {
        return sid == o.sid && ad == o.ad && logo == o.logo && kategoriId == o.kategoriId &&
               epgId == o.epgId && radyo == o.radyo && arsivGun == o.arsivGun;
    }
    // A cheap hash of a sid, for passes over every channel: four characters per round (sids are a few
    // characters long). Never 0.
    static quint32 ozet(QStringView s) {
        const QChar* p = s.data();
        qsizetype n = s.size();
        quint64 h = quint64(n) * 0x9e3779b97f4a7c15ull;
        const auto karistir = [&h](quint64 w) {
            h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
            h ^= h >> 31;
        };
        for (; n >= 4; p += 4, n -= 4) {
            quint64 w;
            std::memcpy(&w, p, 8);
            karistir(w);
        }
        if (n) { // a fixed-size read per character; a variable-length copy would be a library call
            quint64 w = 0;
            for (qsizetype j = 0; j < n; ++j)
                w |= quint64(p[j].unicode()) << (16 * j);
            karistir(w);
        }
        return quint32(h ^ (h >> 32)) | 1u;
    }
    quint32 ozet() const { return sidOzeti ? sidOzeti : ozet(sid); }
};

// A movie or a series as listed in a catalogue.
struct Afis {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString ad MEMBER ad CONSTANT)
    Q_PROPERTY(QString resim MEMBER resim CONSTANT)
    Q_PROPERTY(QString puan MEMBER puan CONSTANT)
    Q_PROPERTY(qint64 eklenme MEMBER eklenme CONSTANT)
    Q_PROPERTY(QString kategoriId MEMBER kategoriId CONSTANT)
    Q_PROPERTY(QString uzanti MEMBER uzanti CONSTANT)
    Q_PROPERTY(bool dizi MEMBER dizi CONSTANT)
public:
    QString id;
    QString ad;
    QString resim;
    QString puan;
    qint64 eklenme = 0; // seconds since 1970-01-01 UTC, 0 when unknown
    QString kategoriId;
    QString uzanti; // container extension of a movie, "" for a series
    bool dizi = false;
    bool operator==(const Afis&) const = default;
};

// Details of a movie or series.
struct Bilgi {
    Q_GADGET
    Q_PROPERTY(QString ozet MEMBER ozet CONSTANT)
    Q_PROPERTY(QString oyuncular MEMBER oyuncular CONSTANT)
    Q_PROPERTY(QString yonetmen MEMBER yonetmen CONSTANT)
    Q_PROPERTY(QString turler MEMBER turler CONSTANT)
    Q_PROPERTY(QString yil MEMBER yil CONSTANT)
    Q_PROPERTY(QString sure MEMBER sure CONSTANT)
    Q_PROPERTY(QString puan MEMBER puan CONSTANT)
    Q_PROPERTY(QString resim MEMBER resim CONSTANT)
    Q_PROPERTY(QString fon MEMBER fon CONSTANT)
    Q_PROPERTY(QString uzanti MEMBER uzanti CONSTANT)
public:
    QString ozet;
    QString oyuncular;
    QString yonetmen;
    QString turler;
    QString yil;
    QString sure; // already translated
    QString puan;
    QString resim;
    QString fon;
    QString uzanti;
    bool operator==(const Bilgi&) const = default;
};

// An episode of a series.
struct Bolum {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(int sezon MEMBER sezon CONSTANT)
    Q_PROPERTY(int no MEMBER no CONSTANT)
    Q_PROPERTY(QString ad MEMBER ad CONSTANT)
    Q_PROPERTY(QString uzanti MEMBER uzanti CONSTANT)
    Q_PROPERTY(QString sure MEMBER sure CONSTANT)
    Q_PROPERTY(QString ozet MEMBER ozet CONSTANT)
    Q_PROPERTY(QString resim MEMBER resim CONSTANT)
public:
    QString id;
    int sezon = 1;
    int no = 0;
    QString ad;
    QString uzanti;
    QString sure;
    QString ozet;
    QString resim;
    bool operator==(const Bolum&) const = default;
};

// A programme guide entry.
struct Program {
    Q_GADGET
    Q_PROPERTY(QString ad MEMBER ad CONSTANT)
    Q_PROPERTY(QDateTime bas MEMBER bas CONSTANT)
    Q_PROPERTY(QDateTime son MEMBER son CONSTANT)
    Q_PROPERTY(QString aciklama MEMBER aciklama CONSTANT)
public:
    QString ad;
    QDateTime bas;
    QDateTime son;
    QString aciklama;
    // What the full guide said about a recording of this programme ("has_archive"); none when it said
    // nothing.
    std::optional<bool> arsiv;
    // Offset of the server's wall clock from UTC at the start, as the guide's own local start text shows it.
    std::optional<int> sunucuFarki;
    bool operator==(const Program&) const = default;
};

// Series details with the episodes by season (seasons ascending, episodes ascending within a season).
struct DiziBilgi {
    Bilgi bilgi;
    QMap<int, QList<Bolum>> sezonlar;
    bool operator==(const DiziBilgi&) const = default;
};

} // namespace corvalis

Q_DECLARE_METATYPE(corvalis::Kategori)
Q_DECLARE_METATYPE(corvalis::Kanal)
Q_DECLARE_METATYPE(corvalis::Afis)
Q_DECLARE_METATYPE(corvalis::Bilgi)
Q_DECLARE_METATYPE(corvalis::Bolum)
Q_DECLARE_METATYPE(corvalis::Program)
