/*
 * Checks the booster cooldown toast: how its text is filled, how long it stays and what hides it
 * early. The fixture builds it on a canvas, injects it and drives time by frames, so nothing waits
 * on the real clock. One test needs no fixture and reads the packaged localization table instead,
 * running each text it finds through the same FormatSeconds.
 */
#include "BoosterFixture.h"
#include "colouring/boosters/BoosterWindowsBuilder.h"
#include "colouring/boosters/UIBoosterCooldownPopup.h"

#include <fstream>
#include <iterator>

namespace {

class UIBoosterCooldownPopupTests : public BoosterFixture {
protected:
    UIBoosterCooldownPopupTests() {
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        toast = BuildBoosterCooldownPopup(dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform()));
        container.Inject(toast);
        canvasObject->SetActive(true);
        harness.RunFrames(2);
    }
    // The cast drops a part frame, so a span that is no multiple of Frame runs slightly short.
    void RunSeconds(float seconds) { harness.RunFrames(static_cast<int>(seconds / Frame)); }

    UIBoosterCooldownPopup* toast = nullptr;
};

TEST_F(UIBoosterCooldownPopupTests, WholeSecondsRoundedDown) {
    EXPECT_EQ(UIBoosterCooldownPopup::FormatSeconds("Ready in {0} s", 12.7f), "Ready in 12 s");
    EXPECT_EQ(UIBoosterCooldownPopup::FormatSeconds("{0}/{0}", 59.99f), "59/59");
    // A negative rest is held at 0, so -3 shows as 0.
    EXPECT_EQ(UIBoosterCooldownPopup::FormatSeconds("Ready in {0} s", -3.0f), "Ready in 0 s");
    EXPECT_EQ(UIBoosterCooldownPopup::FormatSeconds("Soon", 12.0f), "Soon");
}

TEST_F(UIBoosterCooldownPopupTests, ShowsThreeSecondsAndASecondOpeningStartsThemAgain) {
    EXPECT_FALSE(toast->popup()->activeSelf());
    toast->Open(12.7f);
    EXPECT_TRUE(toast->popup()->activeSelf());
    RunSeconds(2.0f);
    toast->Open(5.0f);
    RunSeconds(3.0f);
    // Five seconds after the first opening, three after the second: fading out, the first long gone.
    EXPECT_TRUE(toast->showing());
    // 3.75 s after the second opening the fade is over and the object inactive.
    RunSeconds(0.75f);
    EXPECT_FALSE(toast->showing());
    EXPECT_FALSE(toast->popup()->activeSelf());
}

// The shipped table gives the toast's text the placeholder in every language.
TEST(BoosterCooldownTextTest, EveryShippedTextShowsTheSeconds) {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/packaged/data/Localization.save.json");
    ASSERT_TRUE(file);
    const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string key = "\"booster_cooldown_timer_popup\": \"";
    int texts = 0;
    // Each search starts one past the last hit, so the loop visits each language's entry once and
    // ends at npos.
    for (std::size_t at = table.find(key); at != std::string::npos; at = table.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        const std::string text = table.substr(start, table.find('"', start) - start);
        ++texts;
        EXPECT_NE(UIBoosterCooldownPopup::FormatSeconds(text, 12.7f).find("12"), std::string::npos) << text;
    }
    // Without a lower bound the test would pass on a table where the key is never found.
    EXPECT_GE(texts, 2);
}

TEST_F(UIBoosterCooldownPopupTests, TheSharingPreviewHidesItAtOnce) {
    toast->Open(30.0f);
    RunSeconds(0.5f);
    bus->Fire(OnSharingZoominSignal{});
    EXPECT_FALSE(toast->showing());
}

} // namespace
