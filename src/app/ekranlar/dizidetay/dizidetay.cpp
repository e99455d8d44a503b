/*
 * Shows a series' seasons and episodes, loads its info from the Xtream object when built, and
 * plays episodes through OynaticiEkran. _yukle fills _bilgi and picks a season, and _bolumleriKur
 * turns that season into BolumModeli rows with progress from Izleme. _anaDugme derives the single
 * main button (watch, next or continue) from the series' entry in Izleme's continue list. Playing
 * writes that entry, and when the player closes the rows are rebuilt. The _kapandi flag and a
 * QPointer keep coroutines from touching a closed or destroyed screen after an await.
 */
#include "dizidetay.h"

#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "izleme.h"
#include "jsonmetin.h"
#include "oynaticiekran.h"
#include "sureyaz.h"
#include "veri.h"

#include <QJsonObject>
#include <QPointer>
#include <functional>

namespace corvalis {

namespace {

// A linear search by id that returns -1 when absent, which callers test before indexing.
qsizetype yeri(const QList<Bolum>& liste, const QString& id) {
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (liste.at(i).id == id) return i;
    return -1;
}

} // namespace

int BolumModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

QVariant BolumModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= m_satirlar.size()) return {};
    const Satir& s = m_satirlar.at(index.row());
    switch (role) {
    case BolumRol:
        return QVariant::fromValue(s.bolum);
    case SatirAdiRol:
        return s.satirAdi;
    case IlerlemeRol:
        return s.ilerleme;
    case IzlendiRol:
        // An episode counts as watched at progress 1, which _bolumleriKur sets for finished ones.
        return s.ilerleme >= 1;
    }
    return {};
}

QHash<int, QByteArray> BolumModeli::roleNames() const {
    return {
        {BolumRol, "bolum"}, {SatirAdiRol, "satirAdi"}, {IlerlemeRol, "ilerleme"}, {IzlendiRol, "izlendi"}};
}

// When the new rows hold the same episodes in the same order, only their values are signalled as
// changed, which avoids a reset that would rebuild every row in the view.
void BolumModeli::koy(QList<Satir> satirlar) {
    bool ayni = satirlar.size() == m_satirlar.size();
    for (qsizetype i = 0; ayni && i < satirlar.size(); ++i)
        ayni = satirlar.at(i).bolum == m_satirlar.at(i).bolum;
    if (ayni) {
        m_satirlar = std::move(satirlar);
        if (!m_satirlar.isEmpty()) emit dataChanged(index(0), index(int(m_satirlar.size()) - 1));
        return;
    }
    beginResetModel();
    m_satirlar = std::move(satirlar);
    endResetModel();
}

DiziDetay::DiziDetay(Afis afis, QObject* parent) : Ekran(parent), _afis(std::move(afis)), _bolumModeli(this) {
    // Coroutines test _kapandi after each await, because the object can outlive the closing of the
    // screen.
    connect(this, &Ekran::kapandi, this, [this] { _kapandi = true; });
    // Loading starts at once, and the task runs on its own.
    _yukle();
}

QUrl DiziDetay::gorunum() const {
    return gorunumAdresi("ekranlar/dizidetay/DiziDetayGorunumu.qml");
}

QCoro::Task<> DiziDetay::_yukle() {
    _yukleniyor = true;
    _hata.clear();
    emit degisti();

    QPointer<DiziDetay> bu(this);
    std::optional<DiziBilgi> cevap;
    // Without an Xtream object, or when the request throws, cevap stays empty and the failure
    // branch below runs.
    if (const std::shared_ptr<const Xtream> x = Veri::ornek().xtream()) {
        try {
            auto istek = x->diziBilgi(_afis.id);
            cevap = co_await std::move(istek);
        } catch (...) {
        }
    }
    // After the await the screen may be destroyed or closed, and then nothing is touched.
    if (!bu || bu->_kapandi) co_return;

    if (cevap) {
        // The last watched episode is found before cevap is moved into _bilgi. Its season wins
        // over the lowest one in the ordered map.
        const std::optional<Bolum> son = _sonBolum(*cevap);
        _bilgi = std::move(cevap);
        if (son)
            _sezon = son->sezon;
        else if (!_bilgi->sezonlar.isEmpty())
            _sezon = _bilgi->sezonlar.firstKey();
        else
            _sezon.reset();
        if (_bilgi->sezonlar.isEmpty()) _hata = dil(QStringLiteral("Bu dizide bölüm yok"));
        _bolumleriKur();
    } else {
        // An earlier answer stays on the page.
        _hata = dil(QStringLiteral("Bölümler yüklenemedi"));
    }
    _yukleniyor = false;
    emit degisti();
}

bool DiziDetay::tekrarVar() const {
    // Retry is offered only for the load failure, matched by its translated text, and not for a
    // series with no episodes.
    return !_hata.isEmpty() && _hata == dil(QStringLiteral("Bölümler yüklenemedi"));
}

