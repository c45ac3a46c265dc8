#pragma once

#include "engine/ui/UIMask.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// A TrueType/OpenType font loaded with FreeType and shaped with HarfBuzz. Named fonts come from the
// fonts folder ("<name>.ttf": the build copies one per GameEnums::Fonts member and "FALLBACK", which
// covers Arabic and Hebrew). Main thread only.
class Font {
public:
    struct Glyph {
        std::shared_ptr<const UIMask> mask; // null for an empty glyph (a space)
        int left = 0;                       // mask's left edge from the pen, pixels
        int top = 0;                        // mask's top edge above the baseline, pixels
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (logged) when the file cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    // "<fonts folder>/<name>.ttf", loaded once; null (logged once) when missing.
    static std::shared_ptr<Font> GetNamed(std::string_view name);
    static std::shared_ptr<Font> Fallback() { return GetNamed("FALLBACK"); }
    // The build's resources/fonts by default.
    static void SetFontsFolder(std::filesystem::path folder);
    static std::filesystem::path fontsFolder();
    static void ClearCache();

    const std::string& name() const { return _name; }
    bool HasGlyph(char32_t codepoint) const;
    // The HarfBuzz font set to `pixelSize` (valid until the next call with another size).
    hb_font_t* ShapingFont(int pixelSize);
    // Ascender and descender (negative) at `pixelSize`, and the line height.
    float Ascender(int pixelSize);
    float Descender(int pixelSize);
    float LineHeight(int pixelSize);
    // The rendered coverage of a glyph (by glyph index), cached per size.
    const Glyph& RenderGlyph(unsigned glyphIndex, int pixelSize);

private:
    Font() = default;
    void SetSize(int pixelSize);

    std::string _name;
    FT_FaceRec_* _face = nullptr;
    hb_font_t* _hbFont = nullptr;
    int _size = 0;
    std::map<std::pair<unsigned, int>, Glyph> _glyphs;
};

} // namespace engine
