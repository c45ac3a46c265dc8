#pragma once

#include <string>

namespace engine {
class RectTransform;
}

// In debug mode, the gallery screen under `canvas` reports where its picture tiles and buttons lie in
// window pixels (origin top left) whenever they have come to rest somewhere new, with the texture each
// tile shows: what a desktop test needs to tap them and to see what they show. `screen` names the
// screen in the lines ("[Gallery] <screen> ...").
void AddGalleryReport(engine::RectTransform* canvas, const std::string& screen);
