/*
 * Paints a white disc whose alpha alone carries the shape, and keeps one texture per size in a
 * function-local map for later calls.
 */
#include "ui_toolkit/widgets/DiscSprite.h"

#include "engine/base/Color32.h"
#include "engine/ui/UITexture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

std::shared_ptr<const engine::Texture> DiscSprite(int pixels) {
    static std::map<int, std::shared_ptr<const engine::Texture>> discs;
    // Zero and negative sizes share the one-pixel entry.
    pixels = std::max(pixels, 1);
    auto& made = discs[pixels];
    if (!made) {
        std::vector<engine::Color32> disc(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels),
                                          engine::Color32(255, 255, 255, 0));
        const float radius = static_cast<float>(pixels) * 0.5f;
        for (int y = 0; y < pixels; ++y) {
            for (int x = 0; x < pixels; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - radius;
                const float dy = static_cast<float>(y) + 0.5f - radius;
                // At 4 pixels the radius is 2: pixel (1, 0) lies 1.58 from the centre, giving
                // coverage 0.42 and alpha 107, while the corner at 2.12 stays clear.
                const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                disc[static_cast<std::size_t>(y * pixels + x)] =
                    engine::Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f)));
            }
        }
        made = engine::PaintedTexture(pixels, pixels, disc);
    }
    return made;
}
