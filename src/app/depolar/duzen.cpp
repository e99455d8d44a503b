/*
 * Holds the user's arrangement of the channel lists: category order and hidden categories,
 * per-category channel order and removed channels, favourites, recently watched sids and the last
 * channel, persisted as one JSON record under "duzen". yukle clears memory with _temizle and reads
 * the record; each editing method changes memory, then kaydet writes the whole record from
 * kayitMetni and emits degisti. kategoriler and kanallar apply this state to the provider's lists,
 * with __fav__, __son__ and __tum__ as pseudo-categories, returning channels as indices into the
 * given list. The __tum__ positions are cached in m_tumOnbellek between calls.
 */
#include "duzen.h"

#include "dil.h"
#include "jsonmetin.h"
#include "preferences.h"
#include "tekil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <simdjson.h>

namespace corvalis {

namespace {

const QString kAnahtar = QStringLiteral("duzen");

QString json(const QJsonArray& a) {
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}
QString json(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

template <typename Liste>
QJsonObject jsonNesne(const QMap<QString, Liste>& harita, const QStringList& (*liste)(const Liste&)) {
    QJsonObject o;
    for (auto it = harita.cbegin(); it != harita.cend(); ++it)
        o.insert(it.key(), QJsonArray::fromStringList(liste(it.value())));
    return o;
}

const QStringList& kendisi(const QStringList& l) {
    return l;
}
const QStringList& listesi(const SiraliKume& k) {
    return k.liste();
}

QString metin(std::string_view v) {
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

// An array of strings, or nothing when the value is anything else.
std::optional<QStringList> metinler(simdjson::dom::element e) {
    simdjson::dom::array dizi;
    // One non-string element rejects the whole array, so a half-read list is never taken.
    if (e.get_array().get(dizi)) return std::nullopt;
    QStringList sonuc;
    sonuc.reserve(qsizetype(dizi.size()));
    for (simdjson::dom::element o : dizi) {
        std::string_view v;
        if (o.get_string().get(v)) return std::nullopt;
        sonuc.append(metin(v));
    }
    return sonuc;
}

// An object whose values are arrays of strings.
std::optional<QMap<QString, QStringList>> metinHaritasi(simdjson::dom::element e) {
    simdjson::dom::object nesne;
    if (e.get_object().get(nesne)) return std::nullopt;
    QMap<QString, QStringList> sonuc;
    // Any value that is not an array of strings rejects the whole object.
    for (auto [anahtar, deger] : nesne) {
        auto l = metinler(deger);
        if (!l) return std::nullopt;
        sonuc.insert(metin(anahtar), std::move(*l));
    }
    return sonuc;
}

SiraliKume kumeOlarak(const QStringList& l) {
    // Duplicates are dropped and first occurrences keep their order: a, b, a gives a, b.
    SiraliKume k;
    for (const QString& s : l)
        k.ekle(s);
    return k;
}

// Equality of texts without a call into the library, for the per-channel loops.
inline bool ayni(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    // Views of the same data are equal without reading characters.
    if (a.data() == b.data()) return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A hash table of text views with a cheap hash, built for one pass over tens of thousands of channels: Qt's
// string hash costs more than the rest of the pass. The views point into texts that outlive the table.
class HizliTablo {
public:
    explicit HizliTablo(qsizetype n) {
        // The slot count is the smallest power of two from 16 with at least four slots per entry,
        // so n=5 gives 32 and n=0 gives 16; the table stays at most a quarter full and the mask
        // replaces a modulo.
        size_t boy = 16;
        while (boy < size_t(n) * 4)
            boy *= 2;
        m_yuvalar.resize(boy);
        m_maske = boy - 1;
        m_girisler.reserve(size_t(n));
    }
    void ekle(QStringView anahtar, int deger) {
        const quint32 h = Kanal::ozet(anahtar);
        size_t i = h & m_maske;
        // Linear probing, with a zero hash marking an empty slot; the table never grows, so it is
        // meant for at most the n entries it was sized for.
        while (m_yuvalar[i].ozet)
            i = (i + 1) & m_maske;
        m_yuvalar[i] = {h, quint32(m_girisler.size())};
        // The same key may be added more than once; each entry is kept and bul reports all of
        // them.
        m_girisler.push_back({anahtar, deger});
    }
    // Calls f with the value of every entry under `anahtar`, whose hash (Kanal::ozet) is `h`.
    template <typename F> void bul(QStringView anahtar, quint32 h, F&& f) const {
        // The probe ends at the first empty slot; texts are compared only when the hashes agree.
        for (size_t i = h & m_maske; m_yuvalar[i].ozet; i = (i + 1) & m_maske)
            if (m_yuvalar[i].ozet == h) {
                const Giris& g = m_girisler[m_yuvalar[i].giris];
                if (ayni(g.anahtar, anahtar)) f(g.deger);
            }
    }

private:
    // Slots hold only the hash and the entry's index, so that a miss (the common case) reads little memory.
    struct Yuva {
        quint32 ozet = 0;
        quint32 giris = 0;
    };
    struct Giris {
        QStringView anahtar;
        int deger = 0;
    };
    std::vector<Yuva> m_yuvalar;
    std::vector<Giris> m_girisler;
    size_t m_maske = 0;
};

} // namespace

bool SiraliKume::ekle(const QString& s) {
    // The set gives the duplicate check and the list keeps insertion order; both hold the same
    // texts.
    if (m_kume.contains(s)) return false;
    m_kume.insert(s);
    m_liste.append(s);
    return true;
}

bool SiraliKume::cikar(const QString& s) {
    if (!m_kume.remove(s)) return false;
    // Removal from the list is a linear search.
    m_liste.removeOne(s);
    return true;
}

const QString Duzen::kFav = QStringLiteral("__fav__");
const QString Duzen::kSon = QStringLiteral("__son__");
const QString Duzen::kTum = QStringLiteral("__tum__");

namespace {
Duzen* g_ornek = nullptr;
}

Duzen::Duzen(const Platform& platform, QObject* parent) : QObject(parent), m_platform(platform) {
    tekilKaydet(g_ornek, this);
}

Duzen::~Duzen() {
    tekilKaydet<Duzen>(g_ornek, nullptr);
}

Duzen& Duzen::ornek() {
    return tekilOrnek(g_ornek);
}

Duzen* Duzen::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&ornek(), QJSEngine::CppOwnership);
    return &ornek();
}

QCoro::Task<> Duzen::yukle() {
    m_tercihler = m_platform.preferences;
    _temizle();
    // A missing record reads as "{}", leaving everything cleared.
    if (m_tercihler) _oku(m_tercihler->value(kAnahtar).value_or(QStringLiteral("{}")));
    emit degisti();
    co_return;
}

// Members are read in the record's order; a malformed member ends the reading and is itself not taken.
void Duzen::_oku(const QString& kayit) {
    using namespace simdjson;
    const QByteArray utf8 = kayit.toUtf8();
    dom::parser ayristirici;
    dom::object nesne;
    if (!kayitAc(ayristirici, utf8, nesne, "duzen")) return;
    dom::element e;
    // The lambdas share e: uye loads the member into it and liste and harita then read it.
    auto uye = [&](const char* ad) { return nesne.at_key(ad).get(e) == SUCCESS; };
    auto liste = [&](const char* ad, auto&& ata) {
        // A missing member counts as success; a present but malformed one returns false, so
        // earlier members stay and this and later ones keep the cleared state.
        if (!uye(ad)) return true;
        auto l = metinler(e);
        if (!l) return false;
        ata(std::move(*l));
        return true;
    };
    auto harita = [&](const char* ad, auto&& ata) {
        if (!uye(ad)) return true;
        auto h = metinHaritasi(e);
        if (!h) return false;
        ata(std::move(*h));
        return true;
    };

    // The order is fixed: katSira, katGizli, sira, gizli, fav, son, sonKanal.
    if (!liste("katSira", [&](QStringList l) { katSira = std::move(l); })) return;
    if (!liste("katGizli", [&](QStringList l) { katGizli = kumeOlarak(l); })) return;
    if (!harita("sira", [&](QMap<QString, QStringList> h) { sira = std::move(h); })) return;
    if (!harita("gizli", [&](QMap<QString, QStringList> h) {
            for (auto it = h.cbegin(); it != h.cend(); ++it)
                gizli.insert(it.key(), kumeOlarak(it.value()));
        }))
        return;
    if (!liste("fav", [&](QStringList l) { fav = std::move(l); })) return;
    if (!liste("son", [&](QStringList l) { son = std::move(l); })) return;
    if (uye("sonKanal")) {
        std::string_view v;
        // sonKanal may be a string or null; null leaves it unset, any other type stops the
        // reading.
        if (!e.get_string().get(v))
            sonKanal = metin(v);
        else if (!e.is_null())
            return;
    }
}

QString Duzen::kayitMetni() const {
    // sonKanal is written as a JSON string by encoding a one-element array and cutting off its
    // brackets: ["x"] becomes "x".
    return QStringLiteral("{\"katSira\":") + json(QJsonArray::fromStringList(katSira)) +
           QStringLiteral(",\"katGizli\":") + json(QJsonArray::fromStringList(katGizli.liste())) +
           QStringLiteral(",\"sira\":") + json(jsonNesne(sira, &kendisi)) + QStringLiteral(",\"gizli\":") +
           json(jsonNesne(gizli, &listesi)) + QStringLiteral(",\"fav\":") +
           json(QJsonArray::fromStringList(fav)) + QStringLiteral(",\"son\":") +
           json(QJsonArray::fromStringList(son)) + QStringLiteral(",\"sonKanal\":") +
           (sonKanal ? json(QJsonArray{*sonKanal}).chopped(1).mid(1) : QStringLiteral("null")) +
           QLatin1Char('}');
}

void Duzen::kaydet() {
    if (m_tercihler) m_tercihler->setValue(kAnahtar, kayitMetni());
    // The signal is emitted even without a store, so the views refresh after every edit.
    emit degisti();
}

QList<Kategori> Duzen::kategoriler(const QList<Kategori>& liste, bool hepsi) const {
    QList<Kategori> tam;
    tam.reserve(liste.size() + 3);
    // The pseudo-categories come first, __son__ only when something was watched; _sirala then
    // arranges the whole list by the saved order katSira.
    tam.append({kFav, dil(QStringLiteral("Favoriler"))});
    if (!son.isEmpty()) tam.append({kSon, dil(QStringLiteral("Son İzlenenler"))});
    tam.append({kTum, dil(QStringLiteral("Tümü"))});
    tam.append(liste);

    QList<Kategori> sonuc = _sirala(tam, katSira, [](const Kategori& k) -> const QString& { return k.id; });
    const auto yeri = [&sonuc](const QString& id) {
        for (qsizetype i = 0; i < sonuc.size(); ++i)
            if (sonuc.at(i).id == id) return i;
        return qsizetype(-1);
    };
    const auto arkasinaTasi = [&](const QString& id, const QString& onceki) {
        const qsizetype i = yeri(id);
        if (i < 0) return;
        const Kategori k = sonuc.takeAt(i);
        // When onceki is missing, yeri gives -1 and the category goes to the front.
        sonuc.insert(yeri(onceki) + 1, k);
    };
    // A saved order that does not name __son__ or __tum__ still shows them right after the
    // favourites, __tum__ following __son__ when that exists; with no saved order the built order
    // stands.
    if (!son.isEmpty() && !katSira.isEmpty() && !katSira.contains(kSon)) arkasinaTasi(kSon, kFav);
    if (!katSira.isEmpty() && !katSira.contains(kTum)) arkasinaTasi(kTum, son.isEmpty() ? kFav : kSon);

    // Hidden categories are dropped unless hepsi asks for all of them.
    if (!hepsi && !katGizli.bos())
        sonuc.removeIf([this](const Kategori& k) { return katGizli.iceriyor(k.id); });
    return sonuc;
}

QList<Kanal> KanalGorunumu::toList() const {
    // An unfiltered view is the whole list; otherwise positions are mapped back to channels in
    // their order.
    if (m_hepsi) return m_liste;
    QList<Kanal> sonuc;
    sonuc.reserve(m_yerler.size());
    for (int i : m_yerler)
        sonuc.append(m_liste.at(i));
    return sonuc;
}

KanalGorunumu Duzen::kanallar(const QString& katId, const QList<Kanal>& liste) const {
    // With nothing hidden, __tum__ needs no positions and the view holds the list itself.
    if (katId == kTum && katGizli.bos() && gizli.isEmpty()) return KanalGorunumu(liste);
    return KanalGorunumu(liste, kanalYerleri(katId, liste));
}

QList<int> Duzen::kanalYerleri(const QString& katId, const QList<Kanal>& liste) const {
    QList<int> sonuc;
    if (katId == kFav || katId == kSon) {
        const QStringList& sidler = katId == kFav ? fav : son;
        // Position in `liste` of each sid's channel, found in one pass over `liste`.
        HizliTablo tablo(sidler.size());
        for (qsizetype i = 0; i < sidler.size(); ++i)
            tablo.ekle(sidler.at(i), int(i));
        std::vector<int> bulunan(size_t(sidler.size()), -1);
        qsizetype eksik = sidler.size();
        // Positions follow the sid list's order and skip sids with no channel; of channels sharing
        // a sid the first wins. Example: fav b, a over channels a, b, c gives 1, 0, and the scan
        // stops after b since nothing is missing.
        for (qsizetype i = 0; i < liste.size() && eksik > 0; ++i)
            tablo.bul(liste.at(i).sid, liste.at(i).ozet(), [&](int j) {
                // A sid listed twice is two entries, each taking the channel's position, so that
                // position appears twice in the result.
                if (bulunan[size_t(j)] < 0) {
                    bulunan[size_t(j)] = int(i);
                    --eksik;
                }
            });
        sonuc.reserve(sidler.size());
        for (int i : bulunan)
            if (i >= 0) sonuc.append(i);
        return sonuc;
    }

    if (katId == kTum) {
        // Asked again on every keystroke of a search: the same list under the same arrangement gives the same
        // positions. The copies kept here share their data, so comparing them is cheap when nothing changed.
        if (m_tumOnbellek && m_tumOnbellek->liste.constData() == liste.constData() &&
            m_tumOnbellek->liste.size() == liste.size() && m_tumOnbellek->gizli == gizli &&
            m_tumOnbellek->katGizli == katGizli)
            return m_tumOnbellek->yerler;
        sonuc = _tumYerleri(liste);
        // The cache holds the list and the arrangement it was built for; sira is not part of it
        // because __tum__ has no order.
        m_tumOnbellek = TumOnbellek{liste, gizli, katGizli, sonuc};
        return sonuc;
    }
    return _katYerleri(katId, liste);
}

QList<int> Duzen::_tumYerleri(const QList<Kanal>& liste) const {
    QList<int> sonuc;
    {
        // Every removed sid once per set holding it, with the category of that set (-1 for "__tum__").
        qsizetype toplam = 0;
        for (const SiraliKume& k : gizli)
            toplam += k.boyut();
        HizliTablo kaldirilan(toplam);
        // The views point into gizli's keys, which stay unchanged during the call.
        QList<QStringView> katlar;
        for (auto it = gizli.cbegin(); it != gizli.cend(); ++it) {
            int kod = -1;
            if (it.key() != kTum) {
                kod = int(katlar.size());
                katlar.append(it.key());
            }
            for (const QString& sid : it.value().liste())
                kaldirilan.ekle(sid, kod);
        }

        // Channels come grouped by category: whether it is hidden is looked up once per run of it.
        const QString* sonKat = nullptr;
        bool katGizliMi = false;
        // Positions are written in place into a list sized for all channels, then cut to what was
        // written.
        sonuc.resize(liste.size());
        int* yaz = sonuc.data();
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const Kanal& k = liste.at(i);
            // Ungrouped channels still give the right result, only with more lookups.
            if (!sonKat || !ayni(k.kategoriId, *sonKat)) {
                sonKat = &k.kategoriId;
                katGizliMi = katGizli.iceriyor(k.kategoriId);
            }
            if (katGizliMi) continue;
            bool silindi = false;
            kaldirilan.bul(k.sid, k.ozet(), [&](int kod) {
                // Code -1 removes in every category; otherwise the removal counts only when its
                // category is this channel's.
                silindi = silindi || kod < 0 || ayni(katlar.at(kod), k.kategoriId);
            });
            if (!silindi) *yaz++ = int(i);
        }
        sonuc.resize(yaz - sonuc.constData());
        return sonuc;
    }
}

QList<int> Duzen::_katYerleri(const QString& katId, const QList<Kanal>& liste) const {
    QList<int> sonuc;
    // Only this category's removals apply here; removals under __tum__ do not touch the category's
    // own view.
    const auto gizliIt = gizli.constFind(katId);
    const QSet<QString>* katKaldirilan =
        gizliIt != gizli.cend() && !gizliIt->bos() ? &gizliIt->kume() : nullptr;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const Kanal& k = liste.at(i);
        if (ayni(k.kategoriId, katId) && !(katKaldirilan && katKaldirilan->contains(k.sid)))
            sonuc.append(int(i));
    }
    const auto siraIt = sira.constFind(katId);
    if (siraIt == sira.cend()) return sonuc;
    // A stored order then rearranges the positions by sid through _sirala.
    return _sirala(sonuc, *siraIt, [&liste](int i) -> const QString& { return liste.at(i).sid; });
}

