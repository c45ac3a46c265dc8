#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

#include <functional>
#include <memory>

namespace engine {

// A sprite painted in code (an icon, a window's panel) by its pixel size and its painter, for an image
// to paint when it is first drawn.
struct PaintedSprite {
    int width = 0;
    int height = 0;
    std::function<std::shared_ptr<const Texture>()> paint;
};

// A sprite (or plain colour when none) over its rect. Filled images show `fillAmount` of the rect:
// horizontally or vertically from the fill origin, or a radial sweep.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    std::shared_ptr<const Texture> sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Texture> sprite);
    // Paints the sprite the first time the image is drawn and lets it go when the image is disabled, so
    // that a window never shown holds none of its pixels; until painted, sprite() is null and the
    // painter's size stands for the sprite's.
    void SetSprite(PaintedSprite sprite);
    Type type() const { return _type; }
    void SetType(Type v) { _type = v; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod v) { _fillMethod = v; }
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float v);
    FillOrigin fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin v) { _fillOrigin = v; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    void PopulateDrawList(UIDrawList& list, const UIDrawContext& context) override;

    // The sprite's pixel size (0 without one).
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnDisable() override;

private:
    std::shared_ptr<const Texture> _sprite;
    PaintedSprite _painted;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

} // namespace engine
