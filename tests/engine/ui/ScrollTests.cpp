/*
 * Drives scroll lists and pagers with simulated pointer gestures and checks where the content
 * comes to rest and which events were sent. The list tests share one fixture that records row
 * clicks and scroll values, while the pager tests build their own view with three pages. A gesture
 * is a press, a move split into steps and a release, so its speed depends on the number of steps
 * as well as on the distance. Frames have to run between the gesture and the checks, because
 * inertia, spring-back and snapping happen over time.
 */
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"

#include <gtest/gtest.h>

namespace {

using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using uitest::UiScene;

// A 200x200 vertical list at (100, 50) of 20 rows 50 high; row 0 at the top, each row a button.
struct ListFixture {
    explicit ListFixture(UiScene& scene) {
        view = UiScene::Box(scene.root, "List", 100, 50, 200, 200)->rectTransform();
        view->GetGameObject()->AddComponent<engine::RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = UiScene::Rect(view, "Content", 0, 0, 200, 1000);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        // With the anchors stretched across the view, a width delta of 0 means the view's own 200.
        // The height is 20 rows of 50.
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        auto* group = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
        group->SetChildForceExpandHeight(false);
        for (int i = 0; i < 20; ++i) {
            auto* row = UiScene::Box(content, "Row" + std::to_string(i), 0, 0, 0, 0);
            row->GetGameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(50);
            auto* button = row->GetGameObject()->AddComponent<engine::Button>();
            // The handler keeps this and the row's index, so the fixture must stay at the address
            // where it was built.
            subscriptions.push_back(button->onClick().Subscribe([this, i] { clicks.push_back(i); }));
        }
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        valueChanged = scroll->onValueChanged().Subscribe([this](Vector2 v) { values.push_back(v); });
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicks;
    std::vector<Vector2> values;
    // Declared after clicks and values, so the subscriptions are destroyed before the vectors
    // their handlers write to.
    std::vector<engine::EventSubscription> subscriptions;
    engine::EventSubscription valueChanged;
};

class ScrollTest : public ::testing::Test {
protected:
    engine::testing::EngineHarness harness;
    // Member order matters: the scene is built on the harness and the list in the scene, and they
    // are destroyed in reverse.
    UiScene scene{harness};
    ListFixture list{scene};

    // Runs the layout before the first gesture, so the rows already have their places.
    void SetUp() override { harness.RunFrames(2); }
};

TEST_F(ScrollTest, DragScrollsThenInertiaCarriesOnAndSlowsDown) {
    // A normalised position of 1 is the top of the list and 0 the bottom.
    ASSERT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1.0f);
    scene.Down({200, 100});
    scene.MoveBy({0, 150}, 10);
    const float afterDrag = list.content->anchoredPosition().y;
    // The first 15-pixel step crosses the threshold and starts the drag; the rest is scrolled.
    EXPECT_NEAR(afterDrag, 135.0f, 0.01f);
    EXPECT_FALSE(list.values.empty());
    scene.Up();
    EXPECT_GT(list.scroll->velocity().y, 100.0f);

    // The count is taken after the release, so the five events checked below come from inertia
    // alone.
    const std::size_t eventsBefore = list.values.size();
    harness.RunFrames(5);
    const float coasted = list.content->anchoredPosition().y;
    EXPECT_GT(coasted, afterDrag + 5.0f);
    EXPECT_EQ(list.values.size(), eventsBefore + 5) << "every moving frame reports";
    const float speed = list.scroll->velocity().y;
    harness.RunFrames(60);
    EXPECT_LT(list.scroll->velocity().y, speed);
    harness.RunFrames(600);
    // The speed has to become exactly 0 and not just keep shrinking, otherwise the list would go
    // on moving and reporting.
    EXPECT_EQ(list.scroll->velocity().y, 0.0f);
    EXPECT_TRUE(list.clicks.empty()) << "a drag is not a click";
    EXPECT_LT(list.scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, MovesByCodeReportTooAndNormalisedPositionRoundTrips) {
    list.scroll->SetVerticalNormalizedPosition(0.0f);
    // The content is 1000 high in a view of 200, so the bottom is reached at an offset of 800.
    EXPECT_NEAR(list.content->anchoredPosition().y, 800.0f, 0.01f);
    harness.RunFrames(1);
    // One event in total also shows that the frames run in SetUp reported nothing.
    ASSERT_EQ(list.values.size(), 1u);
    EXPECT_NEAR(list.values.back().y, 0.0f, 1e-4f);
    list.content->SetAnchoredPosition({0, 400});
    harness.RunFrames(1);
    ASSERT_EQ(list.values.size(), 2u);
    // An offset of 400 out of 800 is halfway: 1 - 400 / 800 = 0.5.
    EXPECT_NEAR(list.values.back().y, 0.5f, 1e-4f);
    harness.RunFrames(3);
    EXPECT_EQ(list.values.size(), 2u) << "no move, no event";
}

TEST_F(ScrollTest, ElasticSpringsBackAndClampedNeverPassesTheEdge) {
    // Pull the top edge down by 100: the content lags behind the finger, then springs back.
    scene.Down({200, 200});
    scene.MoveBy({0, -110}, 5);
    const float pulled = list.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f);
    scene.Up();
    harness.RunFrames(120);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0.0f, 0.5f);

