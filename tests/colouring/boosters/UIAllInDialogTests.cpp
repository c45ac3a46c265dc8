#include "BoosterFixture.h"
#include "colouring/boosters/BoosterWindowsBuilder.h"
#include "colouring/boosters/UIAllInDialog.h"
#include "core/backkey/BackButtonManager.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"

namespace {

// The all-in dialog from its builder, with the back key; the sharing zoom signals are counted.
class UIAllInDialogTests : public BoosterFixture {
protected:
    UIAllInDialogTests() {
        container.Bind<BackButtonManager>().AsSingle();
        backKey = container.Resolve<BackButtonManager>();
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
        canvas->SetSizeDelta({1080.0f, 1920.0f});
        dialog = BuildAllInDialog(canvas);
        container.Inject(dialog);
        canvasObject->SetActive(true);
        harness.RunFrames(2);
        zoomIn = bus->Subscribe<OnSharingZoominSignal>([this] { ++zoomIns; });
        zoomOut = bus->Subscribe<OnSharingZoomoutSignal>([this] { ++zoomOuts; });
        // Something below the dialog on the back-key stack.
        backKey->AddAction([] {}, &below);
    }

    void OpenAndSettle() {
        dialog->Open(
            true, [this] { ++confirmed; }, [this] { ++declined; });
        harness.RunFrames(120);
    }

    BackButtonManager* backKey = nullptr;
    UIAllInDialog* dialog = nullptr;
    int below = 0;
    int confirmed = 0;
    int declined = 0;
    int zoomIns = 0;
    int zoomOuts = 0;
    engine::SignalSubscription zoomIn;
    engine::SignalSubscription zoomOut;
};

// Every way out leaves the back-key stack as it was; only cancelling hands the picture back to the
// screen (the zoom-out), confirming leads to the completed picture.
TEST_F(UIAllInDialogTests, EveryWayOutRestoresTheBackKeyStack) {
    enum class Exit { Ok, Cancel, BackKey, Completion };
    struct Case {
        const char* name;
        Exit exit;
        int confirmed, declined, zoomOuts;
    };
    const Case cases[] = {
        {"ok", Exit::Ok, 1, 0, 0},
        {"cancel", Exit::Cancel, 0, 1, 1},
        {"the back key", Exit::BackKey, 0, 1, 1},
        {"completion", Exit::Completion, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        confirmed = declined = zoomIns = zoomOuts = 0;
        const std::size_t before = backKey->actionCount();
        OpenAndSettle();
        UIAllInDialog::Dialog& page = dialog->confirmDialog();
        ASSERT_TRUE(page.Opened());
        EXPECT_EQ(zoomIns, 1);
        EXPECT_EQ(backKey->actionCount(), before + 1);
        switch (c.exit) {
        case Exit::Ok:
            page.okButton()->onClick().Invoke();
            break;
        case Exit::Cancel:
            page.cancelButton()->onClick().Invoke();
            break;
        case Exit::BackKey:
            // The bare container ticks nothing: the manager looks at the frame's key itself.
            engine::InputFeed::TapKey(engine::KeyCode::Escape);
            harness.RunFrames(1);
            backKey->Tick();
            break;
        case Exit::Completion:
            dialog->Close();
            break;
        }
        harness.RunFrames(120);
        EXPECT_FALSE(page.Opened());
        EXPECT_EQ(backKey->actionCount(), before);
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(declined, c.declined);
        EXPECT_EQ(zoomOuts, c.zoomOuts);
    }
}

} // namespace
