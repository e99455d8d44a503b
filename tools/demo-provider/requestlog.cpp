/*
 * Turns each received request into one JSON line, with the password replaced by "<correct>" or
 * "<wrong>" in stream paths and in query or form fields named "password". Each line is appended to
 * the optional file and kept in a deque of the newest 100000. m_seq counts every line ever added,
 * and m_firstSeq is the sequence number of the deque's front entry, so json() can still pick out
 * entries newer than a caller's last seen number after trimming or clear(). One mutex guards the
 * deque, both counters and the file.
 */
#include "requestlog.h"

#include "jsonwriter.h"

#include <chrono>

namespace demo {

RequestLog::RequestLog(std::string password, const std::string& file) : m_password(std::move(password)) {
    // An empty name means no file. If fopen fails, m_file stays null and add() skips the file
    // write.
    if (!file.empty()) m_file = std::fopen(file.c_str(), "a");
}

RequestLog::~RequestLog() {
    if (m_file) std::fclose(m_file);
}

void RequestLog::add(LoggedRequest r) {
    auto redact = [this](const std::string& v) { return v == m_password ? "<correct>" : "<wrong>"; };
    // Stream addresses carry the password as their third path segment.
    for (const char* prefix : {"/live/", "/movie/", "/series/", "/hls/"}) {
        std::string p = prefix;
        if (r.path.compare(0, p.size(), p) != 0) continue;
        // For "/live/bob/secret/7.ts", user is the slash after "bob" and pass is the next slash,
        // giving "/live/bob/<wrong>/7.ts". A path with fewer segments stays as it is.
        size_t user = r.path.find('/', p.size());
        size_t pass = user == std::string::npos ? std::string::npos : r.path.find('/', user + 1);
        if (pass != std::string::npos)
            r.path = r.path.substr(0, user + 1) + redact(r.path.substr(user + 1, pass - user - 1)) +
                     r.path.substr(pass);
    }
    auto writeMap = [&](std::string& out, const std::multimap<std::string, std::string>& map) {
        JsonObject o(out);
        for (const auto& [k, v] : map)
            o.str(k, k == "password" ? redact(v) : v);
    };
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    // The time is read before the lock and seq is assigned under it, so seq follows lock order,
    // and time_ms may differ slightly from that order.
    std::lock_guard lock(m_mutex);
    std::string line;
    {
        JsonObject o(line);
        o.num("seq", ++m_seq).num("time_ms", ms).str("method", r.method).str("path", r.path);
        writeMap(o.key("query"), r.query);
        writeMap(o.key("form"), r.form);
        std::string& h = o.key("headers");
        JsonObject ho(h);
        for (const auto& [k, v] : r.headers)
            ho.str(k, v);
    }
    if (m_file) {
        std::fputs(line.c_str(), m_file);
        std::fputc('\n', m_file);
        std::fflush(m_file);
    }
    m_entries.push_back(std::move(line));
    // Dropping the front entry advances m_firstSeq so that it still matches the sequence number of
    // m_entries.front().
    if (m_entries.size() > 100000) {
        m_entries.pop_front();
        ++m_firstSeq;
    }
}

std::string RequestLog::json(long long sinceSeq) const {
    std::lock_guard lock(m_mutex);
    std::string out = "[";
    bool first = true;
    long long seq = m_firstSeq;
    for (const std::string& e : m_entries) {
        // seq starts at the front entry's number and goes up by one per entry. With firstSeq 5 and
        // sinceSeq 6, entries 5 and 6 are skipped, and sinceSeq 0 returns everything.
        if (seq++ <= sinceSeq) continue;
        if (!first) out.push_back(',');
        first = false;
        out += e;
    }
    return out + "]";
}

void RequestLog::clear() {
    std::lock_guard lock(m_mutex);
    // This keeps numbering continuous: after 3 adds and a clear, m_firstSeq becomes 4, and the
    // next add takes ++m_seq, which is also 4.
    m_firstSeq += m_entries.size();
    m_entries.clear();
}

} // namespace demo
