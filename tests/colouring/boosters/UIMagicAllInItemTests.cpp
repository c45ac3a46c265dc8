#include "BoosterFixture.h"
#include "colouring/boosters/IAllInDialog.h"
#include "colouring/boosters/IViewerClickAction.h"
#include "colouring/boosters/UIMagicAllInItem.h"

using Symboltems = GameEnums::Symboltems;
using RC = GameEnums::RemoteConfigs;

namespace {

class FakeAllInDialog : public IAllInDialog {
public:
    void Open(bool confirm, std::function<void()> reward, std::function<void()> decline) override {
        opened += confirm ? 1 : 0;
        ok = std::move(reward);
        cancel = std::move(decline);
    }
    void Close() override { ++closed; }
    int opened = 0;
    int closed = 0;
    std::function<void()> ok;
    std::function<void()> cancel;
};

// The viewer's side of "all in": counts the use as the controller does after its fill.
class FakeViewer : public IViewerClickAction {
public:
    void ClickAction(LayerSymbolItem* symbol, LayerImageItem* item, engine::Vector3,
                     engine::Transform*) override {
        used.push_back(symbol);
        withArea = withArea || item != nullptr;
        if (bus) {
            bus->Fire(UseSymbolSignal{symbol});
        }
    }
    engine::SignalBus* bus = nullptr;
    std::vector<LayerSymbolItem*> used;
    bool withArea = false;
};

class UIMagicAllInItemTests : public BoosterFixture {
protected:
    UIMagicAllInItemTests() {
        viewer.bus = bus;
        container.Bind<IAllInDialog>().FromInstance(&dialog);
        container.Bind<IViewerClickAction>().FromInstance(&viewer);
        checkers = bus->Subscribe<SetSymbolSignal>(
            [this](const SetSymbolSignal& signal) { lastChecker = signal.CanUseChecker; });
        // Two started pictures, the threshold of the "more pictures" rule at 1.
        auto& images = RuntimeGameConfig::Instance().ProgressImagesGlobal().Images;
        images.Set("a", {});
        images.Set("b", {});
    }

    UIMagicAllInItem* BuildAllIn() {
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        UIMagicAllInItem* item =
            BuildMagicAllInItem(dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform()));
        container.Inject(item);
        canvasObject->SetActive(true);
        harness.RunFrames(1);
        return item;
    }

    void Reveal(UIMagicAllInItem* item) {
        item->DeclineReward();
        harness.RunFrames(60);
    }

    float Width(UIMagicAllInItem* item) { return item->rectTransform()->sizeDelta().x; }

    FakeAllInDialog dialog;
    FakeViewer viewer;
    CanUseCheckerCallback lastChecker;
    engine::SignalSubscription checkers;
};

// The stored all-in units are read and written like every kind's: a unit from elsewhere (the daily
// reward) can be used, and what a grant leaves over is there in the next picture.
TEST_F(UIMagicAllInItemTests, UnitsAreStoredAndReadLikeEveryKind) {
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::AllIn, 1);
    UIMagicAllInItem* allIn = BuildAllIn();
    EXPECT_EQ(allIn->CurrentCount(), 1u);
    Reveal(allIn);
    allIn->SelectSymbol();
    ASSERT_EQ(dialog.opened, 1);
    dialog.ok();
    ASSERT_EQ(viewer.used.size(), 1u);
    EXPECT_EQ(viewer.used[0], allIn->Symbol());
    EXPECT_FALSE(viewer.withArea);
    EXPECT_EQ(Stored(Symboltems::AllIn), 0u);

    // A grant of one adds two (one for the confirm dialog it opens) and reveals the button.
    engine::GameObject::DestroyImmediate(allIn->GetGameObject());
    allIn = BuildAllIn();
    bus->Fire(AddMagicItemSignal{Symboltems::AllIn, 1});
    EXPECT_EQ(allIn->CurrentCount(), 2u);
    EXPECT_EQ(dialog.opened, 2);
    EXPECT_FALSE(allIn->deactivated());
    dialog.ok();
    EXPECT_EQ(Stored(Symboltems::AllIn), 1u);
    engine::GameObject::DestroyImmediate(allIn->GetGameObject());
    allIn = BuildAllIn();
    EXPECT_EQ(allIn->CurrentCount(), 1u);
}

