/*
 * Stores a whole film or series catalogue compactly. AfisKurucu appends each title's texts into
 * one char buffer and a fixed-size Kayit into a second array, while poster prefixes, ratings,
 * category ids and extensions are each kept once in QString pools and referenced by index.
 * Builders filled separately are merged with katil(), which shifts text offsets and translates
 * pool indexes. bitir() trims both buffers and hands the Depo to an AfisListesi that shares it
 * read-only. The list rebuilds an Afis only on demand and searches a folded copy of each title
 * without making QStrings.
 */
#include "katalog.h"

#include "cozumleyici.h"
#include "katlama.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <sys/mman.h>

namespace corvalis {

namespace katalog_ic {

// A growing array of plain values. Large arrays live in their own mapping, backed by huge pages where the
// system allows it: building a 25 MB catalogue then takes a dozen page faults instead of thousands, and
// growing or trimming it remaps instead of copying.
template <typename T> class Tampon {
public:
    Tampon() = default;
    Tampon(const Tampon&) = delete;
    Tampon& operator=(const Tampon&) = delete;
    ~Tampon() { birak(); }
    // Grows to at least n elements, by at least half again and never below 64: a capacity of 100
    // asked for 101 becomes 150. Below 2 MiB the block is realloc'ed; from 2 MiB on, it goes to a
    // mapping sized in whole 2 MiB steps.
    void ayir(size_t n) {
        if (n <= m_kap) return;
        const size_t yeni = std::max<size_t>({n, m_kap + m_kap / 2, 64});
        const size_t bayt = yeni * sizeof(T);
        if (bayt < kBuyuk) {
            auto* p = static_cast<T*>(std::realloc(m_p, bayt));
            if (!p) throw std::bad_alloc();
            m_p = p;
        } else {
            const size_t boy = yuvarla(bayt, kBuyuk);
            void* p = MAP_FAILED;
            // An existing mapping grows with mremap and may move. The first step out of malloc
            // memory copies the used elements into the new mapping and only then frees the old
            // block.
            if (m_eslem) {
                p = mremap(m_p, m_eslem, boy, MREMAP_MAYMOVE);
            } else {
                p = mmap(nullptr, boy, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (p != MAP_FAILED && m_boy) std::memcpy(p, m_p, m_boy * sizeof(T));
                if (p != MAP_FAILED) std::free(m_p);
            }
            if (p == MAP_FAILED) throw std::bad_alloc();
            // The hint's result is ignored; the mapping works without huge pages.
            madvise(p, boy, MADV_HUGEPAGE);
            m_p = static_cast<T*>(p);
            m_eslem = boy;
        }
        // m_kap counts the elements asked for, which can be fewer than the rounded mapping holds.
        m_kap = yeni;
    }
    // Hands back n uninitialised slots; pointers from earlier calls may no longer be valid, since
    // ayir can move the array.
    T* ekle(size_t n) {
        ayir(m_boy + n);
        T* r = m_p + m_boy;
        m_boy += n;
        return r;
    }
    // Only lowers the used length, never raises it or frees memory: ekle reserves the worst case
    // and kes then drops what was not written.
    void kes(size_t n) { m_boy = std::min(m_boy, n); }
    // Gives back the room that was reserved and not used.
    void sik() {
        if (!m_eslem) {
            // An empty array gives back all its memory; if realloc fails, the larger block is
            // simply kept.
            if (m_boy == 0) {
                birak();
            } else if (m_kap > m_boy) {
                if (auto* p = static_cast<T*>(std::realloc(m_p, m_boy * sizeof(T)))) {
                    m_p = p;
                    m_kap = m_boy;
                }
            }
            return;
        }
        // A mapping is trimmed to the used bytes rounded up to whole 4096-byte pages, at least
        // one. For example, 3,000,001 bytes used keeps 3,002,368. Flags 0 shrink it in place, and
        // m_kap may then stay above m_boy.
        const size_t boy = yuvarla(std::max<size_t>(m_boy * sizeof(T), 1), 4096);
        if (boy >= m_eslem) return;
        void* p = mremap(m_p, m_eslem, boy, 0);
        if (p == MAP_FAILED) return;
        m_eslem = boy;
        m_kap = boy / sizeof(T);
    }
    T* veri() const { return m_p; }
    size_t boy() const { return m_boy; }
    size_t kapasite() const { return m_kap; }
    T& operator[](size_t i) const { return m_p[i]; }

private:
    static constexpr size_t kBuyuk = size_t(2) << 20;
    static size_t yuvarla(size_t n, size_t birim) { return (n + birim - 1) / birim * birim; }
    // Unmaps or frees according to m_eslem, then leaves an empty array that can grow again.
    void birak() {
        if (m_eslem)
            munmap(m_p, m_eslem);
        else
            std::free(m_p);
        m_p = nullptr;
        m_boy = m_kap = m_eslem = 0;
    }
    T* m_p = nullptr;
    size_t m_boy = 0;
    size_t m_kap = 0;
    size_t m_eslem = 0; // bytes mapped; 0 while the array lives in malloc memory
};

// One title: where its texts start in the text buffer (id, title, poster file name, folded title, each ending
// where the next begins), indexes into the stored-once values, and the date.
struct Kayit {
    // Offsets are uint32_t, so the text buffer must stay below UINT32_MAX bytes; ekle and katil
    // throw a format error before that.
    uint32_t id, ad, resim, anahtar;
    // Pool indexes; 0 stands for an empty value.
    uint32_t onek, puan, kategori, uzanti;
    qint64 eklenme;
};

struct Depo {
    bool dizi = false;
    Tampon<char> metin;
    Tampon<Kayit> kayitlar;
    // Index 0 of each is "".
    std::vector<QString> onekler{QString()}, puanlar{QString()}, kategoriler{QString()}, uzantilar{QString()};

    std::string_view parca(size_t bas, size_t son) const { return {metin.veri() + bas, son - bas}; }
    // The folded title of record i ends where record i+1's id starts, or at the buffer's end for
    // the last record. This holds only because records are written back to back in buffer order.
    size_t sonu(size_t i) const { return i + 1 < kayitlar.boy() ? kayitlar[i + 1].id : metin.boy(); }
};

} // namespace katalog_ic

using katalog_ic::Depo;
using katalog_ic::Kayit;

namespace {
QString utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
} // namespace

qsizetype AfisListesi::size() const {
    return d ? qsizetype(d->kayitlar.boy()) : 0;
}

Afis AfisListesi::at(qsizetype i) const {
    Q_ASSERT(i >= 0 && i < size());
    const Kayit& k = d->kayitlar[size_t(i)];
    Afis a;
    // at() checks its index only by assertion; the accessors below do not check it at all, so i
    // must lie below size().
    a.id = utf8(d->parca(k.id, k.ad));
    a.ad = utf8(d->parca(k.ad, k.resim));
    const QString& onek = d->onekler[k.onek];
    const std::string_view sonek = d->parca(k.resim, k.anahtar);
    // The poster is rebuilt from pooled prefix plus stored suffix, skipping the join when either
    // is empty: "img/x/a.jpg" was kept as "img/x/" and "a.jpg".
    a.resim = onek.isEmpty() ? utf8(sonek) : sonek.empty() ? onek : onek + utf8(sonek);
    a.puan = d->puanlar[k.puan];
    a.eklenme = k.eklenme;
    a.kategoriId = d->kategoriler[k.kategori];
    a.uzanti = d->uzantilar[k.uzanti];
    a.dizi = d->dizi;
    return a;
}

QList<Afis> AfisListesi::toList() const {
    QList<Afis> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

QString AfisListesi::id(qsizetype i) const {
    const Kayit& k = d->kayitlar[size_t(i)];
    return utf8(d->parca(k.id, k.ad));
}

QString AfisListesi::ad(qsizetype i) const {
    return utf8(adUtf8(i));
}

std::string_view AfisListesi::adUtf8(qsizetype i) const {
    const Kayit& k = d->kayitlar[size_t(i)];
    return d->parca(k.ad, k.resim);
}

QString AfisListesi::kategoriId(qsizetype i) const {
    return d->kategoriler[d->kayitlar[size_t(i)].kategori];
}

qint64 AfisListesi::eklenme(qsizetype i) const {
    return d->kayitlar[size_t(i)].eklenme;
}

std::string_view AfisListesi::anahtar(qsizetype i) const {
    return d->parca(d->kayitlar[size_t(i)].anahtar, d->sonu(size_t(i)));
}

// Plain byte search in the folded title; the query must already be folded the same way, and an
// empty query matches every title.
bool AfisListesi::iceriyor(qsizetype i, std::string_view katlanmisSorgu) const {
    if (katlanmisSorgu.empty()) return true;
    const std::string_view a = anahtar(i);
    return memmem(a.data(), a.size(), katlanmisSorgu.data(), katlanmisSorgu.size()) != nullptr;
}

QList<int> AfisListesi::ara(QStringView sorgu) const {
    // The query is folded and turned into UTF-8 so it compares byte for byte with the keys written
    // by kucukUtf8.
    const QByteArray k = kucuk(sorgu).toUtf8();
    const std::string_view s(k.constData(), size_t(k.size()));
    QList<int> out;
    for (qsizetype i = 0; i < size(); ++i)
        if (iceriyor(i, s)) out.append(int(i));
    return out;
}

qsizetype AfisListesi::bellek() const {
    if (!d) return 0;
    // An estimate: the reserved capacity of both buffers, plus each pooled string counted as two
    // bytes per character and 16 bytes of overhead.
    qsizetype n = qsizetype(sizeof(Depo) + d->metin.kapasite() + d->kayitlar.kapasite() * sizeof(Kayit));
    for (const auto* havuz : {&d->onekler, &d->puanlar, &d->kategoriler, &d->uzantilar}) {
        n += qsizetype(havuz->capacity() * sizeof(QString));
        for (const QString& s : *havuz)
            n += s.capacity() * 2 + 16;
    }
    return n;
}

// Build-time tables of the stored-once values, keyed by their UTF-8 text.
struct AfisKurucu::Sozluk {
    struct Ozet {
        using is_transparent = void;
        // With is_transparent, lookups take a string_view without building a std::string.
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Havuz {
        std::vector<QString>* degerler;
        std::unordered_map<std::string, uint32_t, Ozet, std::equal_to<>> dizin;
        std::string son; // the last value looked up: consecutive titles mostly repeat it
        uint32_t sonYer = 0;
        // Returns a value's pool index, creating it on first sight: the third distinct category
        // gets index 3, since 0 is reserved for "". The sonYer check lets the repeat shortcut fire
        // only after a real value was seen.
        template <typename F> uint32_t al(std::string_view s, F yap) {
            if (s.empty()) return 0;
            if (sonYer && s == son) return sonYer;
            auto it = dizin.find(s);
            if (it == dizin.end()) {
                if (degerler->size() >= UINT32_MAX) throw std::bad_alloc();
                it = dizin.emplace(std::string(s), uint32_t(degerler->size())).first;
                // yap builds the QString once per distinct text.
                degerler->push_back(yap(s));
            }
            son.assign(s);
            sonYer = it->second;
            return sonYer;
        }
    };
    Havuz onek, puan, kategori, uzanti;
};

// The pools write into the Depo's vectors through pointers; a hint reserves that many records and
// 64 text bytes per title.
AfisKurucu::AfisKurucu(bool dizi, qsizetype tahmin) : d(std::make_unique<Depo>()), m_sozluk(new Sozluk) {
    d->dizi = dizi;
    m_sozluk->onek.degerler = &d->onekler;
    m_sozluk->puan.degerler = &d->puanlar;
    m_sozluk->kategori.degerler = &d->kategoriler;
    m_sozluk->uzanti.degerler = &d->uzantilar;
    if (tahmin > 0) {
        d->kayitlar.ayir(size_t(tahmin));
        d->metin.ayir(size_t(tahmin) * 64);
    }
}

AfisKurucu::~AfisKurucu() = default;
AfisKurucu::AfisKurucu(AfisKurucu&&) noexcept = default;
AfisKurucu& AfisKurucu::operator=(AfisKurucu&&) noexcept = default;

void AfisKurucu::ekle(std::string_view id, std::string_view ad, std::string_view resim, std::string_view puan,
                      qint64 eklenme, std::string_view kategoriId, std::string_view uzanti) {
    // The prefix keeps its slash and is pooled; a path without a slash is all suffix.
    const size_t bolu = resim.rfind('/');
    const std::string_view onek =
        bolu == std::string_view::npos ? std::string_view() : resim.substr(0, bolu + 1);
    const std::string_view sonek = resim.substr(onek.size());

    const size_t bas = d->metin.boy();
    // The folded length is not known in advance, so the largest it can be is reserved and kes
    // trims to the bytes written.
    const size_t enCok = id.size() + ad.size() + sonek.size() + kucukUtf8EnCok(ad.size());
    if (bas + enCok >= UINT32_MAX) throw XtreamHatasi(XtreamHatasi::Tur::Bicim, XtreamHatasi::bicimMetni());
    char* p = d->metin.ekle(enCok);
    Kayit k;
    k.id = uint32_t(bas);
    p = static_cast<char*>(std::memcpy(p, id.data(), id.size())) + id.size();
    k.ad = uint32_t(k.id + id.size());
    p = static_cast<char*>(std::memcpy(p, ad.data(), ad.size())) + ad.size();
    k.resim = uint32_t(k.ad + ad.size());
    p = static_cast<char*>(std::memcpy(p, sonek.data(), sonek.size())) + sonek.size();
    k.anahtar = uint32_t(k.resim + sonek.size());
    p = kucukUtf8(ad, p);
    d->metin.kes(size_t(p - d->metin.veri()));

    const auto metinOlarak = [](std::string_view s) { return utf8(s); };
    k.onek = m_sozluk->onek.al(onek, metinOlarak);
    // Ratings are normalised through cozum::puan once per distinct text.
    k.puan = m_sozluk->puan.al(puan, [](std::string_view s) { return cozum::puan(utf8(s)); });
    k.kategori = m_sozluk->kategori.al(kategoriId, metinOlarak);
    k.uzanti = m_sozluk->uzanti.al(uzanti, metinOlarak);
    k.eklenme = eklenme;
    *d->kayitlar.ekle(1) = k;
}

void AfisKurucu::katil(AfisKurucu&& diger) {
    const Depo& o = *diger.d;
    // The other builder's text lands after ours, so its offsets grow by taban: with 1000 bytes
    // here, its id 0 becomes 1000.
    const size_t taban = d->metin.boy();
    if (taban + o.metin.boy() >= UINT32_MAX)
        throw XtreamHatasi(XtreamHatasi::Tur::Bicim, XtreamHatasi::bicimMetni());
    // Where each stored-once value of the other builder stands among ours.
    const auto esle = [](Sozluk::Havuz& biz, const Sozluk::Havuz& onlar) {
        // yer[0] stays 0, because "" is never entered in dizin.
        std::vector<uint32_t> yer(onlar.degerler->size(), 0);
        for (const auto& [metin, i] : onlar.dizin) {
            const QString& deger = (*onlar.degerler)[i];
            // Reuses the other builder's QString instead of decoding the text again.
            yer[i] = biz.al(metin, [&deger](std::string_view) { return deger; });
        }
        return yer;
    };
    const std::vector<uint32_t> onek = esle(m_sozluk->onek, diger.m_sozluk->onek);
    const std::vector<uint32_t> puan = esle(m_sozluk->puan, diger.m_sozluk->puan);
    const std::vector<uint32_t> kategori = esle(m_sozluk->kategori, diger.m_sozluk->kategori);
    const std::vector<uint32_t> uzanti = esle(m_sozluk->uzanti, diger.m_sozluk->uzanti);

    if (o.metin.boy()) std::memcpy(d->metin.ekle(o.metin.boy()), o.metin.veri(), o.metin.boy());
    Kayit* k = d->kayitlar.ekle(o.kayitlar.boy());
    const auto t = uint32_t(taban);
    for (size_t i = 0; i < o.kayitlar.boy(); ++i) {
        Kayit x = o.kayitlar[i];
        x.id += t;
        x.ad += t;
        x.resim += t;
        x.anahtar += t;
        x.onek = onek[x.onek];
        x.puan = puan[x.puan];
        x.kategori = kategori[x.kategori];
        x.uzanti = uzanti[x.uzanti];
        k[i] = x;
    }
    // The other builder is left empty and of the same kind.
    diger = AfisKurucu(d->dizi);
}

AfisListesi AfisKurucu::bitir() {
    // After trimming, the Depo moves into the list as shared const data and the builder gets a
    // fresh empty Depo.
    d->metin.sik();
    d->kayitlar.sik();
    AfisListesi l;
    l.d = std::shared_ptr<const Depo>(std::move(d));
    d = std::make_unique<Depo>();
    return l;
}

} // namespace corvalis
