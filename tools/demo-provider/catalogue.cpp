/*
 * Generates a deterministic demo catalogue of live channels, movies and series as provider-style
 * JSON: every field of an item is derived from its id through mix(), so the same options and base
 * URL give the same output. The constructor fixes the category lists; channel(), the name and
 * count helpers and the category pickers compute single items on demand, the append methods write
 * them with JsonObject, and the list methods wrap them in arrays. Category and list bodies go
 * through cached(), which builds each key once and shares the result between concurrent callers,
 * while the info methods build their JSON on every call.
 */
#include "catalogue.h"

#include "jsonwriter.h"

#include <algorithm>
#include <array>

namespace demo {

// Scrambles a 64-bit value with additions, shifts and multiplications; callers feed it ids scaled
// by different multipliers and offsets so each kind of field draws from its own hash.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

namespace {

// 2026-01-01 00:00:00 UTC: the catalogue's fixed "now" for added/modified times.
constexpr int64_t catalogueEpoch = 1767225600;

// Names for the first channels, spanning Turkish, French and German letters and one name padded
// with spaces.
const std::array tvNames = {
    "Corvalis Haber",    "Geçmeli Test HD", "Çift Ses TR/EN",    "Şehir TV İstanbul", "  Öğretmen Kanalı  ",
    "Üsküdar Belgesel",  "Ege Çocuk",       "Karadeniz Müzik",   "Télé Lumière",      "Ça Bouge TV",
    "Île Documentaires", "Français Infos",  "Grüße aus München", "Straßen Fernsehen", "Österreich Kultur",
    "Bärenstark Kinder", "Anadolu Spor",    "Gündem 24",         "Doğa ve Yaşam",     "Işık Sinema",
    "Çukurova TV",       "Müzik Dünyası",   "Météo Côte d'Azur", "Nachrichten Süd",   "Şarkı Türkü",
    "Gökyüzü Belgesel",  "Çarşı Pazar TV",  "Élan Sport",        "Fußball Heute",     "Köln Aktuell",
    "Ödül Sinema",       "Boğaziçi TV",
};
const std::array radioNames = {
    "Radyo Kuşadası", "Radio Été",        "Radyo Gönül", "Radio Süd",
    "Radyo Türkü",    "Radio Côte Bleue", "Radyo Şafak", "Radio Frühling",
};
const std::array adultNames = {"Gece Kuşağı +18", "Yetişkin Sinema", "Nuit Rouge", "Spät Kino 18+"};
// Pieces for generated names once the fixed lists are used up.
const std::array namePrefixes = {
    "Şehir", "Öğle",  "Çağrı", "Gündüz", "Ilık",   "Üçgen",  "Télé", "Süd",
    "Ağaç",  "Dünya", "Köprü", "Işıltı", "Étoile", "Straße", "Göl",  "Yıldız",
};
const std::array nameSuffixes = {"TV",       "Haber", "Müzik", "Sinema", "Spor",
                                 "Belgesel", "Kids",  "Info",  "Plus",   "Çocuk"};

const std::array titleWords1 = {
    "Işıklar",  "Güneşin",     "Çöl",    "Öğle",     "Üç",       "Küçük",     "Soğuk",
    "Gölgeler", "Yağmurun",    "Şehrin", "La Forêt", "L'Été",    "Le Garçon", "Die Brücke",
    "Grüner",   "Das Mädchen", "Bahar",  "Deniz",    "Rüzgârın", "Gecenin",
};
const std::array titleWords2 = {
    "Şehri",    "Ötesinde", "Fırtınası", "Arası",     "Kardeşler", "Ağa",       "Savaş",
    "İçinde",   "Sesi",     "Kızı",      "Enchantée", "Indien",    "et la Mer", "am Fluss",
    "Schatten", "im Regen", "Yolu",      "Düşü",      "Çağrısı",   "Işığı",
};
const std::array genres = {"Dram", "Komedi", "Aksiyon, Macera", "Belgesel", "Bilim Kurgu", "Gerilim", "Aile"};
const std::array people = {
    "Ayşe Yıldız",      "Mehmet Öztürk", "Çağla Şahin", "Gökhan Ünal", "Élodie Martin",
    "François Lefèvre", "Jürgen Müller", "Sören Weiß",  "Işıl Güneş",  "Ömer Çelik",
};

// The first word comes from the low bits of h, the second from bits 16 and up; ids above 60 carry
// their number, which keeps those titles apart.
std::string titleFor(uint64_t h, int id) {
    std::string name =
        std::string(titleWords1[h % titleWords1.size()]) + " " + titleWords2[(h >> 16) % titleWords2.size()];
    if (id > 60) name += " " + std::to_string(id);
    return name;
}

// Three people at h, h + 3 and h + 6 modulo the list size of 10, so the three names always differ.
std::string castFor(uint64_t h) {
    std::string s;
    for (int i = 0; i < 3; ++i) {
        if (i) s += ", ";
        s += people[(h + 3 * i) % people.size()];
    }
    return s;
}

// Pads to two digits: 7 gives 07, 42 stays 42.
std::string two(int v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

// Extra categories get ids from firstId on and names with a 1-based counter, with both flags
// false.
std::vector<Category> numbered(std::vector<Category> base, int extra, int firstId, const char* prefix) {
    for (int i = 0; i < extra; ++i)
        base.push_back({firstId + i, std::string(prefix) + " " + std::to_string(i + 1), false, false});
    return base;
}

} // namespace

Catalogue::Catalogue(const Options& o, std::string baseUrl)
    : m_base(std::move(baseUrl)), m_channels(o.channels), m_movies(o.movies), m_series(o.series),
      m_serverOffset(o.serverOffsetMinutes * 60) {
    // One extra regional category per 200 channels, at most 300 and none at 60 channels or fewer;
    // 10000 channels give 50, ids 7 to 56.
    int extraLive = m_channels > 60 ? std::min(300, m_channels / 200) : 0;
    m_liveCategories = numbered(
        {
            {1, "Ulusal Kanallar", false, false},
            {2, "Haber & Belgesel", false, false},
            {3, "Télé Française · Deutsches Fernsehen", false, false},
            {4, "XXX Yetişkin +18", false, true},
            {5, "Radyo Türkçe", true, false},
            {6, "Radio Français & Deutsch", true, false},
        },
        extraLive, 7, "Bölge Kanalları");
    // Only these general TV categories receive hashed channels; adult and radio categories are
    // reached by the id rules in channel().
    m_tvCategoryIds = {1, 2, 3};
    for (int i = 0; i < extraLive; ++i)
        m_tvCategoryIds.push_back(7 + i);

    // One extra per 600 movies, at most 400; 60000 movies give 100, ids 108 to 207.
    int extraVod = m_movies > 100 ? std::min(400, m_movies / 600) : 0;
    m_vodCategories = numbered(
        {
            {101, "Aksiyon & Macera", false, false},
            {102, "Komedi", false, false},
            {103, "Dram", false, false},
            {104, "Belgesel", false, false},
            {105, "Films Français", false, false},
            {106, "Deutsche Filme", false, false},
            {107, "XXX Filmler", false, true},
        },
        extraVod, 108, "Arşiv Filmleri");
    // One extra per 300 series, at most 400.
    int extraSeries = m_series > 100 ? std::min(400, m_series / 300) : 0;
    m_seriesCategories = numbered(
        {
            {201, "Yerli Diziler", false, false},
            {202, "Yabancı Diziler", false, false},
            {203, "Séries Françaises", false, false},
            {204, "Çocuk Dizileri", false, false},
            {205, "Yetişkin 18+ Diziler", false, true},
        },
        extraSeries, 206, "Arşiv Dizileri");
}

// Channels 1 to 3 stay in the first category; the rest hash over the TV category list.
int Catalogue::tvCategoryFor(int id) const {
    if (id <= 3) return 1;
    return m_tvCategoryIds[mix(id) % m_tvCategoryIds.size()];
}

// The id rules are tried in order: multiples of 7 are radio, other multiples of 13 adult, the rest
// TV, so 91 is radio. Id 14 gives n = 1, radioNames[1] and category 6, since 14 / 7 = 2 is even.
Channel Catalogue::channel(int id) const {
    Channel c;
    c.id = id;
    uint64_t h = mix(id);
    if (id % 7 == 0) {
        c.radio = true;
        c.kind = LiveKind::Radio;
        c.categoryId = (id / 7) % 2 ? 5 : 6;
        // Id 7 maps to index 0; once the fixed list is used up a name is built from a prefix and
        // the id.
        int n = id / 7 - 1;
        c.name = n < int(radioNames.size()) ? radioNames[n]
                                            : std::string("Radyo ") + namePrefixes[h % namePrefixes.size()] +
                                                  " " + std::to_string(id);
    } else if (id % 13 == 0) {
        c.adult = true;
        c.categoryId = 4;
        int n = id / 13 - 1;
        c.name = n < int(adultNames.size()) ? adultNames[n] : "Gece Kuşağı +18 " + std::to_string(id);
    } else {
        c.categoryId = tvCategoryFor(id);
        c.name = id <= int(tvNames.size())
                     ? tvNames[id - 1]
                     : std::string(namePrefixes[h % namePrefixes.size()]) + " " +
                           nameSuffixes[(h >> 12) % nameSuffixes.size()] + " " + std::to_string(id);
        // Every 4th TV channel keeps no recordings; the others keep 3 days, every 3rd of them 5.
        if (id % 4) c.archiveDays = id % 3 == 0 ? 5 : 3;
        // Among TV channels only ids 2 and 3 get a special kind; the rest keep the kind Channel
        // starts with.
        if (id == 2)
            c.kind = LiveKind::Interlaced;
        else if (id == 3)
            c.kind = LiveKind::DualAudio;
    }
    // Channels with no guide, or one coming only from the operator, get no EPG id.
    GuideMode g = guideMode(id);
    if (g != GuideMode::None && g != GuideMode::OperatorOnly) c.epgId = "ch" + std::to_string(id) + ".demo";
    // Every 9th channel has an empty logo, and other multiples of 11 point under /img/missing/; 99
    // falls under the first rule.
    if (id % 9 == 0)
        c.logo = "";
    else if (id % 11 == 0)
        c.logo = m_base + "/img/missing/" + std::to_string(id) + ".png";
    else
        c.logo = m_base + "/img/logo/" + std::to_string(id) + ".png";
    return c;
}

// Radio has no guide; other ids go by the remainder mod 8: 0 none, 4 operator only, 5 stale
// provider data, the rest provider data. Id 12 is OperatorOnly, 13 ProviderStale.
GuideMode Catalogue::guideMode(int id) const {
    if (id % 7 == 0) return GuideMode::None; // radio
    switch (id % 8) {
    case 0:
        return GuideMode::None;
    case 4:
        return GuideMode::OperatorOnly;
    case 5:
        return GuideMode::ProviderStale;
    default:
        return GuideMode::Provider;
    }
}

// j is the 1-based position behind every per-movie rule; the id is movieIdBase + j.
std::string Catalogue::movieName(int id) const {
    int j = id - movieIdBase;
    // Uses the same hash input as appendMovie and vodInfoJson, so a movie's name and other fields
    // agree.
    return titleFor(mix(uint64_t(j) * 31 + 7), j);
}

std::string Catalogue::movieExtension(int id) const {
    int j = id - movieIdBase;
    // The first movie and every 10th are mkv.
    return (j == 1 || j % 10 == 0) ? "mkv" : "mp4";
}

std::string Catalogue::seriesName(int id) const {
    return titleFor(mix(uint64_t(id) * 131 + 3), id);
}

int Catalogue::seasonCount(int seriesId) const {
    // Series 1 always has 2 seasons, the others 1 to 4.
    return seriesId == 1 ? 2 : 1 + int(mix(seriesId * 17) % 4);
}

int Catalogue::episodeCount(int seriesId, int season) const {
    // Between 3 and 10 episodes per season.
    return 3 + int(mix(uint64_t(seriesId) * 19 + season) % 8);
}

// Packs 100 ids per series and 20 per season, so episodes must stay below 20 and seasons at most
// 5; series 3, season 2, episode 4 gives episodeIdBase + 324.
int Catalogue::episodeId(int seriesId, int season, int episode) {
    return episodeIdBase + seriesId * 100 + (season - 1) * 20 + episode;
}

std::optional<Catalogue::EpisodeRef> Catalogue::episode(int id) const {
    if (id <= episodeIdBase) return std::nullopt;
    int rest = id - episodeIdBase;
    // Reverses episodeId: rest 324 gives series 3, season 24 / 20 + 1 = 2, episode 4.
    EpisodeRef e{rest / 100, (rest % 100) / 20 + 1, rest % 20};
    // Ids naming an unknown series, a season or episode beyond its counts, or episode 0 (rest 320)
    // give nothing.
    if (!hasSeries(e.seriesId) || e.season > seasonCount(e.seriesId) || e.episode < 1 ||
        e.episode > episodeCount(e.seriesId, e.season))
        return std::nullopt;
    return e;
}

std::string Catalogue::episodeExtension(int seriesId) const {
    // Extension depends only on the series, so all its episodes share it.
    return (seriesId == 1 || seriesId % 6 == 0) ? "mkv" : "mp4";
}

std::string Catalogue::episodeTitle(const EpisodeRef& e) const {
    static const std::array names = {"Başlangıç", "Yüzleşme",         "Gölgedeki Işık", "Dönüş",
                                     "Le Secret", "Die Entscheidung", "Çıkmaz Sokak",   "Sessizlik",
                                     "Ayrılık",   "Yeni Gün"};
    // Gives text like 3. Bölüm: plus a title picked by hashing series, season and episode.
    return std::to_string(e.episode) +
           ". Bölüm: " + names[mix(uint64_t(e.seriesId) * 1000 + e.season * 20 + e.episode) % names.size()];
}

// The first caller for a key stores a shared future under the lock and builds the body; later
// callers, concurrent ones included, find that future and wait in get() until the body is set, so
// each key is built once and then served from memory.
Body Catalogue::cached(const std::string& key, std::function<std::string()> build) {
    std::shared_ptr<std::promise<Body>> promise;
    std::shared_future<Body> future;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_cache.find(key);
        if (it != m_cache.end()) {
            future = it->second;
        } else {
            promise = std::make_shared<std::promise<Body>>();
            future = promise->get_future().share();
            m_cache.emplace(key, future);
        }
    }
    // build() runs without the mutex held, so building one large body does not stall lookups of
    // other keys.
    if (promise) promise->set_value(std::make_shared<const std::string>(build()));
    return future.get();
}

// Ids are written as strings and every parent_id as 0.
std::string Catalogue::categoriesJson(const std::vector<Category>& list) const {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out.push_back(',');
        JsonObject o(out);
        o.str("category_id", std::to_string(list[i].id))
            .str("category_name", list[i].name)
            .num("parent_id", 0);
    }
    out.push_back(']');
    return out;
}

