/*
 * Implements the demo server's core: form decoding, setup, binding, request logging, credential
 * checks and one body sender that can inject a transport fault. The constructor turns option texts
 * into fault rules, seeds one operator message, builds the update package and registers four route
 * groups. bind() must come before run(), because it fixes the port that baseUrl() and the
 * Catalogue are built from. sendJson() and sendBody() apply at most one FaultRule (of the kinds
 * transportFault() asks for) to the status, timing and length of a response. pause() ends early
 * once stop() sets m_stopping.
 */
#include "server.h"

#include "jsonwriter.h"

#include <QCryptographicHash>
#include <QString>

#include <thread>

namespace demo {

namespace {

// Returns -1 for any character that is not a hex digit, and percentDecode then keeps the '%' as
// literal text.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // In form encoding, '+' stands for a space.
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            // For example, "%41" becomes 'A' (4*16+1 = 65), and the two digits are skipped.
            out.push_back(char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

} // namespace

// Splits on '&' and then on the first '='. "a=1&&b" yields a="1" and b="", with the empty pair
// skipped. Duplicate keys all stay, because Form is a multimap. Decoding happens after splitting,
// so an encoded '&' or '=' stays inside its key or value.
Form parseForm(const std::string& body) {
    Form form;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            if (eq == std::string::npos)
                form.emplace(percentDecode(pair), "");
            else
                form.emplace(percentDecode(pair.substr(0, eq)), percentDecode(pair.substr(eq + 1)));
        }
        // Steps past the '&'. When end is body.size(), this ends the loop.
        start = end + 1;
    }
    return form;
}

// m_media and m_log are built from m_options, which relies on m_options being declared before them
// in the class.
Server::Server(Options options)
    : m_options(std::move(options)), m_media(m_options.cacheDir, m_options.movieSeconds),
      m_log(m_options.password, m_options.logFile) {
    for (const std::string& text : m_options.faults) {
        FaultRule rule;
        // A text that ruleFromText rejects is reported on stderr and skipped, and startup goes on.
        if (auto error = ruleFromText(text, rule))
            std::fprintf(stderr, "demo-provider: ignoring --fault %s: %s\n", text.c_str(), error->c_str());
        else
            m_faults.add(rule);
    }
    if (m_options.episodesArray) {
        FaultRule rule;
        rule.kind = FaultKind::EpisodesArray;
        m_faults.add(rule);
    }
    if (!m_options.noMessages) {
        std::string json;
        {
            JsonObject o(json);
            o.num("id", 1).str("baslik", "Hoş geldiniz");
            o.str("metin",
                  "Corvalis Player demo sunucusuna bağlısınız.\nİyi seyirler! · Bonne soirée ! · Viel Spaß!");
        }
        m_messages.push_back({"1", json});
    }
    setUpdate(m_options.updateVersion, m_options.updateSize);
    m_update.tampered = m_options.updateTampered;
    // Sets a pool of 96 worker threads. Each slow response (delay, stall, trickle) keeps one
    // thread busy while it lasts.
    m_http.new_task_queue = [] { return new httplib::ThreadPool(96); };
    m_http.set_write_timeout(30, 0);
    m_http.set_keep_alive_timeout(10);
    providerRoutes();
    mediaRoutes();
    operatorRoutes();
    controlRoutes();
}

// Builds a package of size bytes that depends only on version and size. Each 8-byte block is
// filled from h, which is re-mixed with the block offset, and the last block may be short. The
// digest is the SHA-256 hex of exactly these bytes.
void Server::setUpdate(const std::string& version, int size) {
    std::string package(size_t(size), '\0');
    uint64_t h = mix(std::hash<std::string>{}(version));
    for (size_t i = 0; i < package.size(); i += 8) {
        h = mix(h + i);
        for (size_t k = 0; k < 8 && i + k < package.size(); ++k)
            package[i + k] = char(h >> (8 * k));
    }
    QByteArray digest = QCryptographicHash::hash(QByteArrayView(package.data(), qsizetype(package.size())),
                                                 QCryptographicHash::Sha256)
                            .toHex();
    m_update.version = version;
    // A response that holds a copy of this pointer keeps the old bytes alive even after a later
    // setUpdate replaces them.
    m_update.package = std::make_shared<const std::string>(std::move(package));
    m_update.digest = digest.toStdString();
}

