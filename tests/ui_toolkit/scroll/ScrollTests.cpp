/*
 * Tests scroll helpers on small built scenes: switching off cells outside the viewport, sliding a
 * list until an item meets a pivot, scrolling and widening a texture pattern, and passing pointer
 * events from a cell to its list. ScrollFixture leaves the view inactive, so a test can add and
 * configure components before activating it. EnsureVisibleFixture adds a signal bus and counts the
 * finished signals.
 */
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"
#include "ui_toolkit/scroll/FixRawImagePatternForTable.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"
#include "ui_toolkit/scroll/ScrollSignals.h"
#include "ui_toolkit/scroll/UIEventSurviveForParent.h"
#include "ui_toolkit/scroll/UIRawImageTextureScrolling.h"
#include "ui_toolkit/scroll/UI_ScrollRectOcclusion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using uitest::UiScene;

// The position is set last, once anchors and pivot are at the centre: it is then the offset from
// the parent's middle to the rect's middle, and the size delta equals the size.
RectTransform* Centred(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 position) {
    RectTransform* rect = UiScene::Rect(parent, name, 0, 0, size.x, size.y);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    return rect;
}

// A vertical scroll view 200x200 centred on a 400x400 screen; the content's origin sits on the view's
// centre, so a cell's anchored y is its distance from the viewport's middle.
struct ScrollFixture : ::testing::Test {
    engine::testing::EngineHarness harness;
    UiScene scene{harness, 400, 400};
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;

    ScrollFixture() {
        view = Centred(scene.root, "List", {200, 200}, {0, 0});
        view->GetGameObject()->SetActive(false);
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = Centred(view, "Content", {200, 200}, {0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }

    // On the first call the view is still inactive, so InitByUser is set before the component
    // wakes. The tests leave it on and make the set-up calls themselves.
    UI_ScrollRectOcclusion* Occlusion(bool initByUser = true) {
        auto* occlusion = view->GetGameObject()->AddComponent<UI_ScrollRectOcclusion>();
        occlusion->InitByUser = initByUser;
        view->GetGameObject()->SetActive(true);
        return occlusion;
    }
    RectTransform* Cell(const std::string& name, float y, float height = 50) {
        return Centred(content, name, {200, height}, {0, y});
    }
};

TEST_F(ScrollFixture, CellsOutsideTheMarginAreSwitchedOffInclusively) {
    // Margin: half the viewport (100) + the largest cell height (50) x SizeKoef 1 = 150.
    struct Case {
        float y;
        bool active;
    };
    const std::vector<Case> cases = {{0, true},       {150, true},   {-150, true},
                                     {150.5f, false}, {-151, false}, {400, false}};
    std::vector<RectTransform*> cells;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cells.push_back(Cell("Cell" + std::to_string(i), cases[i].y));
    }
    UI_ScrollRectOcclusion* occlusion = Occlusion();
    occlusion->ReInit();

    EXPECT_FLOAT_EQ(occlusion->disableMargins().y, 150.0f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cells[i]->GetGameObject()->activeSelf(), cases[i].active) << "cell at y " << cases[i].y;
    }

    // Scrolling the content brings the far cell in and pushes the centre one out.
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    harness.RunFrames(1); // the scroll view's first frame only records where the content is
    // Cell5 moves from 400 to 100 and falls within the margin of 150; Cell0 moves from 0 to -300
    // and drops out.
    content->SetAnchoredPosition({0, -300});
    harness.RunFrames(1);
    EXPECT_TRUE(cells[5]->GetGameObject()->activeSelf());
    EXPECT_FALSE(cells[0]->GetGameObject()->activeSelf());
}

