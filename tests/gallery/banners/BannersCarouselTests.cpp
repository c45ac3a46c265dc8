/*
 * Tests the banner carousel at two levels: the rules for drags and smoothing as plain static
 * functions, and the whole carousel built by BannersFixture. The carousel tests set the banner
 * table first, then call Start and Settle, and then move the strip by a drag, a timeout or a
 * direct Animate. Settle comes before most checks because slides and loads take several frames.
 * The outcome is read from the slot names, the current banner, the dots and the list of requested
 * files.
 */
#include "engine/base/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "gallery/banners/BannerContent.h"
#include "gallery/banners/Dots.h"
#include "tests/gallery/banners/BannersFixture.h"

#include <cmath>

using VQ::Banners::BannersContainer;

namespace {

class BannersCarouselTest : public BannersFixture {
protected:
    VQ::Banners::Dots* dots() const {
        // The true makes the search include inactive objects, which the one-banner test needs
        // because the dots are switched off there.
        return manager->GetGameObject()->GetComponentInChildren<VQ::Banners::Dots>(true);
    }
    // Takes the strip offset as a fraction of Width, so -0.3 is 300 to the left. A frame runs
    // while the strip is held there, and lastDelta is the movement that the release sees.
    void DragTo(float fraction, float lastDelta) {
        engine::PointerEventData pointer;
        strip->OnBeginDrag(pointer);
        strip->strip()->SetAnchoredPosition({fraction * Width, 0.0f});
        harness.RunFrames(1);
        pointer.delta = {lastDelta, 0.0f};
        strip->OnEndDrag(pointer);
    }
};

TEST(BannersContainerRules, WhereADragEnds) {
    constexpr float w = 1000.0f;
    struct Case {
        float x;
        float delta;
        float target;
    };
    const Case cases[] = {
        {-300, 0, -w},  // 30% to the left advances
        {-200, 0, 0},   // 20% without a fast movement snaps back
        {-200, -6, -w}, // a fast movement left of centre advances
        {-200, 6, 0},   // a swipe right with the strip left of centre snaps back
        {300, 0, w},    // 30% to the right goes back a banner
        {200, 6, w},    {200, -6, 0}, {0, 0, 0}, {0, -5, 0}, // exactly the swipe distance is no swipe
    };
    for (const Case& c : cases) {
        // The target is one of exactly -w, 0 or w, so the floats can be compared without a
        // tolerance. The swipe distance is 5, which makes 6 a swipe and 5 not.
        EXPECT_EQ(BannersContainer::DragTarget(c.x, w, c.delta, 5.0f), c.target) << c.x << ", " << c.delta;
    }
}

TEST(BannersContainerRules, TheDampedSlideArrivesWithoutPassingItsTargetEvenWithNoSmoothingTime) {
    for (float smoothing : {0.2f, 0.0f, -1.0f, std::nanf("")}) {
        float position = 0.0f;
        float velocity = 0.0f;
        int frames = 0;
        // The frame limit ends a slide that never arrives, and the check after the loop then
        // reports it.
        while (std::fabs(position + 1000.0f) > BannersContainer::Epsilon && frames < 600) {
            // SmoothingTime turns zero, negative and NaN values into something SmoothDamp can use.
            // The velocity carries over from frame to frame.
            const float next = engine::Mathf::SmoothDamp(
                position, -1000.0f, velocity, BannersContainer::SmoothingTime(smoothing), 1.0f / 60.0f);
            // A NaN position would fail here too, since every comparison with NaN is false.
            ASSERT_LE(next, position) << "moves one way";
            ASSERT_GE(next, -1000.0f) << "never passes the target";
            position = next;
            ++frames;
        }
        EXPECT_LT(frames, 120) << "smoothing " << smoothing;
    }
}

TEST_F(BannersCarouselTest, SlotsRotateForTwoToFiveBannersLoadingAndReleasingAsTheyGo) {
    struct Case {
        int count;
        // Slot names in the order previous, current, next, with "-" for an empty slot. The loads
        // cover the whole case in the order of request; cached is what remains held outside the
        // slots at the end.
        std::vector<std::string> start;
        std::vector<std::string> advanced;
        std::vector<std::string> back;
        std::vector<std::string> loads;
        std::vector<std::string> cached;
    };
    // With four banners the start loads b0, b1 and b3. Advancing needs b2 and releases b3, so
    // going back must load b3 again, while b2 stays cached. With two or three banners nothing is
    // loaded twice.
    const Case cases[] = {
        {2, {"-", "b0", "b1"}, {"-", "b1", "b0"}, {"-", "b0", "b1"}, {"b0", "b1"}, {}},
        {3, {"b2", "b0", "b1"}, {"b0", "b1", "b2"}, {"b2", "b0", "b1"}, {"b0", "b1", "b2"}, {}},
        {4,
         {"b3", "b0", "b1"},
         {"b0", "b1", "b2"},
         {"b3", "b0", "b1"},
         {"b0", "b1", "b3", "b2", "b3"},
         {"b2"}},
        {5,
         {"b4", "b0", "b1"},
         {"b0", "b1", "b2"},
         {"b4", "b0", "b1"},
         {"b0", "b1", "b4", "b2", "b4"},
         {"b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        loads.clear();
        SetLinkBanners(c.count);
        Start();
        Settle();
        EXPECT_EQ(SlotNames(), c.start);
        EXPECT_EQ(dots()->currentIndex(), 0);
        // Called directly, so the case does not have to wait for the show time.
        strip->OnTimeout();
        Settle();
        EXPECT_EQ(SlotNames(), c.advanced);
        EXPECT_EQ(dots()->currentIndex(), 1);
        EXPECT_EQ(strip->stripX(), 0.0f) << "the strip is placed back at the centre";
        // A slide of one width to the right brings the previous banner back.
        strip->Animate(Width);
        Settle();
        EXPECT_EQ(SlotNames(), c.back);
        EXPECT_EQ(dots()->currentIndex(), 0);
        std::vector<std::string> expectedLoads;
        for (const std::string& name : c.loads) {
            expectedLoads.push_back(name + ".banner");
        }
        EXPECT_EQ(loads, expectedLoads);
        EXPECT_EQ(manager->CachedNames(), c.cached);
        // The next case builds a new carousel, so this one has to be gone first.
        Stop();
    }
}

TEST_F(BannersCarouselTest, DragsAdvanceOrSnapBackAndTheStripIgnoresTapsWhileItSlides) {
    SetLinkBanners(3);
    Start();
    Settle();
    engine::GameObject* blocker =
        strip->GetGameObject()->GetTransform()->Find("ClickBlocker")->GetGameObject();
    EXPECT_FALSE(blocker->activeSelf());
    DragTo(-0.2f, 0.0f);
    EXPECT_TRUE(blocker->activeSelf()) << "a snap back blocks taps while it runs";
    Settle();
    EXPECT_EQ(panel->Curr(), "b0");
    EXPECT_FALSE(blocker->activeSelf());
    DragTo(-0.3f, 0.0f);
    // One frame puts the slide under way, so that the busy state can be seen before Settle lets it
    // finish.
    harness.RunFrames(1);
    EXPECT_TRUE(strip->IsBusy());
    EXPECT_TRUE(blocker->activeSelf());
    Settle();
    EXPECT_EQ(panel->Curr(), "b1");
    EXPECT_FALSE(blocker->activeSelf());
    DragTo(0.3f, 0.0f);
    Settle();
    EXPECT_EQ(panel->Curr(), "b0");
}

TEST_F(BannersCarouselTest, WithTwoBannersTheOtherOneIsOnTheSideBeingDraggedTowards) {
    SetLinkBanners(2);
    Start();
    Settle();
    // With two banners slot 0 is empty and this single object serves both sides, so the test
    // follows it by pointer while it changes place.
    auto* other = dynamic_cast<engine::RectTransform*>(panel->Slot(2)->GetTransform());
    engine::PointerEventData pointer;
    strip->OnBeginDrag(pointer);
    strip->strip()->SetAnchoredPosition({120.0f, 0.0f});
    harness.RunFrames(1);
    // Moving the strip right uncovers its left side, so the other banner must be waiting one width
    // to the left.
    EXPECT_EQ(other->anchoredPosition().x, -Width);
    strip->strip()->SetAnchoredPosition({-120.0f, 0.0f});
    harness.RunFrames(1);
    EXPECT_EQ(other->anchoredPosition().x, Width);
    // An offset of 120 is only 12% of the width and would snap back by itself; the fast last
    // movement is what completes the swipe.
    pointer.delta = {20.0f, 0.0f};
    strip->strip()->SetAnchoredPosition({120.0f, 0.0f});
    strip->OnEndDrag(pointer);
    Settle();
    EXPECT_EQ(panel->Curr(), "b1") << "swiping right swaps the two as well";
}

TEST_F(BannersCarouselTest, TheCarouselAdvancesAfterTheShowTimeOnceTheStripIsAtRest) {
    SetLinkBanners(3, 2.0f);
    Start();
    Settle();
    // Rounded because dividing by a float sixtieth may give slightly less than 60, which a plain
    // cast would cut to 59.
    const int perSecond = static_cast<int>(std::lround(1.0f / Frame));
    // This is 150 frames, or 2.5 seconds. The third whole second is the first to exceed the show
    // time, and the next 60 frames reach it.
    harness.RunFrames(perSecond * 5 / 2);
    EXPECT_EQ(panel->Curr(), "b0") << "two whole seconds do not exceed a show time of 2";
    EXPECT_FALSE(strip->IsBusy());
    harness.RunFrames(perSecond);
    // By now the slide may be running or already over; either one proves that the countdown fired.
    EXPECT_TRUE(strip->IsBusy() || panel->Curr() == "b1");
    Settle();
    EXPECT_EQ(panel->Curr(), "b1");
    // A drag holds the countdown; it starts again once the strip is at rest.
    engine::PointerEventData pointer;
    strip->OnBeginDrag(pointer);
    harness.RunFrames(perSecond * 5);
    EXPECT_EQ(panel->Curr(), "b1");
    strip->OnEndDrag(pointer);
    Settle();
    // Another 2.5 seconds is again too short, which shows that the time held by the drag was not
    // counted.
    harness.RunFrames(perSecond * 5 / 2);
    EXPECT_EQ(panel->Curr(), "b1");
}

TEST_F(BannersCarouselTest, OneBannerHasNoDotsNoDragAndNoCountdown) {
    SetLinkBanners(1);
    Start();
    Settle();
    EXPECT_FALSE(dots()->GetGameObject()->activeSelf());
    EXPECT_FALSE(strip->GetGameObject()->GetComponent<engine::ScrollRect>()->enabled());
    // Ten seconds, five times the show time of 2.
    harness.RunFrames(600);
    EXPECT_FALSE(strip->IsBusy());
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"-", "b0", "-"}));
}