    // The same list is used again, which works because the spring has brought it back to the top.
    list.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scene.Down({200, 200});
    scene.MoveBy({0, -110}, 5);
    // The same pull now leaves the content at the edge even while the finger is still down, so
    // there is nothing to spring back.
    EXPECT_NEAR(list.content->anchoredPosition().y, 0.0f, 1e-3f);
    scene.Up();
}

TEST_F(ScrollTest, TapClicksTheRowAndADragCancelsTheClick) {
    // Row 1 spans y 150..200 on screen.
    scene.Down({200, 175});
    scene.MoveBy({0, 3}, 1); // under the threshold
    scene.Up();
    EXPECT_EQ(list.clicks, std::vector<int>{1});

    scene.Down({200, 175});
    scene.MoveBy({0, 30}, 3);
    scene.Up();
    EXPECT_EQ(list.clicks, std::vector<int>{1}) << "the drag took the press";

    // A row scrolled out of the mask takes no hit: the tap lands on nothing (below the list).
    scene.Down({200, 30});
    scene.Up();
    EXPECT_EQ(list.clicks, std::vector<int>{1});
}

TEST(ScrollSnapTest, SnapsToPagesAndReportsChanges) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness);
    auto* view = UiScene::Box(scene.root, "Pager", 100, 50, 200, 200)->rectTransform();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    auto* content = UiScene::Rect(view, "Content", 0, 0, 600, 200);
    for (int i = 0; i < 3; ++i) {
        UiScene::Box(content, "Page" + std::to_string(i), 200.0f * static_cast<float>(i), 0, 200, 200);
    }
    scroll->SetContent(content);
    auto* snap = view->GetGameObject()->AddComponent<engine::ScrollSnap>();
    // Set before the first frame, so the pager opens on page 1 with the content already at -200
    // and needs no animation.
    snap->SetStartingScreen(1);
    std::vector<int> changed;
    std::vector<int> ended;
    int started = 0;
    auto s1 = snap->OnSelectionPageChangedEvent().Subscribe([&](int p) { changed.push_back(p); });
    auto s2 = snap->OnSelectionChangeEndEvent().Subscribe([&](int p) { ended.push_back(p); });
    auto s3 = snap->OnSelectionChangeStartEvent().Subscribe([&] { ++started; });
    harness.RunFrames(2);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200.0f);

    // A slow, short drag settles back on the same page.
    scene.Down({200, 150});
    scene.MoveBy({-60, 0}, 30);
    // Holding still for ten frames lets the drag's speed die away, so the release is judged by
    // distance: 60 is less than half of a 200-pixel page.
    harness.RunFrames(10);
    scene.Up();
    harness.RunUntil([&] { return !snap->isMoving(); }, 300);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200.0f);
    // The end event is sent even when the pager settles on the page it started from.
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(started, 1);

    // A quick swipe to the right goes one page back, even though it moved less than half a page.
    scene.Down({200, 150});
    // Seventy pixels in three steps is also under half a page, so here it is the speed that turns
    // the page.
    scene.MoveBy({70, 0}, 3);
    scene.Up();
    harness.RunUntil([&] { return !snap->isMoving(); }, 300);
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    EXPECT_EQ(changed.back(), 0);
    EXPECT_EQ(ended.back(), 0);

    // By code, past the end: clamped to the last page.
    snap->GoToScreen(7);
    harness.RunUntil([&] { return !snap->isMoving(); }, 300);
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -400.0f);
    // The way from page 0 to page 2 reports page 1 in passing. Neither the starting page nor the
    // drag that settled back on page 1 added an entry.
    EXPECT_EQ(changed, (std::vector<int>{0, 1, 2}));
}

TEST(ScrollSnapTest, VerticalPagesGoDownwardOnAnUpwardSwipe) {
    engine::testing::EngineHarness harness;
    UiScene scene(harness);
    auto* view = UiScene::Box(scene.root, "Pager", 100, 50, 200, 200)->rectTransform();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    // Pages stacked from the top: page 0 fills the view.
    auto* content = UiScene::Rect(view, "Content", 0, -400, 200, 600);
    for (int i = 0; i < 3; ++i) {
        UiScene::Box(content, "Page" + std::to_string(i), 0, 400.0f - 200.0f * static_cast<float>(i), 200,
                     200);
    }
    scroll->SetContent(content);
    auto* snap = view->GetGameObject()->AddComponent<engine::ScrollSnap>();
    // Needed here because a pager left at its default pages sideways, as the test above shows.
    snap->SetDirection(engine::ScrollSnap::Direction::Vertical);
    harness.RunFrames(2);
    ASSERT_EQ(snap->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -400.0f);

    scene.Down({200, 100});
    // Sixty pixels is less than half a page, so the page turns because of the swipe's speed. The
    // content follows the finger upward, which brings the page below into view.
    scene.MoveBy({0, 60}, 3);
    scene.Up();
    harness.RunUntil([&] { return !snap->isMoving(); }, 300);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -200.0f);
    EXPECT_FLOAT_EQ(snap->targetPosition().y, -200.0f);
}

} // namespace
