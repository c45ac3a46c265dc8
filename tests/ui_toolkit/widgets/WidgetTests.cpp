/*
 * Checks small UI widgets against a 400 by 400 test scene by setting up the screen, layout or
 * scroll state, triggering the widget and reading back the rects, colours or flags it changed.
 * Each test builds its own elements under the scene's root. Some widgets react inside the call,
 * others only after a frame, so the frames run between steps are part of what is tested.
 */
#include "engine/platform/Screen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiTestScene.h"
#include "ui_toolkit/widgets/ManageContentSizeFitter.h"
#include "ui_toolkit/widgets/MultiImageButton.h"
#include "ui_toolkit/widgets/SetCanvasBounds.h"
#include "ui_toolkit/widgets/UIAdvancedBackButton.h"
#include "ui_toolkit/widgets/UIResizeForTablet.h"

#include <gtest/gtest.h>

namespace {

using engine::RectTransform;
using uitest::UiScene;

// The scene is built from the harness, so the harness must stay declared before it.
struct WidgetFixture : ::testing::Test {
    engine::testing::EngineHarness harness;
    UiScene scene{harness, 400, 400};
};

// The font goes down from 40 by 2 until the width is within the limit. The limit lies between the
// widths at 34 and 40, so the size may end at 34, 36 or 38.
TEST_F(WidgetFixture, FontShrinksInStepsUntilTheTextFits) {
    RectTransform* rect = UiScene::Rect(scene.root, "Label", 0, 0, 10, 50);
    auto* text = rect->GetGameObject()->AddComponent<engine::Text>();
    text->SetText("A rather long line of text");
    text->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    text->SetFontSize(40);
    const float width40 = text->preferredWidth();
    text->SetFontSize(34);
    const float width34 = text->preferredWidth();
    text->SetFontSize(40);
    auto* fitter = rect->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* manage = rect->GetGameObject()->AddComponent<ManageContentSizeFitter>();
    const float maxWidth = (width34 + text->preferredWidth()) * 0.5f; // between the widths at 34 and 40
    (void)width40;
    // Despite its name, this value acts here as the largest width allowed for the text.
    manage->SetPreferredHeight(maxWidth);
    // Likewise this is the smallest font size, as the last expectation shows.
    manage->SetMinHeight(30);
    manage->SetLayoutPriority(2);

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_LT(text->fontSize(), 40);
    EXPECT_GE(text->fontSize(), 34);
    EXPECT_EQ(text->fontSize() % 2, 0) << "steps of 2 from 40";
    EXPECT_LE(rect->rect().width, maxWidth);

    // A limit no size can meet stops at the minimum font.
    manage->SetPreferredHeight(1);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Steps of 2 from an even size land exactly on 30 and stop there, although the text is still
    // too wide.
    EXPECT_EQ(text->fontSize(), 30);
}

TEST_F(WidgetFixture, MultiImageButtonTintsOnlyInColourTintMode) {
    for (auto mode : {engine::Selectable::Transition::ColorTint, engine::Selectable::Transition::None}) {
        auto* image = UiScene::Box(scene.root, "Target", 0, 0, 100, 100);
        auto* extra = UiScene::Box(scene.root, "Extra", 200, 200, 10, 10);
        auto* object = image->GetGameObject();
        // Kept inactive until mode and graphics are set, so the button wakes fully configured.
        object->SetActive(false);
        auto* button = object->AddComponent<MultiImageButton>();
        button->SetTransition(mode);
        MultiImageButton::GraphicModel model;
        model.Graphic = extra;
        model.Colors.normalColor = engine::Color{1, 0, 0, 1};
        model.Colors.disabledColor = engine::Color{0, 0, 1, 0.5f};
        button->SetGraphics({model});
        object->SetActive(true);
        // Moves the button to its disabled state, whose colour differs from white. The frames that
        // follow give the tint time to show.
        button->SetInteractable(false);
        harness.RunFrames(2);
        // Any departure from white counts, so a colour fade need not have finished.
        const bool tinted = extra->tint() != engine::Color::White();
        EXPECT_EQ(tinted, mode == engine::Selectable::Transition::ColorTint);
    }
    MultiImageButton::GraphicModel model;
    // The selected state gives black here, even with a model left at its defaults.
    EXPECT_EQ(MultiImageButton::GetTargetColor(engine::Selectable::SelectionState::Selected, model),
              engine::Color::Black());
}

TEST_F(WidgetFixture, SafeAreaAnchorsPanels) {
    RectTransform* panel = UiScene::Rect(scene.root, "Panel", 0, 0, 10, 10);
    auto* bounds = scene.root->GetGameObject()->AddComponent<SetCanvasBounds>();
    // The null entry must be skipped without disturbing the real panel.
    bounds->SetPanels({panel, nullptr});
    engine::Screen::SetSafeArea({0, 0, 400, 400});
    bounds->Initialize();
    EXPECT_EQ(panel->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(panel->anchorMax(), (engine::Vector2{1, 1}));

    engine::Screen::SetSafeArea({0, 40, 400, 320});
    bounds->Initialize();
    // Anchors are fractions of the screen: the area starts at 40 / 400 = 0.1 and ends at (40 +
    // 320) / 400 = 0.9. Initialize has to be called again to pick up a changed area.
    EXPECT_FLOAT_EQ(panel->anchorMin().y, 0.1f);
    EXPECT_FLOAT_EQ(panel->anchorMax().y, 0.9f);
}

// The component removes itself in both cases, whether or not it resized the rect, and changes the
// height only.
TEST_F(WidgetFixture, ResizeForTabletActsOnceAndGoes) {
    struct Case {
        int width, height;
        float dpi;
        float expectedHeight;
    };
    // 400x400 at 420 dpi is a phone; at 50 dpi its diagonal is over 6 inches.
    for (const Case& c : {Case{400, 400, 420.0f, 50.0f}, Case{400, 400, 50.0f, 80.0f}}) {
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        RectTransform* rect = UiScene::Rect(scene.root, "Resized", 0, 0, 30, 50);
        rect->GetGameObject()->SetActive(false);
        rect->GetGameObject()->AddComponent<UIResizeForTablet>()->SetSizeY(80);
        rect->GetGameObject()->SetActive(true);
        harness.RunFrames(1);
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.expectedHeight);
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, 30.0f);
        EXPECT_EQ(rect->GetComponent<UIResizeForTablet>(), nullptr);
    }
}

