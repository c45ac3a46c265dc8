/*
 * Draws the watermark texture on the CPU. Make lays out the text, collects glyph coverage in a
 * float buffer with the top row first, then blends it with a pill shape and writes the result
 * bottom row first. Register wraps Make in a loader, so the texture is built when the asset is
 * loaded.
 */
#include "ui_toolkit/offers/WatermarkArtwork.h"

#include "engine/base/Utf8.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace WatermarkArtwork {
namespace {

// Coverage of a rounded rectangle at pixel centre (x, y), with one pixel of smoothing.
float PillCoverage(float x, float y, float width, float height) {
    // The distance is measured to the nearest point of the pill's middle line, which gives
    // straight sides and round ends. With height 96 the radius is 48: distance 47.5 gives full
    // coverage, 48 gives half and 48.5 none. The width must be at least the height, or the clamp
    // bounds would cross; Make ensures twice the height.
    const float radius = height * 0.5f;
    const float cx = std::clamp(x, radius, width - radius);
    const float cy = height * 0.5f;
    const float distance = std::hypot(x - cx, y - cy);
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

} // namespace

std::shared_ptr<engine::Texture2D> Make(const std::string& text, int height) {
    height = std::max(height, 16);
    std::shared_ptr<engine::Font> font = engine::Font::GetNamed("BOLD");
    if (!font) {
        font = engine::Font::Fallback();
    }
    const int pixelSize = static_cast<int>(height * 0.5f);
    engine::TextLayout::Result layout;
    // Without a font the layout has no glyphs, and the result is a pill without letters.
    if (font) {
        engine::TextLayout::Settings settings;
        settings.font = font;
        settings.fallback = engine::Font::Fallback();
        settings.pixelSize = pixelSize;
        settings.wrap = false;
        layout = engine::TextLayout::Layout(engine::Utf8::Decode(text), settings);
    }
    const int padding = height / 2;
    // Half the height is left free on each side of the text. At height 96, text 300.2 wide gives
    // 301 + 96 = 397, while text 40 wide would give 136 and is raised to the minimum of 192.
    const int width = std::max(height * 2, static_cast<int>(std::ceil(layout.width)) + padding * 2);
    // Drawn top-down, stored bottom row first.
    std::vector<float> ink(static_cast<std::size_t>(width) * height, 0.0f);
    const float top = (height - layout.height) * 0.5f;
    for (const engine::TextLayout::Glyph& glyph : layout.glyphs) {
        if (!glyph.font) {
            continue;
        }
        const engine::Font::Glyph& rendered = glyph.font->RenderGlyph(glyph.index, pixelSize);
        if (!rendered.mask) {
            continue;
        }
        const int left = padding + static_cast<int>(std::lround(glyph.x)) + rendered.left;
        // The mask's first row sits `rendered.top` rows above the baseline, counted downwards from
        // the top edge.
        const int row0 = static_cast<int>(std::lround(top + glyph.baseline)) - rendered.top;
        for (int my = 0; my < rendered.mask->height; ++my) {
            for (int mx = 0; mx < rendered.mask->width; ++mx) {
                const int x = left + mx;
                const int y = row0 + my;
                // Glyph masks may reach past the layout box, so pixels outside the buffer are
                // skipped.
                if (x < 0 || x >= width || y < 0 || y >= height) {
                    continue;
                }
                float& cell = ink[static_cast<std::size_t>(y) * width + x];
                // Where two glyphs overlap the stronger coverage wins; a sum could exceed 1.
                cell = std::max(
                    cell, rendered.mask->coverage[static_cast<std::size_t>(my) * rendered.mask->width + mx] /
                              255.0f);
            }
        }
    }
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float pill =
                PillCoverage(x + 0.5f, y + 0.5f, static_cast<float>(width), static_cast<float>(height));
            // Multiplied by the pill, so letters are cut off at its rounded edge.
            const float letter = ink[static_cast<std::size_t>(y) * width + x] * pill;
            // Ink at 55 % under white letters.
            const float alpha = std::max(pill * 0.55f, letter);
            // The share of white in the pixel's colour. Inside the pill, letter 0 gives alpha 0.55
            // and pure ink, letter 0.5 keeps alpha 0.55 with about 0.91 white, and letter 1 gives
            // opaque white. The test avoids 0 / 0 outside the pill.
            const float white = alpha > 0.0f ? letter / alpha : 0.0f;
            auto mix = [white](float base) {
                return static_cast<std::uint8_t>(std::lround((base + (1.0f - base) * white) * 255.0f));
            };
            // Flips the rows: drawing row 0, the top one, goes to the last stored row.
            pixels[static_cast<std::size_t>(height - 1 - y) * width + x] = {
                mix(0.16f), mix(0.14f), mix(0.26f), static_cast<std::uint8_t>(std::lround(alpha * 255.0f))};
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

void Register(const std::string& name) {
    // The product name is read when the loader runs, not at registration, and the default height
    // applies.
    engine::Resources::RegisterAsset(name, [] {
        return std::static_pointer_cast<engine::Object>(Make(engine::Application::productName()));
    });
}

} // namespace WatermarkArtwork