Body Catalogue::liveCategoriesJson() {
    return cached("live-categories", [this] { return categoriesJson(m_liveCategories); });
}
Body Catalogue::vodCategoriesJson() {
    return cached("vod-categories", [this] { return categoriesJson(m_vodCategories); });
}
Body Catalogue::seriesCategoriesJson() {
    return cached("series-categories", [this] { return categoriesJson(m_seriesCategories); });
}

void Catalogue::appendChannel(std::string& out, const Channel& c) const {
    JsonObject o(out);
    o.num("num", c.id).str("name", c.name).str("stream_type", c.radio ? "radio_streams" : "live");
    o.num("stream_id", c.id).str("stream_icon", c.logo).str("epg_channel_id", c.epgId);
    // Added times fall up to 20000000 s before the catalogue epoch, spread by the id's hash.
    o.str("added", std::to_string(catalogueEpoch - int64_t(mix(c.id) % 20000000)));
    o.str("is_adult", c.adult ? "1" : "0").str("category_id", std::to_string(c.categoryId));
    o.raw("category_ids", "[" + std::to_string(c.categoryId) + "]");
    o.str("custom_sid", "").num("tv_archive", c.archiveDays ? 1 : 0).str("direct_source", "");
    // Servers send the duration as a number or as its text.
    if (c.id % 2)
        o.num("tv_archive_duration", c.archiveDays);
    else
        o.str("tv_archive_duration", std::to_string(c.archiveDays));
}

