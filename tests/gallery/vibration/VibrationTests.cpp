/*
 * Drives the vibration code against a scripted native bridge, so the test picks the SDK level, the
 * vibrator's presence and its default amplitude. VibroManager checks the player's settings and
 * passes a tap on to the static VibroWrapper, which chooses the call form for the SDK level and
 * writes a journal record of the outcome. Tests compare three traces: the scripted vibrate
 * counter, the bridge's list of calls and the journal. Bridge, wrapper and settings are static
 * state, so the fixture resets them on both sides of each test, and Device must be called after a
 * reset.
 */
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/ServiceJournal.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"
#include "gallery/vibration/VibroManager.h"
#include "gallery/vibration/VibroWrapper.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::NativeBridge;
using engine::NativeValue;

// A scripted phone: a vibrator that counts its calls, at a chosen SDK level.
class VibrationTest : public ::testing::Test {
protected:
    VibrationTest() {
        engine::ServiceJournal::SetFileOutputEnabled(false);
        NativeBridge::ResetToDefaults();
        VibroWrapper::ResetForTests();
        RuntimeGameConfig::Instance().ResetForTests();
        container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance()).AsSingle();
        manager.Construct(container);
    }
    ~VibrationTest() override {
        NativeBridge::ResetToDefaults();
        VibroWrapper::ResetForTests();
        RuntimeGameConfig::Instance().ResetForTests();
    }

    // Can be called again within a test to replace the earlier answers. The vibrate handler
    // captures the fixture to count calls, so the bridge must be reset before the fixture is gone,
    // which the destructor does.
    void Device(int sdk, bool hasVibrator = true, int defaultAmplitude = -1) {
        NativeBridge::SetStaticField(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField, sdk);
        NativeBridge::SetStaticMethod(VibroWrapper::VibratorClass, VibroWrapper::HasVibratorMethod,
                                      [hasVibrator] { return NativeValue(hasVibrator); });
        NativeBridge::SetStaticMethod(VibroWrapper::VibratorClass, VibroWrapper::VibrateMethod, [this] {
            ++vibrations;
            return NativeValue();
        });
        NativeBridge::SetStaticField(VibroWrapper::VibrationEffectClass, VibroWrapper::DefaultAmplitudeField,
                                     defaultAmplitude);
        NativeBridge::SetStaticMethod(VibroWrapper::VibrationEffectClass, VibroWrapper::CreateOneShotMethod,
                                      [] { return NativeValue(); });
    }

    static std::vector<nlohmann::json> Records() { return VibroWrapper::Journal().Records(); }
    // Counts field reads as well as method calls, since the bridge lists both by class and member
    // name; the amplitude test relies on that.
    static int CallsTo(std::string_view className, std::string_view member) {
        int count = 0;
        for (const auto& call : NativeBridge::Calls()) {
            count += call.className == className && call.member == member ? 1 : 0;
        }
        return count;
    }

    engine::testing::EngineHarness harness;
    engine::Container container;
    VibroManager manager;
    int vibrations = 0;
};

TEST_F(VibrationTest, EachTapKindFollowsItsOwnSetting) {
    Device(30);
    RuntimeGameConfig::Instance().Settings().VibrationRight = false;
    RuntimeGameConfig::Instance().Settings().VibrationWrong = true;

    // The light tap follows VibrationRight and the heavy one VibrationWrong. The blocked light tap
    // leaves no record either, so the single record is the heavy tap with its 50 milliseconds.
    manager.PlayVibroLight();
    EXPECT_EQ(vibrations, 0);
    manager.PlayVibroHeavy();
    EXPECT_EQ(vibrations, 1);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]["milliseconds"], 50);
}

