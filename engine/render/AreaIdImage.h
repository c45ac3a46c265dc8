#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// An area layer's cells: member index + 1 per cell, 0 for none, rows of width() from the bottom. The
// cells are 16 bits wide while every id fits (layers of fewer than 65,535 members, every picture so
// far: half the memory, and half the bytes each drawn pixel reads), else 32.
class AreaIdImage {
public:
    static constexpr uint32_t MaxNarrowId = 0xffff;

    // All cells 0, wide enough for ids up to `maxId`.
    void Reset(int width, int height, uint32_t maxId) {
        Clear();
        _width = width;
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        if (maxId <= s_maxNarrowId) {
            _narrow.assign(count, 0);
        } else {
            _wide.assign(count, 0);
        }
    }
    void Clear() {
        _width = 0;
        _narrow = {};
        _wide = {};
    }
    bool empty() const { return _narrow.empty() && _wide.empty(); }
    bool wide() const { return !_wide.empty(); }
    uint32_t At(size_t index) const { return _wide.empty() ? _narrow[index] : _wide[index]; }
    // Sets cells first..last (inclusive) of row y to `id`.
    void FillRow(int y, int first, int last, uint32_t id) {
        const size_t start =
            static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(first);
        const size_t end = start + static_cast<size_t>(last - first + 1);
        if (_wide.empty()) {
            std::fill(_narrow.begin() + static_cast<ptrdiff_t>(start),
                      _narrow.begin() + static_cast<ptrdiff_t>(end), static_cast<uint16_t>(id));
        } else {
            std::fill(_wide.begin() + static_cast<ptrdiff_t>(start),
                      _wide.begin() + static_cast<ptrdiff_t>(end), id);
        }
    }
    // Calls `f` with the cells as `const uint16_t*` or `const uint32_t*`, so a loop over them is compiled
    // for each width.
    template <typename F>
    decltype(auto) Visit(F&& f) const {
        return _wide.empty() ? f(_narrow.data()) : f(_wide.data());
    }

    // Tests: the largest id kept in 16-bit cells by later Resets (0 makes every image wide).
    static void SetMaxNarrowIdForTesting(uint32_t maxId) { s_maxNarrowId = maxId; }

private:
    static inline uint32_t s_maxNarrowId = MaxNarrowId;
    int _width = 0;
    std::vector<uint16_t> _narrow;
    std::vector<uint32_t> _wide;
};

} // namespace engine
