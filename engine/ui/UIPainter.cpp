#include "engine/ui/UIPainter.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// The texture a command samples: none when it has no pixels to show, which paints the plain colour.
const Texture* Sampled(const UIDrawCommand& command) {
    const Texture* texture = command.texture.get();
    if (!texture || texture->width() <= 0 || texture->height() <= 0 || !texture->PixelData()) {
        return nullptr;
    }
    return texture;
}

// A clip edge as a pixel index, held to a range no surface reaches so that far-off (or NaN) edges
// convert safely.
int PixelEdge(float edge) {
    if (std::isnan(edge)) {
        return 0;
    }
    constexpr float Limit = 1 << 28;
    return static_cast<int>(std::clamp(edge, -Limit, Limit));
}

// Every pixel the clip rectangle touches.
std::optional<PixelRect> TouchedPixels(const UIDrawCommand& command) {
    if (!command.clipped) {
        return std::nullopt;
    }
    const Rect& c = command.clip;
    return PixelRect{PixelEdge(std::floor(c.xMin())), PixelEdge(std::floor(c.yMin())),
                     PixelEdge(std::ceil(c.xMax())), PixelEdge(std::ceil(c.yMax()))};
}

// The pixels whose centre lies in the clip rectangle (its edges included).
std::optional<PixelRect> CentredPixels(const UIDrawCommand& command) {
    if (!command.clipped) {
        return std::nullopt;
    }
    const Rect& c = command.clip;
    return PixelRect{PixelEdge(std::ceil(c.xMin() - 0.5f)), PixelEdge(std::ceil(c.yMin() - 0.5f)),
                     PixelEdge(std::floor(c.xMax() - 0.5f) + 1), PixelEdge(std::floor(c.yMax() - 0.5f) + 1)};
}

// Where `point` of the command's rect samples its texture.
Vector2 UvAt(const UIDrawCommand& command, Vector2 point) {
    const Rect& r = command.rect;
    return {command.uv.x + command.uv.width * (point.x - r.x) / r.width,
            command.uv.y + command.uv.height * (point.y - r.y) / r.height};
}

// Direction of an angle measured clockwise from straight up.
Vector2 Direction(float angle) {
    return {std::sin(angle), std::cos(angle)};
}

// Where the ray from the rect's centre at `angle` leaves the rect.
Vector2 Boundary(const Rect& rect, float angle) {
    const Vector2 d = Direction(angle);
    constexpr float Far = std::numeric_limits<float>::max();
    const float tx = std::fabs(d.x) > 1e-6f ? rect.width * 0.5f / std::fabs(d.x) : Far;
    const float ty = std::fabs(d.y) > 1e-6f ? rect.height * 0.5f / std::fabs(d.y) : Far;
    const float t = std::min(tx, ty);
    const Vector2 c = rect.center();
    return {c.x + d.x * t, c.y + d.y * t};
}

} // namespace

void UIPainter::Paint(const UIDrawList& list, RenderSurface surface) {
    Queue(list, surface);
    _canvas.Flush();
}

void UIPainter::Paint(const UIDrawList& list, RenderSurface surface, RenderWorkers& workers) {
    Queue(list, surface);
    _canvas.Flush(workers);
}

void UIPainter::Paint(const UIDrawList& list, RenderSurface surface, RenderWorkers& workers,
                      PixelRect limit) {
    // Only the pixel clips narrow: the shapes stay as they are, so each pixel inside comes out the same.
    _limit = limit;
    Queue(list, surface);
    _limit.reset();
    _canvas.Flush(workers);
}

std::optional<PixelRect> UIPainter::Limited(std::optional<PixelRect> clip) const {
    if (!_limit) {
        return clip;
    }
    return clip ? clip->Intersect(*_limit) : *_limit;
}

void UIPainter::Queue(const UIDrawList& list, RenderSurface surface) {
    _canvas.Begin(surface);
    if (!surface.IsValid()) {
        return;
    }
    for (const UIDrawCommand& command : list.commands) {
        if (!(command.color.a > 0.0f)) {
            continue; // invisible under any blend (a faded-out press highlight): no pixel to visit
        }
        switch (command.kind) {
        case UIDrawCommand::Kind::Quad:
            QueueQuad(command);
            break;
        case UIDrawCommand::Kind::Radial:
            QueueRadial(command);
            break;
        case UIDrawCommand::Kind::Glyph:
            QueueGlyph(command);
            break;
        }
    }
}

