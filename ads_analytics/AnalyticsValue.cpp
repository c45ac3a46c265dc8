/*
 * Holds the conversions of one analytics value into the three forms its consumers need: plain
 * text, JSON and double. Each conversion visits the stored variant with a set of lambdas chosen by
 * the stored type, so a new alternative in Storage has to be considered in each of the three.
 */
#include "ads_analytics/AnalyticsValue.h"

#include "engine/base/Invariant.h"

#include <cmath>

namespace {

// Joins several lambdas into one visitor. The using line brings their call operators into one
// overload set, where the exact type wins: a char goes to the char lambda although it would also
// convert to a number.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace

std::string AnalyticsValue::ToText() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](const std::string& v) { return v; },
                          [](std::int32_t v) { return std::to_string(v); },
                          [](std::uint32_t v) { return std::to_string(v); },
                          [](float v) { return engine::Invariant::FormatFloat(v); },
                          [](double v) { return engine::Invariant::FormatDouble(v); },
                          [](bool v) { return std::string(v ? "True" : "False"); },
                          [](char v) { return std::string(1, v); },
                      },
                      _value);
}

nlohmann::json AnalyticsValue::ToJson() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return nlohmann::json(nullptr); },
            [](const std::string& v) { return nlohmann::json(v); },
            [](std::int32_t v) { return nlohmann::json(static_cast<std::int64_t>(v)); },
            [](std::uint32_t v) { return nlohmann::json(static_cast<std::uint64_t>(v)); },
            [](float v) {
                // Through its shortest text, so 0.1f is 0.1 and not 0.10000000149011612.
                const auto widened = engine::Invariant::ParseDouble(engine::Invariant::FormatFloat(v));
                // JSON has no NaN or infinity, so these become null, as does a text that does not
                // parse back.
                return std::isfinite(v) && widened ? nlohmann::json(*widened) : nlohmann::json(nullptr);
            },
            [](double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); },
            [](bool v) { return nlohmann::json(v); },
            [](char v) { return nlohmann::json(std::string(1, v)); },
        },
        _value);
}

// A float is widened directly here, so 0.1f gives 0.10000000149011612, unlike in ToJson. The
// generic lambda is an exact match for bool and char and so beats their conversion to a number:
// true gives nothing, not 1.
std::optional<double> AnalyticsValue::ToDouble() const {
    return std::visit(Overloaded{
                          [](std::int32_t v) -> std::optional<double> { return v; },
                          [](std::uint32_t v) -> std::optional<double> { return v; },
                          [](float v) -> std::optional<double> { return v; },
                          [](double v) -> std::optional<double> { return v; },
                          [](const auto&) -> std::optional<double> { return std::nullopt; },
                      },
                      _value);
}
