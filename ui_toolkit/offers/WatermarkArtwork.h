#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

// The watermark stamped into exported pictures, drawn in code: `text` in white bold letters on a
// rounded, half-transparent ink pill, `height` pixels tall (RGBA32).
namespace WatermarkArtwork {

std::shared_ptr<engine::Texture2D> Make(const std::string& text, int height = 96);

// Makes the artwork loadable by `name` through engine::Resources (the configuration's Watermark path),
// with the product name as its text. Registering again replaces the loader.
void Register(const std::string& name);

} // namespace WatermarkArtwork
