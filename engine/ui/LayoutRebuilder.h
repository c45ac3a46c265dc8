#pragma once

namespace engine {

class RectTransform;

// Automatic layout. Changes mark the topmost layout group above a rect (or the rect itself) for a
// rebuild; the Layout phase rebuilds what is marked: layout inputs bottom-up, then rects top-down,
// widths first, then heights.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the subtree of `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void RebuildPending();
    static bool HasPending();
    static void Clear();
    // True while a rebuild runs (the sizes it sets mark nothing).
    static bool IsRebuilding();
};

} // namespace engine
