#include "ui_toolkit/widgets/DiscSprite.h"

#include "engine/base/Color32.h"
#include "engine/ui/UIBitmap.h"

#include <algorithm>
#include <cmath>
#include <map>

std::shared_ptr<const engine::UIBitmap> DiscSprite(int pixels) {
    static std::map<int, std::shared_ptr<const engine::UIBitmap>> discs;
    pixels = std::max(pixels, 1);
    auto& disc = discs[pixels];
    if (!disc) {
        auto bitmap = std::make_shared<engine::UIBitmap>(pixels, pixels, engine::Color32(255, 255, 255, 0));
        const float radius = static_cast<float>(pixels) * 0.5f;
        for (int y = 0; y < pixels; ++y) {
            for (int x = 0; x < pixels; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - radius;
                const float dy = static_cast<float>(y) + 0.5f - radius;
                const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                bitmap->pixels[static_cast<std::size_t>(y * pixels + x)] =
                    engine::Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f)));
            }
        }
        disc = std::move(bitmap);
    }
    return disc;
}
