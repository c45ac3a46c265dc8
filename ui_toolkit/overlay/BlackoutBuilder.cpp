/*
 * Builds the dimming overlay bottom up: the stretched rect, a clear and disabled image on it, the
 * tween that colours that image, then the component that drives both.
 */
#include "ui_toolkit/overlay/BlackoutBuilder.h"

#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"

UIBlackoutImage* BuildBlackoutOverlay(engine::RectTransform* canvas) {
    engine::RectTransform* rect = engine::RectTransform::CreateChild("UIBlackoutImage", canvas);
    rect->Stretch();
    engine::GameObject* object = rect->GetGameObject();
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor({0, 0, 0, 0});
    image->SetEnabled(false);
    auto* colour = object->AddComponent<UIImageColorTween>();
    colour->SetTarget(image);
    // The straight curve keeps the fade even.
    colour->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // Half-black is the tween's far end, reached when the overlay passes its default maximum of 1.
    colour->SetConfiguredFinishValue({0, 0, 0, 0.5f});
    auto* overlay = object->AddComponent<UIBlackoutImage>();
    overlay->SetRawImage(image);
    overlay->SetRawImageTweener(colour);
    return overlay;
}
