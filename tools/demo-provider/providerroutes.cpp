/*
 * Answers the provider API on /player_api.php with one GET handler that dispatches on the action
 * parameter. Most actions are answered by the catalogue's category, stream and info methods or the
 * guide helpers, while the account answer is built here. Before dispatch it checks, in order, for
 * a status fault, the credentials and an auth-zero fault. These are keyed by path, action and the
 * last of stream_id, vod_id or series_id present. The remaining fault goes with the answer to
 * sendBody or sendJson.
 */
#include "guide.h"
#include "jsonwriter.h"
#include "server.h"

#include <ctime>

namespace demo {

namespace {

// Gives nullopt for a missing, empty or non-numeric value; otherwise the base-10 value is narrowed
// to int.
std::optional<int> intParam(const httplib::Request& req, const char* name) {
    if (!req.has_param(name)) return std::nullopt;
    std::string v = req.get_param_value(name);
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end) return std::nullopt;
    return int(n);
}

} // namespace

// Builds the account answer. The user_info defaults are overridden field by field from
// m_accountFields, which is read under m_operatorMutex. Then server_info gives the listen host and
// port and the time in the server's zone. Expiry is 30 days after now and creation 200 days
// before, both as Unix seconds inside strings.
std::string Server::accountJson() {
    int64_t now = std::time(nullptr);
    std::string out;
    JsonObject root(out);
    {
        auto quoted = [](const std::string& text) {
            std::string out;
            appendJsonString(out, text);
            return out;
        };
        // Values are raw JSON text, so strings carry their own quotes, and the map writes the keys
        // in alphabetical order.
        std::map<std::string, std::string> fields = {
            {"username", quoted(m_options.username)},
            {"password", quoted(m_options.password)},
            {"message", "\"Corvalis demo sunucusuna hoş geldiniz\""},
            {"auth", "1"},
            {"status", "\"Active\""},
            {"exp_date", "\"" + std::to_string(now + 30 * 86400) + "\""},
            {"is_trial", "\"0\""},
            {"active_cons", "\"0\""},
            {"created_at", "\"" + std::to_string(now - 200 * 86400) + "\""},
            {"max_connections", "\"2\""},
            {"allowed_output_formats", "[\"m3u8\",\"ts\"]"}};
        {
            std::lock_guard guard(m_operatorMutex);
            for (const auto& [k, v] : m_accountFields)
                fields[k] = v;
        }
        JsonObject u(root.key("user_info"));
        for (const auto& [k, v] : fields)
            u.raw(k, v);
    }
    {
        JsonObject s(root.key("server_info"));
        s.str("url", m_options.host).str("port", std::to_string(m_port)).str("https_port", "");
        s.str("server_protocol", "http").str("rtmp_port", "").str("timezone", m_options.serverZone);
        s.num("timestamp_now", now)
            .str("time_now", utcText(now + m_catalogue->serverOffset()))
            .num("process", 1);
    }
    return out;
}

void Server::providerRoutes() {
    m_http.Get("/player_api.php", [this](const httplib::Request& req, httplib::Response& res) {
        log(req);
        std::string action = req.has_param("action") ? req.get_param_value("action") : std::string();
        // A request with no action is the account request and is keyed as "account" for faults.
        RequestKey key{req.path, action.empty() ? "account" : action, {}};
        for (const char* name : {"stream_id", "vod_id", "series_id"})
            if (req.has_param(name)) key.id = req.get_param_value(name);
        auto fault = transportFault(key);
        if (fault && fault->kind == FaultKind::Status) {
            sendJson(res, {}, fault);
            return;
        }
        if (!authorised(req.get_param_value("username"), req.get_param_value("password"))) {
            res.status = 401;
            res.set_content("{\"user_info\":{\"auth\":0}}", "application/json");
            return;
        }
        // An auth-zero fault answers as a disabled account even when the credentials are correct.
        if (m_faults.take(key, {FaultKind::AuthZero})) {
            sendJson(res, "{\"user_info\":{\"auth\":0,\"status\":\"Disabled\"}}", fault);
            return;
        }
        Catalogue& c = *m_catalogue;
        const std::string type = "application/json; charset=utf-8";
        auto category = intParam(req, "category_id");
        // A category_id that is present but not an integer gives an empty list, and an empty
        // category_id counts as absent.
        bool categoryGiven = req.has_param("category_id") && !req.get_param_value("category_id").empty();
        if (categoryGiven && !category) {
            sendJson(res, "[]", fault);
        } else if (action.empty()) {
            sendJson(res, accountJson(), fault);
        } else if (action == "get_live_categories") {
            sendBody(res, c.liveCategoriesJson(), type, fault);
        } else if (action == "get_live_streams") {
            sendBody(res, c.liveStreamsJson(category), type, fault);
        } else if (action == "get_vod_categories") {
            sendBody(res, c.vodCategoriesJson(), type, fault);
        } else if (action == "get_vod_streams") {
            sendBody(res, c.vodStreamsJson(category), type, fault);
        } else if (action == "get_series_categories") {
            sendBody(res, c.seriesCategoriesJson(), type, fault);
        } else if (action == "get_series") {
            sendBody(res, c.seriesJson(category), type, fault);
        } else if (action == "get_vod_info") {
            auto id = intParam(req, "vod_id");
            sendJson(res, id && c.hasMovie(*id) ? c.vodInfoJson(*id) : "{\"info\":[],\"movie_data\":[]}",
                     fault);
        } else if (action == "get_series_info") {
            auto id = intParam(req, "series_id");
            // An episodes-array fault switches this one answer to list episodes as a plain array.
            bool asArray = m_faults.take(key, {FaultKind::EpisodesArray}).has_value();
            sendJson(res,
                     id && c.hasSeries(*id) ? c.seriesInfoJson(*id, asArray)
                                            : "{\"seasons\":[],\"info\":[],\"episodes\":[]}",
                     fault);
        } else if (action == "get_short_epg") {
            // The limit defaults to 4, and a missing stream_id is read as 0.
            int limit = intParam(req, "limit").value_or(4);
            sendJson(res, shortEpgJson(c, intParam(req, "stream_id").value_or(0), limit, std::time(nullptr)),
                     fault);
        } else if (action == "get_simple_data_table") {
            sendJson(res, simpleDataTableJson(c, intParam(req, "stream_id").value_or(0), std::time(nullptr)),
                     fault);
        } else {
            // Real servers answer an action they do not know (get_profile, get_server_info, ...) with the
            // account answer.
            sendJson(res, accountJson(), fault);
        }
    });
}

} // namespace demo