// Each filter has its own cache key, with * for no filter; building walks every channel and keeps
// those of the category, reserving about 330 bytes per channel.
Body Catalogue::liveStreamsJson(std::optional<int> categoryId) {
    std::string key = "live-streams:" + (categoryId ? std::to_string(*categoryId) : std::string("*"));
    return cached(key, [this, categoryId] {
        std::string out;
        out.reserve(size_t(m_channels) * 330 + 2);
        out.push_back('[');
        bool first = true;
        for (int id = 1; id <= m_channels; ++id) {
            Channel c = channel(id);
            if (categoryId && c.categoryId != *categoryId) continue;
            if (!first) out.push_back(',');
            first = false;
            appendChannel(out, c);
        }
        out.push_back(']');
        return out;
    });
}

// Multiples of 17 are adult (107), j 1 to 6 map to 101 to 106, and the rest hash over every
// category but the adult one at index 6: k at 6 or above shifts by one. With no extras n = 6 and k
// spans 101 to 106.
int Catalogue::vodCategoryFor(int j) const {
    if (j % 17 == 0) return 107;
    if (j <= 6) return 100 + j;
    uint64_t h = mix(uint64_t(j) * 7 + 1);
    size_t n = m_vodCategories.size() - 1; // every category but the adult one, chosen evenly
    size_t k = h % n;
    return m_vodCategories[k >= 6 ? k + 1 : k].id;
}

