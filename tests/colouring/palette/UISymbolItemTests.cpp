#include "PaletteFixture.h"
#include "colouring/picture/LayerImageItem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

using engine::Color;

namespace {

void ExpectColor(Color expected, Color actual, const char* what) {
    EXPECT_NEAR(expected.r, actual.r, 1e-4f) << what;
    EXPECT_NEAR(expected.g, actual.g, 1e-4f) << what;
    EXPECT_NEAR(expected.b, actual.b, 1e-4f) << what;
    EXPECT_NEAR(expected.a, actual.a, 1e-4f) << what;
}

} // namespace

class UISymbolItemTest : public PaletteFixture {};

TEST_F(UISymbolItemTest, TheTemplateHidesItselfAndCopiesDoNotTakeItsPlace) {
    BuildScreen();
    UISymbolItem* base = panel->baseSymbolItem();
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->GetGameObject()->activeSelf());
    EXPECT_EQ(UISymbolItem::symbolInstance(), base);
    EXPECT_EQ(UIActionItem::_gameConfig(), &config);

    Palette(3);
    ASSERT_EQ(panel->symbolItems().size(), 3u);
    EXPECT_EQ(UISymbolItem::symbolInstance(), base);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Item(i)->GetGameObject()->activeInHierarchy());
        EXPECT_EQ(Item(i)->numberText()->text(), std::to_string(i + 1));
        EXPECT_EQ(Item(i)->index(), static_cast<int>(i));
    }
}

// Light colours get a half-transparent black mark and a darkened bar, dark ones a white mark and a
// lightened bar; the pressed background takes the bar background at half alpha.
TEST_F(UISymbolItemTest, ContrastColoursFollowTheLuminance) {
    struct Case {
        const char* name;
        Color colour;
        Color mark;
        Color fill;
        Color barBackground;
    };
    const Case cases[] = {
        {"yellow", {1, 1, 0, 1}, {0, 0, 0, 0.5f}, {0.65f, 0.65f, 0, 1}, {0.85f, 0.85f, 0, 1}},
        {"blue", {0, 0, 1, 1}, {1, 1, 1, 1}, {0.3f, 0.3f, 1, 1}, {0.5f, 0.5f, 1, 1}},
        // L = 0.6 exactly is not light.
        {"grey 0.6", {0.6f, 0.6f, 0.6f, 1}, {1, 1, 1, 1}, {0.72f, 0.72f, 0.72f, 1}, {0.8f, 0.8f, 0.8f, 1}},
    };
    BuildScreen();
    std::vector<LayerSymbolItem*> symbols;
    for (const Case& c : cases) {
        symbols.push_back(MakeSymbol(c.name, c.colour));
    }
    panel->SetSymbols(symbols);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const UISymbolItem* item = Item(i);
        ExpectColor(cases[i].colour, item->backgroundImage()->color(), "background");
        ExpectColor(cases[i].mark, item->numberText()->color(), "number");
        ExpectColor(cases[i].mark, item->rawImage()->color(), "pattern");
        ExpectColor(cases[i].fill, item->progressBarImage()->color(), "bar fill");
        ExpectColor(cases[i].barBackground, item->progressBarBackground()->color(), "bar background");
        Color pressed = cases[i].barBackground;
        pressed.a = 0.5f;
        ExpectColor(pressed, item->pressedBackground()->color(), "pressed background");
    }
}

TEST_F(UISymbolItemTest, NumbersViewShowsTheNumberInsteadOfThePattern) {
    BuildScreen();
    RuntimeGameConfig::Numbers = true;
    Palette(2);
    EXPECT_TRUE(Item(0)->numberText()->GetGameObject()->activeSelf());
    EXPECT_FALSE(Item(0)->rawImage()->GetGameObject()->activeSelf());

    bus->Fire(SwitchNumberViewSignal{false});
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Item(i)->numberText()->GetGameObject()->activeSelf());
        EXPECT_TRUE(Item(i)->rawImage()->GetGameObject()->activeSelf());
    }
}