TEST_F(ScrollFixture, InitWaitsForItemsAndAttachesOnce) {
    UI_ScrollRectOcclusion* occlusion = Occlusion();
    occlusion->Init();
    // Here hasInit is true while the set-up still waits, and turns false once an Init has found an
    // item.
    EXPECT_TRUE(occlusion->hasInit()) << "no items yet: the set-up stays pending";
    EXPECT_EQ(scroll->onValueChanged().subscriberCount(), 0u);

    Cell("A", 0);
    occlusion->Init();
    EXPECT_FALSE(occlusion->hasInit());
    const Vector2 margins = occlusion->disableMargins();
    // Measured afresh, this taller cell would give a margin of 100 + 300 = 400. Init keeps the 150
    // from the first cell and does not subscribe again, which would run the check twice for one
    // scroll.
    Cell("B", -60, 300);
    occlusion->Init();
    EXPECT_EQ(scroll->onValueChanged().subscriberCount(), 1u);
    EXPECT_EQ(occlusion->registeredItems().size(), 2u) << "a later Init registers new children";
    EXPECT_EQ(occlusion->disableMargins().y, margins.y) << "margins are fixed at the first set-up";
}

TEST_F(ScrollFixture, DisableChildHidesOnlyTheFirstChild) {
    // At 500 the cell lies beyond the margin of 150. With disableChild the cell object itself
    // stays on and its first child goes off instead.
    RectTransform* far = Cell("Far", 500);
    RectTransform* inner = UiScene::Rect(far, "Inner", 0, 0, 10, 10);
    UI_ScrollRectOcclusion* occlusion = Occlusion();
    occlusion->disableChild = true;
    occlusion->ReInit();
    EXPECT_TRUE(far->GetGameObject()->activeSelf());
    EXPECT_FALSE(inner->GetGameObject()->activeSelf());
}

TEST_F(ScrollFixture, PitchPlacesCellsAndSizesTheContent) {
    auto* group = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->SetSpacing(20);
    group->SetPadding(engine::RectOffset{0, 0, 10, 10});
    group->SetChildControlHeight(false);
    UI_ScrollRectOcclusion* occlusion = Occlusion();

    // The list starts empty with its layout on. Each later cell is then placed before it is added,
    // since GetPosition continues from the cells added so far.
    occlusion->ClearItems();
    occlusion->SetStatusGridComponents(true);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) {
        RectTransform* cell = Cell("Cell" + std::to_string(i), 0, 300);
        // The first cell has no predecessor to continue from, so the test places it: -160 is the
        // 10 of top padding plus half of 300.
        if (i == 0) {
            cell->SetAnchoredPosition({0, -160});
        } else {
            cell->SetAnchoredPosition(occlusion->GetPosition());
            EXPECT_FALSE(group->enabled()) << "the first GetPosition switches the layout off";
        }
        occlusion->AddItem(cell);
        cells.push_back(cell);
    }
    // The pitch is cell height plus spacing, 300 + 20 = 320.
    EXPECT_FLOAT_EQ(cells[3]->anchoredPosition().y, cells[2]->anchoredPosition().y - 320.0f);
    occlusion->UpdateContentSize();
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 320.0f * 4 + 20.0f);
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 200.0f) << "the cross axis keeps its size";
}

TEST_F(ScrollFixture, EmptyListGivesUnitContentSize) {
    UI_ScrollRectOcclusion* occlusion = Occlusion();
    occlusion->UpdateContentSize();
    // With nothing registered the scroll axis gets size 1, not 0, and the cross axis is left as it
    // was.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 1.0f);
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 200.0f);
}

TEST_F(ScrollFixture, LayoutSwitchesOffAtTheThirdAddUnlessNotNeeded) {
    auto* group = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // Both rounds share one view, so each ends by switching the layout back on and destroying its
    // occlusion component at once; the second round then starts from an enabled layout with a
    // single helper.
    for (bool need : {true, false}) {
        UI_ScrollRectOcclusion* occlusion = Occlusion();
        occlusion->needDisabledGridComponents = need;
        occlusion->ClearItems();
        occlusion->SetStatusGridComponents(true);
        occlusion->AddItem(Cell("A", 0));
        occlusion->AddItem(Cell("B", 0));
        EXPECT_TRUE(group->enabled());
        occlusion->AddItem(Cell("C", 0));
        EXPECT_EQ(group->enabled(), !need) << "need " << need;
        group->SetEnabled(true);
        engine::Object::DestroyImmediate(occlusion);
    }
}

