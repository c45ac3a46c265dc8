/*
 * Derives physical size, tablet class, aspect and density from the screen's pixels and dpi,
 * caching only the density.
 */
#include "core/device/DisplayInfo.h"

#include "core/debug/DebugManager.h"
#include "engine/platform/Screen.h"
#include "engine/services/NativeBridge.h"

#include <cmath>

float DisplayInfo::EffectiveDpi() {
    const float dpi = engine::Screen::dpi();
    // A dpi near zero would make the divisions by it blow up, so 96 stands in.
    return std::fabs(dpi) < 0.001f ? 96.0f : dpi;
}

float DisplayInfo::GetScreenSize() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // Diagonal in inches: 1080x1920 at 440 dpi is about 2203 / 440 = 5.0, below the tablet limit.
    return std::sqrt(width * width + height * height) / EffectiveDpi();
}

bool DisplayInfo::IsTablet() {
    return GetScreenSize() > 6.0f;
}

float DisplayInfo::Density() {
    // Negative means not read yet. The dpi fallback is cached too, so its warning is not repeated
    // until ResetDensity.
    if (s_density >= 0.0f) {
        return s_density;
    }
    const auto density = engine::NativeBridge::CallStaticFloat(engine::NativeBridge::ScreenToolsClass,
                                                               engine::NativeBridge::GetScreenDensityMethod);
    if (density) {
        s_density = *density;
    } else {
        s_density = EffectiveDpi() / 160.0f;
        DebugManager::LogWarningFormat("Screen density unavailable, using {0} from the dpi", s_density);
    }
    return s_density;
}

bool DisplayInfo::Check34Screen() {
    // Width over height: 1536x2048 gives 0.75 and passes, 1080x1920 gives 0.56 and does not.
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) >=
           0.6666667f;
}

void DisplayInfo::ResetDensity() {
    s_density = -1.0f;
}
