/*
 * Renders a small window with text, a clipped scroll list and a button, and compares it with a
 * stored PNG. The scene is built first, two frames run into a local buffer, and that buffer is
 * saved to the temporary directory before any comparison, so a failing run leaves its image
 * behind. Setting GAME_UPDATE_FIXTURES to 1 replaces the stored image first. The comparison allows
 * small differences, and two exact pixel checks follow that hold whatever the stored image shows.
 */
#include "PngFile.h"
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using engine::Color;
using uitest::UiScene;

engine::Text* Label(engine::Transform* parent, const std::string& text, int size, Color color,
                    engine::TextAnchor anchor) {
    auto* rt = UiScene::Rect(parent, "Label", 0, 0, 0, 0);
    // Stretching makes the label follow its parent's rect, so the zeros passed above do not
    // matter.
    rt->Stretch();
    auto* label = rt->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    return label;
}

// A small window: a title, a scroll list of rows (one scrolled half out of view), and a button.
void BuildWindow(UiScene& scene) {
    auto* window =
        UiScene::Box(scene.root, "Window", 10, 10, 220, 300, {0.95f, 0.95f, 0.92f, 1})->rectTransform();
    auto* title = UiScene::Rect(window, "Title", 10, 260, 200, 30);
    Label(title, "Pick a picture", 18, {0.1f, 0.1f, 0.2f, 1}, engine::TextAnchor::MiddleCenter);

    auto* view = UiScene::Box(window, "List", 10, 70, 200, 180, {0.8f, 0.85f, 0.9f, 1})->rectTransform();
    view->GetGameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    auto* content = UiScene::Rect(view, "Content", 0, 0, 0, 0);
    // Anchored across the view's top edge with the pivot at its own top, the content takes the
    // view's width, hangs 400 down, and moves up as its anchored y grows.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 400});
    auto* group = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->SetSpacing(4);
    group->SetChildForceExpandHeight(false);
    group->SetPadding({4, 4, 4, 4});
    for (int i = 0; i < 8; ++i) {
        const Color shade = i % 2 == 0 ? Color{0.3f, 0.55f, 0.8f, 1} : Color{0.9f, 0.6f, 0.3f, 1};
        auto* row = UiScene::Box(content, "Row", 0, 0, 0, 0, shade);
        // The rows are created with no size. As the group does not force their height to expand,
        // they get this preferred 40.
        row->GetGameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(40);
        Label(row->rectTransform(), "Row " + std::to_string(i + 1), 16, Color::White(),
              engine::TextAnchor::MiddleLeft);
    }
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // Row 1 lies 4 to 44 below the content's top, after the padding. Moved up by 22, it shows only
    // its lower 22 pixels.
    content->SetAnchoredPosition({0, 22});

    auto* buttonImage = UiScene::Box(window, "Button", 50, 15, 120, 40, {0.2f, 0.7f, 0.3f, 1});
    buttonImage->GetGameObject()->AddComponent<engine::Button>();
    Label(buttonImage->rectTransform(), "Play", 20, Color::White(), engine::TextAnchor::MiddleCenter);
}

TEST(ScreenshotTest, WindowWithTextButtonAndScrollListMatchesTheExpectedImage) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness, 240, 320);
    BuildWindow(scene);
    engine::UIPixelBuffer frame(240, 320);
    engine::UISystem::SetRenderTarget(&frame, {40, 40, 48, 255});
    harness.RunFrames(2);
    // The target is a pointer to a local buffer, so it is cleared before an ASSERT below can leave
    // the test and end the buffer's life.
    engine::UISystem::SetRenderTarget(nullptr);

    const std::string expectedPath = std::string(GAME_FIXTURES_DIR) + "/ui/window.png";
    const std::string actualPath = (std::filesystem::temp_directory_path() / "ui-window-actual.png").string();
    ASSERT_TRUE(uitest::WritePng(actualPath, frame));
    // In an update run the stored file is written from this very frame, so the comparison that
    // follows passes and says nothing about the older image.
    if (const char* update = std::getenv("GAME_UPDATE_FIXTURES"); update && std::string(update) == "1") {
        ASSERT_TRUE(uitest::WritePng(expectedPath, frame));
    }
    const auto expected = uitest::ReadPng(expectedPath);
    ASSERT_TRUE(expected.has_value()) << "no expected image " << expectedPath << "; this run's image is "
                                      << actualPath << " (GAME_UPDATE_FIXTURES=1 writes it after review)";
    // The loop below indexes both buffers with one counter, so differing sizes have to stop the
    // test here.
    ASSERT_EQ(expected->width, frame.width);
    ASSERT_EQ(expected->height, frame.height);
    // Tolerance: channels within 16 of each other, except on at most 0.5% of the pixels (glyph edges
    // may differ with another FreeType build).
    int off = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const auto a = frame.pixels[i];
        const auto b = expected->pixels[i];
        const int d =
            std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        off += d > 16 ? 1 : 0;
    }
    // The frame has 240 * 320 = 76800 pixels, so up to 384 may be off.
    EXPECT_LE(off, static_cast<int>(frame.pixels.size() / 200)) << "see " << actualPath;

    // Spot checks that do not depend on the expected image: the list clips its rows, the button is green.
    EXPECT_EQ(frame.At(110, 320 - 1 - 35).g, 179) << "button fill";
    // The list ends at y 80, so y 75 is just beneath it. Without the clip, row 5 would cover this
    // point, as it lies 180 to 220 below the content's top at y 282.
    const auto below = frame.At(30, 320 - 1 - 75);
    EXPECT_EQ(below, (engine::Color32{242, 242, 235, 255})) << "window under the list: no row spills out";
}

} // namespace
