#pragma once

#include "engine/base/Color32.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

// Drawing icons in code: shapes are signed distances in the unit square (0..1, y up; negative inside),
// painted in layers with one pixel of soft edge.
namespace icon_paint {

struct Point {
    float x;
    float y;
};

using Shape = std::function<float(Point)>;

struct Layer {
    Shape shape;
    engine::Color32 colour;
};

float Circle(Point p, Point centre, float radius);
float Capsule(Point p, Point a, Point b, float radius);
float RoundBox(Point p, Point centre, Point half, float radius);
// The nearest of `parts`.
float Union(const std::vector<Shape>& parts, Point p);

// Paints the layers in order over a transparent square of `size` pixels.
std::shared_ptr<const engine::Texture> Paint(int size, const std::vector<Layer>& layers);
// The same, painted once per `key` (naming the layers) and size for the run and then kept.
std::shared_ptr<const engine::Texture> Paint(const std::string& key, int size,
                                             const std::vector<Layer>& layers);

} // namespace icon_paint