void Duzen::izlendi(const QString& sid) {
    // The sid moves to the front without duplicates and the list is cut to kSonEnCok: a, b, c
    // after watching b gives b, a, c.
    son.removeAll(sid);
    son.prepend(sid);
    if (son.size() > kSonEnCok) son.resize(kSonEnCok);
    sonKanal = sid;
    kaydet();
}

bool Duzen::favoriDegis(const QString& sid) {
    // Toggles and returns true when the sid became a favourite; removal takes every copy.
    const bool vardi = fav.removeAll(sid) > 0;
    if (!vardi) fav.append(sid);
    kaydet();
    return !vardi;
}

void Duzen::kanalSil(const QString& katId, const QString& sid) {
    // In a real category, or under __tum__, the sid goes into that category's removed set instead
    // of being deleted; under __tum__ it then leaves the __tum__ view whatever its category.
    if (katId == kFav)
        fav.removeAll(sid);
    else if (katId == kSon)
        son.removeAll(sid);
    else
        gizli[katId].ekle(sid);
    kaydet();
}

void Duzen::kanalTasi(const QString& katId, const QList<Kanal>& liste, qsizetype eski, qsizetype yeni) {
    // "__tum__" has no stored channel order.
    if (katId == kTum || eski < 0 || eski >= liste.size()) return;
    // liste is the view as shown, and its whole new sid order is stored. Example: a, b, c moving 0
    // to 2 gives b, c, a; yeni is clamped into the shortened list.
    QList<Kanal> kopya = liste;
    const Kanal k = kopya.takeAt(eski);
    kopya.insert(std::clamp<qsizetype>(yeni, 0, kopya.size()), k);
    QStringList sidler;
    sidler.reserve(kopya.size());
    for (const Kanal& o : std::as_const(kopya))
        sidler.append(o.sid);
    // Only channels present in the view go into the stored order.
    if (katId == kFav)
        fav = sidler;
    else if (katId == kSon)
        son = sidler;
    else
        sira.insert(katId, sidler);
    kaydet();
}