// Multiples of 11 are adult (205); the rest skip its index 4 the same way, so with no extras k
// spans 201 to 204.
int Catalogue::seriesCategoryFor(int id) const {
    if (id % 11 == 0) return 205;
    uint64_t h = mix(uint64_t(id) * 5 + 2);
    size_t n = m_seriesCategories.size() - 1;
    size_t k = h % n;
    return m_seriesCategories[k >= 4 ? k + 1 : k].id;
}

// Five of nine cases are fixed forms seen from providers: one decimal, two decimals, empty,
// integer and zero; the rest give X.Y with X from 5 to 9 and Y from bits 8 and up.
std::string Catalogue::rating(uint64_t h) const {
    switch (h % 9) {
    case 0:
        return "7.0";
    case 1:
        return "6.45";
    case 2:
        return "";
    case 3:
        return "8";
    case 4:
        return "0";
    default:
        return std::to_string(5 + int(h % 5)) + "." + std::to_string(int((h >> 8) % 10));
    }
}

void Catalogue::appendMovie(std::string& out, int j) const {
    int id = movieIdBase + j;
    uint64_t h = mix(uint64_t(j) * 31 + 7);
    JsonObject o(out);
    std::string name = movieName(id);
    // Movie 3's name gets surrounding spaces while its title stays plain.
    if (j == 3) name = "  " + name + " ";
    // Real servers send the plain title beside the name.
    o.num("num", j)
        .str("name", name)
        .str("title", movieName(id))
        .str("stream_type", "movie")
        .num("stream_id", id);
    // Every 15th movie has no poster.
    o.str("stream_icon",
          j % 15 == 0 ? std::string() : m_base + "/img/poster/m" + std::to_string(id) + ".png");
    // Every 4th movie sends a numeric rating from 0 to 9, the others text from rating().
    if (j % 4 == 0)
        o.num("rating", int64_t(h % 10)); // some providers send a number
    else
        o.str("rating", rating(h));
    o.num("rating_5based", int64_t(h % 6));
    // Added within 31536000 s, one year, before the catalogue epoch.
    o.str("added", std::to_string(catalogueEpoch - int64_t((h >> 20) % 31536000)));
    o.num("is_adult", vodCategoryFor(j) == 107 ? 1 : 0);
    o.str("category_id", std::to_string(vodCategoryFor(j)));
    o.raw("category_ids", "[" + std::to_string(vodCategoryFor(j)) + "]");
    o.str("container_extension", movieExtension(id)).str("custom_sid", "").str("direct_source", "");
}

