#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace demo {

// Generated PNG pictures (a coloured tile with the initials and the name), kept in memory once made.
class Images {
public:
    enum class Shape { Logo, Poster, Backdrop, Still };
    std::shared_ptr<const std::string> png(Shape shape, const std::string& key, const std::string& name);

private:
    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const std::string>> m_cache;
};

} // namespace demo