TEST_F(UIMagicAllInItemTests, DecliningGivesThePreviousToolBackWithItsOwnChecker) {
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::MagicWand, 1);
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::AllIn, 1);
    UIMagicCountItem* wand = Build(Symboltems::MagicWand);
    UIMagicAllInItem* allIn = BuildAllIn();
    Reveal(allIn);
    wand->SelectSymbol();
    Use(wand);
    ASSERT_EQ(wand->CurrentCount(), 0u);
    // A press of the hint, which never becomes the tool, is not what a decline gives back.
    auto* hint = engine::GameObject::Create("Hint")->AddComponent<LayerSymbolItem>();
    hint->ItemType = Symboltems::Hint;
    hint->AutoSelect = false;
    bus->Fire(SetSymbolSignal{hint, [](std::function<void()> fill) {
                                  fill();
                              }});
    allIn->SelectSymbol();
    ASSERT_EQ(dialog.opened, 1);
    dialog.cancel();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), wand->Symbol());
    // The wand has no unit left: its gate offers the add window and lets no fill through.
    ASSERT_TRUE(lastChecker);
    bool filled = false;
    lastChecker([&filled] { filled = true; });
    EXPECT_FALSE(filled);
    ASSERT_EQ(addMenu.opened.size(), 1u);
    EXPECT_EQ(addMenu.opened[0], Symboltems::MagicWand);
    EXPECT_TRUE(viewer.used.empty());
    EXPECT_EQ(Stored(Symboltems::AllIn), 1u);
}

TEST_F(UIMagicAllInItemTests, WithoutUnitsItOffersTheAddWindowAndNeverFills) {
    RuntimeGameConfig::Instance().Boosters().Remove(Symboltems::AllIn);
    UIMagicAllInItem* allIn = BuildAllIn();
    EXPECT_EQ(allIn->CurrentCount(), 0u);
    // Hidden: a press does nothing.
    allIn->SelectSymbol();
    EXPECT_TRUE(addMenu.opened.empty());
    Reveal(allIn);
    allIn->SelectSymbol();
    EXPECT_EQ(dialog.opened, 0);
    ASSERT_EQ(addMenu.opened.size(), 1u);
    EXPECT_EQ(addMenu.opened[0], Symboltems::AllIn);
    bool filled = false;
    allIn->CanUseChecker([&filled] { filled = true; });
    EXPECT_FALSE(filled);
}

// The reveal: progress at or above "hat_booster_activate_percents"; with more started pictures than
// "images_before_show_hat_window" not on the first report after the picture opened.
TEST_F(UIMagicAllInItemTests, RevealFollowsProgressAndStartedPictures) {
    struct Case {
        const char* name;
        const char* picturesBefore;
        std::vector<float> reports;
        bool revealed;
    };
    const std::vector<Case> cases = {
        {"below the threshold", "5", {0.1f, 0.29f}, false},
        {"few pictures: the first report at the threshold", "5", {0.3f}, true},
        {"more pictures: not the first report", "1", {0.3f}, false},
        {"more pictures: the next one", "1", {0.3f, 0.35f}, true},
    };
    config.SetRemoteConfigValue(RC::hat_booster_activate_percents, "0.3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.SetRemoteConfigValue(RC::images_before_show_hat_window, c.picturesBefore);
        UIMagicAllInItem* allIn = BuildAllIn();
        bus->Fire(PlayViewerTweenSignal{false});
        EXPECT_EQ(Width(allIn), 0.0f);
        for (float progress : c.reports) {
            bus->Fire(ProgressImageSignal{progress});
        }
        harness.RunFrames(60);
        EXPECT_EQ(!allIn->deactivated(), c.revealed);
        EXPECT_NEAR(Width(allIn), c.revealed ? config.UISymbolDisabledSize.x : 0.0f, 1.0f);
        engine::GameObject::DestroyImmediate(allIn->GetGameObject());
    }
}

TEST_F(UIMagicAllInItemTests, CompletionClosesTheDialogAndARestartHidesTheButton) {
    config.SetRemoteConfigValue(RC::images_before_show_hat_window, "1");
    UIMagicAllInItem* allIn = BuildAllIn();
    Reveal(allIn);
    bus->Fire(ProgressImageSignal{1.0f});
    EXPECT_EQ(dialog.closed, 1);
    bus->Fire(ContinueColoringImageSignal{true});
    EXPECT_FALSE(allIn->deactivated());
    bus->Fire(ContinueColoringImageSignal{false});
    EXPECT_TRUE(allIn->deactivated());
    EXPECT_EQ(Width(allIn), 0.0f);
}

} // namespace
