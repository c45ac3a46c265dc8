#pragma once

#include "engine/base/OrderedMap.h"

#include <string>
#include <string_view>

// The query part of a deep link as parameters: the text after the first "?" before any "#", split at "&",
// each "name=value" percent-decoded with "+" read as a space. Segments without a name are skipped; of a
// name given twice the first value counts. A malformed escape is kept as it stands.
namespace DynamicLinkQuery {

engine::OrderedMap<std::string, std::string> Parse(std::string_view url);
std::string PercentDecode(std::string_view text);

} // namespace DynamicLinkQuery
