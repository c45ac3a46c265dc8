#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Sets its Canvas's scale factor each layout pass: a constant factor, or one that scales the reference
// resolution to the screen (matching width, height or a log-space blend of both, or expanding or
// shrinking to fit).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode v) { _uiScaleMode = v; }
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float v) { _scaleFactor = v; }
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 v) { _referenceResolution = v; }
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode v) { _screenMatchMode = v; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v) { _matchWidthOrHeight = v; }

    // The factor for a screen of this size (1 for an empty screen or reference).
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies it to the Canvas now.
    void Handle();

protected:
    void OnEnable() override { Handle(); }

private:
    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution = {800.0f, 600.0f};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
};

} // namespace engine
