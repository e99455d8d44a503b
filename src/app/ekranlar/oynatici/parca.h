#pragma once

#include <QMetaType>
#include <QString>

namespace corvalis {

// One item of the on-demand play list: a movie, or one episode of a season.
struct Parca {
    Q_GADGET
    Q_PROPERTY(QString adres MEMBER adres)
    Q_PROPERTY(QString baslik MEMBER baslik)
    Q_PROPERTY(QString altBaslik MEMBER altBaslik)
    Q_PROPERTY(QString anahtar MEMBER anahtar)
    Q_PROPERTY(QString resim MEMBER resim)
public:
    QString adres;     // stream address
    QString baslik;    // movie or series name
    QString altBaslik; // season and episode line; empty for movies
    QString anahtar;   // watch-progress key: "f" + movie id or "b" + episode id
    QString resim;     // picture address: the poster, or the episode's picture
    bool operator==(const Parca&) const = default;
};

} // namespace corvalis

Q_DECLARE_METATYPE(corvalis::Parca)