void Duzen::katGizleDegis(const QString& katId) {
    // cikar fails when the id is absent, so it is added instead: a toggle.
    if (!katGizli.cikar(katId)) katGizli.ekle(katId);
    kaydet();
}

void Duzen::katSiraYaz(const QList<Kategori>& kategoriler) {
    // The ids are taken as given, pseudo-categories included.
    katSira.clear();
    katSira.reserve(kategoriler.size());
    for (const Kategori& k : kategoriler)
        katSira.append(k.id);
    kaydet();
}

void Duzen::katSifirla() {
    // Only the category arrangement; channel orders, removals and favourites stay.
    katSira.clear();
    katGizli.temizle();
    kaydet();
}

void Duzen::hepsiniSifirla() {
    // The watch history (son, sonKanal) is kept.
    katSira.clear();
    katGizli.temizle();
    sira.clear();
    gizli.clear();
    fav.clear();
    kaydet();
}

void Duzen::_temizle() {
    // Memory only, with no write and no signal, so yukle can call it before reading.
    katSira.clear();
    katGizli.temizle();
    sira.clear();
    gizli.clear();
    fav.clear();
    son.clear();
    sonKanal.reset();
}

void Duzen::sifirla() {
    // Unlike hepsiniSifirla, this also clears the watch history before writing.
    _temizle();
    kaydet();
}

} // namespace corvalis
