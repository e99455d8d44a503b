#pragma once

#include "ekran.h"
#include "kayitlar.h"

#include <QVariant>
#include <QVariantList>
#include <optional>

namespace corvalis {

// The page of one movie: its details from the provider and the buttons that start the player, from the
// beginning or from where the user left off.
class FilmDetay : public corvalis::Ekran {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed from C++")
    Q_PROPERTY(QVariant afis READ afisDegeri CONSTANT)
    Q_PROPERTY(QVariant bilgi READ bilgiDegeri NOTIFY degisti)
    Q_PROPERTY(bool yukleniyor READ yukleniyor NOTIFY degisti)
    Q_PROPERTY(QVariantList dugmeler READ dugmeler NOTIFY degisti)

public:
    explicit FilmDetay(Afis afis, QObject* parent = nullptr);

    QUrl gorunum() const override;
    bool tus(int key, int modifiers, const QString& text, bool autoRepeat) override;

    const Afis& afis() const { return _afis; }
    QVariant afisDegeri() const { return QVariant::fromValue(_afis); }
    const std::optional<Bilgi>& bilgi() const { return _bilgi; }
    // The details for the view: null while absent.
    QVariant bilgiDegeri() const { return _bilgi ? QVariant::fromValue(*_bilgi) : QVariant(); }
    bool yukleniyor() const { return _yukleniyor; }
    // Watch-progress key of the movie.
    QString _anahtar() const { return QStringLiteral("f") + _afis.id; }
    // The action buttons, in order, as maps {"metin", "birincil"}; read from the saved position.
    QVariantList dugmeler() const;
    // The button at `sira` was pressed.
    Q_INVOKABLE void dugmeBas(int sira);

    QCoro::Task<> _yukle();
    // Plays the movie from `konum` seconds, or from the beginning.
    QCoro::Task<> _izle(std::optional<double> konum);

signals:
    void degisti();

private:
    const Afis _afis;
    std::optional<Bilgi> _bilgi;
    bool _yukleniyor = true;
    bool _kapandi = false;
};

} // namespace corvalis
