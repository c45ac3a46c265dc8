#pragma once

#include "core/enums/GameEnums.h"
#include "core/firebase/IRemoteConfigValidator.h"
#include "engine/base/OrderedMap.h"

#include <memory>
#include <string_view>

// The checks of the eleven numeric remote values that must hold a usable number.
namespace RemoteConfigValidators {

using Table = engine::OrderedMap<GameEnums::RemoteConfigs, std::unique_ptr<IRemoteConfigValidator>>;

// A 32-bit integer (surrounding white space, optional sign, digits) that is 0 or more.
bool IsNonNegativeInt(std::string_view text);
// A finite 32-bit float in any number style with "." as the decimal point, no comma anywhere, 0 or
// more. Values beyond the float range read as infinite and fail like "NaN" and "Infinity".
bool IsNonNegativeFloat(std::string_view text);

// Built on first use, the same table afterwards.
const Table& All();

} // namespace RemoteConfigValidators
