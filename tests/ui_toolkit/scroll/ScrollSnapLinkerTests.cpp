/*
 * Tests a link through which one list drives a snapping area: the list's normalized position is
 * mapped to a value v, the area is set to v while v is inside its range, and it goes to the
 * blocked page once v leaves it. A drag on the area suspends the link, and an unrestricted list
 * sends the area to the blocked page whatever v would be. Build has to come first in each test, as
 * it creates the objects the other calls use.
 */
#include "engine/platform/ApplicationPause.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "tests/engine/ui/UiTestScene.h"
#include "ui_toolkit/scroll/UIScrollSnapLinker.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::RectTransform;
using engine::ScrollRect;
using engine::ScrollSnap;
using uitest::UiScene;

// Page indices in the order the pages are built. For a top area they lie at vertical positions 1,
// 0.5 and 0, for a bottom area at 0, 0.5 and 1.
constexpr int Opened = 0;
constexpr int Closed = 1;
constexpr int Blocked = 2;

// A list view 200 high over 800 of rows, and a 100-high vertical snapper with three pages top-down
// (opened, closed, blocked) linked to it: the mapped value moves twice as fast as the list.
struct LinkerFixture : ::testing::Test {
    engine::testing::EngineHarness harness;
    UiScene scene{harness, 400, 400};
    ScrollRect* list = nullptr;
    ScrollRect* area = nullptr;
    ScrollSnap* snap = nullptr;
    engine::Image* dragMask = nullptr;
    UIScrollSnapLinker* linker = nullptr;

    void Build(bool isTop, float areaHeight = 100) {
        RectTransform* listView = UiScene::Rect(scene.root, "List", 0, 0, 200, 200);
        list = listView->GetGameObject()->AddComponent<ScrollRect>();
        list->SetHorizontal(false);
        list->SetMovementType(ScrollRect::MovementType::Clamped);
        // 800 of rows placed at -600 in a view 200 high: their top edge meets the view's, so the
        // list starts at its top, normalized position 1.
        RectTransform* rows = UiScene::Rect(listView, "Rows", 0, -600, 200, 800);
        list->SetContent(rows);

        RectTransform* areaView = UiScene::Rect(scene.root, "Area", 200, 250, 200, areaHeight);
        // The area stays inactive while its components are added and configured, so that the
        // linker starts with its settings in place.
        GameObjectOff(areaView);
        area = areaView->GetGameObject()->AddComponent<ScrollRect>();
        area->SetHorizontal(false);
        area->SetMovementType(ScrollRect::MovementType::Clamped);
        RectTransform* pages = UiScene::Rect(areaView, "Pages", 0, 0, 200, 300);
        // A top area opens downwards (opened page on top); a bottom one upwards.
        for (int i = 0; i < 3; ++i) {
            // Row 0 is the bottom one. With isTop, page 0 lands in row 2 at height 200; otherwise
            // page and row numbers agree. The closed page is in the middle both ways.
            const float row = static_cast<float>(isTop ? 2 - i : i);
            UiScene::Rect(pages, "Page" + std::to_string(i), 0, 100.0f * row, 200, 100);
        }
        area->SetContent(pages);
        snap = areaView->GetGameObject()->AddComponent<ScrollSnap>();
        snap->SetDirection(ScrollSnap::Direction::Vertical);
        dragMask = UiScene::Box(areaView, "DragMask", 0, 0, 10, 10);
        dragMask->SetEnabled(false);
        linker = areaView->GetGameObject()->AddComponent<UIScrollSnapLinker>();
        linker->SetControllerScrollRect(list);
        linker->SetIsTop(isTop);
        linker->SetOpenedPage(Opened);
        linker->SetBlockManualPageSelect(Blocked);
        linker->SetStartingScreen(Closed);
        linker->SetActivateSize(1.0f);
        linker->SetMaskableGraphic(dragMask);
        areaView->GetGameObject()->SetActive(true);
        harness.RunFrames(3);
    }
    static void GameObjectOff(RectTransform* rt) { rt->GetGameObject()->SetActive(false); }

    void ScrollListTo(float y) {
        list->SetVerticalNormalizedPosition(y);
        harness.RunFrames(2);
    }
};

