/*
 * Drives the UI controls the way a player would, by presses, moves and key input from a simulated
 * finger and keyboard, and checks their state and the events they raise. The fixture joins a
 * harness with a UiScene, whose root holds the controls. A test lays out boxes by position and
 * size, runs a frame, then presses at points chosen to fall inside or outside them. Subscriptions
 * are kept in locals while the events are counted.
 */
#include "UiTestScene.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Vector2;
using uitest::UiScene;

class ControlTest : public ::testing::Test {
protected:
    engine::testing::EngineHarness harness;
    // Refers to harness, which is therefore declared first and destroyed last.
    UiScene scene{harness};
};

TEST_F(ControlTest, ButtonTintsByStateAndAGroupCanDisableIt) {
    auto* image = UiScene::Box(scene.root, "Button", 50, 50, 100, 40);
    auto* button = image->GetGameObject()->AddComponent<engine::Button>();
    engine::ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    // Without a fade the tint changes at once, so it can be checked right after the press with no
    // frame in between.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    int clicks = 0;
    auto sub = button->onClick().Subscribe([&] { ++clicks; });
    harness.RunFrames(1);

    scene.Down({60, 60});
    EXPECT_EQ(image->tint().r, 0.5f);
    scene.Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint().r, 1.0f);

    // Press on the button, release outside: no click.
    scene.Down({60, 60});
    // Moves the release point off the button, which covers x from 50 to 150 and y from 50 to 90.
    scene.finger = {300, 200};
    scene.Up();
    EXPECT_EQ(clicks, 1);

    auto* group = image->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    // The frame lets the button pick up the group's change; the alpha of 0.5 then comes from
    // disabledColor.
    harness.RunFrames(1);
    EXPECT_EQ(image->tint().a, 0.5f);
    scene.Down({60, 60});
    scene.Up();
    EXPECT_EQ(clicks, 1);
}

// A selectable keeps the canvas groups above it between frames: each change of a group's settings or of
// the groups above it shows at the next ask.
TEST_F(ControlTest, ASelectableFollowsEveryChangeOfTheGroupsAboveIt) {
    auto* panel = UiScene::Box(scene.root, "Panel", 0, 0, 300, 200);
    auto* other = UiScene::Box(scene.root, "Other", 0, 0, 300, 200);
    auto* image = UiScene::Box(panel->GetGameObject()->GetTransform(), "Button", 50, 50, 100, 40);
    auto* button = image->GetGameObject()->AddComponent<engine::Button>();
    auto* outer = panel->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Set by the step that adds the group and read by the one that destroys it. Both lambdas
    // capture the variable by reference, so the later one sees the new pointer.
    engine::CanvasGroup* inner = nullptr;
    engine::CanvasGroup* elsewhere = other->GetGameObject()->AddComponent<engine::CanvasGroup>();
    elsewhere->SetInteractable(false);
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool interactable;
    };
    // The steps build on each other, so their order matters. From "enabled again" on, the outer
    // group stays not interactable: the button's own group hides that by ignoring its parents, and
    // destroying that group brings it back. Moving to the root leaves no blocking group above, and
    // moving under Other meets the one that was switched off before the steps began.
    const Step steps[] = {
        {"an interactable group above", [] {}, true},
        {"the group made not interactable", [&] { outer->SetInteractable(false); }, false},
        {"the group disabled", [&] { outer->SetEnabled(false); }, true},
        {"enabled again", [&] { outer->SetEnabled(true); }, false},
        {"a group of its own that ignores its parents",
         [&] {
             inner = image->GetGameObject()->AddComponent<engine::CanvasGroup>();
             inner->SetIgnoreParentGroups(true);
         },
         true},
        {"its own group destroyed", [&] { engine::Object::DestroyImmediate(inner); }, false},
        {"moved under another parent", [&] { image->GetGameObject()->GetTransform()->SetParent(scene.root); },
         true},
        {"and under one whose group is not interactable",
         [&] { image->GetGameObject()->GetTransform()->SetParent(other->GetGameObject()->GetTransform()); },
         false},
        {"that group destroyed", [&] { engine::Object::DestroyImmediate(elsewhere); }, true},
    };
    for (const Step& step : steps) {
        step.apply();
        // The frame runs after the change and before the question, so an answer kept from the step
        // before would show up as a mismatch.
        harness.RunFrames(1);
        EXPECT_EQ(button->IsInteractable(), step.interactable) << step.change;
    }
}