// Cached per filter like the live list, reserving about 420 bytes per movie.
Body Catalogue::vodStreamsJson(std::optional<int> categoryId) {
    std::string key = "vod-streams:" + (categoryId ? std::to_string(*categoryId) : std::string("*"));
    return cached(key, [this, categoryId] {
        std::string out;
        out.reserve(size_t(m_movies) * 420 + 2);
        out.push_back('[');
        bool first = true;
        for (int j = 1; j <= m_movies; ++j) {
            if (categoryId && vodCategoryFor(j) != *categoryId) continue;
            if (!first) out.push_back(',');
            first = false;
            appendMovie(out, j);
        }
        out.push_back(']');
        return out;
    });
}

// All fields come from one hash, h; every 13th series has no cover.
void Catalogue::appendSeries(std::string& out, int id) const {
    uint64_t h = mix(uint64_t(id) * 131 + 3);
    JsonObject o(out);
    std::string cover = id % 13 == 0 ? std::string() : m_base + "/img/poster/s" + std::to_string(id) + ".png";
    o.num("num", id).str("name", seriesName(id)).str("title", seriesName(id)).num("series_id", id);
    o.str("cover", cover);
    o.str("plot", "Demo dizi " + std::to_string(id) + ": üç kuşağın hikâyesi, İstanbul'dan Köln'e.");
    o.str("cast", castFor(h)).str("director", people[(h >> 24) % people.size()]);
    o.str("genre", genres[h % genres.size()]);
    // Years run 1990 to 2025 and months 01 to 09, the fixed 0 supplying the leading digit.
    o.str("releaseDate", std::to_string(1990 + int(h % 36)) + "-0" + std::to_string(1 + int(h % 9)) + "-15");
    o.str("last_modified", std::to_string(catalogueEpoch - int64_t((h >> 20) % 31536000)));
    // rating gets h shifted by 3, so its case does not simply follow rating_5based.
    o.str("rating", rating(h >> 3)).num("rating_5based", int64_t(h % 6));
    o.raw("backdrop_path", "[\"" + m_base + "/img/backdrop/s" + std::to_string(id) + ".png\"]");
    o.str("youtube_trailer", "").str("episode_run_time", std::to_string(20 + int(h % 40)));
    o.str("category_id", std::to_string(seriesCategoryFor(id)));
    o.raw("category_ids", "[" + std::to_string(seriesCategoryFor(id)) + "]");
}

