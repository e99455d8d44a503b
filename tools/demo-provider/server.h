#pragma once

#include "catalogue.h"
#include "faults.h"
#include "images.h"
#include "media.h"
#include "options.h"
#include "requestlog.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace demo {

using Form = std::multimap<std::string, std::string>;

struct OperatorMessage {
    std::string id;   // text form of the id, for read receipts
    std::string json; // the message object as sent
};

struct UpdateOffer {
    std::string status = "ok";
    std::string version;
    bool absoluteUrl = false;
    bool wrongDigest = false;
    bool omitDigest = false;
    bool tampered = false; // the package is served with one byte changed; the digest stays the true one
    bool chunked = false;  // the package is served without a Content-Length
    std::string url;       // sent as the offer's address instead of the generated one, when not empty
    long long announcedSize = -1; // -1: the real size
    std::shared_ptr<const std::string> package;
    std::string digest; // SHA-256 of package, lower-case hex
};

class Server {
public:
    explicit Server(Options options);
    // Binds the socket; returns false when the address is taken.
    bool bind();
    int port() const { return m_port; }
    std::string baseUrl() const;
    // Makes the movie files in the background: a first play must not wait for ffmpeg longer than a player
    // waits for a server's first byte.
    void prepareMedia();
    void run(); // serves until stop()
    void stop();

private:
    void providerRoutes();
    void mediaRoutes();
    void operatorRoutes();
    void controlRoutes();

    // Registers a POST route whose form-encoded body is parsed here (no size cap from the HTTP library).
    void post(const std::string& pattern,
              std::function<void(const httplib::Request&, httplib::Response&, const Form&)> handler);
    void log(const httplib::Request& req, const Form& form = {});
    bool authorised(const std::string& user, const std::string& pass) const;
    // Sleeps in small steps; false when the server stops (or the client went away, when a sink is given).
    bool pause(double seconds, httplib::DataSink* sink = nullptr);
    std::optional<FaultRule> transportFault(const RequestKey& key);
    void sendBody(httplib::Response& res, Body body, const std::string& type,
                  const std::optional<FaultRule>& fault);
    void sendJson(httplib::Response& res, std::string json, const std::optional<FaultRule>& fault);
    // A live stream paced in real time after `headStart` seconds sent at once; with a `length` (seconds) it
    // ends there (a catch-up recording), else it runs on.
    void sendLive(httplib::Response& res, const Channel& channel, const std::optional<FaultRule>& fault,
                  double headStart = 1.0, double length = 0);
    void archiveRoute(const httplib::Request& req, httplib::Response& res, const std::string& user,
                      const std::string& pass, const std::string& stream, const std::string& start,
                      const std::string& duration, const std::string& extension);
    std::string accountJson();
    void setUpdate(const std::string& version, int size);

    Options m_options;
    httplib::Server m_http;
    int m_port = 0;
    std::unique_ptr<Catalogue> m_catalogue;
    Media m_media;
    Images m_images;
    Faults m_faults;
    RequestLog m_log;
    std::atomic<bool> m_stopping{false};
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();

    std::mutex m_operatorMutex;
    std::vector<OperatorMessage> m_messages;
    std::set<std::string> m_readIds;
    UpdateOffer m_update;
    std::map<std::string, std::string> m_accountFields; // user_info members replaced at run time (raw JSON)
};

Form parseForm(const std::string& body);

} // namespace demo
