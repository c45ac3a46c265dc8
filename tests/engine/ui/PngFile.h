#pragma once

#include "engine/ui/UIPixelBuffer.h"

#include <optional>
#include <string>

namespace uitest {

// RGBA PNG files of a pixel buffer (rows top-down), for the screenshot tests.
bool WritePng(const std::string& path, const engine::UIPixelBuffer& buffer);
std::optional<engine::UIPixelBuffer> ReadPng(const std::string& path);

} // namespace uitest
