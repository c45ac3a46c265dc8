/*
 * Builds a small screen, a dimming overlay and a modal window in a 240x320 scene, runs them until
 * both animations rest, renders one frame and compares it with a stored PNG. The three builders
 * add their parts to the same root, and the test calls them from back to front, because the
 * overlay has to cover the screen and the modal has to lie above the overlay. Overlay and modal
 * get their services from a container that must be started before they are built. Two pixel checks
 * at the end work without the stored image.
 */
#include "ads_analytics/AdsManager.h"
#include "core/backkey/BackButtonManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/PngFile.h"
#include "tests/engine/ui/UiTestScene.h"
#include "ui_toolkit/overlay/UIBlackoutImage.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/windows/BannersInstaller.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using uitest::UiScene;

// The scene, the overlay and the pixel buffer share this size, and the stored image must have it
// too, so a change here needs a new expected image.
constexpr int Width = 240;
constexpr int Height = 320;

// Adds a text child that fills its parent. The zero rectangle is only a start value that Stretch
// replaces, so the anchor places the words within the parent's whole area, and callers position a
// label by positioning its parent.
engine::Text* Label(engine::Transform* parent, const std::string& text, int size, Color color,
                    engine::TextAnchor anchor) {
    RectTransform* rt = UiScene::Rect(parent, "Label", 0, 0, 0, 0);
    rt->Stretch();
    auto* label = rt->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    return label;
}

// The screen under the modal window: a title, a scroll list of rows and a button.
void BuildScreen(RectTransform* root) {
    RectTransform* screen =
        UiScene::Box(root, "Screen", 10, 10, 220, 300, {0.95f, 0.95f, 0.92f, 1})->rectTransform();
    Label(UiScene::Rect(screen, "Title", 10, 260, 200, 30), "Gallery", 18, {0.1f, 0.1f, 0.2f, 1},
          engine::TextAnchor::MiddleCenter);
    RectTransform* view =
        UiScene::Box(screen, "List", 10, 70, 200, 180, {0.8f, 0.85f, 0.9f, 1})->rectTransform();
    view->GetGameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    RectTransform* content = UiScene::Rect(view, "Content", 0, 0, 0, 0);
    // Both anchors lie on the parent's top edge and the pivot is at the top, so the content spans
    // the list's width and its 400 units of height hang down from the top.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 400});
    auto* group = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->SetSpacing(4);
    // Eight rows of 40, seven gaps of 4 and 4 of padding at top and bottom need 356 of the 400
    // units. Without forced expansion the spare 44 are not shared out among the rows. The list is
    // 180 high, so the mask has to cut off the lower rows.
    group->SetChildForceExpandHeight(false);
    group->SetPadding({4, 4, 4, 4});
    for (int i = 0; i < 8; ++i) {
        const Color shade = i % 2 == 0 ? Color{0.3f, 0.55f, 0.8f, 1} : Color{0.9f, 0.6f, 0.3f, 1};
        engine::Image* row = UiScene::Box(content, "Row", 0, 0, 0, 0, shade);
        row->GetGameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(40);
        Label(row->rectTransform(), "Picture " + std::to_string(i + 1), 16, Color::White(),
              engine::TextAnchor::MiddleLeft);
    }
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    engine::Image* button = UiScene::Box(screen, "Play", 50, 15, 120, 40, {0.2f, 0.7f, 0.3f, 1});
    button->GetGameObject()->AddComponent<engine::Button>();
    Label(button->rectTransform(), "Play", 20, Color::White(), engine::TextAnchor::MiddleCenter);
}

// The full-screen dimming overlay, faded to half black by its colour tween.
UIBlackoutImage* BuildOverlay(RectTransform* root, engine::Container& container) {
    engine::Image* image = UiScene::Box(root, "Blackout", 0, 0, Width, Height, {0, 0, 0, 0});
    GameObject* object = image->GetGameObject();
    // The object stays inactive while its components are added, wired and injected, and goes
    // active only when they have all they need.
    object->SetActive(false);
    image->SetEnabled(false);
    auto* colour = object->AddComponent<UIImageColorTween>();
    colour->SetTarget(image);
    colour->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // The tween ends at black with alpha 0.5, which halves what lies below it. The dimmed button
    // check at the end of the test relies on this value.
    colour->SetConfiguredFinishValue({0, 0, 0, 0.5f});
    auto* overlay = object->AddComponent<UIBlackoutImage>();
    overlay->SetRawImage(image);
    overlay->SetRawImageTweener(colour);
    container.Inject(overlay);
    object->SetActive(true);
    return overlay;
}

// A modal window on a two-page horizontal snapper: page 0 is the panel, page 1 (closed) is empty.
UIScrollSnapBanner* BuildModal(RectTransform* root, engine::Container& container) {
    engine::Image* frame = UiScene::Box(root, "Modal", 20, 90, 200, 140, Color::Clear());
    GameObject* object = frame->GetGameObject();
    object->SetActive(false);
    // The content is twice as wide as the frame, so the mask is what keeps the page that is not
    // current from being drawn beside the window.
    object->AddComponent<engine::RectMask2D>();
    auto* scroll = object->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    // Two pages of 200 side by side make the width of 400: the panel starts at 0 and the closed
    // page at 200. The page width has to match the frame's width of 200.
    RectTransform* content = UiScene::Rect(frame->rectTransform(), "Content", 0, 0, 400, 140);
    RectTransform* panel = UiScene::Box(content, "Panel", 0, 0, 200, 140, {1, 1, 1, 1})->rectTransform();
    Label(UiScene::Rect(panel, "Message", 10, 70, 180, 60), "Well done!", 20, {0.15f, 0.15f, 0.3f, 1},
          engine::TextAnchor::MiddleCenter);
    engine::Image* ok = UiScene::Box(panel, "Ok", 50, 15, 100, 40, {0.85f, 0.3f, 0.35f, 1});
    Label(ok->rectTransform(), "OK", 18, Color::White(), engine::TextAnchor::MiddleCenter);
    UiScene::Box(content, "Closed", 200, 0, 200, 140, Color::Clear());
    scroll->SetContent(content);
    auto* snap = object->AddComponent<engine::ScrollSnap>();
    // Starting on page 1 makes the window begin closed, so the test has to open it and see it
    // travel to page 0.
    snap->SetStartingScreen(1);
    auto* window = object->AddComponent<UIScrollSnapBanner>();
    window->SetScrollSnap(snap);
    window->SetCloseButton(ok->GetGameObject()->AddComponent<engine::Button>());
    container.Inject(window);
    object->SetActive(true);
    return window;
}

