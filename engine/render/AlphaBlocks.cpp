#include "engine/render/AlphaBlocks.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

struct Entry {
    const void* texels;
    uint64_t version;
    std::shared_ptr<const AlphaBlocks> blocks;
};

// A few textures' blocks: the line art of the pictures on screen.
constexpr size_t MaxEntries = 4;

} // namespace

std::shared_ptr<const AlphaBlocks> AlphaBlocks::Of(const Texture& texture) {
    const uint64_t version = texture.pixelsVersion();
    const Color32* texels = texture.PixelData();
    const int width = texture.width(), height = texture.height();
    if (version == 0 || !texels || width <= 0 || height <= 0) {
        return nullptr;
    }
    static std::mutex mutex;
    static std::vector<Entry> entries;
    std::lock_guard lock(mutex);
    for (const Entry& entry : entries) {
        if (entry.texels == texels && entry.version == version) {
            return entry.blocks;
        }
    }
    auto blocks = std::make_shared<AlphaBlocks>();
    const int size = 1 << Shift;
    blocks->_columns = (width + size - 1) >> Shift;
    const int rows = (height + size - 1) >> Shift;
    blocks->_max.assign(static_cast<size_t>(blocks->_columns) * rows, 0);
    for (int y = 0; y < height; ++y) {
        const Color32* row = texels + static_cast<size_t>(y) * width;
        // Texel row y belongs to its own block row and, as the widening, to the one below it when it
        // is the first row of a block.
        const int blockRows[2] = {y >> Shift, (y & (size - 1)) == 0 && y > 0 ? (y >> Shift) - 1 : -1};
        for (int blockY : blockRows) {
            if (blockY < 0) {
                continue;
            }
            uint8_t* out = blocks->_max.data() + static_cast<size_t>(blockY) * blocks->_columns;
            for (int x = 0; x < width; ++x) {
                const uint8_t a = row[x].a;
                uint8_t& own = out[x >> Shift];
                own = std::max(own, a);
                if ((x & (size - 1)) == 0 && x > 0) {
                    uint8_t& left = out[(x >> Shift) - 1];
                    left = std::max(left, a);
                }
            }
        }
    }
    const Color32 first = texels[0];
    bool sameColour = true;
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; sameColour && i < count; ++i) {
        sameColour = texels[i].r == first.r && texels[i].g == first.g && texels[i].b == first.b;
    }
    if (sameColour) {
        blocks->_colour = first;
        blocks->_alpha.resize(count);
        for (size_t i = 0; i < count; ++i) {
            blocks->_alpha[i] = texels[i].a;
        }
    }
    if (entries.size() >= MaxEntries) {
        entries.erase(entries.begin());
    }
    entries.push_back({texels, version, blocks});
    return blocks;
}

} // namespace engine
