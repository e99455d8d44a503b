#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace demo {

enum class FaultKind {
    Status,        // answer with `status` and a short body
    Stall,         // deliver `bytes` (answers) or `after` seconds (streams), then hold the connection silent
    Drop,          // deliver `bytes` / `after` seconds, then close the connection
    Delay,         // wait `delay_ms` before answering normally
    Trickle,       // answers: send `bytes` (default 1) every `delay_ms`, so the answer keeps coming slowly
    Truncate,      // announce the full length, send `bytes` (default: half), then close
    Malformed,     // answer 200 with broken JSON (streams: corrupted packets after `after` seconds)
    AuthZero,      // account answer with user_info.auth = 0
    EpisodesArray, // get_series_info with episodes as a plain array
};

// What a request is, for matching.
struct RequestKey {
    std::string path;
    std::string action; // player_api.php: the action, "account" without one; empty elsewhere
    std::string id;     // stream, title or series id named by the request, if any
};

struct FaultRule {
    int id = 0;
    FaultKind kind = FaultKind::Status;
    std::string path;   // prefix of the request path; empty matches any
    std::string action; // empty matches any
    std::string match;  // stream or title id, written "stream"/"id" in a rule; empty matches any
    int status = 500;
    double after = 0; // seconds
    int delayMs = 1000;
    long long bytes = -1; // -1: half of the answer
    int times = -1;       // remaining uses; -1 = unlimited

    bool matches(const RequestKey& key) const;
    std::string json() const;
};

// Builds a rule from key/value pairs (command line "k=v,k=v" or a JSON object's members).
// Returns an error text when a key or value is not understood.
std::optional<std::string> ruleFromFields(const std::map<std::string, std::string>& fields, FaultRule& rule);
std::optional<std::string> ruleFromText(const std::string& text, FaultRule& rule);

class Faults {
public:
    int add(FaultRule rule);
    void clear();
    bool remove(int id);
    std::string json() const;
    // The first rule that matches, with one use taken from it. Rules of `onlyKinds` (when given) only.
    std::optional<FaultRule> take(const RequestKey& key, std::vector<FaultKind> onlyKinds = {});

private:
    mutable std::mutex m_mutex;
    std::vector<FaultRule> m_rules;
    int m_nextId = 1;
};

} // namespace demo