TEST_F(VibrationTest, OneShotFormDependsOnTheSdkLevel) {
    struct Case {
        int sdk;
        const char* call;
        int effects;
    };
    for (const Case& c :
         {Case{25, "vibrate", 0}, Case{26, "createOneShot", 1}, Case{33, "createOneShot", 1}}) {
        SCOPED_TRACE(c.sdk);
        // Each row needs a clean slate: without the resets, the row for level 33 would also count
        // the createOneShot call made at level 26. Device then scripts the phone again for the new
        // level.
        NativeBridge::ResetToDefaults();
        VibroWrapper::ResetForTests();
        vibrations = 0;
        Device(c.sdk, true, 7);

        VibroWrapper::PlayVibroLight();
        EXPECT_EQ(vibrations, 1);
        // Level 26 is the first to build an effect object; 25 passes the duration straight to
        // vibrate. Either way the vibrator itself is called once.
        EXPECT_EQ(CallsTo(VibroWrapper::VibrationEffectClass, VibroWrapper::CreateOneShotMethod), c.effects);
        const std::vector<nlohmann::json> records = Records();
        ASSERT_EQ(records.size(), 1u);
        const nlohmann::json& record = records[0];
        EXPECT_EQ(record["call"], c.call);
        EXPECT_EQ(record["milliseconds"], 40);
        EXPECT_EQ(record["sdk"], c.sdk);
        EXPECT_EQ(record["ok"], true);
        if (c.effects > 0) {
            EXPECT_EQ(record["amplitude"], 7) << "the OS's DEFAULT_AMPLITUDE";
        } else {
            EXPECT_FALSE(record.contains("amplitude"));
        }
    }
}

TEST_F(VibrationTest, SdkLevelIsReadOnEveryCallAndTheAmplitudeOnce) {
    Device(26, true, 7);
    VibroWrapper::PlayVibroHeavy();
    // The first tap has already read 7 and kept it, so the second still records 7 although the
    // field now says 9. The SDK level is not kept: changing it to 25 switches the third tap to the
    // plain call.
    NativeBridge::SetStaticField(VibroWrapper::VibrationEffectClass, VibroWrapper::DefaultAmplitudeField, 9);
    VibroWrapper::PlayVibroHeavy();
    NativeBridge::SetStaticField(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField, 25);
    VibroWrapper::PlayVibroHeavy();

    ASSERT_EQ(Records().size(), 3u);
    EXPECT_EQ(Records()[1]["amplitude"], 7);
    EXPECT_EQ(Records()[2]["call"], "vibrate");
    EXPECT_EQ(CallsTo(VibroWrapper::VibrationEffectClass, VibroWrapper::DefaultAmplitudeField), 1);
}

TEST_F(VibrationTest, AvailabilityComesFromTheVibrator) {
    Device(30, false);
    EXPECT_FALSE(VibroWrapper::IsVibroAvailable());
    Device(30, true);
    EXPECT_TRUE(VibroWrapper::IsVibroAvailable());

    // The desktop has no vibrator service at all.
    NativeBridge::ResetToDefaults();
    engine::testing::LogCapture log;
    EXPECT_FALSE(VibroWrapper::IsVibroAvailable());
}

TEST_F(VibrationTest, FailingVibratorIsLoggedAndNothingEscapes) {
    Device(30);
    // Replaces only the vibrate handler with one that throws; the rest of the scripted phone
    // stays. The wrapper has to catch the exception, log its text as an error and still write a
    // record, with ok set to false.
    NativeBridge::SetStaticMethod(VibroWrapper::VibratorClass, VibroWrapper::VibrateMethod,
                                  []() -> NativeValue { throw std::runtime_error("DeadObjectException"); });
    engine::testing::LogCapture log;
    EXPECT_NO_THROW(VibroWrapper::PlayVibroLight());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DeadObjectException"));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]["ok"], false);

    // A device whose bridge lacks the vibrator entirely.
    NativeBridge::RemoveStaticMethod(VibroWrapper::VibratorClass, VibroWrapper::VibrateMethod);
    EXPECT_NO_THROW(VibroWrapper::PlayVibroHeavy());
    EXPECT_EQ(Records().back()["ok"], false);
}

TEST_F(VibrationTest, AmplitudeControlNeedsTheEffectsLevel) {
    Device(25);
    // The vibrator claims amplitude control throughout, so the change from false to true can only
    // come from the SDK level moving from 25 to 26.
    NativeBridge::SetStaticMethod(VibroWrapper::VibratorClass, VibroWrapper::HasAmplitudeControlMethod,
                                  [] { return NativeValue(true); });
    EXPECT_FALSE(VibroWrapper::HasAmplituideControl());
    NativeBridge::SetStaticField(NativeBridge::BuildVersionClass, NativeBridge::SdkIntField, 26);
    EXPECT_TRUE(VibroWrapper::HasAmplituideControl());
}

} // namespace
