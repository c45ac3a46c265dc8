#include "colouring/tutorial/TutorialMenuBuilder.h"

#include "colouring/tutorial/TutorialIcons.h"
#include "colouring/tutorial/UITutorialMenu.h"
#include "core/localization/LocalizationManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/widgets/SetCanvasBounds.h"
#include "ui_toolkit/widgets/WindowStyle.h"

using Action = GameEnums::TutorialAction;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

using window_style::PageWidth;
constexpr float PanelHeight = 200.0f;
constexpr float FingerSize = 180.0f;
constexpr float TapSeconds = 1.2f;
const char* const StepParameter = "Step";

bool Automatic(Action action) {
    return action == Action::AutoZoomout || action == Action::SwitchNumberMode;
}

const char* TextKey(Action action) {
    switch (action) {
    case Action::ZoomIn:
        return "TutorialZoomIn";
    case Action::ZoomOut:
        return "TutorialZoomOut";
    case Action::SymbolSelect:
    case Action::Symbol2Select:
        return "TutorialSymbolSelect";
    case Action::SymbolAction:
        return "TutorialSymbolAction";
    case Action::MagicWardSelect:
        return "TutorialMagicwardSelect";
    case Action::MagicWardAction:
        return "TutorialMagicwardAction";
    case Action::AllInSelect:
        return "TutorialAllinSelect";
    case Action::AllInAction:
        return "TutorialAllinAction";
    default:
        return "Description";
    }
}

RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 size = {}, Vector2 position = {}) {
    auto* rect = RectTransform::CreateChild(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A loop at `spot`: a tap (the finger dips and presses) for presses; for zooms the finger slides
// outwards (zoom in) or inwards (zoom out) along the diagonal.
std::shared_ptr<const engine::AnimationClip> FingerClip(Action action) {
    auto clip = std::make_shared<engine::AnimationClip>(std::string(GameEnums::ToString(action)));
    clip->SetLoop(true);
    clip->SetLength(TapSeconds);
    // Shown again after a hidden step.
    clip->AddTrack("", engine::AnimatedProperty::ColorA,
                   engine::AnimationCurve::Constant(0.0f, TapSeconds, 1.0f));
    // The finger's holder stands on the step's place; the clip moves the finger around it.
    const Vector2 spot{0.0f, 0.0f};
    using engine::AnimatedProperty;
    using engine::AnimationCurve;
    if (action == Action::ZoomIn || action == Action::ZoomOut || action == Action::AutoZoomout) {
        const float from = action == Action::ZoomIn ? 0.0f : 160.0f;
        const float to = action == Action::ZoomIn ? 160.0f : 0.0f;
        clip->AddTrack("", AnimatedProperty::LocalPositionX,
                       AnimationCurve::EaseInOut(0.0f, spot.x + from, TapSeconds, spot.x + to));
        clip->AddTrack("", AnimatedProperty::LocalPositionY,
                       AnimationCurve::EaseInOut(0.0f, spot.y - from, TapSeconds, spot.y - to));
        clip->AddTrack("", AnimatedProperty::LocalScaleX, AnimationCurve::Constant(0.0f, TapSeconds, 1.0f));
        clip->AddTrack("", AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0.0f, TapSeconds, 1.0f));
    } else {
        clip->AddTrack("", AnimatedProperty::LocalPositionX,
                       AnimationCurve::Constant(0.0f, TapSeconds, spot.x));
        clip->AddTrack("", AnimatedProperty::LocalPositionY,
                       AnimationCurve::EaseInOut(0.0f, spot.y + 40.0f, TapSeconds * 0.5f, spot.y));
        clip->AddTrack("", AnimatedProperty::LocalScaleX,
                       AnimationCurve::EaseInOut(0.0f, 1.0f, TapSeconds * 0.5f, 0.85f));
        clip->AddTrack("", AnimatedProperty::LocalScaleY,
                       AnimationCurve::EaseInOut(0.0f, 1.0f, TapSeconds * 0.5f, 0.85f));
    }
    return clip;
}

// A hidden finger once the list is done.
std::shared_ptr<const engine::AnimationClip> HiddenClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Done");
    clip->SetLength(0.1f);
    clip->AddTrack("", engine::AnimatedProperty::ColorA, engine::AnimationCurve::Constant(0.0f, 0.1f, 0.0f));
    return clip;
}

std::shared_ptr<const engine::AnimatorController> FingerController(const TutorialScript& script) {
    auto controller = std::make_shared<engine::AnimatorController>();
    const int steps = static_cast<int>(script.stepActions.size());
    for (int step = 0; step <= steps; ++step) {
        const std::string state = "Step" + std::to_string(step);
        const bool shown = step < steps && script.stepActions[step] != Action::Initialize &&
                           !Automatic(script.stepActions[step]);
        controller->AddState(state, shown ? FingerClip(script.stepActions[step]) : HiddenClip());
        engine::AnimatorTransition transition;
        transition.to = state;
        transition.conditions.push_back(engine::AnimatorCondition::IntEquals(StepParameter, step));
        controller->AddTransition(std::move(transition));
    }
    return controller;
}

} // namespace

