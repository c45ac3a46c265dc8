/*
 * Covers the window that offers a booster for watching a video: when it refuses to open, what it
 * shows, and when its reward is paid. OpenBanner takes the booster kind and a reward callback,
 * which the tests use to count payments in rewards. The window animates, so the checks come after
 * Settle has run 120 frames. Closing the window and paying the reward are separate steps, and the
 * callback outlives the first.
 */
#include "BoosterFixture.h"
#include "ads_analytics/AdsManager.h"
#include "colouring/boosters/BoosterWindowsBuilder.h"
#include "colouring/boosters/UIBusterAddMenu.h"
#include "core/backkey/BackButtonManager.h"
#include "core/localization/LocalizationManager.h"

using Symboltems = GameEnums::Symboltems;

namespace {

// The add-booster window from its builder on a 1080-unit canvas, with the back key and an ad policy that
// has no video to offer.
class UIBusterAddMenuTests : public BoosterFixture {
protected:
    // The bindings must exist before Inject, and the canvas stays inactive until then, so the
    // window starts with its dependencies in place.
    UIBusterAddMenuTests() {
        container.Bind<BackButtonManager>().AsSingle();
        container.Bind<AdsManager>().AsSingle();
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
        canvas->SetSizeDelta({1080.0f, 1920.0f});
        menu = BuildBusterAddMenu(canvas);
        container.Inject(menu);
        canvasObject->SetActive(true);
        harness.RunFrames(2);
    }

    void Settle() { harness.RunFrames(120); }

    UIBusterAddMenu* menu = nullptr;
    int rewards = 0;
};

TEST_F(UIBusterAddMenuTests, OfflineNothingOpens) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    menu->OpenBanner(Symboltems::MagicWand, [this] { ++rewards; });
    Settle();
    EXPECT_FALSE(menu->currentStatus());
    // The refused call keeps no callback either, so a later reward cannot pay for it.
    EXPECT_FALSE(menu->hasCallback());
    EXPECT_FALSE(menu->GetGameObject()->activeSelf());
}

TEST_F(UIBusterAddMenuTests, OpensWithTheKindsContentAndRewardsOnce) {
    menu->OpenBanner(Symboltems::Hint, [this] { ++rewards; });
    Settle();
    ASSERT_TRUE(menu->currentStatus());
    EXPECT_EQ(menu->itemId(), Symboltems::Hint);
    EXPECT_EQ(menu->nameText()->text(), LocalizationManager::GetValue("get_hint"));
    engine::Transform* halo = menu->GetTransform()->Find("Content/Page/Card/Halo");
    ASSERT_NE(halo, nullptr);
    EXPECT_FALSE(halo->Find("MagicWand")->GetGameObject()->activeSelf());
    EXPECT_TRUE(halo->Find("Hint")->GetGameObject()->activeSelf());
    // A video that ends after the window closed still rewards, and only once.
    menu->CloseBanner();
    Settle();
    EXPECT_FALSE(menu->currentStatus());
    menu->InvokeRewardCallbackAndCloseBanner();
    menu->InvokeRewardCallbackAndCloseBanner();
    EXPECT_EQ(rewards, 1);
}

TEST_F(UIBusterAddMenuTests, WithoutAVideoTheNoticeShowsAndTheWindowStays) {
    menu->OpenBanner(Symboltems::MagicWand, [this] { ++rewards; });
    Settle();
    ASSERT_TRUE(menu->currentStatus());
    menu->OnRewardAdsClick();
    bool sawNotice = false;
    // The notice page goes back to page 0 by itself, so a single check after Settle could miss it;
    // polling each frame, for at most 240, catches page 1.
    for (int i = 0; i < 240 && !sawNotice; ++i) {
        harness.RunFrames(1);
        sawNotice = menu->rewardedScrollSnap()->CurrentPage() == 1;
    }
    EXPECT_TRUE(sawNotice);
    Settle();
    EXPECT_EQ(menu->rewardedScrollSnap()->CurrentPage(), 0);
    EXPECT_TRUE(menu->currentStatus());
    EXPECT_EQ(rewards, 0);
}

} // namespace