TEST_F(BannersCarouselTest, AServerSlideTimeOfZeroStillSlides) {
    SetLinkBanners(3);
    // Has to follow SetLinkBanners, which installs a new table with its own duration, and precede
    // Start.
    RuntimeGameConfig::Instance().Banners().SwitchBannerAnimationDuration = 0.0f;
    Start();
    Settle();
    strip->OnTimeout();
    Settle();
    EXPECT_EQ(panel->Curr(), "b1");
}

TEST_F(BannersCarouselTest, RestartingTheContentLeavesChildrenThatWereOffOff) {
    SetLinkBanners(3);
    Start();
    Settle();
    // With three banners slot 0 is filled, so there is an object here to switch off.
    engine::GameObject* hidden = panel->Slot(0)->GetGameObject();
    hidden->SetActive(false);
    strip->strip()->GetGameObject()->GetComponent<VQ::Banners::BannerContent>()->EnableChilds();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(panel->Slot(1)->GetGameObject()->activeSelf());
}

TEST_F(BannersCarouselTest, DisablingTheCarouselEndsItsLoading) {
    SetLinkBanners(3);
    // Set before Start, because the first loads are requested there and would otherwise be
    // answered at once.
    holdLoads = true;
    Start();
    EXPECT_TRUE(panel->loading());
    panel->GetGameObject()->SetActive(false);
    EXPECT_FALSE(panel->loading());
    // The answer arrives after the carousel was switched off and must not set its loading going
    // again.
    Answer("b0.banner");
    harness.RunFrames(3);
    EXPECT_FALSE(panel->loading()) << "no task is left waiting on the hidden carousel";
}

} // namespace