// The subscriptions are declared after the bus, so they are destroyed first, while the bus still
// exists.
struct EnsureVisibleFixture : ScrollFixture {
    engine::SignalBus bus;
    int zoomIn = 0;
    int zoomOut = 0;
    engine::SignalSubscription inSubscription;
    engine::SignalSubscription outSubscription;

    EnsureVisibleFixture() {
        (void)bus.DeclareSignal<OnSharingZoominFinishedSignal>();
        (void)bus.DeclareSignal<OnSharingZoomoutFinishedSignal>();
        inSubscription = bus.Subscribe<OnSharingZoominFinishedSignal>([this] { ++zoomIn; });
        outSubscription = bus.Subscribe<OnSharingZoomoutFinishedSignal>([this] { ++zoomOut; });
    }
};

TEST_F(EnsureVisibleFixture, CentreAndResetRestoreExactly) {
    engine::Screen::SetSize(900, 1600); // 9:16: the vertical factor is (nearly) 1
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    RectTransform* target = Cell("Target", -40);
    // The item is at -40 and the pivot at 50 from the same centre, so the content has to rise by
    // 50 - (-40) = 90.
    RectTransform* pivot = Centred(view, "Pivot", {10, 10}, {0, 50});
    auto* ensure = view->GetGameObject()->AddComponent<ScrollRectEnsureVisible>();
    ensure->SetPreviewPivot(pivot);
    ensure->SetSignalBus(&bus);
    view->GetGameObject()->SetActive(true);
    EXPECT_EQ(ScrollRectEnsureVisible::instance(), ensure);
    const engine::Vector3 before = content->localPosition();

    ensure->CenterOnItem(target);
    // A clamped 200-high content in a 200-high view could not move by 90, so the limit and the
    // inertia are lifted for the slide, and the return has to put both back.
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Unrestricted);
    EXPECT_FALSE(scroll->inertia());
    harness.RunUntil([&] { return !ensure->sliding(); }, 200);
    EXPECT_EQ(zoomIn, 1);
    EXPECT_NEAR(content->localPosition().y - before.y, 90.0f, 0.05f);

    ensure->ResetPosition();
    harness.RunUntil([&] { return !ensure->sliding(); }, 200);
    harness.RunFrames(2);
    EXPECT_EQ(zoomOut, 1);
    EXPECT_EQ(zoomIn, 1);
    // The way out allows an error of 0.05, but the way back must end on the starting value, or
    // repeated visits would shift the list little by little.
    EXPECT_FLOAT_EQ(content->localPosition().y, before.y);
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_TRUE(scroll->inertia());
}

TEST_F(EnsureVisibleFixture, InstanceEndsWithItsObject) {
    auto* ensure = view->GetGameObject()->AddComponent<ScrollRectEnsureVisible>();
    view->GetGameObject()->SetActive(true);
    ASSERT_EQ(ScrollRectEnsureVisible::instance(), ensure);
    // Destroying the object must clear the shared instance pointer, which would otherwise point at
    // a freed component.
    engine::Object::DestroyImmediate(view->GetGameObject());
    EXPECT_EQ(ScrollRectEnsureVisible::instance(), nullptr);

    auto* other = engine::GameObject::Create<RectTransform>("Other");
    other->AddComponent<ScrollRect>();
    auto* next = other->AddComponent<ScrollRectEnsureVisible>();
    EXPECT_EQ(ScrollRectEnsureVisible::instance(), next);
}