std::optional<Bolum> DiziDetay::_sonBolum(const DiziBilgi& bilgi) const {
    // Only the first continue entry of this series is used. If its episode is missing from the
    // info, the result is empty without looking at later entries.
    for (const QJsonObject& e : Izleme::ornek().devam()) {
        if (jsonDegerMetni(e.value(QStringLiteral("tur"))) != QLatin1String("dizi") ||
            jsonDegerMetni(e.value(QStringLiteral("id"))) != _afis.id)
            continue;
        const QString bolum = jsonDegerMetni(e.value(QStringLiteral("bolum")));
        for (const QList<Bolum>& sezon : bilgi.sezonlar)
            for (const Bolum& b : sezon)
                if (b.id == bolum) return b;
        return std::nullopt;
    }
    return std::nullopt;
}

QString DiziDetay::_bolumAd(const Bolum& bolum) const {
    // An empty name, or one that merely repeats the series name, falls back to a numbered label.
    if (!bolum.ad.isEmpty() && bolum.ad != _afis.ad) return bolum.ad;
    return dil(QStringLiteral("{0}. Bölüm"), {bolum.no});
}

QString DiziDetay::_altBaslik(const Bolum& bolum) const {
    const QString ad = _bolumAd(bolum);
    // The name is appended only when it says more than the number. For example, season 2, episode
    // 5 named "Pilot" reads "2. Sezon · 5. Bölüm · Pilot" before translation.
    const QString ek =
        ad == dil(QStringLiteral("{0}. Bölüm"), {bolum.no}) ? QString() : QStringLiteral(" · ") + ad;
    return dil(QStringLiteral("{0}. Sezon · {1}. Bölüm{2}"), {bolum.sezon, bolum.no, ek});
}

std::optional<DiziDetay::AnaDugme> DiziDetay::_anaDugme() const {
    if (!altVar()) return std::nullopt;
    const Izleme& izleme = Izleme::ornek();
    AnaDugme d;
    const std::optional<Bolum> son = _sonBolum(*_bilgi);
    // With no recorded progress, the first episode of the first season is offered, or no button if
    // that season is empty.
    if (!son) {
        const QList<Bolum>& ilk = _bilgi->sezonlar.first();
        if (ilk.isEmpty()) return std::nullopt;
        d.tur = AnaDugme::Izle;
        d.bolum = ilk.first();
        d.metin = dil(QStringLiteral("▶  İzle: S{0} B{1}"), {d.bolum.sezon, d.bolum.no});
        return d;
    }
    const QList<Bolum> sezon = _bilgi->sezonlar.value(son->sezon);
    const qsizetype i = yeri(sezon, son->id);
    // A finished episode with a successor in the same season offers the next one at its own saved
    // position. The last episode of a season falls through to continuing itself.
    if (izleme.bitti(_anahtar(*son)) && i + 1 < sezon.size()) {
        d.tur = AnaDugme::Siradaki;
        d.bolum = sezon.at(i + 1);
        d.konum = izleme.konum(_anahtar(d.bolum));
        d.metin = dil(QStringLiteral("▶  Sıradaki: S{0} B{1}"), {d.bolum.sezon, d.bolum.no});
        return d;
    }
    d.tur = AnaDugme::Devam;
    d.bolum = *son;
    d.konum = izleme.konum(_anahtar(*son));
    d.metin =
        dil(QStringLiteral("▶  Devam et: S{0} B{1}{2}"),
            {d.bolum.sezon, d.bolum.no, d.konum ? QStringLiteral("  ") + sureYaz(*d.konum) : QString()});
    return d;
}

QVariantList DiziDetay::dugmeler() const {
    const std::optional<AnaDugme> d = _anaDugme();
    if (!d) return {};
    return {QVariantMap{{QStringLiteral("metin"), d->metin}, {QStringLiteral("birincil"), true}}};
}

void DiziDetay::dugmeBas(int sira) {
    const std::optional<AnaDugme> d = _anaDugme();
    if (sira != 0 || !d) return;
    // Only index 0 exists, matching the single button from dugmeler, and the button is recomputed
    // at press time.
    _izle(d->bolum, d->konum ? std::optional<double>(double(*d->konum)) : std::nullopt);
}

QVariantList DiziDetay::sezonlar() const {
    QVariantList out;
    if (!_bilgi) return out;
    for (auto it = _bilgi->sezonlar.cbegin(); it != _bilgi->sezonlar.cend(); ++it)
        out.append(QVariantMap{{QStringLiteral("no"), it.key()},
                               {QStringLiteral("metin"), dil(QStringLiteral("{0}. Sezon"), {it.key()})}});
    return out;
}

