#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A text in its rect: shaped, wrapped at the rect's width (unless horizontal overflow), aligned, in
// right-to-left order where the letters ask for it. Rich text colours runs and marks link areas.
// Glyphs are rendered at the canvas's pixel scale. Without a font it uses the "NORMAL" named font.
class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
    struct LinkArea {
        std::string target;
        Rect rect; // local to the RectTransform (pivot at the origin)
    };

    const std::string& text() const { return _text; }
    void SetText(std::string value);
    std::shared_ptr<Font> font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int value);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor value) {
        _alignment = value;
        SetVerticesDirty();
    }
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool value) {
        _richText = value;
        Invalidate();
    }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value) {
        _lineSpacing = value;
        Invalidate();
    }
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value) {
        _horizontalOverflow = value;
        Invalidate();
    }
    VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value) { _verticalOverflow = value; }

    // Unwrapped width and the height wrapped at the rect's width, in canvas units.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The laid-out lines and glyphs at the current size (canvas units scaled by the canvas factor).
    const TextLayout::Result& GetLayout() const;
    // Link areas of the current layout.
    std::vector<LinkArea> GetLinkAreas() const;
    // The link target under a screen point, if any.
    std::optional<std::string> FindLink(Vector2 screenPoint) const;

    void PopulateDrawList(UIDrawList& list, const UIDrawContext& context) override;

protected:
    void Invalidate();

private:
    struct Cache {
        bool valid = false;
        float width = -1.0f;
        bool wrap = true;
        int pixelSize = 0;
        TextLayout::Result layout;
    };
    std::shared_ptr<Font> ResolvedFont() const;
    float PixelScale() const;
    const TextLayout::Result& LayoutFor(float width, bool wrap, float scale, Cache& cache) const;
    // Offset of the block's top left from the rect's top left, by alignment.
    Vector2 BlockOffset(const TextLayout::Result& layout, const Rect& rect, float scale, int line) const;

    std::string _text;
    std::shared_ptr<Font> _font;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    float _lineSpacing = 1.0f;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    RichText _parsed;
    mutable Cache _drawCache;
    mutable Cache _measureCache;
};

} // namespace engine
