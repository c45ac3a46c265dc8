/*
 * Lays out rich text and turns it into glyph draw commands and clickable link areas. Setters go
 * through Invalidate, which parses the text and drops both cached layouts; LayoutFor builds a
 * layout again on demand. Layouts are in pixels at the canvas scale, with y running down from the
 * top of the text block, so results are divided by the scale and flipped in y to reach the rect's
 * space.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::SetText(std::string value) {
    // Assigning the same text costs no parsing and no layout rebuild.
    if (value == _text) {
        return;
    }
    _text = std::move(value);
    Invalidate();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    Invalidate();
}

void Text::SetFontSize(int value) {
    // Sizes below 1 are raised to 1.
    _fontSize = std::max(1, value);
    Invalidate();
}

void Text::Invalidate() {
    _parsed = RichText::Parse(_text, _richText);
    // The caches are keyed by width, wrapping and pixel size only, so a change of text or font has
    // to clear them here.
    _drawCache.valid = false;
    _measureCache.valid = false;
    SetVerticesDirty();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

std::shared_ptr<Font> Text::ResolvedFont() const {
    return _font ? _font : Font::GetNamed("NORMAL");
}

float Text::PixelScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

// The returned reference points into the given cache, and a later call with another key overwrites
// it. Drawing and measuring use separate caches, so a measurement leaves the layout being drawn
// alone.
const TextLayout::Result& Text::LayoutFor(float width, bool wrap, float scale, Cache& cache) const {
    // Font size 14 at scale 1.5 gives 21 pixels; tiny scales still give at least 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale)));
    if (_parsed.codepoints.empty() && !_text.empty()) {
        const_cast<Text*>(this)->_parsed = RichText::Parse(_text, _richText);
    }
    if (cache.valid && cache.width == width && cache.wrap == wrap && cache.pixelSize == pixelSize) {
        return cache.layout;
    }
    TextLayout::Settings settings;
    settings.font = ResolvedFont();
    settings.fallback = Font::Fallback();
    settings.pixelSize = pixelSize;
    settings.lineSpacing = _lineSpacing;
    settings.wrap = wrap;
    settings.maxWidth = width * scale;
    cache.layout = TextLayout::Layout(_parsed.codepoints, settings);
    cache.valid = true;
    cache.width = width;
    cache.wrap = wrap;
    cache.pixelSize = pixelSize;
    return cache.layout;
}

float Text::preferredWidth() const {
    const float scale = PixelScale();
    // Measured without wrapping, so the width passed in does not matter. Dividing by the scale
    // returns to canvas units: 300 pixels at scale 2 are 150.
    return LayoutFor(0.0f, false, scale, _measureCache).width / scale;
}

// With wrapping on, the height depends on the rect's current width, so the width has to be settled
// first.
float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    const float scale = PixelScale();
    const bool wrap = _horizontalOverflow == HorizontalWrapMode::Wrap;
    return LayoutFor(rt ? rt->rect().width : 0.0f, wrap, scale, _measureCache).height / scale;
}

const TextLayout::Result& Text::GetLayout() const {
    RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->rect().width : 0.0f, _horizontalOverflow == HorizontalWrapMode::Wrap,
                     PixelScale(), _drawCache);
}

Vector2 Text::BlockOffset(const TextLayout::Result& layout, const Rect& rect, float scale, int line) const {
    // Relies on the alignment values running row by row, three to a row: 5 gives column 1 (right)
    // and row 0.5 (middle).
    const int a = static_cast<int>(_alignment);
    const float column = static_cast<float>(a % 3) * 0.5f; // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(a / 3) * 0.5f;    // 0 top, 0.5 middle, 1 bottom
    const float lineWidth = line >= 0 && line < static_cast<int>(layout.lines.size())
                                ? layout.lines[static_cast<std::size_t>(line)].width
                                : 0.0f;
    // Each line is aligned by its own width: 80 pixels centred in 200 start at 60. A line wider
    // than the rect gives a negative offset, so centred text sticks out on both sides.
    const float x = (rect.width * scale - lineWidth) * column;
    const float y = (rect.height * scale - layout.height) * row;
    return {x, y};
}

void Text::PopulateDrawList(UIDrawList& list, const UIDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt || _text.empty()) {
        return;
    }
    // Has to come before the loop, as it also sets the _drawCache.pixelSize that the glyphs are
    // rendered with.
    const TextLayout::Result& layout = GetLayout();
    const Rect local = rt->rect();
    const Rect world = rt->worldRect();
    // A rect 100 wide at canvas scale 2 has world width 200, which gives scale 2 and k = 1;
    // scaling the rect itself by 1.5 gives 3 and k = 1.5.
    const float scale = local.width != 0.0f ? world.width / local.width : PixelScale();
    const float layoutScale = PixelScale();
    // Layout pixels to world pixels (they agree unless the rect itself is scaled).
    const float k = layoutScale != 0.0f ? scale / layoutScale : 1.0f;
    const Color base = DrawColor(context);
    const UIDrawContext& clipContext = context;
    for (const auto& glyph : layout.glyphs) {
        const Font::Glyph& rendered =
            glyph.font->RenderGlyph(glyph.index, layout.lines.empty() ? 1 : _drawCache.pixelSize);
        if (!rendered.mask) {
            continue;
        }
        if (_verticalOverflow == VerticalWrapMode::Truncate &&
            static_cast<float>(glyph.line + 1) * layout.lineHeight > local.height * layoutScale + 0.5f &&
            glyph.line > 0) {
            continue; // lines past the rect's height
        }
        const Vector2 offset = BlockOffset(layout, local, layoutScale, glyph.line);
        const float penX = world.xMin() + (offset.x + glyph.x) * k;
        // Layout y grows downwards and world y upwards, hence the subtraction from the top edge.
        const float baselineY = world.yMax() - (offset.y + glyph.baseline) * k;
        UIDrawCommand command;
        command.kind = UIDrawCommand::Kind::Glyph;
        command.mask = rendered.mask;
        // The pen is rounded to whole pixels before the glyph's own offsets are added. The rect
        // starts at the mask's bottom: baseline 100, top 12 and mask height 15 give 97, three
        // pixels below the baseline.
        command.rect =
            Rect(std::round(penX) + static_cast<float>(rendered.left),
                 std::round(baselineY) + static_cast<float>(rendered.top - rendered.mask->height),
                 static_cast<float>(rendered.mask->width), static_cast<float>(rendered.mask->height));
        Color color = base;
        if (glyph.cluster >= 0 && glyph.cluster < static_cast<int>(_parsed.styles.size())) {
            const RichText::Style& style = _parsed.styles[static_cast<std::size_t>(glyph.cluster)];
            // A colour from the markup replaces the base colour, so the tint and the context's
            // alpha are applied to it here.
            if (style.hasColor) {
                color = {style.color.r * tint().r, style.color.g * tint().g, style.color.b * tint().b,
                         style.color.a * tint().a * context.alpha};
            }
        }
        command.color = color;
        command.clip = clipContext.clip;
        command.clipped = clipContext.clipped && maskable();
        list.commands.push_back(command);
    }
}

std::vector<Text::LinkArea> Text::GetLinkAreas() const {
    std::vector<LinkArea> areas;
    RectTransform* rt = rectTransform();
    if (!rt || _parsed.links.empty()) {
        return areas;
    }
    const TextLayout::Result& layout = GetLayout();
    const Rect local = rt->rect();
    const float scale = PixelScale();
    // One area per link and line: the span of its glyphs' pens, a line high.
    for (std::size_t link = 0; link < _parsed.links.size(); ++link) {
        for (std::size_t line = 0; line < layout.lines.size(); ++line) {
            // The reversed infinities mark an empty span: a link with no glyph on this line leaves
            // x0 above x1 and is skipped below. A link wrapped over two lines yields two areas.
            float x0 = INFINITY;
            float x1 = -INFINITY;
            for (std::size_t g = 0; g < layout.glyphs.size(); ++g) {
                const auto& glyph = layout.glyphs[g];
                if (glyph.line != static_cast<int>(line) || glyph.cluster < 0 ||
                    glyph.cluster >= static_cast<int>(_parsed.styles.size()) ||
                    _parsed.styles[static_cast<std::size_t>(glyph.cluster)].link != static_cast<int>(link)) {
                    continue;
                }
                // A glyph reaches to the pen of the next one on its line, and the last glyph to
                // the line's width.
                const float next = g + 1 < layout.glyphs.size() && layout.glyphs[g + 1].line == glyph.line
                                       ? layout.glyphs[g + 1].x
                                       : layout.lines[line].width;
                x0 = std::min(x0, glyph.x);
                x1 = std::max(x1, std::max(next, glyph.x));
            }
            if (x0 > x1) {
                continue;
            }
            const Vector2 offset = BlockOffset(layout, local, scale, static_cast<int>(line));
            // The line's top lies one ascender above its baseline, still in layout pixels.
            const float top = offset.y + layout.lines[line].baseline - layout.ascender;
            areas.push_back({_parsed.links[link], Rect(local.xMin() + (offset.x + x0) / scale,
                                                       local.yMax() - (top + layout.lineHeight) / scale,
                                                       (x1 - x0) / scale, layout.lineHeight / scale)});
        }
    }
    return areas;
}

std::optional<std::string> Text::FindLink(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return std::nullopt;
    }
    // The link areas are in the rect's local space, so the point is brought there first. Where
    // areas overlap, the earlier link wins.
    const Vector3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    for (const auto& area : GetLinkAreas()) {
        if (area.rect.Contains({local.x, local.y})) {
            return area.target;
        }
    }
    return std::nullopt;
}

} // namespace engine
