/*
 * Checks the cooldown shown on a magic item: using the item spends charges, elapsed frames bring
 * them back, and the stock of units caps them. The fixture writes the cooldown setting and the
 * stock before it builds the item, and the tests then alternate taps, uses and simulated seconds.
 * The expected times follow from the 30 seconds in the setting.
 */
#include "BoosterFixture.h"

using Symboltems = GameEnums::Symboltems;
using RC = GameEnums::RemoteConfigs;

namespace {

class UIMagicItemCooldownTests : public BoosterFixture {
protected:
    UIMagicCountItem* Wand(unsigned count) {
        config.SetRemoteConfigValue(RC::cooldown_boosters, "1-30");
        RuntimeGameConfig::Instance().Boosters().Set(Symboltems::MagicWand, count);
        return Build(Symboltems::MagicWand);
    }
    // The cast drops a part frame, so the simulated time can fall slightly short of the seconds
    // asked for.
    void RunSeconds(float seconds) { harness.RunFrames(static_cast<int>(seconds / Frame)); }
};

TEST_F(UIMagicItemCooldownTests, ChargesSpendRechargeAndTheToastTellsTheSeconds) {
    UIMagicCountItem* wand = Wand(10);
    UIMagicItemCooldown* cooldown = wand->cooldown();
    ASSERT_TRUE(cooldown->GetGameObject()->activeSelf());
    ASSERT_EQ(cooldown->charges(), 3);
    EXPECT_EQ(cooldown->cooldownTime(), 30.0f);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tap(wand));
        Use(wand);
    }
    EXPECT_EQ(wand->CurrentCount(), 7u);
    EXPECT_EQ(cooldown->currentCount(), 0);
    RunSeconds(10.0f);
    EXPECT_FALSE(Tap(wand));
    ASSERT_EQ(popup.times.size(), 1u);
    // Three spent charges at 30 s each need 90 s to refill; 10 s have run, so the toast is given
    // 80.
    EXPECT_NEAR(popup.times[0], 80.0f, 0.05f);
    RunSeconds(20.0f);
    EXPECT_EQ(cooldown->currentCount(), 1);
    EXPECT_TRUE(Tap(wand));
    // A grant refills every charge.
    bus->Fire(AddMagicItemSignal{Symboltems::MagicWand, 1});
    EXPECT_EQ(cooldown->currentCount(), 3);
    EXPECT_FALSE(cooldown->recharging());
}

TEST_F(UIMagicItemCooldownTests, NeverMoreFullChargesThanUnits) {
    UIMagicCountItem* wand = Wand(3);
    UIMagicItemCooldown* cooldown = wand->cooldown();
    const auto fullCharges = [cooldown] {
        int shown = 0;
        engine::Transform* row = cooldown->GetTransform();
        for (int i = 0; i < row->childCount(); ++i) {
            // Full is the dark violet, empty the light grey.
            shown +=
                row->GetChild(i)->GetGameObject()->GetComponent<engine::Image>()->color().r < 0.5f ? 1 : 0;
        }
        return shown;
    };
    EXPECT_EQ(fullCharges(), 3);
    Use(wand);
    Use(wand);
    // Three units less two uses leave one, and the full charges drop to one with it.
    EXPECT_EQ(wand->CurrentCount(), 1u);
    EXPECT_EQ(fullCharges(), 1);
    // One unit left and one charge: the recharge has nothing to add.
    RunSeconds(1.0f);
    EXPECT_FALSE(cooldown->recharging());
    // Two whole recharge times pass without effect, since a second charge would exceed the single
    // unit left.
    RunSeconds(60.0f);
    EXPECT_EQ(cooldown->currentCount(), 1);
    EXPECT_EQ(fullCharges(), 1);
}

} // namespace
