#include "tools/picturebuilder/NumberFont.h"

#include "tools/picturebuilder/Tessellator.h"

#include <algorithm>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace picturebuilder {
namespace {

// Segments per quadratic or cubic arc: smooth at the closest zoom, where a digit is a few hundred
// screen pixels tall.
constexpr int CurveSteps = 8;

struct OutlineSink {
    std::vector<std::vector<std::array<double, 2>>> contours;
    std::array<double, 2> pen{0, 0};
};

int MoveTo(const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    sink->pen = {static_cast<double>(to->x), static_cast<double>(to->y)};
    sink->contours.push_back({sink->pen});
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    sink->pen = {static_cast<double>(to->x), static_cast<double>(to->y)};
    sink->contours.back().push_back(sink->pen);
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    const auto p0 = sink->pen;
    for (int i = 1; i <= CurveSteps; ++i) {
        const double t = static_cast<double>(i) / CurveSteps;
        const double u = 1 - t;
        sink->contours.back().push_back({u * u * p0[0] + 2 * u * t * control->x + t * t * to->x,
                                         u * u * p0[1] + 2 * u * t * control->y + t * t * to->y});
    }
    sink->pen = {static_cast<double>(to->x), static_cast<double>(to->y)};
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    const auto p0 = sink->pen;
    for (int i = 1; i <= CurveSteps; ++i) {
        const double t = static_cast<double>(i) / CurveSteps;
        const double u = 1 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        sink->contours.back().push_back(
            {a * p0[0] + b * c1->x + c * c2->x + d * to->x, a * p0[1] + b * c1->y + c * c2->y + d * to->y});
    }
    sink->pen = {static_cast<double>(to->x), static_cast<double>(to->y)};
    return 0;
}

void Append(std::string& out, const char* format, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

} // namespace

bool NumberFont::Load(const std::string& path, NumberFont& font, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType cannot start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        error = path + ": not a font";
        return false;
    }
    std::array<OutlineSink, 10> outlines;
    std::array<double, 10> advances{};
    double bottom = 1e30;
    double top = -1e30;
    bool ok = true;
    for (int digit = 0; digit < 10 && ok; ++digit) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>('0' + digit));
        ok = index != 0 && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
             face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
        if (!ok) {
            break;
        }
        const FT_Outline_Funcs funcs{&MoveTo, &LineTo, &ConicTo, &CubicTo, 0, 0};
        ok = FT_Outline_Decompose(&face->glyph->outline, &funcs,
                                  &outlines[static_cast<std::size_t>(digit)]) == 0;
        advances[static_cast<std::size_t>(digit)] = static_cast<double>(face->glyph->advance.x);
        for (const auto& contour : outlines[static_cast<std::size_t>(digit)].contours) {
            for (const auto& p : contour) {
                bottom = std::min(bottom, p[1]);
                top = std::max(top, p[1]);
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok || top <= bottom) {
        error = path + ": no outlined digits";
        return false;
    }
    // All digits share one scale: the tallest ink is one unit, from 0 up.
    const double scale = 1.0 / (top - bottom);
    for (std::size_t digit = 0; digit < 10; ++digit) {
        auto& contours = outlines[digit].contours;
        for (auto& contour : contours) {
            // A contour ends where it starts.
            if (contour.size() > 1 && contour.front() == contour.back()) {
                contour.pop_back();
            }
            for (auto& p : contour) {
                p = {p[0] * scale, (p[1] - bottom) * scale};
            }
        }
        const Triangulation triangulation = Tessellate(contours);
        DigitGlyph& glyph = font._digits[digit];
        glyph = DigitGlyph{};
        glyph.advance = static_cast<float>(advances[digit] * scale);
        glyph.inkLeft = 1e30f;
        glyph.inkRight = -1e30f;
        for (const auto& p : triangulation.points) {
            glyph.points.push_back({static_cast<float>(p[0]), static_cast<float>(p[1])});
            glyph.inkLeft = std::min(glyph.inkLeft, static_cast<float>(p[0]));
            glyph.inkRight = std::max(glyph.inkRight, static_cast<float>(p[0]));
        }
        const auto& t = triangulation.triangles;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            glyph.triangles.insert(glyph.triangles.end(), {t[i], t[i + 2], t[i + 1]});
        }
        if (glyph.triangles.empty()) {
            error = path + ": a digit could not be triangulated";
            return false;
        }
    }
    return true;
}

const NumberFont* NumberFont::Shared() {
    static const NumberFont* shared = [] {
        static NumberFont font;
        std::string error;
        return Load(DefaultPath, font, error) ? &font : nullptr;
    }();
    return shared;
}

float NumberFont::InkWidth(int number) const {
    const std::string text = std::to_string(std::max(number, 0));
    float pen = 0;
    float left = 0;
    float right = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const DigitGlyph& glyph = Digit(text[i] - '0');
        if (i == 0) {
            left = glyph.inkLeft;
        }
        right = pen + glyph.inkRight;
        pen += glyph.advance;
    }
    return right - left;
}

std::string NumberFont::GeneratedHeader() const {
    std::string out =
        "// Generated by `picturebuilder digits` from DejaVu Sans Bold (Debian's fonts-dejavu-core): the\n"
        "// digits' outlines flattened and triangulated. Do not edit; regenerate.\n"
        "// y up, the digits' ink 0 to 1 high; triangles clockwise.\n"
        "#pragma once\n\n"
        "// clang-format off\n"
        "namespace digit_glyphs {\n\n"
        "struct Glyph {\n"
        "    float advance;\n"
        "    float inkLeft;\n"
        "    float inkRight;\n"
        "    int firstPoint;\n"
        "    int pointCount;\n"
        "    int firstIndex;\n"
        "    int indexCount;\n"
        "};\n\n";
    std::string points = "inline constexpr float Points[] = {\n";
    std::string indices = "inline constexpr int Indices[] = {\n";
    std::string glyphs = "inline constexpr Glyph Glyphs[10] = {\n";
    int firstPoint = 0;
    int firstIndex = 0;
    for (const DigitGlyph& glyph : _digits) {
        points += "   ";
        for (const auto& p : glyph.points) {
            Append(points, " %.5ff,", p[0]);
            Append(points, " %.5ff,", p[1]);
        }
        points += "\n";
        indices += "   ";
        for (int i : glyph.triangles) {
            indices += " " + std::to_string(i) + ",";
        }
        indices += "\n";
        glyphs += "    {";
        Append(glyphs, "%.5ff, ", glyph.advance);
        Append(glyphs, "%.5ff, ", glyph.inkLeft);
        Append(glyphs, "%.5ff, ", glyph.inkRight);
        const auto pointCount = static_cast<int>(glyph.points.size());
        const auto indexCount = static_cast<int>(glyph.triangles.size());
        glyphs += std::to_string(firstPoint) + ", " + std::to_string(pointCount) + ", " +
                  std::to_string(firstIndex) + ", " + std::to_string(indexCount) + "},\n";
        firstPoint += pointCount;
        firstIndex += indexCount;
    }
    return out + points + "};\n\n" + indices + "};\n\n" + glyphs +
           "};\n\n} // namespace digit_glyphs\n// clang-format on\n";
}

} // namespace picturebuilder
