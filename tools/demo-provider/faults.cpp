/*
 * Parses, stores and hands out fault rules. Rules are built from key/value text fields, with
 * ruleFromText first splitting "k=v,k=v" text into fields. Faults numbers each rule and keeps them
 * in insertion order, and take hands out the first match and uses up one of its uses. Every Faults
 * method holds m_mutex.
 */
#include "faults.h"

#include "jsonwriter.h"

#include <algorithm>
#include <cstdlib>

namespace demo {

namespace {

// Used both ways: name to kind when parsing, kind to name when writing JSON.
const std::vector<std::pair<std::string, FaultKind>> kindNames = {
    {"status", FaultKind::Status},      {"stall", FaultKind::Stall},
    {"drop", FaultKind::Drop},          {"delay", FaultKind::Delay},
    {"truncate", FaultKind::Truncate},  {"malformed", FaultKind::Malformed},
    {"auth-zero", FaultKind::AuthZero}, {"episodes-array", FaultKind::EpisodesArray},
    {"trickle", FaultKind::Trickle},
};

// The whole text must parse, so "12x" and "" fail.
bool toNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == 0;
}

} // namespace

// path matches as a prefix, while action and id must match exactly. An empty rule field matches
// anything.
bool FaultRule::matches(const RequestKey& key) const {
    if (!path.empty() && key.path.compare(0, path.size(), path) != 0) return false;
    if (!action.empty() && action != key.action) return false;
    if (!match.empty() && match != key.id) return false;
    return true;
}

std::string FaultRule::json() const {
    std::string out;
    JsonObject o(out);
    std::string kindName;
    for (const auto& [name, k] : kindNames)
        if (k == kind) kindName = name;
    o.num("id", id).str("kind", kindName).str("path", path).str("action", action).str("stream", match);
    // "after" is written through std::to_string, so 1.5 appears as 1.500000.
    o.num("status", status).raw("after", std::to_string(after)).num("delay_ms", delayMs).num("bytes", bytes);
    o.num("times", times);
    return out;
}

std::optional<std::string> ruleFromFields(const std::map<std::string, std::string>& fields, FaultRule& rule) {
    bool kindSeen = false;
    // The map iterates keys in sorted order. When several of "channel", "id" and "stream" are
    // given, "stream" is set last and wins. Fields not given keep the rule's existing values.
    for (const auto& [key, value] : fields) {
        double number = 0;
        if (key == "kind") {
            auto it =
                std::find_if(kindNames.begin(), kindNames.end(), [&](auto& p) { return p.first == value; });
            if (it == kindNames.end()) return "unknown fault kind: " + value;
            rule.kind = it->second;
            kindSeen = true;
        } else if (key == "path") {
            rule.path = value;
        } else if (key == "action") {
            rule.action = value;
        } else if (key == "stream" || key == "id" || key == "channel") {
            rule.match = value;
        } else if (key == "status" || key == "delay_ms" || key == "bytes" || key == "times" ||
                   key == "after") {
            // Values are truncated toward zero: status=404.9 gives 404, bytes=2.5 gives 2. "after"
            // alone keeps its fraction.
            if (!toNumber(value, number)) return "not a number: " + key + "=" + value;
            if (key == "status")
                rule.status = int(number);
            else if (key == "delay_ms")
                rule.delayMs = int(number);
            else if (key == "bytes")
                rule.bytes = static_cast<long long>(number);
            else if (key == "times")
                rule.times = int(number);
            else
                rule.after = number;
        } else {
            // The first bad key returns at once, possibly leaving the rule partly filled.
            return "unknown fault field: " + key;
        }
    }
    if (!kindSeen) return std::string("fault without kind");
    // Negative times are accepted and never count down, so a rule with negative times is never
    // used up.
    if (rule.times == 0) return std::string("times must not be 0");
    return std::nullopt;
}

std::optional<std::string> ruleFromText(const std::string& text, FaultRule& rule) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // Using <= lets the part after the last comma be read. Empty parts, such as those from ",," or
    // a trailing comma, are skipped. A value is split at its first '=', so it may itself contain
    // '='. A repeated key keeps its last value.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos) return "expected key=value: " + part;
            fields[part.substr(0, eq)] = part.substr(eq + 1);
        }
        start = end + 1;
    }
    return ruleFromFields(fields, rule);
}

int Faults::add(FaultRule rule) {
    std::lock_guard lock(m_mutex);
    // Ids grow from 1 and are not reused after remove or clear.
    rule.id = m_nextId++;
    m_rules.push_back(rule);
    return rule.id;
}

void Faults::clear() {
    std::lock_guard lock(m_mutex);
    m_rules.clear();
}

bool Faults::remove(int id) {
    std::lock_guard lock(m_mutex);
    auto it = std::remove_if(m_rules.begin(), m_rules.end(), [id](auto& r) { return r.id == id; });
    bool found = it != m_rules.end();
    m_rules.erase(it, m_rules.end());
    return found;
}

std::string Faults::json() const {
    std::lock_guard lock(m_mutex);
    std::string out = "[";
    for (size_t i = 0; i < m_rules.size(); ++i) {
        if (i) out.push_back(',');
        out += m_rules[i].json();
    }
    return out + "]";
}

// Returns a copy made before the use is counted, so its times is the value before this use. For
// example, a rule with times=2 matches twice and is erased on the second take.
std::optional<FaultRule> Faults::take(const RequestKey& key, std::vector<FaultKind> onlyKinds) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (!onlyKinds.empty() && std::find(onlyKinds.begin(), onlyKinds.end(), it->kind) == onlyKinds.end())
            continue;
        if (!it->matches(key)) continue;
        FaultRule rule = *it;
        // The function returns right after erasing, so the invalidated iterator is never used
        // again.
        if (it->times > 0 && --it->times == 0) m_rules.erase(it);
        return rule;
    }
    return std::nullopt;
}

} // namespace demo
