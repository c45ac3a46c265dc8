// The premultiplied "over" that lays the kept interface over a frame: the four-pixel path against the
// exact formula, on rows that mix clear, opaque and translucent groups and end off the group size.
#include "engine/ui/UILayerBlend.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using engine::Color32;

// layer + round(target x (255 - alpha) / 255), channel by channel.
Color32 Expected(Color32 layer, Color32 target) {
    const auto over = [&](uint8_t l, uint8_t t) {
        return static_cast<uint8_t>(l + std::lround(t * (255.0 - layer.a) / 255.0));
    };
    return {over(layer.r, target.r), over(layer.g, target.g), over(layer.b, target.b),
            over(layer.a, target.a)};
}

TEST(LayerBlendTest, EveryPathGivesTheExactPremultipliedOver) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const int count : {1, 3, 4, 7, 8, 61}) {
        for (int trial = 0; trial < 200; ++trial) {
            std::vector<Color32> layer(static_cast<std::size_t>(count));
            // Groups of four alike now and then, so the skipped and copied groups are taken too.
            const int kind = byte(random) % 4;
            for (Color32& c : layer) {
                const int a = kind == 0 ? 0 : kind == 1 ? 255 : byte(random);
                const auto under = [&] {
                    return static_cast<uint8_t>(a == 0 ? 0 : byte(random) % (a + 1));
                };
                c = {under(), under(), under(), static_cast<uint8_t>(a)};
            }
            std::vector<Color32> target(static_cast<std::size_t>(count));
            for (Color32& c : target) {
                c = {static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                     static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random))};
            }
            std::vector<Color32> vector = target;
            std::vector<Color32> scalar = target;
            engine::BlendPremultipliedRow(layer.data(), vector.data(), count);
            engine::BlendPremultipliedRowScalar(layer.data(), scalar.data(), count);
            for (int i = 0; i < count; ++i) {
                const Color32 want =
                    Expected(layer[static_cast<std::size_t>(i)], target[static_cast<std::size_t>(i)]);
                ASSERT_EQ(vector[static_cast<std::size_t>(i)], want) << count << " " << trial << " " << i;
                ASSERT_EQ(scalar[static_cast<std::size_t>(i)], want) << count << " " << trial << " " << i;
            }
        }
    }
}

} // namespace
