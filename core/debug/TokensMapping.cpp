/*
 * Reads the token table from JSON and looks tokens up by event name. Parse turns the text into a
 * JSON tree, and Read checks its shape and builds the rows. Read's nullopt, a syntax error and an
 * exception all end as the same empty mapping.
 */
#include "core/debug/TokensMapping.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace {

// A text member: absent or null reads as empty, anything but a string is a wrong type.
bool ReadText(const nlohmann::json& row, const char* name, std::string& out) {
    const auto it = row.find(name);
    if (it == row.end() || it->is_null()) {
        out.clear();
        return true;
    }
    if (!it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

std::optional<TokensMapping> Read(const nlohmann::json& root) {
    TokensMapping mapping;
    if (!root.is_object()) {
        return std::nullopt;
    }
    const auto tokens = root.find("Tokens");
    if (tokens == root.end() || tokens->is_null()) {
        // A missing or null table is valid and simply has no rows, unlike the wrong types below.
        return mapping;
    }
    if (!tokens->is_object()) {
        return std::nullopt;
    }
    for (const auto& item : tokens->items()) {
        const nlohmann::json& value = item.value();
        if (value.is_null()) {
            continue;
        }
        if (!value.is_object()) {
            // One bad row rejects the whole table; rows already read are dropped with the local
            // mapping.
            return std::nullopt;
        }
        TokensMappingRow row;
        if (!ReadText(value, "EventName", row.EventName) || !ReadText(value, "IosToken", row.IosToken) ||
            !ReadText(value, "AndroidToken", row.AndroidToken)) {
            return std::nullopt;
        }
        mapping.Tokens.insert_or_assign(item.key(), std::move(row));
    }
    return mapping;
}

} // namespace

TokensMapping TokensMapping::Parse(std::string_view json) {
    try {
        // The last argument turns parse exceptions off, so bad syntax comes back as a discarded
        // value.
        const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
        if (root.is_discarded()) {
            return {};
        }
        if (auto mapping = Read(root)) {
            return *std::move(mapping);
        }
    } catch (...) {
        // Every failure reads as an empty mapping.
    }
    return {};
}

std::string TokensMapping::operator[](std::string_view eventName) const {
    // The map's transparent comparator finds a string_view without building a std::string, and
    // find adds no row for an unknown event.
    const auto it = Tokens.find(eventName);
    return it == Tokens.end() ? std::string() : it->second.AndroidToken;
}
