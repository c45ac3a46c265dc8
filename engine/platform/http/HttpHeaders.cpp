/*
 * Keeps response fields as a flat list in arrival order; each lookup walks it and compares names
 * through NamesEqual, so repeated fields stay separate entries until Get joins them.
 */
#include "engine/platform/http/HttpHeaders.h"

namespace engine {

namespace {

char AsciiLower(char c) {
    // Only A to Z are folded, so the result doesn't depend on the locale and bytes above 127 must
    // match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

void HttpHeaders::Add(std::string name, std::string value) {
    _entries.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::AppendToLast(std::string_view more) {
    // A continuation line that arrives before any field has nothing to extend and is dropped.
    if (_entries.empty() || more.empty()) {
        return;
    }
    std::string& value = _entries.back().second;
    if (!value.empty()) {
        value += ' ';
    }
    value += more;
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    // Stays nullopt when no name matches, which tells an absent field from one sent with an empty
    // value.
    std::optional<std::string> found;
    for (const Entry& entry : _entries) {
        if (!NamesEqual(entry.first, name)) {
            continue;
        }
        if (found) {
            *found += ", ";
            *found += entry.second;
        } else {
            found = entry.second;
        }
    }
    return found;
}

bool HttpHeaders::Has(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (NamesEqual(entry.first, name)) {
            return true;
        }
    }
    return false;
}

} // namespace engine