void DiziDetay::sezonSec(int sezon) {
    // Any number is accepted; a season missing from the info yields an empty list.
    _sezon = sezon;
    _bolumleriKur();
    emit degisti();
}

void DiziDetay::_bolumleriKur() {
    const Izleme& izleme = Izleme::ornek();
    QList<BolumModeli::Satir> satirlar;
    if (_bilgi && _sezon) {
        const QList<Bolum> liste = _bilgi->sezonlar.value(*_sezon);
        satirlar.reserve(liste.size());
        for (const Bolum& b : liste) {
            BolumModeli::Satir s;
            s.bolum = b;
            const QString ad = _bolumAd(b);
            // A name that only repeats the number reads "3. Bölüm", not "3. 3. Bölüm".
            s.satirAdi =
                QString::number(b.no) + QStringLiteral(". ") +
                (ad == dil(QStringLiteral("{0}. Bölüm"), {b.no}) ? dil(QStringLiteral("Bölüm")) : ad);
            const QString anahtar = _anahtar(b);
            // Finished episodes show full progress whatever their saved position.
            s.ilerleme = izleme.bitti(anahtar) ? 1.0 : izleme.ilerleme(anahtar);
            satirlar.append(std::move(s));
        }
    }
    _bolumModeli.koy(std::move(satirlar));
}

void DiziDetay::bolumSec(int satir) {
    // Rows are read from the model, so the index matches what the view shows.
    const QList<BolumModeli::Satir>& satirlar = _bolumModeli.satirlar();
    if (satir < 0 || satir >= satirlar.size()) return;
    const Bolum b = satirlar.at(satir).bolum;
    const std::optional<qint64> konum = Izleme::ornek().konum(_anahtar(b));
    _izle(b, konum ? std::optional<double>(double(*konum)) : std::nullopt);
}

void DiziDetay::_devamYaz(const Bolum& bolum) const {
    _devamYaz(_afis, bolum);
}

void DiziDetay::_devamYaz(const Afis& dizi, const Bolum& bolum) {
    Izleme::ornek().devamEkle(
        QJsonObject{{QStringLiteral("tur"), QStringLiteral("dizi")},
                    {QStringLiteral("id"), dizi.id},
                    {QStringLiteral("ad"), dizi.ad},
                    {QStringLiteral("resim"), dizi.resim},
                    {QStringLiteral("puan"), dizi.puan},
                    {QStringLiteral("bolum"), bolum.id},
                    {QStringLiteral("etiket"), QStringLiteral("S%1 B%2").arg(bolum.sezon).arg(bolum.no)}});
}

QCoro::Task<> DiziDetay::_izle(Bolum bolum, std::optional<double> konum) {
    const std::shared_ptr<const Xtream> x = Veri::ornek().xtream();
    if (!x || !_bilgi) co_return;
    // The whole season becomes the playlist, so the player can move between episodes, and the
    // chosen episode's index is where it starts.
    const QList<Bolum> sezon = _bilgi->sezonlar.value(bolum.sezon);
    const qsizetype sira = yeri(sezon, bolum.id);
    // An episode no longer present in the loaded info is not played.
    if (sira < 0) co_return;
    // The continue entry is written before the player opens, so it exists even if no change is
    // reported.
    _devamYaz(bolum);

    QList<Parca> parcalar;
    parcalar.reserve(sezon.size());
    for (const Bolum& e : sezon) {
        Parca p;
        p.adres = x->bolumAdresi(e.id, e.uzanti);
        p.baslik = _afis.ad;
        p.altBaslik = _altBaslik(e);
        p.anahtar = _anahtar(e);
        // An episode without its own picture uses the series poster.
        p.resim = !e.resim.isEmpty() ? e.resim : _afis.resim;
        parcalar.append(std::move(p));
    }
    // Holds values, not this screen: the player reports item changes to the store directly.
    std::function<void(int)> degisince = [dizi = _afis, sezon](int j) {
        if (j >= 0 && j < sezon.size()) _devamYaz(dizi, sezon.at(j));
    };
    QPointer<DiziDetay> bu(this);
    auto* oynatici = new OynaticiEkran(std::move(parcalar), int(sira), konum, std::move(degisince));
    auto bekle = gezgin()->itVeBekle(oynatici);
    co_await std::move(bekle);
    // After the player closes, the screen may be gone. Otherwise the season of the latest recorded
    // episode is reselected and the progress rows are refreshed.
    if (!bu || bu->_kapandi || !bu->_bilgi) co_return;
    if (const std::optional<Bolum> son = _sonBolum(*_bilgi)) _sezon = son->sezon;
    _bolumleriKur();
    emit degisti();
}

bool DiziDetay::tus(int key, int, const QString&, bool) {
    // Escape and Backspace go back, and other keys are left to the view.
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace) {
        gezgin()->geri();
        return true;
    }
    return false;
}

} // namespace corvalis