TutorialScript MakeTutorialScript(const std::vector<Action>& actions) {
    TutorialScript script;
    script.pageTexts.push_back(TextKey(Action::Initialize));
    // The finger of step n points at the action expected after n completions (the first is the
    // screen's own Initialize, asked for without the player).
    for (std::size_t step = 0; step < actions.size(); ++step) {
        script.stepActions.push_back(actions[step]);
    }
    // The gate moves the pages on whenever, after a completion and the automatic steps behind it, the
    // expected action differs from the one just completed.
    std::size_t next = 0;
    while (next < actions.size()) {
        const Action completed = actions[next++];
        while (next < actions.size() && Automatic(actions[next])) {
            ++next;
        }
        if (next < actions.size() && actions[next] != completed) {
            script.pageTexts.push_back(TextKey(actions[next]));
        }
    }
    // The last page, reached when the list is done, hides the panel.
    script.pageTexts.push_back("");
    return script;
}

UITutorialMenu* BuildTutorialMenu(RectTransform* canvas, const std::vector<Action>& actions) {
    const TutorialScript script = MakeTutorialScript(actions);
    engine::GameObject* object = engine::GameObject::Create<RectTransform>("UITutorialMenu", canvas);
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();

    // The screen's safe area (kept by SetCanvasBounds); the text panel stands at its top: a dark strip
    // with the page snapper of the step texts.
    RectTransform* safeArea = Rect("SafeArea", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    RectTransform* panel =
        Rect("TextPanel", safeArea, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, PanelHeight}, {0.0f, -260.0f});
    panel->SetPivot({0.5f, 1.0f});
    auto* strip = panel->GetGameObject()->AddComponent<engine::Image>();
    strip->SetColor(Color(0.16f, 0.14f, 0.26f, 0.86f));
    strip->SetRaycastTarget(false);
    RectTransform* pagesRect = Rect("Pages", panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    pagesRect->GetGameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = pagesRect->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    const int pageCount = static_cast<int>(script.pageTexts.size());
    RectTransform* content =
        Rect("Content", pagesRect, {0.0f, 0.0f}, {0.0f, 1.0f}, {PageWidth * pageCount, 0.0f});
    content->SetPivot({0.0f, 0.5f});
    const float share = 1.0f / static_cast<float>(pageCount);
    for (int i = 0; i < pageCount; ++i) {
        RectTransform* page =
            Rect("Page", content, {share * i, 0.0f}, {share * (i + 1), 1.0f}, {-120.0f, -32.0f});
        auto* text = page->GetGameObject()->AddComponent<engine::Text>();
        const std::string& key = script.pageTexts[static_cast<std::size_t>(i)];
        text->SetText(key.empty() ? std::string() : LocalizationManager::GetValue(key));
        text->SetFontSize(46);
        text->SetColor(Color::White());
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
        text->SetRaycastTarget(false);
    }
    scroll->SetContent(content);
    scroll->SetViewport(pagesRect);
    auto* snap = pagesRect->GetGameObject()->AddComponent<engine::ScrollSnap>();
    snap->SetStartingScreen(0);
    // The pages move only when the gate says so.
    scroll->SetEnabled(false);

    // The back button at the top left: a dark disc with an arrow.
    RectTransform* backRect =
        Rect("BackButton", root, {0.0f, 1.0f}, {0.0f, 1.0f}, {128.0f, 128.0f}, {100.0f, -150.0f});
    auto* backImage = backRect->GetGameObject()->AddComponent<engine::Image>();
    backImage->SetSprite(BackArrowIcon(128));
    backImage->SetColor(Color(0.16f, 0.14f, 0.26f, 1.0f));
    backImage->SetRaycastTarget(true);
    auto* back = backRect->GetGameObject()->AddComponent<engine::Button>();
    back->SetTargetGraphic(backImage);
    backRect->GetGameObject()->SetActive(false);

    // The finger; it takes no touches. Its holder is moved onto each step's place, from the overlay's
    // bottom left (the middle until the first step places it).
    RectTransform* fingerArea = Rect("Fingers", root, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {540.0f, 960.0f});
    RectTransform* finger = Rect("Finger", fingerArea, {0.5f, 0.5f}, {0.5f, 0.5f}, {FingerSize, FingerSize});
    finger->SetPivot({0.5f, 1.0f});
    auto* hand = finger->GetGameObject()->AddComponent<engine::Image>();
    hand->SetSprite(PointingHandIcon(192));
    hand->SetRaycastTarget(false);
    auto* animator = finger->GetGameObject()->AddComponent<engine::Animator>();

    auto* bounds = object->AddComponent<::SetCanvasBounds>();
    bounds->SetPanels({safeArea});

    UITutorialMenu::TutorialVariant variant;
    variant._textScrollSnap = snap;
    variant._animatorController = FingerController(script);
    variant._advancedItems = {engine::Ref<engine::GameObject>(fingerArea->GetGameObject()),
                              engine::Ref<engine::GameObject>(panel->GetGameObject())};
    auto* menu = object->AddComponent<UITutorialMenu>();
    menu->SetBackButton(back);
    menu->SetFingersAnimator(animator);
    // Every variant shows the same pages here.
    menu->SetVariants(variant, variant, variant);
    menu->SetTriggerName(StepParameter);
    menu->SetCanvasBounds(bounds);
    menu->SetFingerPlace(fingerArea, script.stepActions);
    object->SetActive(true);
    return menu;
}
