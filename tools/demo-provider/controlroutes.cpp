/*
 * Registers the "/__" control endpoints through which a test driver reads and changes the
 * generated provider while it runs: fault rules, the request log, operator messages, account
 * fields and the update package. JSON bodies are parsed with Qt and turned into text fields before
 * they reach Faults or the operator state. That state is read and replaced only while holding
 * m_operatorMutex. Answers are either built by hand as strings or written with JsonObject.
 */
#include "jsonwriter.h"
#include "server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace demo {

namespace {

// Flattens a scalar to text. Strings pass unchanged, booleans become "1" or "0", and whole numbers
// lose their fraction (3.0 gives "3", 2.5 gives "2.5"). Null, arrays and objects give an empty
// string.
std::string valueText(const QJsonValue& v) {
    if (v.isString()) return v.toString().toStdString();
    if (v.isBool()) return v.toBool() ? "1" : "0";
    if (v.isDouble()) {
        double d = v.toDouble();
        return d == double(int64_t(d)) ? std::to_string(int64_t(d)) : QString::number(d).toStdString();
    }
    return {};
}

void badRequest(httplib::Response& res, const std::string& message) {
    res.status = 400;
    std::string out;
    {
        JsonObject o(out);
        o.str("error", message);
    }
    res.set_content(out, "application/json");
}

} // namespace