TEST(ScrollRectEnsureVisibleMath, ZeroSizedScreenDoesNotDivideByZero) {
    engine::testing::EngineHarness harness;
    engine::Screen::SetSize(0, 0);
    RectTransform* rect = uitest::UiScene::Rect(nullptr, "Free", 0, 0, 100, 100);
    // The 100x100 rect sits at 0, 0, so its relative point 0.5, 0.5 is 50, 50. A zero screen size
    // must leave that result intact.
    const engine::Vector3 point = ScrollRectEnsureVisible::GetWidgetWorldPoint(rect, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(point.x, 50.0f);
    EXPECT_FLOAT_EQ(point.y, 50.0f);
}

TEST(ScrollUtilities, TextureOffsetAccumulatesAndTabletTilingGrows) {
    engine::testing::EngineHarness harness(0.25f);
    engine::Screen::SetSize(1600, 2560);
    auto* object = engine::GameObject::Create<RectTransform>("Pattern");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::RawImage>();
    image->SetUvRect({0, 0, 2, 3});
    auto* scrolling = object->AddComponent<UIRawImageTextureScrolling>();
    scrolling->SetImage(image);
    scrolling->SetSpeed({1.0f, -2.0f});
    auto* fix = object->AddComponent<FixRawImagePatternForTable>();
    fix->SetRawImage(image);

    // The diagonal is about 3019 pixels: roughly 60 inches at 50 dpi and 5 inches at 600. The
    // tablet round widens the tiling from 2 to 3 and the phone round leaves it.
    for (auto [dpi, width] : {std::pair{50.0f, 3.0f}, std::pair{600.0f, 2.0f}}) {
        engine::Screen::SetDpi(dpi); // 1600x2560 at 50 dpi is a tablet, at 600 dpi a phone
        // This also puts the image's offset back to 0, yet x ends at 2 after two rounds of one
        // second at speed 1: the running offset is kept by the scrolling component, not read back
        // from the image.
        image->SetUvRect({0, 0, 2, 3});
        object->SetActive(true);
        harness.RunFrames(4); // one second
        EXPECT_FLOAT_EQ(image->uvRect().width, width) << "dpi " << dpi;
        object->SetActive(false);
        // A new component gives the second dpi value a fresh adjustment. It is added while the
        // object is off, so it has its image before it starts.
        engine::Object::DestroyImmediate(fix);
        fix = object->AddComponent<FixRawImagePatternForTable>();
        fix->SetRawImage(image);
    }
    EXPECT_FLOAT_EQ(image->uvRect().x, 2.0f) << "not wrapped: two seconds at 1 per second";
    EXPECT_FLOAT_EQ(image->uvRect().y, -4.0f);
}

// Counts the clicks that reach the list itself.
class ClickCounter : public engine::Component, public engine::IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

TEST_F(ScrollFixture, EventsInsideAListReachTheListAndADragCancelsTheClick) {
    // The content is no taller than the view, so it needs an unrestricted list to be dragged, and
    // without inertia it stays where the release left it.
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    auto* counter = view->GetGameObject()->AddComponent<ClickCounter>();
    RectTransform* cell = Cell("Cell", 0, 100);
    cell->GetGameObject()->AddComponent<engine::Image>();
    // The button takes the press; without the pass-on the list would never hear the tap.
    auto* button = cell->GetGameObject()->AddComponent<engine::Button>();
    int buttonClicks = 0;
    engine::EventSubscription clicked = button->onClick().Subscribe([&buttonClicks] { ++buttonClicks; });
    auto* survive = cell->GetGameObject()->AddComponent<UIEventSurviveForParent>();
    EXPECT_FALSE(survive->isBlockingAll());
    view->GetGameObject()->SetActive(true);
    harness.RunFrames(2);

    // The cell covers y 150 to 250 around the screen's centre, so a press at 200, 200 lands on the
    // button and not on the bare list.
    scene.Down({200, 200});
    scene.Up();
    EXPECT_EQ(counter->clicks, 1) << "a tap reaches the list";
    EXPECT_EQ(buttonClicks, 1);

    const float before = content->anchoredPosition().y;
    scene.Down({200, 200});
    scene.MoveBy({0, 60}, 6);
    scene.Up();
    EXPECT_GT(content->anchoredPosition().y, before + 30.0f) << "the drag scrolls the list";
    EXPECT_EQ(counter->clicks, 1) << "and clicks nothing";
    EXPECT_EQ(buttonClicks, 1);
}

} // namespace
