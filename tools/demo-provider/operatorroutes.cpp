/*
 * Serves the operator service: a programme guide for the requested channels, unread messages and
 * marking them read, a logout, an update check and the update package download. Form handlers are
 * registered through post, which passes them the parsed form. Messages, read ids and the update
 * offer live behind m_operatorMutex, and each handler copies what it needs while holding the lock.
 * The update check and the download read the same offer, so the announced size and digest describe
 * the package being sent unless the offer overrides them.
 */
#include "guide.h"
#include "jsonwriter.h"
#include "server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ctime>

namespace demo {

namespace {

// A missing field gives an empty string, so callers treat absent and empty alike.
std::string formValue(const Form& form, const std::string& name) {
    auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

std::string jsonText(const QJsonValue& v) {
    if (v.isString()) return v.toString().toStdString();
    if (v.isDouble()) {
        double d = v.toDouble();
        if (d == double(int64_t(d))) return std::to_string(int64_t(d));
        return QString::number(d).toStdString();
    }
    return {};
}

// Takes anything strtod reads and truncates it toward zero: "12.9" gives 12 and "1e3" gives 1000.
// Empty text or trailing characters fail.
bool parseSeconds(const std::string& text, int64_t& out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) return false;
    out = int64_t(v);
    return true;
}

} // namespace

void Server::operatorRoutes() {
    post("/api/v1/epg", [this](const httplib::Request& req, httplib::Response& res, const Form& form) {
        log(req, form);
        auto fault = transportFault(RequestKey{req.path, {}, {}});
        QJsonParseError error{};
        QJsonDocument channels =
            QJsonDocument::fromJson(QByteArray::fromStdString(formValue(form, "kanallar")), &error);
        int64_t from = 0, to = 0;
        // kanallar must be a JSON array, and bas and son must be numbers; otherwise the answer is
        // 400.
        if (!channels.isArray() || !parseSeconds(formValue(form, "bas"), from) ||
            !parseSeconds(formValue(form, "son"), to)) {
            res.status = 400;
            res.set_content("{\"durum\":\"hata\",\"mesaj\":\"kanallar, bas ve son gerekli\"}",
                            "application/json");
            return;
        }
        std::vector<std::string> sids;
        for (const QJsonValue& item : channels.array())
            if (item.isObject()) sids.push_back(jsonText(item.toObject().value(QStringLiteral("sid"))));
        sendJson(res, operatorGuideJson(*m_catalogue, sids, from, to), fault);
    });

    auto messages = [this](const httplib::Request& req, httplib::Response& res, const Form& form) {
        log(req, form);
        auto fault = transportFault(RequestKey{req.path, {}, {}});
        // Messages are stored as ready JSON text and joined into the array; ids in m_readIds are
        // left out.
        std::string out = "{\"durum\":\"ok\",\"mesajlar\":[";
        {
            std::lock_guard guard(m_operatorMutex);
            bool first = true;
            for (const auto& m : m_messages) {
                if (m_readIds.count(m.id)) continue;
                if (!first) out.push_back(',');
                first = false;
                out += m.json;
            }
        }
        sendJson(res, out + "]}", fault);
    };
    post("/api/v1/mesajlar", messages);
    // GET reuses the same handler with an empty form.
    m_http.Get("/api/v1/mesajlar",
               [messages](const httplib::Request& req, httplib::Response& res) { messages(req, res, {}); });

    post("/api/v1/mesaj-okundu",
         [this](const httplib::Request& req, httplib::Response& res, const Form& form) {
             log(req, form);
             auto fault = transportFault(RequestKey{req.path, {}, formValue(form, "id")});
             std::string id = formValue(form, "id");
             if (id.empty()) {
                 res.status = 400;
                 res.set_content("{\"durum\":\"hata\"}", "application/json");
                 return;
             }
             // Under a status fault the id is not recorded, so the failed call leaves the message
             // unread.
             if (!fault || fault->kind != FaultKind::Status) {
                 std::lock_guard guard(m_operatorMutex);
                 m_readIds.insert(id);
             }
             sendJson(res, "{\"durum\":\"ok\"}", fault);
         });

    post("/api/v1/cikis", [this](const httplib::Request& req, httplib::Response& res, const Form& form) {
        log(req, form);
        sendJson(res, "{\"durum\":\"ok\"}", transportFault(RequestKey{req.path, {}, {}}));
    });

    m_http.Get("/api/v1/surum-platform", [this](const httplib::Request& req, httplib::Response& res) {
        log(req);
        auto fault = transportFault(RequestKey{req.path, {}, {}});
        std::string platform = req.get_param_value("platform");
        std::string out;
        {
            std::lock_guard guard(m_operatorMutex);
            const UpdateOffer& u = m_update;
            JsonObject o(out);
            o.str("durum", u.status).str("surum", u.version);
            std::string file = "/download/corvalis-player-" + u.version + "-" +
                               (platform.empty() ? "any" : platform) + ".bin";
            // The URL is the offer's explicit url if set. Otherwise it is the package path built
            // from the version and platform ("any" when none is given), made absolute with baseUrl
            // when absoluteUrl is set.
            o.str("url", !u.url.empty() ? u.url : u.absoluteUrl ? baseUrl() + file : file);
            // An announced size of 0 or more replaces the real package length.
            o.num("boyut", u.announcedSize >= 0 ? u.announcedSize : int64_t(u.package->size()));
            if (!u.omitDigest) o.str("sha256", u.wrongDigest ? std::string(64, '0') : u.digest);
        }
        sendJson(res, out, fault);
    });

    m_http.Get(R"(/download/([A-Za-z0-9._-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        log(req);
        auto fault = transportFault(RequestKey{req.path, {}, {}});
        std::shared_ptr<const std::string> package;
        bool chunked = false;
        {
            std::lock_guard guard(m_operatorMutex);
            package = m_update.package;
            chunked = m_update.chunked;
            // The copy has its middle byte XORed with 0x5a, so the stored package and its
            // published digest stay unchanged.
            if (m_update.tampered && !package->empty()) {
                std::string changed = *package;
                changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 0x5a);
                package = std::make_shared<const std::string>(std::move(changed));
            }
        }
        // Chunked delivery in 64 KiB pieces is used only when no fault applies; otherwise sendBody
        // sends the whole package with the fault.
        if (chunked && !fault) {
            res.set_chunked_content_provider(
                "application/octet-stream", [package](size_t offset, httplib::DataSink& sink) {
                    if (offset >= package->size()) {
                        sink.done();
                        return true;
                    }
                    size_t n = std::min<size_t>(64 * 1024, package->size() - offset);
                    return sink.write(package->data() + offset, n);
                });
            return;
        }
        sendBody(res, package, "application/octet-stream", fault);
    });
}

} // namespace demo
