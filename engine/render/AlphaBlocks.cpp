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
    // A texture kept as an ink and its alphas: its alphas are the plane, shared.
    const std::shared_ptr<const std::vector<uint8_t>> inkAlpha = texels ? nullptr : texture.InkAlpha();
    const int width = texture.width(), height = texture.height();
    const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    if (version == 0 || (!texels && (!inkAlpha || inkAlpha->size() != count)) || width <= 0 || height <= 0) {
        return nullptr;
    }
    const void* key = texels ? static_cast<const void*>(texels) : static_cast<const void*>(inkAlpha->data());
    auto alphaAt = [&](size_t i) {
        return texels ? texels[i].a : (*inkAlpha)[i];
    };
    static std::mutex mutex;
    static std::vector<Entry> entries;
    std::lock_guard lock(mutex);
    for (const Entry& entry : entries) {
        if (entry.texels == key && entry.version == version) {
            return entry.blocks;
        }
    }
    auto blocks = std::make_shared<AlphaBlocks>();
    const int size = 1 << Shift;
    blocks->_columns = (width + size - 1) >> Shift;
    const int rows = (height + size - 1) >> Shift;
    // Padded so that a row's last blocks can be read eight bytes at a time (RowPadding).
    blocks->_max.assign(static_cast<size_t>(blocks->_columns) * rows + RowPadding, 0);
    for (int y = 0; y < height; ++y) {
        const size_t rowStart = static_cast<size_t>(y) * width;
        // Texel row y belongs to its own block row and, as the widening, to the one below it when it
        // is the first row of a block.
        const int blockRows[2] = {y >> Shift, (y & (size - 1)) == 0 && y > 0 ? (y >> Shift) - 1 : -1};
        for (int blockY : blockRows) {
            if (blockY < 0) {
                continue;
            }
            uint8_t* out = blocks->_max.data() + static_cast<size_t>(blockY) * blocks->_columns;
            for (int x = 0; x < width; ++x) {
                const uint8_t a = alphaAt(rowStart + x);
                uint8_t& own = out[x >> Shift];
                own = std::max(own, a);
                if ((x & (size - 1)) == 0 && x > 0) {
                    uint8_t& left = out[(x >> Shift) - 1];
                    left = std::max(left, a);
                }
            }
        }
    }
    if (inkAlpha) {
        blocks->_colour = texture.InkColour();
        blocks->_alpha = inkAlpha;
    } else {
        const Color32 first = texels[0];
        bool sameColour = true;
        for (size_t i = 0; sameColour && i < count; ++i) {
            sameColour = texels[i].r == first.r && texels[i].g == first.g && texels[i].b == first.b;
        }
        if (sameColour) {
            blocks->_colour = first;
            auto alpha = std::make_shared<std::vector<uint8_t>>(count);
            for (size_t i = 0; i < count; ++i) {
                (*alpha)[i] = texels[i].a;
            }
            blocks->_alpha = std::move(alpha);
        }
    }
    if (entries.size() >= MaxEntries) {
        entries.erase(entries.begin());
    }
    entries.push_back({key, version, blocks});
    return blocks;
}

} // namespace engine
