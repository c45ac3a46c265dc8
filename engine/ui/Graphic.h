#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIDrawList.h"

#include <memory>

namespace engine {

class Canvas;
class Material;
class RectTransform;

// Something a canvas draws in its RectTransform: a colour, whether it takes pointer hits, and a
// cross-fade tint that selectables drive. The drawn colour is color() * tint.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color value);
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // Masks (Mask, RectMask2D) clip it; off: it draws over its masks' edges.
    bool maskable() const { return _maskable; }
    void SetMaskable(bool value) { _maskable = value; }

    RectTransform* rectTransform() const;
    // The nearest Canvas among its ancestors, or null.
    Canvas* canvas() const;

    // Fades the tint towards `target` over `duration` seconds (unscaled time when ignoreTimeScale);
    // useAlpha false keeps the tint's alpha. Zero duration sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tint() const { return _tint; }

    // The material it is drawn with; none is the default UI material. Its "_Color" tints what it
    // draws; a destroyed material counts as none.
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);

    // Notices that what it draws changed; drawing is rebuilt every frame, so they only serve
    // subclasses that want to hear them.
    virtual void SetVerticesDirty() {}
    virtual void SetMaterialDirty() {}

    // Appends its draw commands. The default draws its rect in its colour.
    virtual void PopulateDrawList(UIDrawList& list, const UIDrawContext& context);
    // True when a pointer at `screenPoint` hits it (inside its world rect by default).
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    // A quad command over its world rect with the context's clip and alpha.
    UIDrawCommand MakeQuad(const UIDrawContext& context) const;
    Color DrawColor(const UIDrawContext& context) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeDuration = 0.0f;
    float _fadeElapsed = 0.0f;
    bool _fading = false;
    bool _fadeUnscaled = true;
    bool _raycastTarget = true;
    bool _maskable = true;
    std::shared_ptr<Material> _material;
};

} // namespace engine
