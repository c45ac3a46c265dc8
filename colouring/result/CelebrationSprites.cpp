/*
 * Rasterises the title shapes into textures and keeps the finished sprites for reuse. A request is
 * clamped and looked up in the cache, and only a missing or destroyed entry is drawn again.
 * Drawing takes several sample points per pixel, classifies each as outside, rim or body, and
 * turns the counts into a blended colour and an alpha. The shape tests work in coordinates from -1
 * to 1, so they do not depend on the texture size.
 */
#include "colouring/result/CelebrationSprites.h"

#include "engine/base/Color32.h"
#include "engine/base/Mathf.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace CelebrationSprites {

namespace {

// Sample points per pixel side: 4 by 4 gives 16 points, hence alpha steps of one sixteenth.
constexpr int Samples = 4;

bool InsideStar(float x, float y, float outer, float inner) {
    // Even-odd test against the ten corners of a five-pointed star, point up.
    engine::Vector2 corners[10];
    // Corners lie 36 degrees apart starting straight up, with even ones on the outer radius and
    // odd ones on the inner.
    for (int i = 0; i < 10; ++i) {
        const float angle = engine::Mathf::PI * 0.5f + i * engine::Mathf::PI / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        corners[i] = engine::Vector2(r * std::cos(angle), r * std::sin(angle));
    }
    bool inside = false;
    // j trails i by one and starts at 9, which closes the outline with the edge from the last
    // corner to the first.
    for (int i = 0, j = 9; i < 10; j = i++) {
        const engine::Vector2 a = corners[i];
        const engine::Vector2 b = corners[j];
        // The first condition holds only when the edge's ends lie on different sides of y, so the
        // division never sees equal heights. It has to stay in front.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Uses the implicit heart curve (u² + v² - 1)³ - u²v³ <= 0. Adding 0.1 to v lowers the heart by a
// tenth of its scale.
bool InsideHeart(float x, float y, float scale) {
    const float u = x / scale;
    const float v = y / scale + 0.1f;
    const float t = u * u + v * v - 1.0f;
    return t * t * t - u * u * v * v * v <= 0.0f;
}

// 0 outside, 1 rim, 2 body, in coordinates -1..1.
int Classify(Shape shape, float x, float y) {
    switch (shape) {
    case Shape::Star:
        // Body points also lie within the larger rim star, so the body is tested first.
        return InsideStar(x, y, 0.84f, 0.36f) ? 2 : InsideStar(x, y, 0.98f, 0.44f) ? 1 : 0;
    case Shape::Heart:
        return InsideHeart(x, y, 0.72f) ? 2 : InsideHeart(x, y, 0.84f) ? 1 : 0;
    case Shape::Ring: {
        const float d = std::sqrt(x * x + y * y);
        // The small star in the middle has no rim; it ends at radius 0.5, clear of the band that
        // begins at 0.62.
        if (InsideStar(x, y, 0.5f, 0.22f)) {
            return 2;
        }
        return (d > 0.68f && d < 0.86f) ? 2 : (d > 0.62f && d < 0.94f) ? 1 : 0;
    }
    }
    return 0;
}

engine::Color32 BodyColour(Shape shape) {
    switch (shape) {
    case Shape::Star:
        return {255, 204, 40, 255};
    case Shape::Heart:
        return {240, 64, 96, 255};
    case Shape::Ring:
        return {120, 200, 255, 255};
    }
    return {255, 255, 255, 255};
}

std::shared_ptr<engine::Sprite> Draw(Shape shape, int size, float pixelsPerUnit) {
    auto texture = engine::Object::Create<engine::Texture2D>(size, size);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    const engine::Color32 body = BodyColour(shape);
    std::vector<engine::Color32> data(static_cast<size_t>(size) * size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            int bodyHits = 0;
            int rimHits = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at the centres of sub-cells: at size 128 the first one maps to
                    // 0.125 / 128 * 2 - 1, about -0.998.
                    const float x = ((px + (sx + 0.5f) / Samples) / size) * 2.0f - 1.0f;
                    const float y = ((py + (sy + 0.5f) / Samples) / size) * 2.0f - 1.0f;
                    const int kind = Classify(shape, x, y);
                    bodyHits += kind == 2;
                    rimHits += kind == 1;
                }
            }
            const int hits = bodyHits + rimHits;
            if (hits == 0) {
                continue;
            }
            // The rim is white; mixed pixels blend body and rim by their share.
            const float bodyShare = static_cast<float>(bodyHits) / hits;
            // With 12 body and 4 rim hits the share is 0.75, so a channel of 204 becomes 217.
            // Dividing by hits rather than by all samples leaves coverage to alpha alone: 8 hits
            // of 16 give 128.
            auto mix = [&](uint8_t b) {
                return static_cast<uint8_t>(std::lround(b * bodyShare + 255 * (1 - bodyShare)));
            };
            data[static_cast<size_t>(py) * size + px] = {
                mix(body.r), mix(body.g), mix(body.b),
                static_cast<uint8_t>(std::lround(255.0f * hits / (Samples * Samples)))};
        }
    }
    texture->SetPixels32(data);
    texture->Apply();
    return engine::Sprite::Create(texture,
                                  engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                  engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
}

} // namespace

std::shared_ptr<engine::Sprite> Make(Shape shape, int pixels, float pixelsPerUnit) {
    // Clamped before the key is made, so requests for 4 and 8 pixels share one entry.
    const int size = std::clamp(pixels, 8, 1024);
    // Drawing costs a few milliseconds per shape, so each screen reuses what the last one drew; the
    // artwork never changes. Rebuilt after an engine reset destroyed it.
    using Key = std::tuple<Shape, int, float>;
    static std::map<Key, std::shared_ptr<engine::Sprite>> cache;
    // A reference into the map: a new key starts as null, and the assignment below fills the cache
    // itself.
    std::shared_ptr<engine::Sprite>& sprite = cache[Key(shape, size, pixelsPerUnit)];
    if (!sprite || !sprite->IsAlive() || !sprite->texture() || !sprite->texture()->IsAlive()) {
        sprite = Draw(shape, size, pixelsPerUnit);
    }
    return sprite;
}

} // namespace CelebrationSprites
