#pragma once

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace demo {

struct LoggedRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> query;
    std::multimap<std::string, std::string> form;
    std::map<std::string, std::string> headers; // User-Agent, Range, Content-Type
};

// Every request the server received, kept in memory (newest 100000) and optionally appended to a file as
// JSON lines. The account password never appears: it is replaced by "<correct>" or "<wrong>".
class RequestLog {
public:
    RequestLog(std::string password, const std::string& file);
    ~RequestLog();
    void add(LoggedRequest request);
    std::string json(long long sinceSeq) const; // entries with seq > sinceSeq
    void clear();

private:
    std::string m_password;
    mutable std::mutex m_mutex;
    std::deque<std::string> m_entries;
    long long m_seq = 0;
    long long m_firstSeq = 1;
    FILE* m_file = nullptr;
};

} // namespace demo