// OnScroll judges direction against the position from the previous call, so the three calls depend
// on their order. Hiding takes effect a frame later, while showing is immediate.
TEST_F(WidgetFixture, AdvancedBackButtonFollowsTheListDirection) {
    RectTransform* start = UiScene::Rect(scene.root, "Item0", 0, 300, 50, 50);
    RectTransform* tracked = UiScene::Rect(scene.root, "Item2", 0, 200, 50, 50);
    auto* holder = UiScene::Rect(scene.root, "Back", 0, 0, 50, 50)->GetGameObject();
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    auto* scroll = scene.root->GetGameObject()->AddComponent<engine::ScrollRect>();
    auto* back = holder->AddComponent<UIAdvancedBackButton>();
    back->SetCanvasGroup(group);
    back->SetScrollRect(scroll);
    // The first item marks the line at height 300, and the second, at 200, is the one compared
    // with it.
    back->Initialize(start, tracked);

    // The tracked item below the start line: hidden (after one frame).
    back->OnScroll({0, 0.9f});
    EXPECT_TRUE(group->interactable());
    harness.RunFrames(1);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());

    // Above the line and scrolling up (position grows): shown at once.
    tracked->SetAnchoredPosition({0, 350});
    back->OnScroll({0, 0.95f});
    EXPECT_TRUE(group->interactable());

    // Scrolling down fast: hidden again.
    scroll->SetVelocity({0, 500});
    back->OnScroll({0, 0.5f});
    harness.RunFrames(1);
    EXPECT_FALSE(group->interactable());
}

} // namespace