// Items 1-10 enter one after another, 0.1 s apart, each in about half a second; the rest appear in
// place; only the first intro signal counts.
TEST_F(UISymbolItemTest, TwelveColoursSlideInTenOfThemOneAfterAnother) {
    BuildScreen();
    Palette(12);
    bus->Fire(PlayViewerTweenSignal{true});
    EXPECT_FALSE(Item(0)->mooving());
    EXPECT_TRUE(Item(0)->firstStart());

    const float firedAt = engine::Time::time();
    bus->Fire(PlayViewerTweenSignal{false});
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Slide(Item(i)), (engine::Vector3{0, -100, 0})) << i;
    }
    EXPECT_EQ(Slide(Item(10)), engine::Vector3{});
    EXPECT_EQ(Slide(Item(11)), engine::Vector3{});
    EXPECT_FALSE(Item(10)->mooving());

    std::vector<float> leftStart(10, -1.0f);
    std::vector<float> arrived(10, -1.0f);
    harness.RunUntil(
        [&] {
            const float now = engine::Time::time() - firedAt;
            for (std::size_t i = 0; i < 10; ++i) {
                const engine::Vector3 at = Slide(Item(i));
                if (leftStart[i] < 0 && at.y > -100.0f) {
                    leftStart[i] = now;
                }
                if (arrived[i] < 0 && at == engine::Vector3{}) {
                    arrived[i] = now;
                }
            }
            return arrived[9] >= 0;
        },
        200);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const float due = 0.1f * static_cast<float>(i);
        EXPECT_GE(leftStart[i], due - 1e-4f);
        EXPECT_LE(leftStart[i], due + Frame + 1e-4f);
        EXPECT_NEAR(arrived[i] - leftStart[i], 0.5f, 0.05f);
    }

    bus->Fire(PlayViewerTweenSignal{false});
    EXPECT_FALSE(Item(3)->mooving());
    EXPECT_EQ(Slide(Item(3)), engine::Vector3{});
}

// The current item grows (past its size, then back), selecting it again does nothing, selecting
// another shrinks it.
TEST_F(UISymbolItemTest, SelectionGrowsTheCurrentItemOnce) {
    BuildScreen();
    Palette(3);
    UISymbolItem* first = Item(0);
    UISymbolItem* second = Item(1);
    first->button()->onClick().Invoke();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], first->Symbol());
    EXPECT_TRUE(first->isActive());
    float largest = 0.0f;
    harness.RunUntil([&] {
        largest = std::max(largest, Size(first));
        return !first->scaling();
    });
    EXPECT_GT(largest, SelectedSize * 1.04f);
    EXPECT_NEAR(Size(first), SelectedSize, 1.0f);

    const float settled = Size(first);
    first->button()->onClick().Invoke();
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_FALSE(first->scaling());
    harness.RunFrames(5);
    EXPECT_EQ(Size(first), settled);

    second->button()->onClick().Invoke();
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(second->isActive());
    float firstLargest = 0.0f;
    harness.RunUntil([&] {
        firstLargest = std::max(firstLargest, Size(first));
        return !first->scaling() && !second->scaling();
    });
    EXPECT_LE(firstLargest, settled);
    EXPECT_NEAR(Size(first), RestSize, 1.0f);
    EXPECT_NEAR(Size(second), SelectedSize, 1.0f);
    EXPECT_EQ(Size(Item(2)), RestSize);
}

// A tool that does not auto-select (a booster) leaves the palette as it is; one that does takes the
// selection away from the colours.
TEST_F(UISymbolItemTest, OnlyAutoSelectingToolsChangeTheSelection) {
    BuildScreen();
    Palette(2);
    Item(0)->SelectSymbol();
    ASSERT_TRUE(Item(0)->isActive());
    for (const bool autoSelect : {false, true}) {
        SCOPED_TRACE(autoSelect);
        LayerSymbolItem* tool = MakeSymbol(autoSelect ? "tool auto" : "tool");
        tool->AutoSelect = autoSelect;
        bus->Fire(SetSymbolSignal{tool, nullptr});
        EXPECT_EQ(Item(0)->isActive(), !autoSelect);
        EXPECT_FALSE(Item(1)->isActive());
    }
    EXPECT_TRUE(Item(0)->Symbol()->AutoSelect);
}

