// The category and channel columns of the live TV screen.
#include "canliekran.h"

#include "clock.h"
#include "dil.h"
#include "duzen.h"
#include "katlama.h"
#include "tema.h"
#include "veri.h"

#include <QCoroFuture>
#include <QtConcurrent>

#include <algorithm>

namespace corvalis {

namespace {
// The catalogue's parser folds every name once; a channel made elsewhere carries no folding.
QString katlanmisAd(const Kanal& k) {
    // An empty anahtar marks a channel the parser did not fold, so its name is folded here with
    // kucuk on every call.
    return k.anahtar.isEmpty() ? kucuk(k.ad) : k.anahtar;
}
} // namespace

QVariantList CanliEkran::kategorilerListesi() const {
    QVariantList out;
    out.reserve(_kategoriler.size());
    for (const Kategori& k : _kategoriler)
        out.append(QVariantMap{{QStringLiteral("id"), k.id}, {QStringLiteral("ad"), k.ad}});
    return out;
}

QString CanliEkran::katId() const {
    if (_kategoriler.isEmpty()) return {};
    // _katSira can be stale after the category list shrinks, so the lookup clamps it. For example,
    // position 7 with 5 categories reads the last one.
    return _kategoriler.at(std::clamp(_katSira, 0, int(_kategoriler.size()) - 1)).id;
}

// Copies the records in the model's current row order, so a search result yields only the matching
// channels.
QList<Kanal> CanliEkran::_kanallar() const {
    QList<Kanal> out;
    out.reserve(kanalSayisi());
    for (int i = 0; i < kanalSayisi(); ++i)
        out.append(m_kanalModeli->kanal(i));
    return out;
}

QString CanliEkran::bosMetin() const {
    const QString id = katId();
    if (id == Duzen::kTum) return dil(QStringLiteral("Bu adla kanal bulunamadı"));
    if (id == Duzen::kFav)
        return dil(QStringLiteral("Favori kanal yok. Kanala sağ tıklayıp \"Favorilere ekle\" deyin."));
    return dil(QStringLiteral("Bu kategoride kanal yok"));
}

QString CanliEkran::sayac() const {
    const int n = kanalSayisi();
    // The counter is one-based, and an empty list reads [0/0] rather than [1/0].
    return QStringLiteral("[%1/%2]").arg(n == 0 ? 0 : _kanalSira + 1).arg(n);
}

int CanliEkran::_katBul(const QString& id) const {
    for (int i = 0; i < _kategoriler.size(); ++i)
        if (_kategoriler.at(i).id == id) return i;
    return -1;
}

void CanliEkran::_kategorileriKur() {
    // The shown category's id is taken before rebuilding, so the same category can be selected
    // again by id even if its position moves.
    const QString onceki = _kategoriler.isEmpty() ? QString() : katId();
    const Veri& v = Veri::ornek();
    m_gorunur = v.gorunurKanallar();
    m_katlanmis.clear();
    // The raw positions index the old m_gorunur, so the next _kanallariKur must recompute them.
    m_hamGecerli = false;
    // The coroutine is started but not awaited, so the lists keep building while the worker folds
    // the names.
    _katla();
    _kategoriler = Duzen::ornek().kategoriler(v.tvKategoriler());
    // The fallback keeps _kategoriler non-empty, so the clamps below never get an upper bound of
    // -1.
    if (_kategoriler.isEmpty()) _kategoriler = {Kategori{Duzen::kFav, dil(QStringLiteral("Favoriler"))}};
    const int yer = onceki.isEmpty() ? -1 : _katBul(onceki);
    // When the previous id is gone, the old position is clamped into the new range.
    _katSira = yer >= 0 ? yer : std::clamp(_katSira, 0, int(_kategoriler.size()) - 1);
    emit kategorilerDegisti();
    _kanallariKur();
}

QCoro::Task<> CanliEkran::_katla() {
    // Folding 50,000 names takes longer than a frame: a worker does it ahead of the first search.
    const int nesil = ++m_katlamaNesli;
    // The worker folds its own copy of the list, so later reassignments of m_gorunur on this
    // thread do not reach it.
    const QList<Kanal> liste = m_gorunur;
    auto katla = [liste] {
        std::vector<QString> v;
        v.reserve(size_t(liste.size()));
        for (const Kanal& k : liste)
            v.push_back(katlanmisAd(k));
        return v;
    };
    auto is = QtConcurrent::run(std::move(katla));
    // The screen may be destroyed while the worker runs, and the QPointer tells this after the
    // await.
    QPointer<CanliEkran> bu(this);
    std::vector<QString> sonuc = co_await is;
    // The result is discarded if the screen is gone, if a newer fold has started, or if a search
    // has already filled the cache synchronously with the right size.
    if (!bu || bu->m_katlamaNesli != nesil || bu->m_katlanmis.size() == size_t(bu->m_gorunur.size()))
        co_return;
    bu->m_katlanmis = std::move(sonuc);
}

void CanliEkran::_kanallariKur() {
    const QString id = katId();
    // The unfiltered positions are recomputed only when the category changed or the list was
    // rebuilt, so each keystroke of a search reuses them.
    if (!m_hamGecerli || m_hamKat != id) {
        m_hamYerler = Duzen::ornek().kanalYerleri(id, m_gorunur);
        if (id == Duzen::kSon) {
            const Veri& v = Veri::ornek();
            // Channels that Veri judges adult are removed from the kSon list.
            m_hamYerler.removeIf([&](int i) { return v.yetiskinKanal(m_gorunur.at(i)); });
        }
        m_hamKat = id;
        m_hamGecerli = true;
        // A new raw list invalidates the earlier matches, so narrowing starts over.
        m_sonSorgu.clear();
    }
    QList<int> yerler;
    if (id == Duzen::kTum && !_sorgu.isEmpty()) {
        // If the worker has not delivered yet, or folded a list of another size, the folding is
        // done here so the search can go on at once.
        if (m_katlanmis.size() != size_t(m_gorunur.size())) {
            m_katlanmis.clear();
            m_katlanmis.reserve(size_t(m_gorunur.size()));
            for (const Kanal& k : m_gorunur)
                m_katlanmis.push_back(katlanmisAd(k));
        }
        const QString aranan = kucuk(_sorgu);
        // A longer query only narrows the previous matches.
        const bool daralt = !m_sonSorgu.isEmpty() && aranan.contains(m_sonSorgu) &&
                            m_kanalModeli->yerler().size() <= m_hamYerler.size();
        // Narrowing example: after "ab" matched 40 of 500 raw rows, typing "abc" scans only those
        // 40. Going back to "a" fails the contains test, so all 500 are scanned again.
        const QList<int>& aday = daralt ? m_kanalModeli->yerler() : m_hamYerler;
        yerler.reserve(aday.size());
        for (int i : aday)
            if (m_katlanmis[size_t(i)].contains(aranan)) yerler.append(i);
        m_sonSorgu = aranan;
    } else {
        yerler = m_hamYerler;
        m_sonSorgu.clear();
    }
    // The model borrows m_gorunur by address, so rows read the screen's own list without copying
    // records.
    m_kanalModeli->kur(&m_gorunur, std::move(yerler));
    const int n = kanalSayisi();
    // This keeps the cursor within 0..n-1, or at 0 when the list is empty. For example, cursor 12
    // with 5 rows becomes 4.
    if (_kanalSira >= n) _kanalSira = std::max(0, n - 1);
    if (_kanalSira < 0) _kanalSira = 0;
    emit kanallarDegisti();
    emit secimDegisti();
}

void CanliEkran::_kanalaYerles(int i) {
    _kanalSira = i;
    emit secimDegisti();
}

bool CanliEkran::_konumla(const QString& sid, const std::optional<QString>& tercih) {
    const std::optional<Kanal> k = Veri::ornek().kanal(sid);
    if (!k) return false;
    // dene switches to a category, rebuilds its rows and puts the cursor on the channel. If the
    // channel is not found, _katSira is still left on the tried category.
    const auto dene = [&](int kat) {
        _katSira = kat;
        _kanallariKur();
        for (int i = 0; i < kanalSayisi(); ++i) {
            if (m_kanalModeli->kanal(i).sid == sid) {
                _kanalSira = i;
                return true;
            }
        }
        return false;
    };
    // The order is the preferred category first, then the channel's own category, then favourites.
    if (tercih) {
        const int t = _katBul(*tercih);
        if (t >= 0 && dene(t)) return true;
    }
    int kat = _katBul(k->kategoriId);
    if (kat < 0) kat = _katBul(Duzen::kFav);
    if (kat < 0) return false;
    return dene(kat);
}

void CanliEkran::boyutlar(double genislik, double katYukseklik, double kanalYukseklik) {
    m_genislik = genislik;
    m_katYukseklik = katYukseklik;
    m_kanalYukseklik = kanalYukseklik;
}

void CanliEkran::kaydirildi(bool kategori, int ofset) {
    (kategori ? m_katKaydirma : m_kanalKaydirma) = ofset;
}

void CanliEkran::_gorunurYap() {
    // Repeated calls before the deferred pass runs collapse into a single pass.
    if (m_gorunurYapBekliyor) return;
    m_gorunurYapBekliyor = true;
    // After the next frame: the view has laid out the new rows by then.
    hizmetler().clock->singleShot(0, this, [this] {
        m_gorunurYapBekliyor = false;
        _gorunurYapSimdi();
    });
}

void CanliEkran::_gorunurYapSimdi() {
    // Scrolls only as far as needed: up so the row's top meets the view's top, or down so its
    // bottom meets the view's bottom, never past the end. With rows of 60, a view of 300, 20 rows,
    // offset 0 and row 6: 360+60 > 300, so the offset becomes 420-300=120, within the maximum of
    // 900.
    const auto yap = [](int sira, int sayi, double gorunur, int& ofset) {
        // No reported height yet means there is nothing to compute.
        if (gorunur <= 0) return false;
        const int ust = sira * kSatirYuksekligi;
        const int enCok = std::max(0, sayi * kSatirYuksekligi - int(gorunur));
        if (ust < ofset) {
            ofset = std::min(ust, enCok);
            return true;
        }
        if (ust + kSatirYuksekligi > ofset + gorunur) {
            ofset = std::clamp(ust + kSatirYuksekligi - int(gorunur), 0, enCok);
            return true;
        }
        return false;
    };
    const bool a = yap(_kanalSira, kanalSayisi(), m_kanalYukseklik, m_kanalKaydirma);
    const bool b = yap(_katSira, int(_kategoriler.size()), m_katYukseklik, m_katKaydirma);
    if (a || b) emit kaydirmaIstegi();
}

void CanliEkran::_kanalDegis(int adim, bool tekrar) {
    // An empty list would make the modulo below divide by zero.
    if (kanalSayisi() == 0) return;
    // When the playing channel's category is not the shown one, stepping first returns to that
    // category and finds the playing channel. The step is then taken from what is on air.
    if (_oynayanKat && *_oynayanKat != katId()) {
        const int kat = _katBul(*_oynayanKat);
        if (kat >= 0) {
            _katSira = kat;
            _kanallariKur();
            _kanalSira = 0;
            for (int i = 0; i < kanalSayisi(); ++i)
                if (_oynayan && m_kanalModeli->kanal(i).sid == _oynayan->sid) _kanalSira = i;
            if (kanalSayisi() == 0) {
                emit secimDegisti();
                return;
            }
        }
    }
    const int n = kanalSayisi();
    // Wraps both ways: with n=5, 4+1 gives 0, and 0-1 gives ((-1)%5+5)%5 = 4.
    _kanalSira = ((_kanalSira + adim) % n + n) % n;
    emit secimDegisti();
    if (tekrar) {
        // A held key: the cursor runs on; the channel where it stops opens once the repeats pause.
        m_yerlesmeSayaci->start(kYerlesmeMs);
    } else {
        // A single press cancels any pending settle and plays at once.
        m_yerlesmeSayaci->stop();
        _oynat();
    }
    _gorunurYap();
}

void CanliEkran::_geriCagir() {
    if (!_oncekiKanal) {
        bildir(this, dil(QStringLiteral("Önceki kanal yok")));
        return;
    }
    // _konumla may have changed category or rebuilt rows even when it fails, so the selection is
    // announced in both branches.
    if (_konumla(*_oncekiKanal, _oncekiKat)) {
        emit secimDegisti();
        _oynat();
        _gorunurYap();
    } else {
        emit secimDegisti();
        bildir(this, dil(QStringLiteral("Önceki kanal listede yok")));
    }
}

void CanliEkran::_sorguDegis(const QString& sorgu) {
    _listeUyandir();
    _sorgu = sorgu.trimmed();
    _kanalSira = 0;
    _kanallariKur();
    // The scroll is reset after the rows are rebuilt, so the view jumps to the top of the new
    // matches.
    m_kanalKaydirma = 0;
    emit kaydirmaIstegi();
}

// Row actions of the view.

void CanliEkran::katTiklandi(int i) {
    // An out-of-range row is ignored.
    if (i < 0 || i >= _kategoriler.size()) return;
    _katSira = i;
    _kanalSira = 0;
    _katOdakta = false;
    _kanallariKur();
    m_kanalKaydirma = 0;
    emit kaydirmaIstegi();
    emit secimDegisti();
}

void CanliEkran::kanalTiklandi(int i) {
    if (_tasiyor || i < 0 || i >= kanalSayisi()) return;
    // The click waits for a possible second click, so that a double click acts alone.
    _tekTiklamaErtele([this, i] {
        // By the time the delay ends, the screen may be hidden, a move may have begun or the list
        // may have shrunk, so these are checked again.
        if (!gosteriliyor() || _tasiyor || i >= kanalSayisi()) return;
        _kanalSira = i;
        _katOdakta = false;
        emit secimDegisti();
        // Clicking the channel that is already playing goes to full screen instead of restarting
        // it.
        if (_oynayan && m_kanalModeli->kanal(i).sid == _oynayan->sid)
            _tamEkran(true);
        else
            _oynat();
    });
}

void CanliEkran::kanalCiftTiklandi(int i) {
    // Stops the pending single click so that it does not also run.
    if (m_tekTiklama) m_tekTiklama->stop();
    if (i < 0 || i >= kanalSayisi()) return;
    _kanalSira = i;
    emit secimDegisti();
    if (!_oynayan || m_kanalModeli->kanal(i).sid != _oynayan->sid) _oynat();
    _tamEkran(true);
}

} // namespace corvalis
