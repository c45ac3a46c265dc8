#pragma once

#include "engine/platform/nrbf/MaybeNull.h"

#include <cstdint>
#include <string>
#include <string_view>

// The player's settings. Some fields are kept only because earlier versions stored them.
struct SettingsModel {
    static constexpr std::string_view TypeName = "SettingsModel";
    static constexpr std::string_view FileName = "Settings.save";

    // One switch over the two ways of saving power: on when either is on; setting it sets both.
    bool GreenMode() const { return DisableAnimations || LowFps; }
    void SetGreenMode(bool value) {
        DisableAnimations = value;
        LowFps = value;
    }

    template <class V>
    void Visit(V& v) {
        v("VibrationRight", VibrationRight);
        v("areaSize", areaSize);
        v("animationDelay", animationDelay);
        v("backColor", backColor);
        v("interSkip", interSkip);
        v("frontColor", frontColor);
        v("VibrationWrong", VibrationWrong);
        v("Sounds", Sounds);
        v("Musics", Musics);
        v("OneHandControl", OneHandControl);
        v("AutoCache", AutoCache);
        v("HardMode", HardMode);
        v("NumbersDefault", NumbersDefault);
        v("NumberMode", NumberMode);
        v("DisableAnimations", DisableAnimations);
        v("LowFps", LowFps);
        v("HideCompleted", HideCompleted);
    }

    bool operator==(const SettingsModel&) const = default;

    bool VibrationRight = false;
    double areaSize = 0.9;
    double animationDelay = 0.5;
    engine::nrbf::Text backColor = engine::nrbf::Text::Null();
    // Interstitial offers skipped since install.
    int32_t interSkip = 0;
    engine::nrbf::Text frontColor = engine::nrbf::Text::Null();
    bool VibrationWrong = false;
    bool Sounds = true;
    bool Musics = true;
    bool OneHandControl = true;
    bool AutoCache = true;
    bool HardMode = false;
    bool NumbersDefault = false;
    bool NumberMode = false;
    bool DisableAnimations = false;
    bool LowFps = false;
    bool HideCompleted = false;
};
