/*
 * Sends vibration requests to the Android vibrator through the native bridge and journals each
 * with its outcome. The SDK level picks the route: below EffectsSdkLevel a plain vibrate, from it
 * on an effect is created first and vibrate follows when that succeeded. Requests run inside
 * Guarded, which turns an exception into a log line, while the queries answer with a fallback when
 * the bridge gives none. The default amplitude and the journal are made on first use and shared by
 * later calls.
 */
#include "gallery/vibration/VibroWrapper.h"

#include "engine/base/Log.h"
#include "engine/services/NativeBridge.h"
#include "engine/services/ServiceJournal.h"

#include <exception>
#include <optional>

namespace {

// Made on first use and kept for the run, like the OS objects the wrapper holds.
struct WrapperState {
    std::optional<int> defaultAmplitude;
};

WrapperState& State() {
    static WrapperState state;
    return state;
}

int DefaultAmplitude() {
    WrapperState& state = State();
    // The fallback is stored as well, so a failed read is not tried again before ResetForTests.
    if (!state.defaultAmplitude) {
        state.defaultAmplitude = engine::NativeBridge::GetStaticInt(VibroWrapper::VibrationEffectClass,
                                                                    VibroWrapper::DefaultAmplitudeField)
                                     .value_or(VibroWrapper::FallbackDefaultAmplitude);
    }
    return *state.defaultAmplitude;
}

// Records what the vibrator was asked and whether the bridge took it.
void Record(nlohmann::json record, bool ok) {
    // Callers pass the result of their bridge calls as the argument, so the vibrator has been
    // asked before the entry is written.
    record["ok"] = ok;
    VibroWrapper::Journal().Append(std::move(record));
}

// The journal and the bridge allocate; nothing they throw may leave the wrapper.
template <class F>
void Guarded(const char* operation, F&& body) {
    // The caller is not told of a failure. An exception from the journal loses the entry, but the
    // vibration has already been requested.
    try {
        body();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[VibroWrapper] ") + operation + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("[VibroWrapper] ") + operation + " failed");
    }
}

bool Vibrate() {
    return engine::NativeBridge::CallStatic(VibroWrapper::VibratorClass, VibroWrapper::VibrateMethod);
}

// A waveform through the effect class from the effects level on, else the plain pattern vibrate (which
// knows no amplitudes).
void Waveform(const std::vector<std::int64_t>& timings, const std::vector<int>* amplitudes, int repeat) {
    Guarded("CreateWaveform", [&] {
        // 0 when the bridge cannot answer, which is below EffectsSdkLevel and so takes the plain
        // route.
        const int sdk = VibroWrapper::getSDKInt();
        nlohmann::json record{{"timings", timings}, {"repeat", repeat}, {"sdk", sdk}};
        if (sdk < VibroWrapper::EffectsSdkLevel) {
            record["call"] = "vibrate";
            Record(std::move(record), Vibrate());
            return;
        }
        record["call"] = "createWaveform";
        // Null comes from the overload without amplitudes; the entry then lacks the key, which
        // tells it from an empty list.
        if (amplitudes != nullptr) {
            record["amplitudes"] = *amplitudes;
        }
        // The && skips Vibrate when the effect could not be created, and ok is then false.
        Record(std::move(record), engine::NativeBridge::CallStatic(VibroWrapper::VibrationEffectClass,
                                                                   VibroWrapper::CreateWaveformMethod) &&
                                      Vibrate());
    });
}

} // namespace

engine::ServiceJournal& VibroWrapper::Journal() {
    static engine::ServiceJournal journal("vibration.jsonl");
    return journal;
}

void VibroWrapper::ResetForTests() {
    // Empties the stored default amplitude, so the next test reads the constant afresh.
    State() = {};
    Journal().Clear();
}

void VibroWrapper::PlayVibroLight() {
    CreateOneShot(LightMilliseconds);
}

void VibroWrapper::PlayVibroHeavy() {
    CreateOneShot(HeavyMilliseconds);
}

void VibroWrapper::CreateOneShot(std::int64_t milliseconds) {
    Guarded("CreateOneShot", [&] {
        const int sdk = getSDKInt();
        // Decided here as well as in the overload, so that the amplitude constant is not read from
        // an effect class the system does not have.
        if (sdk < EffectsSdkLevel) {
            Record({{"call", "vibrate"}, {"milliseconds", milliseconds}, {"sdk", sdk}}, Vibrate());
            return;
        }
        CreateOneShot(milliseconds, DefaultAmplitude());
    });
}

void VibroWrapper::CreateOneShot(std::int64_t milliseconds, int amplitude) {
    Guarded("CreateOneShot", [&] {
        // Read again, as callers can come here directly. Below the effects level the amplitude is
        // dropped, from the call and from the entry.
        const int sdk = getSDKInt();
        if (sdk < EffectsSdkLevel) {
            Record({{"call", "vibrate"}, {"milliseconds", milliseconds}, {"sdk", sdk}}, Vibrate());
            return;
        }
        nlohmann::json record{{"call", "createOneShot"},
                              {"milliseconds", milliseconds},
                              {"amplitude", amplitude},
                              {"sdk", sdk}};
        const bool ok =
            engine::NativeBridge::CallStatic(VibrationEffectClass, CreateOneShotMethod) && Vibrate();
        Record(std::move(record), ok);
    });
}

void VibroWrapper::CreateWaveform(const std::vector<std::int64_t>& timings, int repeat) {
    Waveform(timings, nullptr, repeat);
}

void VibroWrapper::CreateWaveform(const std::vector<std::int64_t>& timings,
                                  const std::vector<int>& amplitudes, int repeat) {
    Waveform(timings, &amplitudes, repeat);
}

bool VibroWrapper::IsVibroAvailable() {
    return engine::NativeBridge::CallStaticBool(VibratorClass, HasVibratorMethod).value_or(false);
}

bool VibroWrapper::HasAmplituideControl() {
    // Amplitude control came to Android with the effects, so below that level the method is not
    // called.
    if (getSDKInt() < EffectsSdkLevel) {
        return false;
    }
    return engine::NativeBridge::CallStaticBool(VibratorClass, HasAmplitudeControlMethod).value_or(false);
}

void VibroWrapper::Cancel() {
    Guarded("Cancel", [] {
        Record({{"call", "cancel"}}, engine::NativeBridge::CallStatic(VibratorClass, CancelMethod));
    });
}

int VibroWrapper::getSDKInt() {
    return engine::NativeBridge::GetStaticInt(engine::NativeBridge::BuildVersionClass,
                                              engine::NativeBridge::SdkIntField)
        .value_or(0);
}
