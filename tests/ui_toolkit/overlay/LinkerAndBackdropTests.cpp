/*
 * Covers two pieces of overlay motion: a linker that turns the scrolled distance of a list into
 * the time value of a panel's position tween, and a white backdrop that moves under a chosen tile
 * and fades. A scroll writes the panel directly, but the result menu's signal hands the panel to
 * the running tween until the zoom-out signal gives control back to the list. The backdrop goes
 * through Activate, Deactivate and Reset in that order.
 */
#include "core/wiring/CoroutineManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/overlay/UITweenLinker.h"
#include "ui_toolkit/overlay/UIWhiteBackgroundImage.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::RectTransform;
using uitest::UiScene;

constexpr float Frame = 1.0f / 64.0f;

// A 200-high list whose 1000-high content hangs from the view's top, and a top panel that the linker
// slides from y 0 to y 100 as the list scrolls.
struct LinkerFixture : ::testing::Test {
    // The signals are declared before the linker is injected, and the panel stays inactive until
    // injection is done, so the linker has its references when it starts. Initialize then names
    // the content whose height divides the distance.
    LinkerFixture() {
        container.BindSignalBus();
        container.DeclareSignal<ShowSharingMenuSignal>();
        container.DeclareSignal<OnSharingZoomoutSignal>();
        bus = container.Resolve<engine::SignalBus>();

        view = UiScene::Box(scene.root, "List", 0, 0, 200, 200)->rectTransform();
        scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        // Unrestricted lets ScrollTo leave the content at any offset, even a negative one such as
        // -300, without it being pulled back.
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        content = UiScene::Rect(view, "Content", 0, 0, 200, 1000);
        // With anchors and pivot at the top edge, anchored y 0 means the list is at its top and y
        // grows by the distance scrolled. As the vertical anchors are equal, the size delta is the
        // height itself, 1000.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);

        panel = UiScene::Rect(scene.root, "TopPanel", 0, 0, 200, 50);
        panel->GetGameObject()->SetActive(false);
        tweener = panel->GetGameObject()->AddComponent<UIRectTransformTweenPositition>();
        tweener->SetTarget(panel);
        tweener->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        tweener->SetConfiguredFinishValue({0.0f, 100.0f});
        linker = panel->GetGameObject()->AddComponent<UITweenLinker>();
        linker->SetScrollRect(scroll);
        linker->SetTweener(tweener);
        linker->SetCheckSharingWindow(true);
        container.Inject(linker);
        panel->GetGameObject()->SetActive(true);
        linker->Initialize(content);
        harness.RunFrames(3);
    }

    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        harness.RunFrames(1);
    }
    float panelY() const { return panel->anchoredPosition().y; }

    engine::testing::EngineHarness harness{Frame};
    UiScene scene{harness};
    engine::Container container;
    engine::SignalBus* bus = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* panel = nullptr;
    UIRectTransformTweenPositition* tweener = nullptr;
    UITweenLinker* linker = nullptr;
};

TEST_F(LinkerFixture, ScrolledDistanceOverContentHeightDrivesThePanel) {
    struct Case {
        float contentY;
        float koef;
        float timeValue;
    };
    // The time value is distance * koef / 1000: 200 with koef 2 gives 0.4, and 900 with koef 2
    // gives 1.8. curDistance keeps values above 1 while the panel stops at y 100; a negative
    // distance counts as 0.
    for (const Case c : {Case{250, 1, 0.25f}, Case{500, 1, 0.5f}, Case{200, 2, 0.4f}, Case{900, 2, 1.8f},
                         Case{-50, 1, 0.0f}}) {
        linker->SetKoef(c.koef);
        ScrollTo(c.contentY);
        EXPECT_NEAR(linker->curDistance(), c.timeValue, 1e-4f) << c.contentY;
        EXPECT_NEAR(panelY(), 100.0f * std::fmin(c.timeValue, 1.0f), 1e-3f) << c.contentY;
    }
}

TEST_F(LinkerFixture, TopToBottomListsMoveThePanelTheOtherWay) {
    linker->SetBottomToTop(false);
    ScrollTo(300); // the content rose: the wrong side for this list
    EXPECT_FLOAT_EQ(panelY(), 0.0f);
    // For this list the negative side counts, as a positive distance: 300 / 1000 = 0.3.
    ScrollTo(-300);
    EXPECT_NEAR(linker->curDistance(), 0.3f, 1e-4f);
}

