/*
 * Draws the overlay's two pictures as stacked layers, each pairing a shape function over a unit
 * square (y upwards) with a colour. Later layers cover earlier ones, so the order in each list
 * matters. Coordinates are fractions of the picture, so the proportions hold at any `size`.
 */
#include "colouring/tutorial/TutorialIcons.h"

#include "ui_toolkit/widgets/IconPaint.h"

using namespace icon_paint;

std::shared_ptr<const engine::Texture> PointingHandIcon(int size) {
    // The index finger up from the palm, three curled fingers and the thumb beside it.
    const std::vector<Shape> hand{
        [](Point p) {
            // The round tip ends at 0.9 + 0.085 = 0.985, centred at x 0.5. The menu builder's
            // top-centre pivot relies on this to put the fingertip on the spot.
            return Capsule(p, {0.5f, 0.9f}, {0.5f, 0.5f}, 0.085f);
        },
        [](Point p) {
            return Capsule(p, {0.62f, 0.55f}, {0.64f, 0.42f}, 0.075f);
        },
        [](Point p) {
            return Capsule(p, {0.73f, 0.5f}, {0.75f, 0.38f}, 0.07f);
        },
        [](Point p) {
            return Capsule(p, {0.83f, 0.44f}, {0.84f, 0.34f}, 0.06f);
        },
        [](Point p) {
            return Capsule(p, {0.3f, 0.42f}, {0.42f, 0.3f}, 0.07f);
        },
        [](Point p) {
            return RoundBox(p, {0.64f, 0.24f}, {0.22f, 0.19f}, 0.1f);
        },
    };
    const Shape body = [hand](Point p) {
        return Union(hand, p);
    };
    // The outline is the same union grown by 0.035; it must come first or it would cover the white
    // hand.
    return Paint("PointingHandIcon", size,
                 {
                     {[body](Point p) { return body(p) - 0.035f; }, {40, 36, 60, 235}},
                     {body, {255, 255, 255, 255}},
                     {[](Point p) {
                          return Capsule(p, {0.5f, 0.88f}, {0.5f, 0.86f}, 0.04f);
                      },
                      {255, 214, 220, 255}},
                 });
}

std::shared_ptr<const engine::Texture> BackArrowIcon(int size) {
    const engine::Color32 white{255, 255, 255, 255};
    // The three strokes share the end (0.24, 0.5), which forms the arrow's point.
    return Paint("BackArrowIcon", size,
                 {
                     {[](Point p) {
                          return Capsule(p, {0.24f, 0.5f}, {0.76f, 0.5f}, 0.06f);
                      },
                      white},
                     {[](Point p) {
                          return Capsule(p, {0.24f, 0.5f}, {0.46f, 0.72f}, 0.06f);
                      },
                      white},
                     {[](Point p) {
                          return Capsule(p, {0.24f, 0.5f}, {0.46f, 0.28f}, 0.06f);
                      },
                      white},
                 });
}
