/*
 * Holds a graphic's colour and its animated tint, and turns them into a quad command at draw time.
 * CrossFadeColor records a fade, Update advances the tint each frame, and DrawColor combines it
 * with the material and canvas alpha whenever the draw list is filled.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Material.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Graphic::SetColor(Color value) {
    _color = value;
    SetVerticesDirty();
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

Canvas* Graphic::canvas() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) {
        target.a = _tint.a;
    }
    // Setting the tint at once also ends any running fade and keeps a zero duration out of
    // Update's division.
    if (duration <= 0.0f) {
        _tint = target;
        _fading = false;
        return;
    }
    // Starts from the tint as it is now, so a fade that interrupts another does not jump.
    _fadeFrom = _tint;
    _fadeTo = target;
    _fadeDuration = duration;
    _fadeElapsed = 0.0f;
    _fadeUnscaled = ignoreTimeScale;
    _fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Takes the current tint as the target, so a colour fade in progress stops at the colour it
    // has reached.
    Color target = _tint;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (!_fading) {
        return;
    }
    _fadeElapsed += _fadeUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With a duration of 0.2 and 0.05 elapsed, t is 0.25. The clamp makes a late frame land
    // exactly on the target, and t of 1 ends the fade.
    const float t = std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
    _tint = Color::Lerp(_fadeFrom, _fadeTo, t);
    _fading = t < 1.0f;
}

void Graphic::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    SetMaterialDirty();
}

Color Graphic::DrawColor(const UIDrawContext& context) const {
    Color tint = _tint;
    if (_material && _material->IsAlive()) {
        const Color materialColour = _material->GetColor("_Color");
        tint = {tint.r * materialColour.r, tint.g * materialColour.g, tint.b * materialColour.b,
                tint.a * materialColour.a};
    }
    // Alpha has one more factor than the colour channels: 0.5 in colour, tint and context gives
    // 0.125.
    return {_color.r * tint.r, _color.g * tint.g, _color.b * tint.b, _color.a * tint.a * context.alpha};
}

UIDrawCommand Graphic::MakeQuad(const UIDrawContext& context) const {
    UIDrawCommand command;
    command.kind = UIDrawCommand::Kind::Quad;
    if (RectTransform* rt = rectTransform()) {
        command.rect = rt->worldRect();
    }
    command.color = DrawColor(context);
    command.clip = context.clip;
    command.clipped = context.clipped && _maskable;
    return command;
}

void Graphic::PopulateDrawList(UIDrawList& list, const UIDrawContext& context) {
    list.commands.push_back(MakeQuad(context));
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    // Only the rect counts; a fully transparent graphic is still hit.
    return rt && rt->worldRect().Contains(screenPoint);
}

} // namespace engine
