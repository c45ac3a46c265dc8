/*
 * Builds small UI trees in a canvas of 400 by 300 and compares the rectangles that come out with
 * numbers worked out by hand. Values are set on transforms, layout groups and the scaler. The
 * results are then read back at once for plain anchors, after a frame from the harness for nested
 * groups, or after a forced rebuild for the grid. Positions are bottom-left corners with y
 * pointing up, so rows that fill from the top have falling y values.
 */
#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

namespace {

using engine::RectTransform;
using engine::Vector2;
using uitest::UiScene;

class LayoutTest : public ::testing::Test {
protected:
    // Must stay declared above scene: members are built in order of declaration, and the scene is
    // constructed from this harness.
    engine::testing::EngineHarness harness;
    UiScene scene{harness};

    // Bottom-left corner and size in canvas (screen) space.
    static engine::Rect World(RectTransform* rt) { return rt->worldRect(); }
};

TEST_F(LayoutTest, AnchorsPivotAndStretch) {
    harness.RunFrames(1);
    EXPECT_EQ(scene.root->rect().size(), Vector2(400, 300));
    auto* panel = UiScene::Rect(scene.root, "Panel", 0, 0, 0, 0);
    panel->SetAnchorMin({0.25f, 0.5f});
    panel->SetAnchorMax({0.75f, 1.0f});
    panel->SetSizeDelta({-20, -10});
    panel->SetPivot({0.5f, 0.5f});
    panel->SetAnchoredPosition({5, 0});
    // The anchors span x 100 to 300 and y 150 to 300, a box of 200 by 150 that the size delta
    // shrinks to 180 by 140. The centred pivot lies at (200 + 5, 225), so the corner is (205 - 90,
    // 225 - 70).
    EXPECT_EQ(World(panel).position(), Vector2(115, 155));
    EXPECT_EQ(World(panel).size(), Vector2(180, 140));

    // A stretched child follows its parent's size change at once.
    auto* child = UiScene::Rect(panel, "Child", 0, 0, 0, 0);
    child->Stretch();
    panel->SetSizeDelta({0, 0});
    EXPECT_EQ(World(child).size(), Vector2(200, 150));
    EXPECT_EQ(World(child).position(), Vector2(105, 150));

    // Setting the local position moves the anchored position (from the pivot's anchor point, the
    // parent's bottom left here).
    child->SetLocalPosition({10, 20, 0});
    // The local position counts from the panel's pivot, its centre, which is (100, 75) from its
    // bottom left corner: (100 + 10, 75 + 20).
    EXPECT_EQ(child->anchoredPosition(), Vector2(110, 95));
}

TEST_F(LayoutTest, NestedVerticalAndHorizontalGroupsWithFitter) {
    // A column (padding 10, spacing 5) of two rows; each row holds a fixed 30-wide item and a flexible
    // one; the column fits its height to its content.
    auto* column = UiScene::Rect(scene.root, "Column", 0, 0, 200, 10);
    // Anchor and pivot both sit at the canvas's top left, so the top edge stays at y 300 while the
    // fitter changes the height. With a pivot elsewhere the expected y values below would shift
    // with the content.
    column->SetAnchorMin({0, 1});
    column->SetAnchorMax({0, 1});
    column->SetPivot({0, 1});
    column->SetAnchoredPosition({0, 0});
    auto* vertical = column->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    vertical->SetPadding({10, 10, 10, 10});
    vertical->SetSpacing(5);
    vertical->SetChildForceExpandHeight(false);
    column->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);

    std::vector<RectTransform*> fixed;
    std::vector<RectTransform*> flexible;
    for (int row = 0; row < 2; ++row) {
        auto* r = UiScene::Rect(column, "Row" + std::to_string(row), 0, 0, 0, 0);
        auto* horizontal = r->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        horizontal->SetSpacing(4);
        // Without forced expansion the spare width goes only to the item with a flexible width,
        // and the other keeps its preferred 30.
        horizontal->SetChildForceExpandWidth(false);
        auto* a = UiScene::Rect(r, "Fixed", 0, 0, 0, 0);
        auto* ae = a->GetGameObject()->AddComponent<engine::LayoutElement>();
        ae->SetPreferredWidth(30);
        ae->SetPreferredHeight(20 + 10.0f * static_cast<float>(row));
        auto* b = UiScene::Rect(r, "Flexible", 0, 0, 0, 0);
        auto* be = b->GetGameObject()->AddComponent<engine::LayoutElement>();
        be->SetFlexibleWidth(1);
        // Lower than the fixed item's 20 or 30, so the fixed item decides the row's height and the
        // flexible one is stretched to it.
        be->SetMinHeight(15);
        fixed.push_back(a);
        flexible.push_back(b);
    }
    harness.RunFrames(1);

