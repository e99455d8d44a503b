/*
 * Writes JSON straight into a caller's string. appendJsonString quotes and escapes one string.
 * JsonObject opens an object when it is built, closes it when it is destroyed, and puts commas
 * between members itself. The string must outlive the JsonObject.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends JSON text to a string without building a document: the big catalogues are written this way.
namespace demo {

inline void appendJsonString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out.push_back('"');
}

class JsonObject {
public:
    explicit JsonObject(std::string& out) : m_out(out) { m_out.push_back('{'); }
    // The closing brace is added only at destruction, so the text is complete only after the
    // object's scope ends.
    ~JsonObject() { m_out.push_back('}'); }
    JsonObject& str(std::string_view key, std::string_view value) {
        this->key(key);
        appendJsonString(m_out, value);
        return *this;
    }
    JsonObject& num(std::string_view key, int64_t value) {
        this->key(key);
        m_out += std::to_string(value);
        return *this;
    }
    // json is appended verbatim and must already be exactly one JSON value.
    JsonObject& raw(std::string_view key, std::string_view json) {
        this->key(key);
        m_out += json;
        return *this;
    }
    JsonObject& null(std::string_view key) { return raw(key, "null"); }
    // Starts a member whose value the caller writes next.
    std::string& key(std::string_view key) {
        // The first member gets no comma; each later one is preceded by one, including members
        // started through key().
        if (!m_first) m_out.push_back(',');
        m_first = false;
        appendJsonString(m_out, key);
        m_out.push_back(':');
        return m_out;
    }

private:
    std::string& m_out;
    bool m_first = true;
};

} // namespace demo
