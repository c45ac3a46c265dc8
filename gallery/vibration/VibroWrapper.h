#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class ServiceJournal;
}

// Static wrapper over the operating system's vibrator, reached through engine::NativeBridge. The bridge
// passes no arguments, so the vibrator's members are called by name and what they were asked (the
// durations, amplitudes, the SDK level) is recorded in this wrapper's journal ("vibration.jsonl").
// A failing bridge call (missing member, throwing member) is logged by the bridge and the operation
// stops there; nothing is thrown. Main thread.
class VibroWrapper {
public:
    // The vibrator service and the effect class of the OS as the bridge names them.
    static constexpr std::string_view VibratorClass = "android.os.Vibrator";
    static constexpr std::string_view HasVibratorMethod = "hasVibrator";
    static constexpr std::string_view HasAmplitudeControlMethod = "hasAmplitudeControl";
    static constexpr std::string_view VibrateMethod = "vibrate";
    static constexpr std::string_view CancelMethod = "cancel";
    static constexpr std::string_view VibrationEffectClass = "android.os.VibrationEffect";
    static constexpr std::string_view DefaultAmplitudeField = "DEFAULT_AMPLITUDE";
    static constexpr std::string_view CreateOneShotMethod = "createOneShot";
    static constexpr std::string_view CreateWaveformMethod = "createWaveform";
    // The first level with vibration effects.
    static constexpr int EffectsSdkLevel = 26;
    // The OS's own value of DEFAULT_AMPLITUDE, used when the bridge cannot read it.
    static constexpr int FallbackDefaultAmplitude = -1;
    static constexpr std::int64_t LightMilliseconds = 40;
    static constexpr std::int64_t HeavyMilliseconds = 50;

    static void PlayVibroLight();
    static void PlayVibroHeavy();

    // Below the effects level the plain vibrate(ms); from it on a one-shot effect at DEFAULT_AMPLITUDE.
    static void CreateOneShot(std::int64_t milliseconds);
    static void CreateOneShot(std::int64_t milliseconds, int amplitude);
    static void CreateWaveform(const std::vector<std::int64_t>& timings, int repeat);
    static void CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                               int repeat);

    // The vibrator's hasVibrator(); false when the bridge cannot answer.
    static bool IsVibroAvailable();
    static bool HasAmplituideControl();
    static void Cancel();

    // SDK_INT of "android.os.Build$VERSION", read on each call; 0 when the bridge cannot answer.
    static int getSDKInt();

    static engine::ServiceJournal& Journal();
    // Forgets the objects made on first use (the amplitude constant) and the journal.
    static void ResetForTests();
};