void Server::controlRoutes() {
    m_http.Get("/__health",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });

    m_http.Get("/__fault", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(m_faults.json(), "application/json");
    });
    // Takes one rule object or an array of them. Every rule is checked before any is added, so one
    // bad rule rejects the whole request and leaves the stored rules unchanged. The answer lists
    // the new ids in input order.
    m_http.Post("/__fault", [this](const httplib::Request& req, httplib::Response& res) {
        QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
        QJsonArray items = doc.isArray() ? doc.array() : QJsonArray{doc.object()};
        // items is built before this check, so a body that is neither an object nor an array is
        // turned away here.
        if (!doc.isArray() && !doc.isObject())
            return badRequest(res, "expected a JSON object or array of fault rules");
        std::vector<FaultRule> rules;
        for (const QJsonValue& item : items) {
            std::map<std::string, std::string> fields;
            // An array element that is not an object gives no fields, and ruleFromFields then
            // reports "fault without kind".
            const QJsonObject object = item.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                fields[it.key().toStdString()] = valueText(it.value());
            FaultRule rule;
            if (auto error = ruleFromFields(fields, rule)) return badRequest(res, *error);
            rules.push_back(rule);
        }
        std::string ids = "[";
        for (size_t i = 0; i < rules.size(); ++i)
            ids += (i ? "," : "") + std::to_string(m_faults.add(rules[i]));
        res.set_content("{\"ids\":" + ids + "]}", "application/json");
    });
    m_http.Delete("/__fault", [this](const httplib::Request&, httplib::Response& res) {
        m_faults.clear();
        res.set_content("{}", "application/json");
    });
    m_http.Delete(R"(/__fault/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        // Answers 404 when no stored rule carries that id. Text that is not a number reads as 0.
        res.status = m_faults.remove(std::atoi(req.matches[1].str().c_str())) ? 200 : 404;
        res.set_content("{}", "application/json");
    });

    m_http.Get("/__log", [this](const httplib::Request& req, httplib::Response& res) {
        // A missing or non-numeric "since" reads as 0.
        long long since = req.has_param("since") ? std::atoll(req.get_param_value("since").c_str()) : 0;
        res.set_content(m_log.json(since), "application/json");
    });
    m_http.Delete("/__log", [this](const httplib::Request&, httplib::Response& res) {
        m_log.clear();
        res.set_content("{}", "application/json");
    });

    m_http.Get("/__messages", [this](const httplib::Request&, httplib::Response& res) {
        // Stored messages are inserted as raw JSON. The read ids are added as escaped strings.
        std::lock_guard guard(m_operatorMutex);
        std::string out = "{\"mesajlar\":[";
        for (size_t i = 0; i < m_messages.size(); ++i)
            out += (i ? "," : "") + m_messages[i].json;
        out += "],\"okunan\":[";
        bool first = true;
        for (const auto& id : m_readIds) {
            if (!first) out.push_back(',');
            first = false;
            appendJsonString(out, id);
        }
        res.set_content(out + "]}", "application/json");
    });
    // Replaces the whole message list and forgets which messages were read.
    m_http.Post("/__messages", [this](const httplib::Request& req, httplib::Response& res) {
        QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
        if (!doc.isArray()) return badRequest(res, "expected a JSON array of messages");
        std::vector<OperatorMessage> list;
        // Elements are sent as given (also odd ones, such as non-objects or ids that are not numbers).
        for (const QJsonValue& item : doc.array()) {
            // Objects and arrays keep their exact compact JSON. Strings are wrapped in quotes.
            // Other scalars go through valueText, and null, whose text is empty, is sent as null.
            QByteArray json = item.isObject()  ? QJsonDocument(item.toObject()).toJson(QJsonDocument::Compact)
                              : item.isArray() ? QJsonDocument(item.toArray()).toJson(QJsonDocument::Compact)
                                               : QByteArray();
            if (json.isEmpty()) {
                json = item.isString()
                           ? "\"" + item.toString().toUtf8() + "\""
                           : QByteArray::fromStdString(valueText(item).empty() ? "null" : valueText(item));
            }
            // The id is the object's "id" member as text. It is empty for non-objects and for
            // objects without an id.
            list.push_back({valueText(item.toObject().value(QStringLiteral("id"))), json.toStdString()});
        }
        // The list is built before locking, so the lock only covers the swap.
        std::lock_guard guard(m_operatorMutex);
        m_messages = std::move(list);
        m_readIds.clear();
        res.set_content("{}", "application/json");
    });

    // Replaces all account fields at once. Each value is kept as raw JSON text, so strings keep
    // their quotes.
    m_http.Post("/__account", [this](const httplib::Request& req, httplib::Response& res) {
        QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
        if (!doc.isObject()) return badRequest(res, "expected a JSON object of user_info members");
        std::map<std::string, std::string> fields;
        const QJsonObject object = doc.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Wrapping the value and cutting off the outer brackets serialises any JSON value. For
            // example, 5 becomes [5] and is stored as 5, and "x" becomes ["x"] and is stored with
            // its quotes.
            QJsonArray wrapper{it.value()}; // serialises any value, null included
            QByteArray text = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
            fields[it.key().toStdString()] = text.mid(1, text.size() - 2).toStdString();
        }
        std::lock_guard guard(m_operatorMutex);
        m_accountFields = std::move(fields);
        res.set_content("{}", "application/json");
    });

    m_http.Post("/__update", [this](const httplib::Request& req, httplib::Response& res) {
        // A body that is not an object reads as empty. Every setting then keeps its current value.
        QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        std::lock_guard guard(m_operatorMutex);
        // The package is rebuilt only when the version or the size is given. A missing one keeps
        // its current value.
        if (o.contains(QStringLiteral("surum")) || o.contains(QStringLiteral("size"))) {
            std::string version = o.contains(QStringLiteral("surum"))
                                      ? valueText(o.value(QStringLiteral("surum")))
                                      : m_update.version;
            int size = o.value(QStringLiteral("size")).toInt(int(m_update.package->size()));
            if (size < 0 || size > 512 * 1024 * 1024) return badRequest(res, "size out of range");
            setUpdate(version, size);
        }
        if (o.contains(QStringLiteral("durum")))
            m_update.status = valueText(o.value(QStringLiteral("durum")));
        // A missing member, or one of the wrong type, keeps the current flag.
        m_update.absoluteUrl = o.value(QStringLiteral("absolute_url")).toBool(m_update.absoluteUrl);
        m_update.wrongDigest = o.value(QStringLiteral("wrong_sha256")).toBool(m_update.wrongDigest);
        m_update.omitDigest = o.value(QStringLiteral("omit_sha256")).toBool(m_update.omitDigest);
        m_update.announcedSize = o.value(QStringLiteral("boyut")).toInteger(m_update.announcedSize);
        m_update.tampered = o.value(QStringLiteral("tampered")).toBool(m_update.tampered);
        m_update.chunked = o.value(QStringLiteral("chunked")).toBool(m_update.chunked);
        if (o.contains(QStringLiteral("url"))) m_update.url = valueText(o.value(QStringLiteral("url")));
        // The answer carries the digest of the package as it stands after these changes.
        res.set_content("{\"sha256\":\"" + m_update.digest + "\"}", "application/json");
    });
}

} // namespace demo
