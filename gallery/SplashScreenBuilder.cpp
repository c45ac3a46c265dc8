/*
 * Builds the splash overlay in code as one object with a canvas, a full-screen background and
 * three stretched child screens, then hands them to a UISplashScreen component. The helpers make
 * the turning rings and the screen roots, and each screen collects the spinners that
 * UISplashScreen starts when it is shown. The viewer screen also gets tweens for the preview's
 * flight, the loading row and the backdrop's fade; these are only configured here and played later
 * by UISplashScreen. The object stays inactive until the component has its screens.
 */
#include "gallery/SplashScreenBuilder.h"

#include "core/localization/LocalizationManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gallery/UISplashScreen.h"
#include "gallery/menuparts/MenuIcons.h"
#include "gallery/menuparts/MenuParts.h"

#include <array>
#include <cmath>
#include <numbers>

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace menu_parts;

namespace {

// Each variant uses its colour twice, for the overlay's background and for the viewer screen's
// backdrop. UISplashScreen turns the first off when the viewer screen becomes current, so equal
// colours keep that switch from showing.
const Color Night{0.17f, 0.13f, 0.31f, 1.0f};
const Color Festive{0.12f, 0.24f, 0.2f, 1.0f};

// One full turn about z takes `seconds`. The linear curve keeps the speed constant, so the end of
// one loop runs into the next without a visible pause; an eased curve would slow down at each
// turn.
UIRectTransformTweenRotate* Spinner(RectTransform* rect, float seconds) {
    auto* spin = rect->GetGameObject()->AddComponent<UIRectTransformTweenRotate>();
    spin->SetTarget(rect);
    spin->SetAxes(false, false, true);
    spin->SetConfiguredFinishValue({0.0f, 0.0f, -360.0f});
    spin->SetDuration(seconds);
    spin->SetLoop(true);
    spin->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    return spin;
}

// A ring of palette dots that turns, with a brush-stroke ring inside turning the other way.
std::vector<engine::Ref<UIRectTransformTweenRotate>> PaletteRing(RectTransform* parent, Vector2 position,
                                                                 float size, bool celebration) {
    static const std::array<Color, 8> palette = {Color{0.96f, 0.42f, 0.39f, 1}, Color{0.98f, 0.66f, 0.3f, 1},
                                                 Color{0.99f, 0.85f, 0.36f, 1}, Color{0.55f, 0.82f, 0.42f, 1},
                                                 Color{0.33f, 0.75f, 0.78f, 1}, Color{0.38f, 0.55f, 0.92f, 1},
                                                 Color{0.6f, 0.45f, 0.88f, 1},  Color{0.9f, 0.48f, 0.75f, 1}};
    // Four colours repeated, so opposite dots match. The loop below runs over palette's size and
    // indexes this array too, so both need the same length, and the 8 in the angle must follow it.
    static const std::array<Color, 8> festive = {Color{0.86f, 0.2f, 0.22f, 1}, Color{0.98f, 0.82f, 0.36f, 1},
                                                 Color{0.3f, 0.7f, 0.4f, 1},   Color{0.95f, 0.95f, 0.97f, 1},
                                                 Color{0.86f, 0.2f, 0.22f, 1}, Color{0.98f, 0.82f, 0.36f, 1},
                                                 Color{0.3f, 0.7f, 0.4f, 1},   Color{0.95f, 0.95f, 0.97f, 1}};
    RectTransform* ring = Centred("Ring", parent, {size, size}, position);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The dots sit 45 degrees apart, starting at the right. For size 420 the radius is 168 and
        // a dot is 67.2 wide, so the dots cover distances 134.4 to 201.6 from the centre: inside
        // the ring's half size of 210 and outside the stroke's 109.2. Dot 2 lands at (0, 168).
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 8.0f;
        const float radius = size * 0.4f;
        Sprite(Centred("Dot", ring, {size * 0.16f, size * 0.16f},
                       {radius * std::cos(angle), radius * std::sin(angle)}),
               menu_icons::Disc(64), celebration ? festive[i] : palette[i]);
    }
    RectTransform* stroke = Centred("Stroke", parent, {size * 0.52f, size * 0.52f}, position);
    Sprite(stroke, menu_icons::Spinner(128), Color::White());
    // The outer ring takes 6 seconds a turn and the stroke 1.1. They are siblings, not parent and
    // child, so neither rotation adds to the other.
    return {engine::Ref<UIRectTransformTweenRotate>(Spinner(ring, 6.0f)),
            engine::Ref<UIRectTransformTweenRotate>(Spinner(stroke, 1.1f))};
}

// Anchors from corner to corner make the screen follow the overlay's size.
RectTransform* ScreenRoot(const char* name, RectTransform* root) {
    return Rect(name, root, {0.0f, 0.0f}, {1.0f, 1.0f});
}

} // namespace

