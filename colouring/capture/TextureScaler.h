#pragma once

#include "engine/render/Texture2D.h"

#include <memory>

// Scales textures on the processor. The thumbnails use the averaging filter with a darkening factor.
class TextureScaler {
public:
    enum class ImageFilterMode { Nearest = 0, Biliner = 1, Average = 2 };

    // A new texture of xWidth x xHeight in the source's format, or null (logged) when the source is
    // missing or has no readable pixels, or a size is not positive. `factor` darkens every non-white
    // pixel of the averaging filter; the other filters ignore it.
    static std::shared_ptr<engine::Texture2D> ResizeTexture(const engine::Texture2D* pSource, int xWidth,
                                                            int xHeight, ImageFilterMode pFilterMode,
                                                            float factor);

    // Scales through a temporary render target: into `texture` itself when inPlace (returning it), else
    // into a new texture. Sizes below 2 become 1. Null (with a warning) for a missing texture.
    static std::shared_ptr<engine::Texture2D> ResizePro(const std::shared_ptr<engine::Texture2D>& texture,
                                                        int width, int height, bool inPlace);

    // Downscales with a Lanczos filter (a = 3), stretched over the scale so every source pixel counts;
    // separable, x first. Null (logged) for an unreadable source or a size that is not positive.
    static std::shared_ptr<engine::Texture2D> downsampleLanczos3(const engine::Texture2D* source, int width,
                                                                 int height);
    // sinc(x) x sinc(x / 3) inside |x| < 3, else 0.
    static double lanczos_filter(double x);
    // sin(pi x) / (pi x), 1 at 0.
    static double Sinc(double x);
    // Rounding noise of the filter sums (|x| < 1e-9) read as 0.
    static double clean(double x);
};