// Cached per filter like the other lists, reserving about 700 bytes per series.
Body Catalogue::seriesJson(std::optional<int> categoryId) {
    std::string key = "series:" + (categoryId ? std::to_string(*categoryId) : std::string("*"));
    return cached(key, [this, categoryId] {
        std::string out;
        out.reserve(size_t(m_series) * 700 + 2);
        out.push_back('[');
        bool first = true;
        for (int id = 1; id <= m_series; ++id) {
            if (categoryId && seriesCategoryFor(id) != *categoryId) continue;
            if (!first) out.push_back(',');
            first = false;
            appendSeries(out, id);
        }
        out.push_back(']');
        return out;
    });
}

// Field names and formats vary with j: plot or description by parity, cast or actors by j % 3, the
// release date form by j % 4, the duration by j % 3. j = 6 gives description, actors, release_date
// and duration_secs with hh:mm:ss.
std::string Catalogue::vodInfoJson(int id) const {
    int j = id - movieIdBase;
    uint64_t h = mix(uint64_t(j) * 31 + 7);
    std::string out;
    JsonObject root(out);
    {
        // Nested objects are written into the string that root.key returns.
        std::string& info = root.key("info");
        JsonObject o(info);
        std::string poster = m_base + "/img/poster/m" + std::to_string(id) + ".png";
        o.str("movie_image", poster)
            .str("cover_big", poster)
            .str("name", movieName(id))
            .str("o_name", movieName(id));
        o.str("tmdb_id", std::to_string(10000 + j));
        std::string plot = "Demo film " + std::to_string(j) +
                           ": Güneşli bir yaz günü başlayan, Çanakkale'den Strasbourg'a uzanan bir yolculuk.";
        if (j % 2)
            o.str("plot", plot);
        else
            o.str("description", plot);
        if (j % 3)
            o.str("cast", castFor(h));
        else
            o.str("actors", castFor(h));
        o.str("director", people[(h >> 24) % people.size()]).str("genre", genres[h % genres.size()]);
        int year = 1960 + int(h % 66);
        switch (j % 4) {
        case 0:
            o.str("releasedate", std::to_string(year) + "-03-14");
            break;
        case 1:
            o.str("releasedate", "14.03." + std::to_string(year));
            break;
        case 2:
            o.str("release_date", std::to_string(year) + "-11-02");
            break;
        default:
            o.str("releasedate", "").str("year", std::to_string(year));
        }
        // secs runs from 2400 to 8399; 5025 gives 01:23:45.
        int secs = 2400 + int(h % 6000);
        switch (j % 3) {
        case 0:
            o.num("duration_secs", secs)
                .str("duration", two(secs / 3600) + ":" + two(secs / 60 % 60) + ":" + two(secs % 60));
            break;
        case 1:
            // These movies give a zero duration_secs beside fixed text.
            o.num("duration_secs", 0).str("duration", "00:42:10");
            break;
        default:
            // The rest give a bare minute count as text.
            o.str("duration", "95");
        }
        o.str("rating", rating(h)).str("country", j % 2 ? "Türkiye" : "France").str("age", "");
        std::string backdrop = m_base + "/img/backdrop/m" + std::to_string(id) + ".png";
        // Every 5th movie has an empty backdrop list.
        o.raw("backdrop_path", j % 5 == 0 ? std::string("[]") : "[\"" + backdrop + "\"]");
        o.str("youtube_trailer", "");
    }
    {
        std::string& data = root.key("movie_data");
        JsonObject o(data);
        o.num("stream_id", id).str("name", movieName(id));
        o.str("added", std::to_string(catalogueEpoch - int64_t((h >> 20) % 31536000)));
        o.str("category_id", std::to_string(vodCategoryFor(j)))
            .raw("category_ids", "[" + std::to_string(vodCategoryFor(j)) + "]")
            .str("container_extension", movieExtension(id));
        o.str("custom_sid", "").str("direct_source", "");
    }
    return out;
}

