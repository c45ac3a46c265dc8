#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Response header fields in arrival order. Names compare without regard to ASCII case.
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;

    void Add(std::string name, std::string value);
    // Appends to the value of the last field (an obsolete folded continuation line).
    void AppendToLast(std::string_view more);
    void Clear() { _entries.clear(); }

    // The field's value; a field sent more than once gives its values joined with ", ".
    std::optional<std::string> Get(std::string_view name) const;
    bool Has(std::string_view name) const;

    const std::vector<Entry>& entries() const { return _entries; }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Entry> _entries;
};

} // namespace engine
