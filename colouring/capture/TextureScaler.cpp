/*
 * Resizes textures in three ways. ResizeTexture samples the source once per result pixel with a
 * nearest, bilinear or averaging filter, and downsampleLanczos3 filters the rows and then the
 * columns; both work on a float copy of the pixels and need a source with readable pixel data.
 * ResizePro instead lets a blit into a temporary render texture do the scaling and reads the
 * result back. Refused input is logged and gives null; success gives a new texture, except that
 * ResizePro in place returns its argument, resized.
 */
#include "colouring/capture/TextureScaler.h"

#include "core/debug/DebugManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

// A refused scale: logged (debug mode), no texture.
std::shared_ptr<engine::Texture2D> Fail(const char* message) {
    DebugManager::LogError(message);
    return nullptr;
}

using engine::Color;

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Source coordinates past the last column or row (the ceiling of the last sample, or a half rounded
// up) read the edge pixel rather than wrapping to the far side.
int ClampIndex(int value, int size) {
    return std::clamp(value, 0, size - 1);
}

// Row by row float copy of the source, width x height entries. Both sides must be at least 1,
// since ClampIndex has no valid range for a size of 0.
struct SourcePixels {
    std::vector<Color> colours;
    int width = 0;
    int height = 0;
    const Color& At(int x, int y) const {
        return colours[static_cast<size_t>(ClampIndex(y, height)) * width + ClampIndex(x, width)];
    }
};

// Doubling a row of 2 pixels gives x = 0, 0.5, 1 and 1.5, which round to 0, 0, 1 and 2; At pulls
// the 2 back to 1.
Color Nearest(const SourcePixels& src, float x, float y) {
    // std::nearbyint rounds halves to the even neighbour under the default rounding mode.
    return src.At(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
}

// Blends the four pixels around (x, y), first along x on both rows, then between the rows. At x =
// 2.25 column 2 weighs 0.75 and column 3 weighs 0.25. On a whole coordinate floor and ceiling
// agree and the fraction is 0, so the pixel comes through unchanged.
Color Bilinear(const SourcePixels& src, float x, float y) {
    const int x0 = static_cast<int>(std::floor(x));
    const int x1 = static_cast<int>(std::ceil(x));
    const int y0 = static_cast<int>(std::floor(y));
    const int y1 = static_cast<int>(std::ceil(y));
    const float tx = x - static_cast<float>(x0);
    const float ty = y - static_cast<float>(y0);
    const Color bottom = LerpColor(src.At(x0, y0), src.At(x1, y0), tx);
    const Color top = LerpColor(src.At(x0, y1), src.At(x1, y1), tx);
    return LerpColor(bottom, top, ty);
}

// Averages the pixels within rx and ry of (x, y), the end column and row excluded: x = 16 with rx
// = 1 takes columns 15 and 16. The bounds are cut to the source here, so the loop can index
// without ClampIndex.
Color Average(const SourcePixels& src, float x, float y, float rx, float ry, float factor) {
    const int xStart = std::max(static_cast<int>(std::floor(x - rx)), 0);
    const int xEnd = std::min(static_cast<int>(std::ceil(x + rx)), src.width);
    const int yStart = std::max(static_cast<int>(std::floor(y - ry)), 0);
    const int yEnd = std::min(static_cast<int>(std::ceil(y + ry)), src.height);
    Color sum{0, 0, 0, 0};
    int count = 0;
    for (int sy = yStart; sy < yEnd; ++sy) {
        for (int sx = xStart; sx < xEnd; ++sx) {
            const Color& c = src.colours[static_cast<size_t>(sy) * src.width + sx];
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            sum.a += c.a;
            ++count;
        }
    }
    // Guards the division; an empty window gives transparent black.
    if (count == 0) {
        return sum;
    }
    Color mean{sum.r / count, sum.g / count, sum.b / count, sum.a / count};
    // A mean of exactly 1 in all four channels is exempt from the factor, so pure white stays
    // white. Anything else is scaled, alpha included: 0.5 grey at alpha 1 with a factor of 0.9
    // becomes 0.45 at alpha 0.9.
    const bool white = mean.r == 1.0f && mean.g == 1.0f && mean.b == 1.0f && mean.a == 1.0f;
    if (!white) {
        mean = {mean.r * factor, mean.g * factor, mean.b * factor, mean.a * factor};
    }
    return mean;
}

} // namespace

std::shared_ptr<engine::Texture2D> TextureScaler::ResizeTexture(const engine::Texture2D* pSource, int xWidth,
                                                                int xHeight, ImageFilterMode pFilterMode,
                                                                float factor) {
    if (pSource == nullptr || !pSource->IsAlive() || pSource->PixelData() == nullptr) {
        return Fail("TextureScaler.ResizeTexture: the source texture is not readable");
    }
    if (xWidth <= 0 || xHeight <= 0) {
        return Fail("TextureScaler.ResizeTexture: the size must be positive");
    }
    {
        SourcePixels src;
        src.width = pSource->width();
        src.height = pSource->height();
        const std::vector<engine::Color32> pixels = pSource->GetPixels32();
        src.colours.assign(pixels.begin(), pixels.end());

        const auto sourceWidth = static_cast<float>(src.width);
        const auto sourceHeight = static_cast<float>(src.height);
        const float rx = sourceWidth / static_cast<float>(xWidth) * 0.5f;
        const float ry = sourceHeight / static_cast<float>(xHeight) * 0.5f;
        const size_t count = static_cast<size_t>(xWidth) * static_cast<size_t>(xHeight);
        std::vector<engine::Color32> out(count);
        for (size_t i = 0; i < count; ++i) {
            // The remainder of i is the result's column and the quotient its row, both scaled into
            // source pixels. From 64 columns to 32, column 8 reads at 8 / 32 * 64 = 16.
            const float x = static_cast<float>(i % xWidth) / static_cast<float>(xWidth) * sourceWidth;
            const float y = static_cast<float>(i / xWidth) / static_cast<float>(xHeight) * sourceHeight;
            Color colour;
            switch (pFilterMode) {
            case ImageFilterMode::Nearest:
                colour = Nearest(src, x, y);
                break;
            case ImageFilterMode::Biliner:
                colour = Bilinear(src, x, y);
                break;
            case ImageFilterMode::Average:
                colour = Average(src, x, y, rx, ry, factor);
                break;
            }
            out[i] = engine::Color32(colour);
        }

        auto result = engine::Object::Create<engine::Texture2D>(xWidth, xHeight, pSource->format(),
                                                                pSource->mipChain());
        if (!result->SetPixels32(out)) {
            return Fail("TextureScaler.ResizeTexture: the result texture could not be made");
        }
        result->Apply();
        return result;
    }
}

std::shared_ptr<engine::Texture2D> TextureScaler::ResizePro(const std::shared_ptr<engine::Texture2D>& texture,
                                                            int width, int height, bool inPlace) {
    if (!texture || !texture->IsAlive()) {
        DebugManager::LogWarning("ResizePro: Texture is null.");
        return nullptr;
    }
    // Zero and negative sizes also become 1.
    width = width < 2 ? 1 : width;
    height = height < 2 ? 1 : height;
    std::shared_ptr<engine::RenderTexture> target = engine::RenderTexture::GetTemporary(width, height, 0);
    if (!target || !target->IsCreated()) {
        DebugManager::LogWarning("ResizePro: System does not suport RenderTextures");
        engine::RenderTexture::ReleaseTemporary(target);
        return nullptr;
    }
    engine::RenderTexture* previous = engine::RenderTexture::active();
    // The scaling happens here. It must come before Reinitialize, which with inPlace resizes the
    // very texture being drawn.
    engine::Graphics::Blit(texture.get(), target.get());
    engine::RenderTexture::SetActive(target.get());

    std::shared_ptr<engine::Texture2D> result = texture;
    if (inPlace) {
        texture->Reinitialize(width, height);
    } else {
        result =
            engine::Object::Create<engine::Texture2D>(width, height, texture->format(), texture->mipChain());
    }
    result->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    result->Apply();

    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(target);
    return result;
}

// Snaps rounding noise to an exact 0: sin(pi) comes out near 1e-16, and LanczosPass skips a weight
// only when it equals 0.
double TextureScaler::clean(double x) {
    return std::fabs(x) < 1e-9 ? 0.0 : x;
}

double TextureScaler::Sinc(double x) {
    x = clean(x);
    // The limit of sin(px) / px at 0, where the division itself would be 0 / 0.
    if (x == 0.0) {
        return 1.0;
    }
    const double px = std::numbers::pi * x;
    return clean(std::sin(px) / px);
}

// A sinc damped by a sinc three times as wide, and 0 from a distance of 3 outward. Weights between
// 1 and 2 are negative, about -0.135 at 1.5.
double TextureScaler::lanczos_filter(double x) {
    constexpr double A = 3.0;
    if (std::fabs(x) >= A) {
        return 0.0;
    }
    return clean(Sinc(x) * Sinc(x / A));
}

namespace {

// One separable pass: `count` lines of `length` samples each, resampled to `outLength`. `at(line, i)`
// indexes a sample of the input, `put(line, i)` one of the output.
template <class In, class Out>
void LanczosPass(int count, int length, int outLength, In at, Out put) {
    // Shrinking stretches the filter so that it takes in all the source samples behind one result;
    // enlarging leaves it at 3 samples to each side.
    const double scale = std::max(1.0, static_cast<double>(length) / outLength);
    const double support = 3.0 * scale;
    for (int line = 0; line < count; ++line) {
        for (int o = 0; o < outLength; ++o) {
            // Samples are centred on half units. From 100 samples to 50, output 10 is centred on
            // 10.5 * 100 / 50 - 0.5 = 20.5; with a support of 6 the range is 14 to 27, whose two
            // ends get weight 0, leaving 12 samples.
            const double centre = (o + 0.5) * length / outLength - 0.5;
            const int first = std::max(0, static_cast<int>(std::floor(centre - support)));
            const int last = std::min(length - 1, static_cast<int>(std::ceil(centre + support)));
            double r = 0, g = 0, b = 0, a = 0, total = 0;
            for (int i = first; i <= last; ++i) {
                const double w = TextureScaler::lanczos_filter((i - centre) / scale);
                if (w == 0.0) {
                    continue;
                }
                const engine::Color& c = at(line, i);
                r += c.r * w;
                g += c.g * w;
                b += c.b * w;
                a += c.a * w;
                total += w;
            }
            // Dividing by the summed weights keeps flat areas flat, even at the borders, where
            // part of the filter falls outside the source and is left out.
            if (total == 0.0) {
                total = 1.0;
            }
            put(line, o) = engine::Color(static_cast<float>(r / total), static_cast<float>(g / total),
                                         static_cast<float>(b / total), static_cast<float>(a / total));
        }
    }
}

} // namespace

std::shared_ptr<engine::Texture2D> TextureScaler::downsampleLanczos3(const engine::Texture2D* source,
                                                                     int width, int height) {
    if (source == nullptr || !source->IsAlive() || source->PixelData() == nullptr) {
        return Fail("TextureScaler.downsampleLanczos3: the source texture is not readable");
    }
    if (width <= 0 || height <= 0) {
        return Fail("TextureScaler.downsampleLanczos3: the size must be positive");
    }
    {
        const int sw = source->width();
        const int sh = source->height();
        const std::vector<engine::Color32> pixels = source->GetPixels32();
        const std::vector<Color> in(pixels.begin(), pixels.end());
        // Already at the new width but still at the source's height. Float colours avoid rounding
        // to Color32 between the passes.
        std::vector<Color> rows(static_cast<size_t>(width) * sh);
        LanczosPass(
            sh, sw, width, [&](int y, int x) -> const Color& { return in[static_cast<size_t>(y) * sw + x]; },
            [&](int y, int x) -> Color& { return rows[static_cast<size_t>(y) * width + x]; });
        std::vector<Color> out(static_cast<size_t>(width) * height);
        // Each line is now a column of the intermediate image, so the lambdas take x first and y
        // second.
        LanczosPass(
            width, sh, height,
            [&](int x, int y) -> const Color& { return rows[static_cast<size_t>(y) * width + x]; },
            [&](int x, int y) -> Color& { return out[static_cast<size_t>(y) * width + x]; });

        auto result =
            engine::Object::Create<engine::Texture2D>(width, height, source->format(), source->mipChain());
        std::vector<engine::Color32> packed(out.begin(), out.end());
        if (!result->SetPixels32(packed)) {
            return Fail("TextureScaler.downsampleLanczos3: the result texture could not be made");
        }
        result->Apply();
        return result;
    }
}
