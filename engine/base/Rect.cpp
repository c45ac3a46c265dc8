/*
 * Converts points between a rectangle's coordinates and 0..1 fractions of its size, treating each
 * axis separately through Mathf's interpolation and its inverse.
 */
#include "engine/base/Rect.h"

#include "engine/base/Mathf.h"

namespace engine {

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point) {
    return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x),
            Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalized) {
    return {Mathf::Lerp(rect.x, rect.xMax(), normalized.x), Mathf::Lerp(rect.y, rect.yMax(), normalized.y)};
}

} // namespace engine