void UIPainter::QueueQuad(const UIDrawCommand& command) {
    const Rect& rect = command.rect;
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        return;
    }
    // Cut to the clip, so a clip edge inside a pixel covers it partly, as a rect edge does.
    Rect area = rect;
    if (command.clipped) {
        const Rect& c = command.clip;
        area = Rect::MinMaxRect(std::max(rect.xMin(), c.xMin()), std::max(rect.yMin(), c.yMin()),
                                std::min(rect.xMax(), c.xMax()), std::min(rect.yMax(), c.yMax()));
        if (!(area.width > 0.0f) || !(area.height > 0.0f)) {
            return;
        }
    }
    if (const Texture* texture = Sampled(command)) {
        const Vector2 low = UvAt(command, {area.xMin(), area.yMin()});
        const Vector2 high = UvAt(command, {area.xMax(), area.yMax()});
        _canvas.DrawTexture(area, texture, Rect::MinMaxRect(low.x, low.y, high.x, high.y), command.color,
                            Limited(TouchedPixels(command)));
    } else {
        _canvas.FillRect(area, command.color, Limited(TouchedPixels(command)));
    }
}

void UIPainter::QueueRadial(const UIDrawCommand& command) {
    const Rect& rect = command.rect;
    if (command.fillAmount >= 1.0f) {
        QueueQuad(command);
        return;
    }
    if (!(command.fillAmount > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        return;
    }
    // The sector as a fan from the centre: the ray at the origin, the corners the sweep passes, the ray
    // where it ends.
    static constexpr float OriginAngles[4] = {Pi, Pi / 2.0f, 0.0f, -Pi / 2.0f};
    const float start = OriginAngles[std::clamp(command.fillOrigin, 0, 3)];
    const float sign = command.clockwise ? 1.0f : -1.0f;
    const float sweep = command.fillAmount * 2.0f * Pi;
    const Vector2 centre = rect.center();

    struct Corner {
        float along; // angle swept from the origin to reach it
        Vector2 point;
    };
    std::array<Corner, 4> corners;
    int cornerCount = 0;
    for (const Vector2 point : {Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMax(), rect.yMin()},
                                Vector2{rect.xMax(), rect.yMax()}, Vector2{rect.xMin(), rect.yMax()}}) {
        float along = sign * (std::atan2(point.x - centre.x, point.y - centre.y) - start);
        along -= 2.0f * Pi * std::floor(along / (2.0f * Pi));
        if (along > 0.0f && along < sweep) {
            // Insertion by hand: at most four, and std::sort's unrolled form trips GCC's bounds warning.
            int at = cornerCount++;
            for (; at > 0 && corners[static_cast<std::size_t>(at - 1)].along > along; --at) {
                corners[static_cast<std::size_t>(at)] = corners[static_cast<std::size_t>(at - 1)];
            }
            corners[static_cast<std::size_t>(at)] = {along, point};
        }
    }

    std::array<Vector2, 7> points;
    int count = 0;
    points[static_cast<std::size_t>(count++)] = centre;
    points[static_cast<std::size_t>(count++)] = Boundary(rect, start);
    for (int i = 0; i < cornerCount; ++i) {
        points[static_cast<std::size_t>(count++)] = corners[static_cast<std::size_t>(i)].point;
    }
    points[static_cast<std::size_t>(count++)] = Boundary(rect, start + sign * sweep);
    std::array<Vector2, 7> uvs;
    for (int i = 0; i < count; ++i) {
        uvs[static_cast<std::size_t>(i)] = UvAt(command, points[static_cast<std::size_t>(i)]);
    }
    _canvas.DrawFan(points.data(), uvs.data(), count, Sampled(command), command.color,
                    Limited(CentredPixels(command)));
}

void UIPainter::QueueGlyph(const UIDrawCommand& command) {
    const UIMask* mask = command.mask.get();
    if (!mask || mask->width <= 0 || mask->height <= 0 ||
        mask->coverage.size() <
            static_cast<std::size_t>(mask->width) * static_cast<std::size_t>(mask->height)) {
        return;
    }
    // Mask pixels land on whole pixels, one to one, its top left at the rounded corner.
    const float left = std::round(command.rect.x);
    const float top = std::round(command.rect.yMax());
    const Rect placed(left, top - static_cast<float>(mask->height), static_cast<float>(mask->width),
                      static_cast<float>(mask->height));
    _canvas.DrawGlyph(placed, mask->coverage.data(), mask->width, mask->height, mask->width, command.color,
                      Limited(CentredPixels(command)));
}

} // namespace engine
