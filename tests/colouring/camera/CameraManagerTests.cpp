/*
 * Checks the animated zoom and movement of the picture camera, and the framings built from them
 * for the sharing preview and the end page. Each test builds a rig, starts an animation by a
 * direct call or a bus signal, and runs frames until the manager reports that it has stopped.
 * Durations are counted in frames at 60 per second, with one frame of tolerance for where the
 * first step falls. A zoom coefficient of 1 is the full view and smaller values are closer.
 */
#include "CameraRig.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using camtest::CameraRig;
using camtest::RigOptions;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int FramesPerSecond = 60; // the harness's fixed delta

// Frames run until `predicate` is false, at most `limit`.
int FramesWhile(CameraRig& rig, const std::function<bool()>& predicate, int limit = 600) {
    int frames = 0;
    // The predicate is tested before each frame, so an animation that is already over gives 0. One
    // that fails to end gives the limit, 600 frames or ten seconds, and fails the caller's count
    // instead of blocking the run.
    while (predicate() && frames < limit) {
        rig.Frame();
        ++frames;
    }
    return frames;
}

} // namespace

TEST(CameraManager, ZoomMovesAtConstantSpeedAndARestartContinuesFromWhereItIs) {
    CameraRig rig;
    ASSERT_FLOAT_EQ(rig.pinch->ZoomCoef(), 1.0f);
    rig.cameraManager->OnZooming(true, 0.5f, -1.0f, 1.0f);
    EXPECT_TRUE(rig.cameraManager->IsZooming());
    EXPECT_NEAR(rig.pinch->ZoomCoef(), 1.0f - 1.0f / FramesPerSecond, 1e-4f) << "the first step runs at once";
    // The first step ran inside the call, so this counts the remaining ones: about 29 of the 30
    // needed, within the tolerance of 1.
    const int frames = FramesWhile(rig, [&] { return rig.cameraManager->IsZooming(); });
    EXPECT_NEAR(frames, FramesPerSecond / 2, 1) << "0.5 coefficient units at 1 per second";
    EXPECT_FLOAT_EQ(rig.pinch->ZoomCoef(), 0.5f);

    rig.pinch->SetZoomCoef(1.0f);
    rig.cameraManager->OnZooming(true, 0.5f, -1.0f, 1.0f);
    // The step made by the call plus these 14 make 15 steps of 1/60, so the coefficient is 1 -
    // 0.25 = 0.75.
    rig.Frame(14);
    const float halfWay = rig.pinch->ZoomCoef();
    EXPECT_NEAR(halfWay, 0.75f, 1e-3f);
    rig.cameraManager->OnZooming(true, 0.5f, -1.0f, 1.0f);
    EXPECT_LT(rig.pinch->ZoomCoef(), halfWay) << "no jump back";
    const int rest = FramesWhile(rig, [&] { return rig.cameraManager->IsZooming(); });
    // The 15 steps before the restart and the rest after it still add up to 30, so restarting
    // costs no time. Beginning again from 1 would need about 45.
    EXPECT_NEAR(15 + rest, FramesPerSecond / 2, 1);
    EXPECT_FLOAT_EQ(rig.pinch->ZoomCoef(), 0.5f);
}

TEST(CameraManager, ZoomTargetsAreClampedAndSpeedIsScaledByTheCoefficient) {
    struct Case {
        bool zoomin;
        float from;
        float target;
        float speed;
        float coef;
        float reached;
        int frames;
    };
    // Duration is the clamped distance over speed x coef, and a speed of -1 stands for the default
    // of 1 per second. A target of 1.7 stops at 1, so 0.5 units take 30 frames. Speed 0.5 with
    // coef 2 is again 1 per second, and speed 2 halves the time to 15 frames.
    const std::array<Case, 4> cases = {{
        {false, 0.5f, 1.7f, -1.0f, 1.0f, 1.0f, 30},
        {true, 0.5f, -0.2f, -1.0f, 1.0f, 0.0f, 30},
        {true, 1.0f, 0.5f, 0.5f, 2.0f, 0.5f, 30},
        {true, 1.0f, 0.5f, 2.0f, 1.0f, 0.5f, 15},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.from << " -> " << c.target << " speed " << c.speed << " x " << c.coef);
        CameraRig rig;
        rig.pinch->SetZoomCoef(c.from);
        std::vector<float> heard;
        auto subscription = rig.pinch->onZooming.Subscribe([&](float coef) { heard.push_back(coef); });
        rig.cameraManager->OnZooming(c.zoomin, c.target, c.speed, c.coef);
        const int frames = FramesWhile(rig, [&] { return rig.cameraManager->IsZooming(); });
        EXPECT_NEAR(frames, c.frames, 1);
        ASSERT_FALSE(heard.empty());
        EXPECT_FLOAT_EQ(heard.back(), c.reached);
        // The clamp must hold for each value sent to listeners on the way, not just for the last
        // one.
        for (float coef : heard) {
            EXPECT_GE(coef, 0.0f);
            EXPECT_LE(coef, 1.0f);
        }
    }
}