bool Server::bind() {
    // Port 0 lets the operating system choose a free port. m_port then holds that port, or a
    // non-positive value on failure.
    if (m_options.port == 0)
        m_port = m_http.bind_to_any_port(m_options.host);
    else
        m_port = m_http.bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
    if (m_port <= 0) return false;
    // The Catalogue is created only here, once m_port is known, because baseUrl() contains the
    // port.
    m_catalogue = std::make_unique<Catalogue>(m_options, baseUrl());
    // Warm the big lists in the background so that the first client does not wait for them.
    std::thread([catalogue = m_catalogue.get()] {
        catalogue->liveCategoriesJson();
        catalogue->liveStreamsJson(std::nullopt);
        catalogue->vodStreamsJson(std::nullopt);
        catalogue->seriesJson(std::nullopt);
    }).detach();
    return true;
}

std::string Server::baseUrl() const {
    std::string host = m_options.host == "0.0.0.0" ? "127.0.0.1" : m_options.host;
    return "http://" + host + ":" + std::to_string(m_port);
}

void Server::prepareMedia() {
    // The server is never destroyed (main leaves it to the end of the process), so the thread may outlive
    // run().
    std::thread([this] {
        m_media.movieFile(FileKind::Plain);
        m_media.movieFile(FileKind::MultiTrack);
    }).detach();
}

void Server::run() {
    m_http.listen_after_bind();
}

void Server::stop() {
    // This is set before m_http.stop() so that handlers inside pause() notice it within about 50
    // ms.
    m_stopping = true;
    m_http.stop();
}

void Server::post(const std::string& pattern,
                  std::function<void(const httplib::Request&, httplib::Response&, const Form&)> handler) {
    // This content-reader handler is the first of two registrations for the same pattern.
    auto wrapped = [this, handler](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
        std::string body;
        reader([&](const char* data, size_t length) {
            body.append(data, length);
            // Reading stops once 16 MiB have been collected. The return value of reader is
            // ignored, so the handler still runs on the part that was read.
            return body.size() < 16 * 1024 * 1024;
        });
        Form form = parseForm(body);
        handler(req, res, form);
    };
    m_http.Post(pattern, wrapped);
    // Bodiless POSTs do not reach content-reader routes.
    m_http.Post(pattern,
                [handler](const httplib::Request& req, httplib::Response& res) { handler(req, res, {}); });
}

void Server::log(const httplib::Request& req, const Form& form) {
    LoggedRequest r;
    r.method = req.method;
    r.path = req.path;
    // Repeated query keys are all kept, since both sides are multimaps.
    for (const auto& [k, v] : req.params)
        r.query.emplace(k, v);
    r.form = form;
    for (const char* name : {"User-Agent", "Range", "Content-Type"})
        if (req.has_header(name)) r.headers[name] = req.get_header_value(name);
    m_log.add(std::move(r));
}

bool Server::authorised(const std::string& user, const std::string& pass) const {
    // Constant-time comparison keeps the demo from teaching a timing leak.
    auto same = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        unsigned diff = 0;
        for (size_t i = 0; i < a.size(); ++i)
            diff |= unsigned(uint8_t(a[i]) ^ uint8_t(b[i]));
        return diff == 0;
    };
    // Uses bitwise & rather than && so that the password is compared even when the user name does
    // not match.
    return same(user, m_options.username) & same(pass, m_options.password);
}

bool Server::pause(double seconds, httplib::DataSink* sink) {
    // Converts the double to steady_clock ticks; for example, 0.25 becomes 250 ms.
    auto until =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < until) {
        if (m_stopping) return false;
        if (sink && !sink->is_writable()) return false;
        auto left = until - std::chrono::steady_clock::now();
        // Each sleep lasts at most 50 ms, which limits how late a stop or a lost client is
        // noticed.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(50)));
    }
    // Returns true only when the whole time passed without a stop.
    return !m_stopping;
}