engine::GameObject* BuildSplashScreen(engine::Transform* parent, const char* name, bool celebration) {
    engine::GameObject* object = engine::GameObject::Create<RectTransform>(name, parent);
    // Inactive while it is built: UISplashScreen's Awake calls Hide, which can go through the
    // current screen's tweeners, and there is no current screen until SetScreens has run.
    object->SetActive(false);
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(1000); // above every screen
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Zero matches the width alone: the layout is 1080 units wide on every screen, and the height
    // in units varies. On a screen 2160 pixels wide one unit is 2 pixels.
    scaler->SetMatchWidthOrHeight(0.0f);
    // The overlay's own background: it catches every touch while the overlay is up.
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor(celebration ? Festive : Night);
    background->SetRaycastTarget(true);

    UISplashScreen::Screen initialize;
    initialize.Transform = ScreenRoot("InitializeScreen", root);
    initialize.Tweeners = PaletteRing(initialize.Transform.Get(), {0.0f, 120.0f}, 420.0f, celebration);
    // Left empty because UISplashScreen::Show fills in the title. It covers y -280 to -160, below
    // the ring, whose lower edge is at 120 - 210 = -90.
    engine::Text* title =
        Label(Centred("Title", initialize.Transform.Get(), {900.0f, 120.0f}, {0.0f, -220.0f}), "", 64,
              Color::White());
    if (celebration) {
        for (const Vector2 at : {Vector2{-380.0f, 700.0f}, Vector2{300.0f, 620.0f}, Vector2{-250.0f, -600.0f},
                                 Vector2{390.0f, -700.0f}}) {
            Sprite(Centred("Snow", initialize.Transform.Get(), {60.0f, 60.0f}, at), menu_icons::Disc(32),
                   Color(1.0f, 1.0f, 1.0f, 0.6f));
        }
    }

    UISplashScreen::Screen defaultScreen;
    defaultScreen.Transform = ScreenRoot("DefaultScreen", root);
    defaultScreen.Tweeners = PaletteRing(defaultScreen.Transform.Get(), {0.0f, 0.0f}, 300.0f, celebration);

    UISplashScreen::ViewerScreen viewer;
    viewer.Transform = ScreenRoot("ViewerScreen", root);
    RectTransform* backdrop = Rect("Background", viewer.Transform.Get(), {0.0f, 0.0f}, {1.0f, 1.0f});
    Sprite(backdrop, nullptr, celebration ? Festive : Night, true);
    auto* backdropGroup = backdrop->GetGameObject()->AddComponent<engine::CanvasGroup>();
    auto* fade = backdrop->GetGameObject()->AddComponent<UICanvasAlphaTween>();
    fade->SetTarget(backdropGroup);
    // Playing forward uncovers what lies behind. UISplashScreen only rewinds this tween when a
    // preview opens and plays it in Hide with a callback.
    fade->SetConfiguredFinishValue(0.0f);
    fade->SetDuration(0.35f);
    fade->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    viewer._loadingBackgroundTweener = fade;

    // Where the preview lands: centred, nearly the screen's width.
    RectTransform* landing = Centred("Preview", viewer.Transform.Get(), {300.0f, 300.0f}, {0.0f, 0.0f});
    auto* preview = landing->GetGameObject()->AddComponent<engine::RawImage>();
    preview->SetRaycastTarget(false);
    // The position and size tweens share duration and curve so that the preview moves and grows in
    // step. They also serve as models: UISplashScreen::Show copies their settings to the tweens of
    // the preview it is given.
    auto* fly = landing->GetGameObject()->AddComponent<UIRectTransformTweenPositition>();
    fly->SetTarget(landing);
    fly->SetConfiguredFinishValue({0.0f, 80.0f});
    fly->SetDuration(0.45f);
    fly->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    auto* grow = landing->GetGameObject()->AddComponent<UIRectTransformTweenScale>();
    grow->SetTarget(landing);
    // A size in units, not a factor: 960 of the 1080 units leaves 60 on each side. Centred at y
    // 80, the preview then reaches down to -400, clear of the loading row, whose top is at -570.
    grow->SetConfiguredFinishValue({960.0f, 960.0f});
    grow->SetDuration(0.45f);
    grow->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    viewer._rawImage = preview;
    viewer._imagePositionTweener = fly;
    viewer._imageScaleTweener = grow;

    RectTransform* loading = Centred("Loading", viewer.Transform.Get(), {600.0f, 140.0f}, {0.0f, -640.0f});
    auto* loadingGroup = loading->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Starts invisible; the tween below brings it to full alpha.
    loadingGroup->SetAlpha(0.0f);
    RectTransform* mark = Rect("Spinner", loading, {0.0f, 0.5f}, {0.0f, 0.5f}, {90.0f, 90.0f}, {80.0f, 0.0f});
    Sprite(mark, menu_icons::Spinner(96), Color::White());
    viewer.Tweeners.emplace_back(Spinner(mark, 1.0f));
    // With centred pivots the text is 600 - 160 = 440 wide and shifted 70 right, so it takes 150
    // to 590 of the row, past the spinner, which ends at 125.
    Label(Rect("Text", loading, {0.0f, 0.0f}, {1.0f, 1.0f}, {-160.0f, 0.0f}, {70.0f, 0.0f}),
          LocalizationManager::GetValue(GameEnums::LocalizationKey::Loading), 44, Color::White());
    auto* appear = loading->GetGameObject()->AddComponent<UICanvasAlphaTween>();
    appear->SetTarget(loadingGroup);
    appear->SetConfiguredFinishValue(1.0f);
    appear->SetDuration(0.3f);
    appear->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // Despite the field's name this is an alpha tween: UISplashScreen plays it forward to show the
    // loading row and backward to fade it out.
    viewer._loadingPositionTweener = appear;

    auto* splash = object->AddComponent<UISplashScreen>();
    splash->SetScreens(std::move(initialize), std::move(defaultScreen), std::move(viewer));
    splash->SetBackground(background);
    splash->SetTitle(title);
    // Last on purpose, after the screens, background and title are all in place.
    object->SetActive(true);
    return object;
}
