/*
 * Follows a tint effect through its life on a user interface graphic. Once it has a shader and a
 * frame has run, the effect gives the graphic a material of its own, unless the graphic already
 * carries one that is not the default. Colours then go into that material, which can be taken off,
 * put back by the next colour, and ends with the effect. Without a graphic or a shader the effect
 * logs errors and leaves the graphic alone.
 */
#include "colouring/dailyreward/UIColoringEffect.h"
#include "core/debug/DebugModeManager.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

const engine::Shader* UIShader() {
    return engine::Shader::Get(engine::ShaderKind::UIDefault);
}

class UIColoringEffectTests : public ::testing::Test {
protected:
    // Debug mode is static and would carry over to other tests, so the destructor turns it off
    // again.
    UIColoringEffectTests() { DebugModeManager::SetDebug(true); }
    ~UIColoringEffectTests() override { DebugModeManager::SetDebug(false); }

    UIColoringEffect* Effect(engine::GameObject* object) {
        auto* effect = object->AddComponent<UIColoringEffect>();
        // The shader has to be set before the frame runs: an effect that goes through its first
        // frame without one creates no material, as the last test shows.
        effect->SetShader(UIShader());
        harness.RunFrames(1);
        return effect;
    }

    engine::testing::EngineHarness harness;
};

TEST_F(UIColoringEffectTests, TintsTheGraphicThroughAMaterialOfItsOwn) {
    auto* object = engine::GameObject::Create<engine::RectTransform>("Row");
    auto* image = object->AddComponent<engine::Image>();
    UIColoringEffect* effect = Effect(object);
    ASSERT_TRUE(image->material());
    EXPECT_EQ(image->material()->shader(), UIShader());
    effect->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(image->material()->GetColor("_Color"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Holds a second reference, so the material can still be compared and asked whether it is
    // alive after graphic and effect have let go of it.
    const std::shared_ptr<engine::Material> created = effect->createdMaterial();
    effect->DeleteMaterial();
    EXPECT_FALSE(image->material());
    // A colour brings the material back.
    effect->SetColor(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    // The very same material returns, not a new one; DeleteMaterial only took it off the graphic.
    EXPECT_EQ(image->material(), created);
    engine::Object::DestroyImmediate(effect);
    harness.RunFrames(1);
    // The shared pointer is still set, but the engine object behind it was destroyed together with
    // the effect.
    EXPECT_FALSE(created->IsAlive());
}

TEST_F(UIColoringEffectTests, AMaterialOfTheGraphicsOwnStaysTheDefaultOneIsReplaced) {
    struct Case {
        const char* name;
        const char* materialName;
        bool replaced;
    };
    const Case cases[] = {{"its own", "Mine", false},
                          {"the default", UIColoringEffect::DefaultMaterialName, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = engine::GameObject::Create<engine::RectTransform>("Row");
        auto* image = object->AddComponent<engine::Image>();
        auto material =
            engine::Object::Create<engine::Material>(engine::Shader::Get(engine::ShaderKind::UnlitColor));
        // The name alone decides: both cases use the same shader and differ in nothing else.
        material->SetName(c.materialName);
        image->SetMaterial(material);
        Effect(object);
        // Compares identity, so any other material on the graphic counts as a replacement.
        EXPECT_EQ(image->material() != material, c.replaced);
    }
}

TEST_F(UIColoringEffectTests, WithoutAGraphicOrAShaderItLogsAndDoesNothing) {
    engine::testing::LogCapture log;
    // A plain object has no graphic to tint, which is the source of the message checked at the
    // end.
    Effect(engine::GameObject::Create("Plain"));
    auto* object = engine::GameObject::Create<engine::RectTransform>("Row");
    auto* image = object->AddComponent<engine::Image>();
    auto* effect = object->AddComponent<UIColoringEffect>();
    harness.RunFrames(1);
    // Without a shader a colour cannot bring a material into being, so the graphic stays without
    // one.
    effect->SetColor(engine::Color::White());
    EXPECT_FALSE(image->material());
    // A lower bound, since the exact number of messages is not part of what is promised.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Please attach component to a Graphical UI component"));
}

} // namespace