std::optional<FaultRule> Server::transportFault(const RequestKey& key) {
    // Only rules of these seven kinds are considered for this key. Other kinds, such as
    // EpisodesArray, are never returned here.
    return m_faults.take(key, {FaultKind::Status, FaultKind::Stall, FaultKind::Drop, FaultKind::Delay,
                               FaultKind::Truncate, FaultKind::Malformed, FaultKind::Trickle});
}

void Server::sendBody(httplib::Response& res, Body body, const std::string& type,
                      const std::optional<FaultRule>& fault) {
    // A null body is sent as an empty one.
    if (!body) body = std::make_shared<const std::string>();
    // cut is how many bytes are sent. end sets what happens at cut: Normal finishes, Close stops
    // short, and Hold waits first. step limits each write to 1 MiB unless Trickle changes it.
    size_t cut = body->size();
    enum class End { Normal, Close, Hold } end = End::Normal;
    size_t step = size_t(1) << 20;
    double stepPause = 0;
    if (fault) {
        size_t half = body->size() / 2;
        // chosen is fault->bytes clamped to the body size, or half the body when bytes is
        // negative. For example, bytes 5000 on a 1200-byte body gives 1200.
        size_t chosen = fault->bytes >= 0 ? std::min<size_t>(size_t(fault->bytes), body->size()) : half;
        switch (fault->kind) {
        case FaultKind::Delay:
            // Delay waits and then sends the normal body. If the server stops during the wait,
            // nothing is sent.
            if (!pause(fault->delayMs / 1000.0)) return;
            break;
        case FaultKind::Status:
            res.status = fault->status;
            res.set_content("{\"error\":\"demo fault: HTTP " + std::to_string(fault->status) + "\"}",
                            "application/json");
            return;
        case FaultKind::Malformed:
            body = std::make_shared<const std::string>(body->substr(0, half) + "\x01<demo: malformed>{[\"");
            break;
        case FaultKind::Truncate:
            cut = chosen;
            end = End::Close;
            break;
        case FaultKind::Drop:
            // Drop without a byte count sends nothing after the headers. With a count, it sends
            // that many bytes and then closes.
            cut = fault->bytes >= 0 ? chosen : 0;
            end = End::Close;
            break;
        case FaultKind::Stall:
            cut = chosen;
            end = End::Hold;
            break;
        case FaultKind::Trickle:
            // For example, bytes 100 with delayMs 200 sends a 1000-byte body in 10 writes, with 9
            // pauses, over about 1.8 s.
            step = fault->bytes > 0 ? size_t(fault->bytes) : 1;
            stepPause = fault->delayMs / 1000.0;
            break;
        default:
            break;
        }
    }
    res.set_header("Accept-Ranges", "bytes");
    // The full body size is announced as the length even when cut is smaller, so truncation shows
    // up as a short response.
    res.set_content_provider(
        body->size(), type,
        [this, body, cut, end, step, stepPause](size_t offset, size_t length, httplib::DataSink& sink) {
            // Hold keeps the connection open until an hour has passed, the client goes away or the
            // server stops.
            if (offset >= cut) {
                if (end == End::Hold) pause(3600, &sink);
                return false; // closes the connection short of the announced length
            }
            // Each write is limited by the requested length, the bytes left before cut, and step.
            size_t n = std::min({length, cut - offset, step});
            if (!sink.write(body->data() + offset, n)) return false;
            // A client that gave up ends the trickle at once, so its handler thread is free again.
            return stepPause <= 0 || offset + n >= cut || pause(stepPause, &sink);
        });
}

void Server::sendJson(httplib::Response& res, std::string json, const std::optional<FaultRule>& fault) {
    sendBody(res, std::make_shared<const std::string>(std::move(json)), "application/json; charset=utf-8",
             fault);
}

} // namespace demo