TEST_F(LinkerFixture, ZeroContentHeightWritesTheStart) {
    ScrollTo(300);
    ASSERT_GT(panelY(), 0.0f);
    // The vertical anchors are equal, so a zero delta makes the height 0. The next scroll must
    // then move the panel from 30 back to its start rather than divide 400 by 0.
    content->SetSizeDelta({0, 0});
    ScrollTo(400);
    EXPECT_FLOAT_EQ(linker->curDistance(), 0.0f);
    EXPECT_FLOAT_EQ(panelY(), 0.0f);
}

TEST_F(LinkerFixture, ResultMenuHoldsThePanelOut) {
    ScrollTo(200); // time value 0.2
    // The panel stands at y 20 when the signal starts the tween, hence the limit checked after 20
    // frames.
    bus->Fire(ShowSharingMenuSignal{SharingMenuStatus::FinishColoring});
    EXPECT_TRUE(tweener->Active());
    harness.RunFrames(20);
    const float during = panelY();
    EXPECT_GT(during, 20.0f);
    // Through the link this scroll would put the panel at y 10.
    ScrollTo(100); // ignored while the menu is open
    EXPECT_GT(panelY(), during);

    bus->Fire<OnSharingZoomoutSignal>();
    EXPECT_FALSE(tweener->Active());
    const float stopped = panelY();
    harness.RunFrames(5);
    EXPECT_FLOAT_EQ(panelY(), stopped); // stays where it was
    // The first scroll after the zoom-out takes over again: 300 / 1000 * 100 = 30, wherever the
    // tween had stopped.
    ScrollTo(300);
    EXPECT_NEAR(panelY(), 30.0f, 1e-3f);
}

TEST_F(LinkerFixture, WithoutTheSharingCheckTheMenuChangesNothing) {
    linker->SetCheckSharingWindow(false);
    ScrollTo(200);
    bus->Fire(ShowSharingMenuSignal{});
    EXPECT_FALSE(tweener->Active());
    ScrollTo(300);
    EXPECT_NEAR(panelY(), 30.0f, 1e-3f);
}

TEST(WhiteBackgroundTest, FollowsTheChosenTileAndReturnsToTheRoot) {
    engine::testing::EngineHarness harness{Frame};
    UiScene scene{harness};
    engine::Container container;
    auto* runner = GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
    container.Bind<CoroutineManager>().FromInstance(runner);

    RectTransform* tile = UiScene::Rect(scene.root, "Tile", 10, 10, 100, 100);
    // Gives the tile a child beforehand, so that sibling index 0 below proves the backdrop was put
    // first and not merely added.
    UiScene::Rect(tile, "Picture", 0, 0, 100, 100);
    engine::Image* backdrop = UiScene::Box(scene.root, "WhiteBackground", 5, 5, 110, 110);
    GameObject* object = backdrop->GetGameObject();
    object->SetActive(false);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    auto* fade = object->AddComponent<UICanvasAlphaTween>();
    fade->SetTarget(group);
    fade->SetSpeedCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    fade->SetDuration(0.25f);
    fade->SetConfiguredFinishValue(1.0f);
    auto* white = object->AddComponent<UIWhiteBackgroundImage>();
    white->SetImage(backdrop);
    white->SetBackgroundTweener(fade);
    container.Inject(white);
    object->SetActive(true);
    harness.RunFrames(1);

    white->Activate(tile);
    EXPECT_EQ(object->GetTransform()->parent(), tile);
    EXPECT_EQ(object->GetTransform()->GetSiblingIndex(), 0);
    EXPECT_TRUE(backdrop->raycastTarget());
    // Keeping the world place instead would give 5 - 10 = -5, as the tile itself stands at x 10.
    EXPECT_FLOAT_EQ(backdrop->rectTransform()->anchoredPosition().x, 5.0f); // local layout kept
    // The fade takes 0.25 s, which is 16 frames of 1/64 s, so 20 frames finish it.
    harness.RunFrames(20);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    white->Deactivate();
    EXPECT_FALSE(backdrop->raycastTarget());
    harness.RunFrames(20);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Reset comes after the fade-out, when alpha is 0 and the change of parent cannot be seen. It
    // leaves the backdrop with no parent at all.
    white->Reset();
    EXPECT_EQ(object->GetTransform()->parent(), nullptr);
    EXPECT_EQ(object->GetTransform()->GetSiblingIndex(), 0);
}

} // namespace