TEST_F(LinkerFixture, TopAreaFollowsTheListAndCollapsesToTheBlockedPage) {
    Build(true);
    EXPECT_FLOAT_EQ(linker->currentValue(), 0.5f) << "measured one frame after start, list at its top";
    EXPECT_EQ(snap->CurrentPage(), Closed);

    // v = 0.5 - (1 - y) * 200 / 100.
    ScrollListTo(0.9f);
    EXPECT_NEAR(linker->currentValue(), 0.3f, 1e-3f);
    EXPECT_NEAR(linker->targetPosition(), 0.3f, 1e-3f);
    EXPECT_NEAR(area->verticalNormalizedPosition(), 0.3f, 1e-2f) << "the area is set, not glided back";
    EXPECT_EQ(linker->currentPage(), Closed);

    // v = 0.5 - 0.3 * 2 = -0.1, which is below the area's range.
    ScrollListTo(0.7f);
    EXPECT_EQ(linker->currentPage(), Blocked) << "v <= 0 collapses the area";
    EXPECT_NEAR(area->verticalNormalizedPosition(), 0.0f, 1e-2f);
    EXPECT_EQ(snap->CurrentPage(), Blocked);

    ScrollListTo(1.0f);
    EXPECT_EQ(linker->currentPage(), Closed) << "back at v = 0.5 from the blocked page";
    EXPECT_NEAR(area->verticalNormalizedPosition(), 0.5f, 1e-2f);
}

TEST_F(LinkerFixture, BottomAreaMapsTheListTheOtherWay) {
    Build(false);
    // v = y * 200 / 100 + 0.5: at the list's top the area is past 1, i.e. blocked.
    EXPECT_FLOAT_EQ(linker->currentValue(), 2.5f);
    EXPECT_EQ(linker->currentPage(), Blocked);
    EXPECT_NEAR(area->verticalNormalizedPosition(), 1.0f, 1e-2f);
    ScrollListTo(0.0f);
    EXPECT_FLOAT_EQ(linker->currentValue(), 0.5f);
    EXPECT_NEAR(area->verticalNormalizedPosition(), 0.5f, 1e-2f);
}

TEST_F(LinkerFixture, ADragHoldsTheLinkUntilItEndsOrTheAppResumes) {
    Build(true);
    // The event system hands a drag on the area to both components of its object.
    engine::PointerEventData data;
    snap->OnBeginDrag(data);
    linker->OnBeginDrag(data);
    EXPECT_TRUE(linker->manualDragEvent());
    EXPECT_TRUE(dragMask->enabled());
    // The list alone would bring v to 0.3; the target staying at 0.5 shows that the link is held.
    ScrollListTo(0.9f);
    EXPECT_NEAR(linker->targetPosition(), 0.5f, 1e-6f) << "the player's drag wins over the list";

    engine::ApplicationPause::Notify(true);
    engine::ApplicationPause::Notify(false);
    EXPECT_FALSE(linker->manualDragEvent()) << "resuming ends the drag by force";
    EXPECT_FALSE(dragMask->enabled());
    harness.RunFrames(2);
    EXPECT_NEAR(linker->targetPosition(), 0.3f, 1e-3f) << "and catches up with the list";
    // The pause state is not part of the fixture, so it is reset here for the tests that follow.
    engine::ApplicationPause::ResetToDefaults();
}

TEST_F(LinkerFixture, UnrestrictedListSendsTheAreaToTheBlockedPageOnce) {
    Build(true);
    list->SetMovementType(ScrollRect::MovementType::Unrestricted);
    // Declared before the token, so the subscription is destroyed before the vector it writes to.
    std::vector<int> starts;
    auto token =
        snap->OnSelectionChangeStartEvent().Subscribe([&] { starts.push_back(snap->CurrentPage()); });
    // With a clamped list, 0.95 and 0.9 would map to 0.4 and 0.3 and keep the closed page, so the
    // blocked page here comes from the movement type.
    ScrollListTo(0.95f);
    ScrollListTo(0.9f);
    EXPECT_EQ(linker->currentPage(), Blocked);
    EXPECT_EQ(starts.size(), 1u) << "one change for the whole unrestricted phase";
}

TEST_F(LinkerFixture, ZeroHeightAreaDoesNotDivideByZero) {
    Build(true, 0.0f);
    // The mapping divides by the area height, and 0.5 * 200 / 0 would make v infinite.
    ScrollListTo(0.5f);
    EXPECT_TRUE(std::isfinite(linker->currentValue()));
    EXPECT_TRUE(std::isfinite(linker->targetPosition()));
}

} // namespace