// The checker handed to the controller runs the tap's action; it does nothing once the item is gone.
TEST_F(UISymbolItemTest, TheCheckerRunsTheActionWhileTheItemLives) {
    BuildScreen();
    Palette(1);
    CanUseCheckerCallback checker;
    auto keep = bus->Subscribe<SetSymbolSignal>([&](const SetSymbolSignal& s) { checker = s.CanUseChecker; });
    Item(0)->SelectSymbol();
    ASSERT_TRUE(checker);
    int runs = 0;
    checker([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    engine::Object::DestroyImmediate(Item(0)->GetGameObject());
    checker([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST_F(UISymbolItemTest, InTheTutorialOnlyTheFirstTwoItemsAskTheirStep) {
    tutorialRuns = true;
    BuildScreen();
    Palette(3);
    for (std::size_t i = 0; i < 3; ++i) {
        Item(i)->button()->onClick().Invoke();
    }
    const std::vector<GameEnums::TutorialAction> asked = {GameEnums::TutorialAction::SymbolSelect,
                                                          GameEnums::TutorialAction::Symbol2Select};
    EXPECT_EQ(tutorial.askedActions(), asked);
    const std::vector<LayerSymbolItem*> expected = {Item(0)->Symbol(), Item(1)->Symbol()};
    EXPECT_EQ(selected, expected);
}

class UISymbolItemGateTest : public PaletteFixture, public ::testing::WithParamInterface<bool> {};

// Outside the tutorial, or with no tutorial gate bound (the tutorial then counts as not running),
// every item selects and nothing is asked.
TEST_P(UISymbolItemGateTest, EveryItemSelects) {
    const bool gateBound = GetParam();
    tutorialRuns = !gateBound;
    BuildScreen(gateBound);
    Palette(3);
    for (std::size_t i = 0; i < 3; ++i) {
        Item(i)->button()->onClick().Invoke();
    }
    EXPECT_EQ(selected.size(), 3u);
    EXPECT_TRUE(tutorial.askedActions().empty());
}

INSTANTIATE_TEST_SUITE_P(OutsideTheTutorialOrWithoutItsGate, UISymbolItemGateTest, ::testing::Bool());

TEST_F(UISymbolItemTest, ProgressOnlyGrowsAndIgnoresOtherColours) {
    BuildScreen();
    std::vector<LayerSymbolItem*> symbols = Palette(2);
    bus->Fire(ProgressSymbolSignal{symbols[0], 0.4f});
    bus->Fire(ProgressSymbolSignal{symbols[1], 0.1f});
    RunWhile([&] { return Item(0)->progressing() || Item(1)->progressing(); });
    EXPECT_FLOAT_EQ(Item(0)->progressBar()->value(), 0.4f);
    EXPECT_FLOAT_EQ(Item(1)->progressBar()->value(), 0.1f);

    bus->Fire(ProgressSymbolSignal{symbols[0], 0.3f});
    harness.RunFrames(30);
    EXPECT_FLOAT_EQ(Item(0)->progressBar()->value(), 0.4f);
    EXPECT_FALSE(Item(0)->done());
}

// Two targets in a row used to start two fill tasks, each adding the frame time: the bar filled at
// twice the speed. One task fills it, at one bar per second, up to the higher target.
TEST_F(UISymbolItemTest, OverlappingProgressFillsAtOneBarPerSecond) {
    BuildScreen();
    std::vector<LayerSymbolItem*> symbols = Palette(1);
    bus->Fire(ProgressSymbolSignal{symbols[0], 0.6f});
    bus->Fire(ProgressSymbolSignal{symbols[0], 0.8f});
    const float before = Item(0)->progressBar()->value();
    harness.RunFrames(16);
    EXPECT_NEAR(Item(0)->progressBar()->value() - before, 0.25f, 1e-4f);
    RunWhile([&] { return Item(0)->progressing(); });
    EXPECT_FLOAT_EQ(Item(0)->progressBar()->value(), 0.8f);
}

// A complete colour is done: it leaves the selection, slides up 100 while it shrinks, then goes away
// and the strip closes the gap; later signals naming it change nothing.
TEST_F(UISymbolItemTest, ACompleteColourPlaysItsEffectAndLeaves) {
    BuildScreen();
    std::vector<LayerSymbolItem*> symbols = Palette(2);
    UISymbolItem* item = Item(0);
    item->SelectSymbol();
    RunWhile([&] { return item->scaling(); });
    ASSERT_TRUE(item->isActive());

    bus->Fire(ProgressSymbolSignal{symbols[0], 1.0f});
    EXPECT_TRUE(item->done());
    EXPECT_FALSE(item->isActive());
    EXPECT_FALSE(item->shadowImage()->enabled());
    bool slidWhileShrinking = false;
    harness.RunUntil(
        [&] {
            const float y = Slide(item).y;
            const float size = Size(item);
            slidWhileShrinking = slidWhileShrinking || (y > 10 && y < 90 && size > 10 && size < 130);
            return !item->GetGameObject()->activeSelf();
        },
        300);
    EXPECT_TRUE(slidWhileShrinking);
    EXPECT_FALSE(item->GetGameObject()->activeSelf());
    EXPECT_EQ(Slide(item), (engine::Vector3{0, 100, 0}));
    EXPECT_LE(Size(item), 1.0f);

    const float bar = item->progressBar()->value();
    bus->Fire(SetSymbolSignal{symbols[0], nullptr});
    bus->Fire(ProgressSymbolSignal{symbols[0], 0.2f});
    EXPECT_FALSE(item->isActive());
    EXPECT_FALSE(item->scaling());
    EXPECT_FALSE(item->progressing());
    EXPECT_EQ(item->progressBar()->value(), bar);
    EXPECT_TRUE(Item(1)->GetGameObject()->activeSelf());
}

// The hint's answer makes its colour the current one (once) and flashes the pressed background for a
// second; the other items stay as they are.
TEST_F(UISymbolItemTest, TheHintSelectsItsColourAndFlashesIt) {
    BuildScreen();
    std::vector<LayerSymbolItem*> symbols = Palette(3);
    const engine::Vector2 pressedRest = Item(2)->pressedBackgroundScaleTweener()->target()->sizeDelta();
    bus->Fire(StartSearchLayerImageBySymbolSignal{symbols[2], nullptr});
    EXPECT_EQ(selected, std::vector<LayerSymbolItem*>{symbols[2]});
    EXPECT_TRUE(Item(2)->isActive());
    EXPECT_FALSE(Item(0)->isActive());
    harness.RunFrames(32);
    EXPECT_GT(Item(2)->pressedBackgroundScaleTweener()->target()->sizeDelta().x, pressedRest.x);
    harness.RunFrames(40);
    EXPECT_EQ(Item(2)->pressedBackgroundScaleTweener()->target()->sizeDelta(), pressedRest);

    bus->Fire(StartSearchLayerImageBySymbolSignal{symbols[2], nullptr});
    EXPECT_EQ(selected.size(), 1u);
}

// The hint's answer frames the area: the camera goes to its centre at the zoom its size asks for,
// within the camera's limits; the items follow the zoom while they are enabled.
TEST_F(UISymbolItemTest, TheHintZoomsTheCameraToTheArea) {
    AddCameras();
    BuildScreen();
    std::vector<LayerSymbolItem*> symbols = Palette(2);
    struct Case {
        float halfSide;
        engine::Vector3 position;
        float coef;
    };
    // Scale 1920 / (1080 / 1920) / 200 = 17.07; limits 0.1 and 3 times that; target = side x scale x 2.
    const Case cases[] = {
        {0.25f, {1.5f, 2.0f, 0.0f}, 1.0f / 3.0f},
        {0.01f, {-1.0f, 0.5f, 0.0f}, 0.1f / 3.0f},
        {10.0f, {0.0f, 0.0f, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfSide);
        auto* object = engine::GameObject::Create("Area");
        object->GetTransform()->SetPosition(c.position);
        auto* filter = object->AddComponent<engine::MeshFilter>();
        auto mesh = engine::Object::Create<engine::Mesh>();
        const float h = c.halfSide;
        mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        filter->SetSharedMesh(mesh);
        auto* area = object->AddComponent<LayerImageItem>();
        area->Set(filter, nullptr, object->AddComponent<engine::MeshRenderer>(), symbols[1]);

        bus->Fire(StartSearchLayerImageBySymbolSignal{symbols[1], area});
        EXPECT_TRUE(cameraManager->IsTranslating());
        harness.RunUntil([&] { return !cameraManager->IsZooming() && !cameraManager->IsTranslating(); },
                         2000);
        EXPECT_NEAR(pinch->ZoomCoef(), c.coef, 0.01f);
        EXPECT_NEAR(camera->GetTransform()->position().x, c.position.x, 0.05f);
        EXPECT_NEAR(camera->GetTransform()->position().y, c.position.y, 0.05f);
        EXPECT_NEAR(Item(0)->currentZoom(), pinch->ZoomCoef(), 0.01f);
    }

    Item(0)->GetGameObject()->SetActive(false);
    EXPECT_EQ(Item(0)->currentZoom(), 1.0f);
    pinch->SetZoomCoef(0.5f);
    EXPECT_EQ(Item(0)->currentZoom(), 1.0f);
    EXPECT_EQ(Item(1)->currentZoom(), 0.5f);
}
