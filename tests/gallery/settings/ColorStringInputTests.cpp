/*
 * Runs the front and back colour inputs through one table of stored strings and checks both the
 * shown text and the runtime settings, first after Initialize and again after an edit. Every row
 * builds a new input object, but the settings singleton is shared, so each row overwrites both
 * colours before Initialize reads them. The reset at the end keeps the last "ABC" out of later
 * tests.
 */
#include "core/store/RuntimeGameConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/RectTransform.h"
#include "gallery/settings/BackColorCHange.h"
#include "gallery/settings/FrontColorChange.h"

#include <gtest/gtest.h>

namespace {

// The engine field and the colour input sit on one object and are linked before the return, so the
// caller can go straight to Initialize.
template <class Input>
Input* MakeInput() {
    auto* object = engine::GameObject::Create<engine::RectTransform>("ColourInput");
    auto* field = object->AddComponent<engine::InputField>();
    auto* input = object->AddComponent<Input>();
    input->SetInput(field);
    return input;
}

TEST(ColorStringInput, ShowsAValidStoredStringElseStoresTheDefaultAndKeepsEveryChange) {
    engine::testing::EngineHarness harness;
    RuntimeGameConfig& runtime = RuntimeGameConfig::Instance();
    runtime.ResetForTests();
    struct Case {
        const char* state;
        bool front;
        const char* shown;
    };
    // Five, zero and seven characters fall back to the default of the chosen side, 000000 in front
    // and FFFFFF behind; the two six-digit strings stay as stored.
    for (const Case& c :
         {Case{"12345", true, "000000"}, Case{"", false, "FFFFFF"}, Case{"1234567", false, "FFFFFF"},
          Case{"A1B2C3", true, "A1B2C3"}, Case{"00FF00", false, "00FF00"}}) {
        SCOPED_TRACE(c.state);
        runtime.Settings().backColor = engine::nrbf::Text(std::string(c.state));
        runtime.Settings().frontColor = engine::nrbf::Text(std::string(c.state));
        ColorStringInput* input = c.front ? static_cast<ColorStringInput*>(MakeInput<FrontColorChange>())
                                          : static_cast<ColorStringInput*>(MakeInput<BackColorCHange>());
        input->Initialize(c.state, nullptr, &runtime);
        const std::string& stored = c.front ? runtime.Settings().frontColor : runtime.Settings().backColor;
        EXPECT_EQ(input->input()->text(), c.shown);
        EXPECT_EQ(stored, c.shown);
        // Typing writes the whole text, whatever its length.
        input->input()->SetText("ABC");
        EXPECT_EQ(c.front ? runtime.Settings().frontColor : runtime.Settings().backColor, "ABC");
    }
    runtime.ResetForTests();
}

} // namespace
