#pragma once

#include <array>
#include <string>
#include <vector>

namespace picturebuilder {

// One digit's filled outline, flattened and triangulated; y up, the digits' ink from 0 to 1 high.
struct DigitGlyph {
    float advance = 0;
    float inkLeft = 0;
    float inkRight = 0;
    std::vector<std::array<float, 2>> points;
    // Three point indices per triangle, clockwise (y up), as meshes are drawn.
    std::vector<int> triangles;
};

// The number labels' font: the digits' outlines through FreeType. The game draws numbers with a
// table generated from it (colouring/picture/DigitGlyphs.h); the builder sizes labels with it.
class NumberFont {
public:
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static bool Load(const std::string& path, NumberFont& font, std::string& error);
    // The default font, loaded once; null when it cannot be read.
    static const NumberFont* Shared();

    const DigitGlyph& Digit(int digit) const { return _digits[static_cast<std::size_t>(digit)]; }
    // Width of the ink of `number` written out, digits side by side by their advances, in heights.
    float InkWidth(int number) const;
    // The C++ header with the glyph table.
    std::string GeneratedHeader() const;

private:
    std::array<DigitGlyph, 10> _digits;
};

} // namespace picturebuilder
