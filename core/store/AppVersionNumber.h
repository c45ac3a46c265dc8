#pragma once

#include <compare>
#include <optional>
#include <string_view>
#include <vector>

// A dotted version of two to four non-negative whole numbers ("1.2", "1.2.3.4"), compared component by
// component. A component that one side lacks counts as lower than any the other side has, so "1.2" is
// below "1.2.0", as the platform's own version type orders them.
class AppVersionNumber {
public:
    static std::optional<AppVersionNumber> Parse(std::string_view text);

    const std::vector<int>& components() const { return _components; }

    friend std::strong_ordering operator<=>(const AppVersionNumber& a, const AppVersionNumber& b);
    friend bool operator==(const AppVersionNumber& a, const AppVersionNumber& b) = default;

private:
    std::vector<int> _components;
};