TEST(ModalWindowScreenshotTest, OpenModalOverTheDimmedScreenMatchesTheExpectedImage) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, Width, Height);
    // The runner is created before the installer, which captures the pointer by value and binds
    // that existing component.
    auto* runner = GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
    engine::Context context{"Scene"};
    context.AddInstaller([runner](engine::Container& c) {
        c.BindSignalBus();
        BannersInstaller().InstallBindings(c);
        c.Bind<BackButtonManager>().AsSingle();
        c.Bind<AdsManager>().As<IBannerAds>().AsSingle();
        c.Bind<CoroutineManager>().FromInstance(runner);
    });
    context.Start();

    BuildScreen(scene.root);
    UIBlackoutImage* overlay = BuildOverlay(scene.root, context.container());
    UIScrollSnapBanner* modal = BuildModal(scene.root, context.container());
    harness.RunFrames(2); // the window hides itself on its closed page
    ASSERT_FALSE(modal->GetGameObject()->activeSelf());

    overlay->Activate();
    modal->OpenBanner();
    auto* snap = modal->GetComponent<engine::ScrollSnap>();
    // Two frames give the opening a chance to start. Before either motion has begun, the condition
    // below would already hold and the wait would end at once.
    harness.RunFrames(2);
    harness.RunUntil([&] { return !snap->isMoving() && !overlay->fading(); }, 600);
    // These checks also catch a wait that ended at its limit, so a half-open window or a
    // half-dimmed screen is never compared with the image.
    ASSERT_TRUE(modal->currentStatus());
    ASSERT_EQ(snap->CurrentPage(), 0);
    ASSERT_FALSE(overlay->fading());

    engine::UIPixelBuffer frame(Width, Height);
    engine::UISystem::SetRenderTarget(&frame, {40, 40, 48, 255});
    harness.RunFrames(1);
    // The buffer is a local of this test, so the UI system is detached from it as soon as the one
    // frame is drawn.
    engine::UISystem::SetRenderTarget(nullptr);

    const std::string expectedPath = std::string(GAME_FIXTURES_DIR) + "/ui/modal-window.png";
    const std::string actualPath =
        (std::filesystem::temp_directory_path() / "ui-modal-window-actual.png").string();
    // This run's image is written before any comparison, so a failed test leaves it on disk for a
    // look, at the path that the messages name.
    ASSERT_TRUE(uitest::WritePng(actualPath, frame));
    // Only the exact value "1" rewrites the expected image. The file is then read back as usual,
    // so an update run compares the frame with what it has just written.
    if (const char* update = std::getenv("GAME_UPDATE_FIXTURES"); update && std::string(update) == "1") {
        ASSERT_TRUE(uitest::WritePng(expectedPath, frame));
    }
    const auto expected = uitest::ReadPng(expectedPath);
    ASSERT_TRUE(expected.has_value()) << "no expected image " << expectedPath << "; this run's image is "
                                      << actualPath << " (GAME_UPDATE_FIXTURES=1 writes it after review)";
    // Equal sizes are asserted before the loop, since it uses one index for both pixel arrays.
    ASSERT_EQ(expected->width, frame.width);
    ASSERT_EQ(expected->height, frame.height);
    // Channels within 16, except on at most 0.5% of the pixels (glyph edges of another FreeType build).
    int off = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const auto a = frame.pixels[i];
        const auto b = expected->pixels[i];
        const int d =
            std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        // A pixel counts once, by its worst channel: differences of 3, 17, 0 and 0 give 17 and
        // make it off, while 16 in all four channels does not.
        off += d > 16 ? 1 : 0;
    }
    // For 240x320 there are 76800 pixels, so up to 384 may be off.
    EXPECT_LE(off, static_cast<int>(frame.pixels.size() / 200)) << "see " << actualPath;

    // Independent of the expected image: the screen's green button is dimmed to half, the modal panel
    // above the overlay is not, and the closed page leaves the screen beside the panel dimmed only.
    const auto dimmedButton = frame.At(110, Height - 1 - 35);
    // Green 0.7 is 179 of 255, and half black over it leaves about 89. Counted from the bottom
    // left, the button spans 60 to 180 across and 25 to 65 up, so the point (110, 35) lies inside
    // it. The subtraction from Height turns the upward coordinate into a row counted from the top.
    EXPECT_NEAR(dimmedButton.g, 179 / 2, 3) << "button under the overlay";
    // The panel starts at (20, 90), so (30, 100) is 10 in from its left and bottom edges, clear of
    // the message and the OK button. Exact white shows that the overlay did not reach it.
    EXPECT_EQ(frame.At(30, Height - 1 - 100), (engine::Color32{255, 255, 255, 255})) << "modal panel";
}

} // namespace
