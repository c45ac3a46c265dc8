/*
 * Turns a string of codepoints into lines of positioned glyphs. Layout walks the text paragraph by
 * paragraph: Analyse gives each codepoint its embedding level, then the wrap loop measures
 * candidate lines through Shaper and shapes the chosen one once more, this time storing its
 * glyphs. ShapeLine cuts a line into runs of one level, puts them in visual order and splits them
 * by font; ShapeRun hands each piece to HarfBuzz and moves the pen along. Indices in lines and
 * glyph clusters count from the start of the whole text, while levels count from the start of
 * their paragraph.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <fribidi.h>
#include <hb.h>

namespace engine {
namespace {

// The range [start, end) leaves out the closing newline. Codepoint i of the text has its level at
// levels[i - start].
struct Paragraph {
    int start = 0;
    int end = 0;
    std::vector<FriBidiLevel> levels; // per codepoint of the paragraph
    bool rightToLeft = false;
};

Paragraph Analyse(const std::u32string& text, int start, int end) {
    Paragraph p;
    p.start = start;
    p.end = end;
    const int length = end - start;
    p.levels.assign(static_cast<std::size_t>(length), 0);
    // With nothing to analyse, an empty paragraph stays left to right.
    if (length == 0) {
        return p;
    }
    std::vector<FriBidiChar> chars(text.begin() + start, text.begin() + end);
    std::vector<FriBidiCharType> types(static_cast<std::size_t>(length));
    std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(length));
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // Starting from neutral lets FriBidi choose the direction from the letters and write it back
    // here. The levels call returns 0 on failure, and the paragraph is then laid out as plain left
    // to right.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            p.levels.data()) == 0) {
        std::fill(p.levels.begin(), p.levels.end(), 0);
        direction = FRIBIDI_PAR_LTR;
    }
    p.rightToLeft = FRIBIDI_IS_RTL(direction);
    return p;
}

// Holds references to the text and the settings, so it must not outlive the Layout call that made
// it. It keeps no state between calls, so a line measured first and shaped later gets the same
// width.
class Shaper {
public:
    Shaper(const std::u32string& text, const TextLayout::Settings& settings)
        : _text(text), _settings(settings) {}

    Font* FontFor(char32_t c) const {
        Font* main = _settings.font.get();
        Font* fallback = _settings.fallback.get();
        if (main && main->HasGlyph(c)) {
            return main;
        }
        if (fallback && fallback->HasGlyph(c)) {
            return fallback;
        }
        // With the letter in neither font, the main font takes it, so it still gets a glyph and an
        // advance. The result is null only when there is no font at all.
        return main ? main : fallback;
    }

    // Shapes [start, end) of one direction with one font; appends glyphs with x from `pen`.
    float ShapeRun(int start, int end, bool rtl, Font* font, float pen, float baseline, int line,
                   std::vector<TextLayout::Glyph>* out) const {
        if (!font || end <= start) {
            return pen;
        }
        hb_buffer_t* buffer = hb_buffer_create();
        // HarfBuzz gets the whole text and the range within it, not a cut-out piece: joining
        // letters, as in Arabic, then see their neighbours beyond the range, and the clusters come
        // back as indices into the whole text.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(_text.data()),
                            static_cast<int>(_text.size()), static_cast<unsigned>(start), end - start);
        hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // This fills in only what is still unset, so the direction has to be set before it.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font->ShapingFont(_settings.pixelSize), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // HarfBuzz lists the glyphs from left to right in either direction, so the pen only ever
        // adds advances. Positions are divided by 64: an advance of 640 moves the pen 10 pixels.
        for (unsigned i = 0; i < count; ++i) {
            if (out) {
                TextLayout::Glyph g;
                g.font = font;
                g.index = infos[i].codepoint;
                g.x = pen + static_cast<float>(positions[i].x_offset) / 64.0f;
                // HarfBuzz's y offsets grow upwards and y grows down here, hence the minus.
                g.baseline = baseline - static_cast<float>(positions[i].y_offset) / 64.0f;
                g.cluster = static_cast<int>(infos[i].cluster);
                g.line = line;
                out->push_back(g);
            }
            pen += static_cast<float>(positions[i].x_advance) / 64.0f;
        }
        hb_buffer_destroy(buffer);
        return pen;
    }

    // Shapes a line [start, end) of paragraph `p` in visual order; returns its width.
    float ShapeLine(const Paragraph& p, int start, int end, float baseline, int line,
                    std::vector<TextLayout::Glyph>* out) const {
        struct Run {
            int start, end;
            FriBidiLevel level;
        };
        // Neighbouring codepoints of equal level form one run, still in text order here.
        std::vector<Run> runs;
        for (int i = start; i < end; ++i) {
            const FriBidiLevel level = p.levels[static_cast<std::size_t>(i - p.start)];
            if (runs.empty() || runs.back().level != level) {
                runs.push_back({i, i + 1, level});
            } else {
                runs.back().end = i + 1;
            }
        }
        // Visual order: from the highest level down to the lowest odd one, reverse every sequence of
        // runs at that level or above.
        FriBidiLevel highest = 0;
        // No level reaches 255, so a line without an odd level skips the reordering below.
        FriBidiLevel lowestOdd = 255;
        for (const Run& r : runs) {
            highest = std::max(highest, r.level);
            if (r.level % 2 == 1) {
                lowestOdd = std::min(lowestOdd, r.level);
            }
        }
        // Runs A, B, C at levels 1, 2, 1 (a number within Hebrew): level 2 reverses B alone, level
        // 1 reverses all three, giving C, B, A from left to right. B keeps its own left-to-right
        // glyph order.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (std::size_t i = 0; i < runs.size();) {
                if (runs[i].level >= level) {
                    std::size_t j = i;
                    while (j < runs.size() && runs[j].level >= level) {
                        ++j;
                    }
                    std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                                 runs.begin() + static_cast<std::ptrdiff_t>(j));
                    i = j;
                } else {
                    ++i;
                }
            }
        }
        float pen = 0.0f;
        for (const Run& run : runs) {
            const bool rtl = run.level % 2 == 1;
            // Split by font; spaces and marks keep the font before them.
            std::vector<std::pair<int, Font*>> pieces; // start, font
            for (int i = run.start; i < run.end; ++i) {
                const char32_t c = _text[static_cast<std::size_t>(i)];
                Font* font = (c == U' ' && !pieces.empty()) ? pieces.back().second : FontFor(c);
                if (pieces.empty() || pieces.back().second != font) {
                    pieces.emplace_back(i, font);
                }
            }
            std::vector<std::pair<int, int>> ranges;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                // A piece ends where the next one begins, the last at the run's end: a run [4, 10)
                // with pieces at 4 and 7 gives [4, 7) and [7, 10). This needs text order, so it
                // comes before the reversal.
                ranges.emplace_back(pieces[k].first, k + 1 < pieces.size() ? pieces[k + 1].first : run.end);
            }
            // In a right-to-left run the later text stands further left and must be shaped first.
            // Both lists are reversed together, so each range keeps its font.
            if (rtl) {
                std::reverse(ranges.begin(), ranges.end());
                std::reverse(pieces.begin(), pieces.end());
            }
            for (std::size_t k = 0; k < ranges.size(); ++k) {
                pen = ShapeRun(ranges[k].first, ranges[k].second, rtl, pieces[k].second, pen, baseline, line,
                               out);
            }
        }
        return pen;
    }

private:
    const std::u32string& _text;
    const TextLayout::Settings& _settings;
};

} // namespace

TextLayout::Result TextLayout::Layout(const std::u32string& text, const Settings& settings) {
    Result result;
    Font* metricsFont = settings.font ? settings.font.get() : settings.fallback.get();
    if (!metricsFont) {
        return result;
    }
    const int size = std::max(1, settings.pixelSize);
    result.ascender = metricsFont->Ascender(size);
    result.lineHeight = metricsFont->LineHeight(size) * settings.lineSpacing;
    const float descender = metricsFont->Descender(size);
    Shaper shaper(text, settings);

    const int length = static_cast<int>(text.size());
    int paragraphStart = 0;
    int lineIndex = 0;
    // The test is <= so that empty text, or text ending in a newline, still gets a last empty
    // line: "a\n" has length 2, and a paragraph starts and ends at 2.
    while (paragraphStart <= length) {
        int paragraphEnd = paragraphStart;
        while (paragraphEnd < length && text[static_cast<std::size_t>(paragraphEnd)] != U'\n') {
            ++paragraphEnd;
        }
        const Paragraph p = Analyse(text, paragraphStart, paragraphEnd);
        int start = paragraphStart;
        // The body runs at least once, so an empty paragraph also adds its line.
        do {
            int end = paragraphEnd;
            if (settings.wrap && settings.maxWidth > 0.0f) {
                // Tries the line up to each space in turn and keeps the last end that fits. For
                // "aa bb cc" with room for "aa bb", best goes 2, then 5; 8 is too wide, so the
                // line is [0, 5) and the next starts at 6. Each try shapes the whole line again,
                // with no glyphs stored.
                int best = -1;
                int pos = start;
                while (true) {
                    int next = pos;
                    while (next < paragraphEnd && text[static_cast<std::size_t>(next)] != U' ') {
                        ++next;
                    }
                    // The first word is taken whatever its width, so a word wider than the line
                    // overflows instead of being split, and each line moves forward.
                    if (best == -1 ||
                        shaper.ShapeLine(p, start, next, 0.0f, 0, nullptr) <= settings.maxWidth) {
                        best = next;
                    } else {
                        break;
                    }
                    if (next >= paragraphEnd) {
                        break;
                    }
                    pos = next + 1;
                }
                end = best;
            }
            Line line;
            line.start = start;
            line.end = end;
            line.baseline = result.ascender + static_cast<float>(lineIndex) * result.lineHeight;
            line.rightToLeft = p.rightToLeft;
            line.width = shaper.ShapeLine(p, start, end, line.baseline, lineIndex, &result.glyphs);
            result.width = std::max(result.width, line.width);
            result.lines.push_back(line);
            ++lineIndex;
            start = end < paragraphEnd ? end + 1 : paragraphEnd; // the space at the break is dropped
            if (end >= paragraphEnd) {
                break;
            }
        } while (start < paragraphEnd);
        paragraphStart = paragraphEnd + 1;
    }
    if (!result.lines.empty()) {
        // Line spacing counts only between baselines. Three lines with line height 15, ascender 10
        // and descender -3 come to 2 * 15 + 10 + 3 = 43.
        result.height =
            static_cast<float>(result.lines.size() - 1) * result.lineHeight + result.ascender - descender;
    }
    return result;
}

} // namespace engine