// Writes a seasons array, the same info object as a list entry, and episodes either as one flat
// array or as an object keyed by season number, each value an array.
std::string Catalogue::seriesInfoJson(int id, bool asArray) const {
    std::string out;
    JsonObject root(out);
    int seasons = seasonCount(id);
    {
        std::string& s = root.key("seasons");
        s.push_back('[');
        for (int n = 1; n <= seasons; ++n) {
            if (n > 1) s.push_back(',');
            JsonObject o(s);
            o.str("air_date", std::to_string(2010 + n) + "-09-01").num("episode_count", episodeCount(id, n));
            o.num("id", id * 10 + n).str("name", std::to_string(n) + ". Sezon").str("overview", "");
            o.num("season_number", n).str("cover", m_base + "/img/poster/s" + std::to_string(id) + ".png");
        }
        s.push_back(']');
    }
    {
        std::string& info = root.key("info");
        appendSeries(info, id);
    }
    std::string& eps = root.key("episodes");
    // asArray keeps one array across seasons, so its commas follow firstItem; the keyed form
    // restarts firstInSeason each season.
    eps.push_back(asArray ? '[' : '{');
    bool firstItem = true;
    for (int n = 1; n <= seasons; ++n) {
        if (!asArray) {
            if (n > 1) eps.push_back(',');
            appendJsonString(eps, std::to_string(n));
            eps += ":[";
        }
        int count = episodeCount(id, n);
        bool firstInSeason = true;
        for (int k = 1; k <= count; ++k) {
            // Series 2 lists its episodes backwards: clients sort by number.
            int e = id == 2 ? count + 1 - k : k;
            if (asArray ? !firstItem : !firstInSeason) eps.push_back(',');
            firstItem = firstInSeason = false;
            EpisodeRef ref{id, n, e};
            int eid = episodeId(id, n, e);
            JsonObject o(eps);
            o.str("id", std::to_string(eid));
            // Odd episodes send their number as a number, even ones as text.
            if (e % 2)
                o.num("episode_num", e);
            else
                o.str("episode_num", std::to_string(e));
            o.str("title", episodeTitle(ref)).str("container_extension", episodeExtension(id));
            {
                std::string& info = o.key("info");
                JsonObject i(info);
                // secs runs from 1500 to 3299, always under an hour, hence the fixed 00 hours;
                // 2000 gives 00:33:20.
                int secs = 1500 + int(mix(eid) % 1800);
                i.num("duration_secs", secs)
                    .str("duration", "00:" + two(secs / 60 % 60) + ":" + two(secs % 60));
                i.str("plot", "Bölüm " + std::to_string(e) + ": Öykü sürüyor; ça continue, es geht weiter.");
                i.str("movie_image", m_base + "/img/episode/" + std::to_string(eid) + ".png");
                i.str("rating", rating(mix(eid)));
            }
            // Each season is dated 30 days further back than the one before, and episodes an hour
            // apart within it.
            o.str("custom_sid", "").str("added", std::to_string(catalogueEpoch - n * 86400 * 30 + e * 3600));
            o.num("season", n).str("direct_source", "");
        }
        if (!asArray) eps.push_back(']');
    }
    eps.push_back(asArray ? ']' : '}');
    return out;
}

} // namespace demo