TEST(CameraManager, ZoomStopLeavesTheCoefficientWhereItWas) {
    CameraRig rig;
    rig.cameraManager->OnZooming(true, 0.2f, -1.0f, 1.0f);
    rig.Frame(5);
    // Six steps have brought the coefficient to about 0.9, well short of 0.2, so the zoom is still
    // under way when it is stopped.
    rig.cameraManager->OnZoomingStop();
    const float stopped = rig.pinch->ZoomCoef();
    rig.Frame(10);
    EXPECT_FALSE(rig.cameraManager->IsZooming());
    EXPECT_FLOAT_EQ(rig.pinch->ZoomCoef(), stopped);
}

TEST(CameraManager, MoveTakesOneOverSpeedSecondsWhateverTheDistanceAndKeepsTheDepth) {
    struct Case {
        float speed;
        Vector2 target;
        int frames;
    };
    // Speed here is a rate of progress and not of distance: 2 means half a second, 30 frames. The
    // default, asked for with -1, takes 60 frames for the near target and the far one alike.
    const std::array<Case, 3> cases = {{
        {2.0f, {1.0f, 2.0f}, 30},
        {-1.0f, {1.0f, 2.0f}, 60},
        {-1.0f, {-30.0f, 8.0f}, 60},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        CameraRig rig;
        rig.cameraManager->OnTranslate(false, c.target, c.speed);
        EXPECT_TRUE(rig.cameraManager->IsTranslating());
        const int frames = FramesWhile(rig, [&] { return rig.cameraManager->IsTranslating(); });
        EXPECT_NEAR(frames, c.frames, 1);
        const Vector3 p = rig.CameraPosition();
        EXPECT_FLOAT_EQ(p.x, c.target.x);
        EXPECT_FLOAT_EQ(p.y, c.target.y);
        EXPECT_FLOAT_EQ(p.z, -10.0f);
    }
}

TEST(CameraManager, ScaleCoefficientAndPreviewPositionFollowTheScreen) {
    struct Case {
        int width, height;
        float scale;
        float row; // the screen row, as a share of the height, that the preview centres
    };
    // Both scales equal 9.6 x height / width: 1920 / 1080 gives 17.0667 and 2048 / 1536 gives
    // 12.8. The rows put the preview below the origin: 0.610625 gives y = -(1.22125 - 1) x 5 =
    // -1.10625, and 0.6475 gives -1.475.
    const std::array<Case, 2> cases = {{
        {1080, 1920, 17.0667f, 0.610625f},
        {1536, 2048, 12.8f, 0.6475f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        RigOptions options;
        options.width = c.width;
        options.height = c.height;
        options.cameraSize = 5.0f; // the camera as it wakes, at (0, 0)
        CameraRig rig(options);
        EXPECT_NEAR(rig.cameraManager->GetScaleCoef(), c.scale, 1e-3f);
        // World y of that row through a camera of size 5 at the origin: (2 row - 1) x 5.
        const Vector3 preview = rig.cameraManager->GetPreviewPosition();
        EXPECT_FLOAT_EQ(preview.x, 0.0f);
        EXPECT_NEAR(preview.y, -(2.0f * c.row - 1.0f) * 5.0f, 1e-4f);
        EXPECT_FLOAT_EQ(preview.z, 0.0f);

        // Given its camera after waking, it takes the same position.
        rig.camera->SetOrthographicSize(5.0f);
        auto* late = engine::GameObject::Create("Late")->AddComponent<CameraManager>();
        late->SetCamera(rig.camera);
        EXPECT_NEAR(late->GetPreviewPosition().y, preview.y, 1e-4f);
    }
}

TEST(CameraManager, SharingPreviewFramesThePictureAndReturnsToTheRightView) {
    struct Case {
        const char* name;
        bool completed;
        bool continued; // the picture is restarted while the preview shows
        float zoomBack;
        Vector2 positionBack;
    };
    // Closing the preview restores the zoom and position held when it opened only while the
    // picture is still being coloured. A completed picture, or one restarted during the preview,
    // returns to the full view at the origin.
    const std::array<Case, 3> cases = {{
        {"colouring", false, false, 0.4f, {1.0f, -1.0f}},
        {"completed", true, false, 1.0f, {0.0f, 0.0f}},
        {"continued", false, true, 1.0f, {0.0f, 0.0f}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        int zoominFinished = 0;
        int zoomoutFinished = 0;
        auto in = rig.bus->Subscribe<OnSharingZoominFinishedSignal>([&] { ++zoominFinished; });
        auto out = rig.bus->Subscribe<OnSharingZoomoutFinishedSignal>([&] { ++zoomoutFinished; });
        rig.pinch->SetZoomCoef(0.4f);
        rig.camera->GetTransform()->SetPosition({1.0f, -1.0f, -10.0f});
        // Completion has to be announced before the preview opens, because it selects the view to
        // return to. The flag is consumed on the way back, as the check of completeImage() below
        // shows.
        if (c.completed) {
            rig.bus->Fire(CompleteImageSignal{});
        }
        rig.bus->Fire(OnSharingZoominSignal{});
        EXPECT_TRUE(rig.cameraManager->IsPreviewFraming());
        ASSERT_TRUE(rig.harness.RunUntil([&] { return zoominFinished > 0; }, 200));
        EXPECT_FLOAT_EQ(rig.pinch->ZoomCoef(), 1.0f);
        const Vector3 preview = rig.cameraManager->GetPreviewPosition();
        EXPECT_FLOAT_EQ(rig.CameraPosition().x, preview.x);
        EXPECT_FLOAT_EQ(rig.CameraPosition().y, preview.y);
        // The restart comes after the opening framing has finished and before the closing one
        // starts, so it must replace a view that was already remembered.
        if (c.continued) {
            rig.bus->Fire(ContinueColoringImageSignal{true});
        }

        rig.bus->Fire(OnSharingZoomoutSignal{});
        ASSERT_TRUE(rig.harness.RunUntil([&] { return zoomoutFinished > 0; }, 200));
        EXPECT_NEAR(rig.pinch->ZoomCoef(), c.zoomBack, 1e-5f);
        EXPECT_FLOAT_EQ(rig.CameraPosition().x, c.positionBack.x);
        EXPECT_FLOAT_EQ(rig.CameraPosition().y, c.positionBack.y);
        EXPECT_FLOAT_EQ(rig.CameraPosition().z, -10.0f);
        EXPECT_FALSE(rig.cameraManager->completeImage());
        EXPECT_EQ(zoominFinished, 1);
        EXPECT_EQ(zoomoutFinished, 1);
    }
}

TEST(CameraManager, ClosingThePreviewHalfWayStopsTheOpeningFraming) {
    CameraRig rig;
    int zoominFinished = 0;
    auto in = rig.bus->Subscribe<OnSharingZoominFinishedSignal>([&] { ++zoominFinished; });
    rig.pinch->SetZoomCoef(0.4f);
    rig.bus->Fire(OnSharingZoominSignal{});
    rig.Frame(10);
    rig.bus->Fire(OnSharingZoomoutSignal{});
    // Two seconds give a leftover opening animation time to report its end or to pull the zoom
    // away from 0.4.
    rig.Frame(120);
    EXPECT_EQ(zoominFinished, 0);
    EXPECT_NEAR(rig.pinch->ZoomCoef(), 0.4f, 1e-5f);
}

TEST(CameraManager, EndPageZoomsFullyOutAndCentresBelowTheMiddle) {
    CameraRig rig;
    rig.pinch->SetZoomCoef(0.3f);
    rig.camera->GetTransform()->SetPosition({1.5f, 1.5f, -10.0f});
    rig.bus->Fire(OnEndGameZoomSignal{});
    // The zoom from 0.3 to 1 and the move start together and must both fit into one second; two
    // frames are added as a margin.
    rig.Frame(FramesPerSecond + 2);
    EXPECT_FALSE(rig.cameraManager->IsZooming());
    EXPECT_FALSE(rig.cameraManager->IsTranslating());
    EXPECT_FLOAT_EQ(rig.pinch->ZoomCoef(), 1.0f);
    EXPECT_FLOAT_EQ(rig.CameraPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(rig.CameraPosition().y, -3.5f);
}
