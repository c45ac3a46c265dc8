/*
 * Loads font files, caches them by name, and supplies metrics, shaping fonts and glyph masks at a
 * requested pixel size. Each Font has a single FreeType face that holds one size at a time, shared
 * with its HarfBuzz font. Size-dependent methods therefore call SetSize first, and asking for
 * another size changes what an earlier shaping font measures. Rendered glyphs are copied out of
 * the face and kept per glyph and size.
 */
#include "engine/ui/Font.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <set>

namespace engine {
namespace {

FT_Library Library() {
    // Started once, on first use. A failed start is remembered as null, so it is logged once and
    // every later Load returns null.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("Font: FreeType did not start");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

struct Registry {
#ifdef GAME_FONTS_DIR
    std::filesystem::path folder = GAME_FONTS_DIR;
#else
    std::filesystem::path folder = "resources/fonts";
#endif
    // The std::less<> comparators let both containers be searched by string_view without building
    // a string.
    std::map<std::string, std::shared_ptr<Font>, std::less<>> named;
    std::set<std::string, std::less<>> missing;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

// The HarfBuzz font holds its own reference to the face, so both releases are needed. Either
// pointer may be null after a failed Load.
Font::~Font() {
    if (_hbFont) {
        hb_font_destroy(_hbFont);
    }
    if (_face) {
        FT_Done_Face(_face);
    }
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    FT_Library library = Library();
    if (!library) {
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    if (FT_New_Face(library, path.string().c_str(), 0, &font->_face) != 0 || !font->_face) {
        font->_face = nullptr;
        Log::Error("Font: cannot load " + path.string());
        return nullptr;
    }
    font->_name = path.stem().string();
    // The face needs a size before the HarfBuzz font is made from it, since that font takes its
    // scale from the face.
    font->SetSize(16);
    font->_hbFont = hb_ft_font_create_referenced(font->_face);
    return font;
}

std::shared_ptr<Font> Font::GetNamed(std::string_view name) {
    Registry& registry = GetRegistry();
    if (auto it = registry.named.find(name); it != registry.named.end()) {
        return it->second;
    }
    // A name that failed once is not tried again, which also keeps the log to one line, until
    // ClearCache empties the set.
    if (registry.missing.contains(name)) {
        return nullptr;
    }
    // With an error code, exists reports a failed check as false instead of throwing, so it counts
    // as a missing file.
    std::error_code error;
    const auto path = registry.folder / (std::string(name) + ".ttf");
    if (!std::filesystem::exists(path, error)) {
        Log::Error("Font: no font file " + path.string());
        registry.missing.emplace(name);
        return nullptr;
    }
    auto font = Load(path);
    if (!font) {
        registry.missing.emplace(name);
        return nullptr;
    }
    registry.named.emplace(std::string(name), font);
    return font;
}

void Font::SetFontsFolder(std::filesystem::path folder) {
    GetRegistry().folder = std::move(folder);
    // Cached fonts and failures belong to the old folder and would otherwise still answer for the
    // same names.
    ClearCache();
}

std::filesystem::path Font::fontsFolder() {
    return GetRegistry().folder;
}

// Fonts held elsewhere stay alive through their shared pointers; the next GetNamed loads a
// separate instance.
void Font::ClearCache() {
    GetRegistry().named.clear();
    GetRegistry().missing.clear();
}

// Sizes below 1 become 1, and repeating the current size costs nothing.
void Font::SetSize(int pixelSize) {
    if (pixelSize < 1) {
        pixelSize = 1;
    }
    if (_size == pixelSize) {
        return;
    }
    FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
    _size = pixelSize;
    // HarfBuzz keeps values derived from the face's size and must be told to read them again.
    // During Load there is no HarfBuzz font yet.
    if (_hbFont) {
        hb_ft_font_changed(_hbFont);
    }
}

bool Font::HasGlyph(char32_t codepoint) const {
    // FreeType returns index 0 for a character the font does not map.
    return FT_Get_Char_Index(_face, codepoint) != 0;
}

hb_font_t* Font::ShapingFont(int pixelSize) {
    SetSize(pixelSize);
    return _hbFont;
}

float Font::Ascender(int pixelSize) {
    SetSize(pixelSize);
    // FreeType metrics are in 1/64 pixel: a stored 960 gives 15.0.
    return static_cast<float>(_face->size->metrics.ascender) / 64.0f;
}

float Font::Descender(int pixelSize) {
    SetSize(pixelSize);
    return static_cast<float>(_face->size->metrics.descender) / 64.0f;
}

float Font::LineHeight(int pixelSize) {
    SetSize(pixelSize);
    return static_cast<float>(_face->size->metrics.height) / 64.0f;
}

// The reference stays valid while other glyphs are added, because map nodes do not move. A glyph
// that fails to load or render is cached as an empty one and not retried.
const Font::Glyph& Font::RenderGlyph(unsigned glyphIndex, int pixelSize) {
    const auto key = std::make_pair(glyphIndex, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) {
        return it->second;
    }
    SetSize(pixelSize);
    Glyph glyph;
    if (FT_Load_Glyph(_face, glyphIndex, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = _face->glyph->bitmap;
        glyph.left = _face->glyph->bitmap_left;
        glyph.top = _face->glyph->bitmap_top;
        if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            auto mask = std::make_shared<UIMask>();
            mask->width = static_cast<int>(bitmap.width);
            mask->height = static_cast<int>(bitmap.rows);
            mask->coverage.resize(static_cast<std::size_t>(mask->width * mask->height));
            for (int row = 0; row < mask->height; ++row) {
                // Source rows are pitch bytes apart, which can exceed the width, while the mask is
                // packed. With width 5 and pitch 8, row 2 is read from byte 16 and written at 10.
                const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                std::copy(src, src + mask->width,
                          mask->coverage.begin() + static_cast<std::ptrdiff_t>(row * mask->width));
            }
            glyph.mask = std::move(mask);
        }
    }
    return _glyphs.emplace(key, std::move(glyph)).first->second;
}

} // namespace engine