    // Height: 10 + 20 + 5 + 30 + 10.
    EXPECT_FLOAT_EQ(column->rect().height, 75.0f);
    const float top = 300.0f;
    EXPECT_EQ(World(fixed[0]).position(), Vector2(10, top - 10 - 20));
    EXPECT_EQ(World(fixed[0]).size(), Vector2(30, 20));
    // x is padding 10, the fixed 30 and spacing 4. The width is what remains of the row: 200 less
    // 20 of padding gives 180, less 34 gives 146.
    EXPECT_EQ(World(flexible[0]).position(), Vector2(44, top - 30));
    EXPECT_EQ(World(flexible[0]).size(), Vector2(180 - 34, 20));
    EXPECT_EQ(World(fixed[1]).position(), Vector2(10, top - 10 - 20 - 5 - 30));
    EXPECT_EQ(World(flexible[1]).size(), Vector2(146, 30));

    // A hidden row leaves the layout on the next pass.
    fixed[0]->parent()->GetGameObject()->SetActive(false);
    harness.RunFrames(1);
    // The hidden row takes its spacing with it: 10 + 30 + 10, and the second row moves up to start
    // right below the padding.
    EXPECT_FLOAT_EQ(column->rect().height, 50.0f);
    EXPECT_EQ(World(fixed[1]).position(), Vector2(10, top - 10 - 30));
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    auto* grid = UiScene::Rect(scene.root, "Grid", 0, 0, 100, 100);
    auto* group = grid->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    group->SetCellSize({20, 10});
    group->SetSpacing({5, 2});
    group->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    group->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(UiScene::Rect(grid, "Cell" + std::to_string(i), 0, 0, 1, 1));
    }
    // Rebuilds the grid within the call, so the cells can be read without running a frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    struct Case {
        int index;
        Vector2 position;
    };
    // Cells step by size plus spacing, 25 across and 12 down. Cell 4 is column 1 of row 1: x 25,
    // and y 100 - 12 - 10 = 78.
    for (const Case& c : {Case{0, {0, 90}}, Case{2, {50, 90}}, Case{3, {0, 78}}, Case{4, {25, 78}}}) {
        EXPECT_EQ(World(cells[static_cast<std::size_t>(c.index)]).position(), c.position)
            << "cell " << c.index;
    }
    // Two rows of 10 and one gap of 2; the rect's own height of 100 plays no part.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 22.0f);

    group->SetStartCorner(engine::GridLayoutGroup::Corner::UpperRight);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The first cell goes to the right end of the block of three columns, not of the rect: the
    // block is 70 wide and still starts at x 0, so x is 70 - 20 = 50.
    EXPECT_EQ(World(cells[0]).position(), Vector2(50, 90));
}

TEST_F(LayoutTest, CanvasScalerMatchesWidthHeightOrBlend) {
    auto* scaler = scene.canvas->GetGameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({200, 600});
    struct Case {
        float match;
        float factor;
    };
    // Width ratio 2, height ratio 0.5: the blend is geometric.
    for (const Case& c : {Case{0, 2.0f}, Case{1, 0.5f}, Case{0.5f, 1.0f}}) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor({400, 300}), c.factor, 1e-5f) << c.match;
    }
    // A screen without size gives the neutral factor 1, not 0, which could not be divided by.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({0, 0}), 1.0f);
    // The loop left the match at 0.5; width alone gives the factor 2 that halves the root's rect
    // to 200 by 150.
    scaler->SetMatchWidthOrHeight(0);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(scene.root->rect().size(), Vector2(200, 150));
    // Canvas world space stays screen pixels.
    EXPECT_EQ(scene.root->worldRect().size(), Vector2(400, 300));
}

} // namespace
