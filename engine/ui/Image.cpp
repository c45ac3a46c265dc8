/*
 * Turns an image's sprite and fill settings into one draw command. The sprite is either a ready
 * texture or a painter that runs at the first draw; setting one kind clears the other.
 * PopulateDrawList resolves the sprite, fits the rect to its aspect, then cuts it for the fill, in
 * that order, so the fill is a share of the fitted rect.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Image::SetSprite(std::shared_ptr<const Texture> sprite) {
    _sprite = std::move(sprite);
    // Drops any earlier painter, or OnDisable would release the texture given here.
    _painted = {};
    SetVerticesDirty();
}

void Image::SetSprite(PaintedSprite sprite) {
    // An empty sprite is what makes the next draw call the new painter.
    _sprite = nullptr;
    _painted = std::move(sprite);
    SetVerticesDirty();
}

void Image::OnDisable() {
    Graphic::OnDisable();
    // Only a painted sprite is released, since its painter can make it again at the next draw; a
    // given texture has no such source.
    if (_painted.paint) {
        _sprite = nullptr;
    }
}

void Image::SetFillAmount(float v) {
    _fillAmount = std::clamp(v, 0.0f, 1.0f);
    SetVerticesDirty();
}

float Image::preferredWidth() const {
    return _sprite ? static_cast<float>(_sprite->width()) : static_cast<float>(_painted.width);
}

float Image::preferredHeight() const {
    return _sprite ? static_cast<float>(_sprite->height()) : static_cast<float>(_painted.height);
}

void Image::PopulateDrawList(UIDrawList& list, const UIDrawContext& context) {
    if (!_sprite && _painted.paint) {
        _sprite = _painted.paint();
    }
    UIDrawCommand command = MakeQuad(context);
    command.texture = _sprite;
    command.textureVersion = _sprite ? _sprite->pixelsVersion() : 0;
    // The size checks keep both ratios below from dividing by zero.
    if (_preserveAspect && _sprite && _sprite->width() > 0 && _sprite->height() > 0 &&
        command.rect.height > 0.0f) {
        const float spriteRatio =
            static_cast<float>(_sprite->width()) / static_cast<float>(_sprite->height());
        const float rectRatio = command.rect.width / command.rect.height;
        const Vector2 center = command.rect.center();
        // Shrinks the side that is too long: a 200 by 100 sprite in a 100 by 100 rect has ratio 2
        // against 1, so the height becomes 50.
        if (spriteRatio > rectRatio) {
            command.rect.height = command.rect.width / spriteRatio;
        } else {
            command.rect.width = command.rect.height * spriteRatio;
        }
        // Resizing alone would leave the image off centre in its rect.
        command.rect.SetCenter(center);
    }
    if (_type == Type::Filled) {
        if (_fillAmount <= 0.0f) {
            return;
        }
        if (_fillMethod == FillMethod::Radial360) {
            // The rect stays whole here; the sweep travels in the command.
            command.kind = UIDrawCommand::Kind::Radial;
            command.fillAmount = _fillAmount;
            command.fillOrigin = _fillOrigin;
            command.clockwise = _fillClockwise;
        } else {
            const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
            Rect& r = command.rect;
            Rect& uv = command.uv;
            const bool fromEnd = _fillOrigin == 1;
            if (axis == 0) {
                // Rect and uv are cut by the same share, so the picture is cropped, not squeezed.
                const float w = r.width * _fillAmount;
                const float uw = uv.width * _fillAmount;
                if (fromEnd) {
                    // Must run before the width is cut, as xMax depends on it: width 100 at fill
                    // 0.25 moves x by 75.
                    r.x = r.xMax() - w;
                    uv.x = uv.xMax() - uw;
                }
                r.width = w;
                uv.width = uw;
            } else {
                const float h = r.height * _fillAmount;
                const float uh = uv.height * _fillAmount;
                if (fromEnd) {
                    r.y = r.yMax() - h;
                    uv.y = uv.yMax() - uh;
                }
                r.height = h;
                uv.height = uh;
            }
        }
    }
    list.commands.push_back(command);
}

} // namespace engine
