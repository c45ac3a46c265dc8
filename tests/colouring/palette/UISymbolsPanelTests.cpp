#include "PaletteFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"

class UISymbolsPanelTest : public PaletteFixture {};

// A restart rebuilds the strip: the previous items leave the layout at once and are destroyed at
// the end of the frame; the new ones are numbered from 1 again.
TEST_F(UISymbolsPanelTest, ARebuildReplacesThePreviousItems) {
    BuildScreen();
    Palette(3);
    std::vector<engine::Ref<UISymbolItem>> old;
    for (UISymbolItem* item : panel->symbolItems()) {
        old.emplace_back(item);
    }
    std::vector<LayerSymbolItem*> again = {MakeSymbol("x"), MakeSymbol("y")};
    panel->SetSymbols(again);
    ASSERT_EQ(panel->symbolItems().size(), 2u);
    EXPECT_EQ(Item(0)->Symbol(), again[0]);
    EXPECT_EQ(Item(1)->numberText()->text(), "2");
    for (const auto& item : old) {
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->GetGameObject()->activeSelf());
    }
    harness.RunFrames(1);
    for (const auto& item : old) {
        EXPECT_FALSE(item);
    }
    EXPECT_EQ(panel->scrollRect()->content()->childCount(), 2);
    EXPECT_EQ(UISymbolItem::symbolInstance(), panel->baseSymbolItem());
}

// The strip slides away when the picture is complete and comes back with the next palette.
TEST_F(UISymbolsPanelTest, TheStripSlidesAwayAtCompletionAndBackOnARebuild) {
    BuildScreen();
    Palette(2);
    auto* rect = dynamic_cast<engine::RectTransform*>(panel->GetTransform());
    const engine::Vector2 shown = rect->anchoredPosition();
    bus->Fire(CompleteImageSignal{});
    RunWhile([&] { return panel->positionTweener()->Active(); });
    EXPECT_LT(rect->anchoredPosition().y, shown.y - 200.0f);

    Palette(2);
    RunWhile([&] { return panel->positionTweener()->Active(); });
    EXPECT_EQ(rect->anchoredPosition(), shown);
}

// Only in the tutorial, two frames after the first, the strip goes back to its start and is blocked.
TEST_F(UISymbolsPanelTest, TheTutorialBlocksTheStripAtItsStart) {
    bool firstBuild = true;
    for (const bool tutorialOn : {false, true}) {
        SCOPED_TRACE(tutorialOn);
        tutorialRuns = tutorialOn;
        if (!firstBuild) {
            engine::Object::DestroyImmediate(canvasObject);
        }
        BuildScreen(firstBuild);
        firstBuild = false;
        Palette(12);
        engine::ScrollRect* scroll = panel->scrollRect();
        harness.RunFrames(1);
        scroll->SetHorizontalNormalizedPosition(1.0f);
        ASSERT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-3f);
        EXPECT_FALSE(panel->blockScrollRect()->enabled());
        harness.RunFrames(2);
        EXPECT_EQ(panel->blockScrollRect()->enabled(), tutorialOn);
        if (tutorialOn) {
            EXPECT_NEAR(scroll->normalizedPosition().x, 0.0f, 1e-3f);
        }
    }
}
