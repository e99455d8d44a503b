#pragma once

#include "options.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace demo {

using Body = std::shared_ptr<const std::string>;

uint64_t mix(uint64_t x); // deterministic hash (splitmix64)

// Which media a stream address plays.
enum class LiveKind { Plain, Interlaced, DualAudio, Radio };
enum class FileKind { Plain, MultiTrack };

struct Category {
    int id;
    std::string name;
    bool radio = false;
    bool adult = false;
};

struct Channel {
    int id = 0;
    std::string name; // as sent (may carry surrounding spaces)
    int categoryId = 0;
    bool radio = false;
    bool adult = false;
    LiveKind kind = LiveKind::Plain;
    std::string epgId;
    std::string logo;    // may be empty or point to a missing image
    int archiveDays = 0; // catch-up recordings kept (0: none)
};

// Guide coverage of a channel.
enum class GuideMode {
    None,         // nobody knows the channel's programmes
    Provider,     // the provider's guide is complete
    OperatorOnly, // the provider has nothing; the operator service has the guide
    ProviderStale // the provider's short guide lists only ended programmes; the operator service has the
                  // guide
};

// A generated, deterministic catalogue: the same options always give the same answers.
class Catalogue {
public:
    Catalogue(const Options& options, std::string baseUrl);

    static constexpr int movieIdBase = 1000000;
    static constexpr int episodeIdBase = 2000000;

    int channelCount() const { return m_channels; }
    // Seconds east of UTC of the server's wall clock (guide texts and catch-up addresses use it).
    int serverOffset() const { return m_serverOffset; }
    int movieCount() const { return m_movies; }
    int seriesCount() const { return m_series; }

    bool hasChannel(int id) const { return id >= 1 && id <= m_channels; }
    Channel channel(int id) const;
    GuideMode guideMode(int id) const;

    bool hasMovie(int id) const { return id > movieIdBase && id <= movieIdBase + m_movies; }
    std::string movieName(int id) const;
    std::string movieExtension(int id) const;

    bool hasSeries(int id) const { return id >= 1 && id <= m_series; }
    std::string seriesName(int id) const;
    int seasonCount(int seriesId) const;
    int episodeCount(int seriesId, int season) const;
    static int episodeId(int seriesId, int season, int episode);
    // Decodes an episode id; nullopt when it names no episode of this catalogue.
    struct EpisodeRef {
        int seriesId, season, episode;
    };
    std::optional<EpisodeRef> episode(int id) const;
    std::string episodeExtension(int seriesId) const;
    std::string episodeTitle(const EpisodeRef& e) const;

    static FileKind fileKindFor(const std::string& extension) {
        return extension == "mkv" ? FileKind::MultiTrack : FileKind::Plain;
    }

    const std::vector<Category>& liveCategories() const { return m_liveCategories; }

    // Answers of player_api.php actions; built once and kept.
    Body liveCategoriesJson();
    Body liveStreamsJson(std::optional<int> categoryId);
    Body vodCategoriesJson();
    Body vodStreamsJson(std::optional<int> categoryId);
    Body seriesCategoriesJson();
    Body seriesJson(std::optional<int> categoryId);
    std::string vodInfoJson(int id) const;
    std::string seriesInfoJson(int id, bool episodesAsArray) const;

    const std::string& baseUrl() const { return m_base; }

private:
    Body cached(const std::string& key, std::function<std::string()> build);
    std::string categoriesJson(const std::vector<Category>& list) const;
    int tvCategoryFor(int id) const;
    int vodCategoryFor(int id) const;
    int seriesCategoryFor(int id) const;
    void appendChannel(std::string& out, const Channel& c) const;
    void appendMovie(std::string& out, int id) const;
    void appendSeries(std::string& out, int id) const;
    std::string rating(uint64_t h) const;

    std::string m_base;
    int m_channels, m_movies, m_series;
    int m_serverOffset = 0;
    std::vector<Category> m_liveCategories, m_vodCategories, m_seriesCategories;
    std::vector<int> m_tvCategoryIds;
    std::mutex m_mutex;
    std::map<std::string, std::shared_future<Body>> m_cache;
};

} // namespace demo