TEST_F(ControlTest, TogglesInAGroupKeepOneOn) {
    auto* groupObject = UiScene::Rect(scene.root, "Group", 0, 0, 10, 10)->GetGameObject();
    auto* group = groupObject->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<engine::EventSubscription> subs;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 2; ++i) {
        // The boxes start at x 10 and 60 and are 40 wide, so a press at (70, 110) hits only the
        // second.
        auto* box = UiScene::Box(scene.root, "Toggle", 10.0f + 50.0f * static_cast<float>(i), 100, 40, 40);
        auto* toggle = box->GetGameObject()->AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        // The index is captured by value because i changes with the loop, while changes is shared
        // by reference.
        subs.push_back(
            toggle->onValueChanged().Subscribe([&changes, i](bool on) { changes.emplace_back(i, on); }));
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);
    harness.RunFrames(1);
    scene.Down({70, 110}); // the second one
    scene.Up();
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    scene.Down({70, 110});
    scene.Up();
    EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
    // The toggle that goes off reports before the one that comes on. The second press on the
    // toggle that is already on changes nothing and so raises no event.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}));
}

TEST_F(ControlTest, SliderFollowsTheFingerInWholeNumbers) {
    auto* box = UiScene::Box(scene.root, "Slider", 100, 100, 200, 20);
    auto* slider = box->GetGameObject()->AddComponent<engine::Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    auto* fill = UiScene::Rect(box->rectTransform(), "Fill", 0, 0, 0, 0);
    fill->SetSizeDelta({0, 0});
    slider->SetFillRect(fill);
    std::vector<float> values;
    auto sub = slider->onValueChanged().Subscribe([&](float v) { values.push_back(v); });
    harness.RunFrames(1);
    scene.Down({150, 110});
    // The slider spans x 100 to 300, so a press at 150 is a quarter of the way: 2.5, rounded up to
    // 3.
    EXPECT_EQ(slider->value(), 3.0f); // 0.25 of 10, rounded
    // Two moves of 100 each: x 250 gives 7.5, rounded to 8, and x 350 lies past the end and is
    // held at the maximum of 10. The release adds no further event.
    scene.MoveBy({200, 0}, 2);
    EXPECT_EQ(slider->value(), 10.0f);
    scene.Up();
    EXPECT_EQ(values, (std::vector<float>{3.0f, 8.0f, 10.0f}));
    // At the maximum the fill covers the full 200 width of the slider.
    EXPECT_FLOAT_EQ(fill->worldRect().width, 200.0f);
}

TEST_F(ControlTest, InputFieldTakesTypedTextUntilReturn) {
    auto* box = UiScene::Box(scene.root, "Field", 10, 10, 200, 30);
    auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
    field->SetCharacterLimit(4);
    std::vector<std::string> ended;
    auto sub = field->onEndEdit().Subscribe([&](const std::string& t) { ended.push_back(t); });
    harness.RunFrames(1);
    // Typed while the field has no focus, this text must be dropped and not kept for later; the
    // check after focusing would show it too.
    engine::InputFeed::AddText("ignored");
    harness.RunFrames(1);
    EXPECT_EQ(field->text(), "");

    scene.Down({20, 20});
    scene.Up();
    ASSERT_TRUE(field->isFocused());
    // Five characters against a limit of 4, so the ">" is cut off. The é takes two bytes in UTF-8
    // but counts as one character, and the "<" is kept as plain text.
    engine::InputFeed::AddText("hé<b>");
    harness.RunFrames(1);
    EXPECT_EQ(field->text(), "hé<b");
    engine::InputFeed::TapKey(engine::KeyCode::Backspace);
    harness.RunFrames(1);
    EXPECT_EQ(field->text(), "hé<");
    engine::InputFeed::TapKey(engine::KeyCode::Return);
    harness.RunFrames(1);
    EXPECT_FALSE(field->isFocused());
    // Return ends the edit with the text as it stood after Backspace, and it is reported once.
    EXPECT_EQ(ended, std::vector<std::string>{"hé<"});

    scene.Down({20, 20});
    scene.Up();
    // Pressing outside the field takes the focus away at once, before the finger is lifted.
    scene.Down({300, 200}); // elsewhere
    EXPECT_FALSE(field->isFocused());
    scene.Up();
}

} // namespace
