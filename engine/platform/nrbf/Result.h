#pragma once

#include "engine/base/Result.h"

namespace engine::nrbf {

// The format code reports every failure with the engine's Result.
using engine::Error;
using engine::Result;

} // namespace engine::nrbf
