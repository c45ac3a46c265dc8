#include "engine/platform/nrbf/JsonModelWriter.h"

#include <charconv>
#include <cmath>

namespace engine::nrbf {
namespace {

std::string SpecialText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

} // namespace

JsonModelWriter::Json JsonModelWriter::FromDouble(double value) {
    if (!std::isfinite(value)) {
        return SpecialText(value);
    }
    return value;
}

JsonModelWriter::Json JsonModelWriter::FromSingle(float value) {
    if (!std::isfinite(value)) {
        return SpecialText(value);
    }
    // The float's shortest text read back as a double, so that 0.9f is written as 0.9 and not as the
    // double nearest to the float.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

} // namespace engine::nrbf
