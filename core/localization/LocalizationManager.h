#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <string_view>

// Interface texts by key for the current language, and the horizontal mirroring of layouts for the
// languages whose locale entry says so. Everything goes through the registered ILocalizationWrapper.
// Main thread only.
class LocalizationManager {
public:
    // The member's name (the decimal number for a value that names no member).
    static std::string GetKey(GameEnums::LocalizationKey key);
    static std::string GetValue(GameEnums::LocalizationKey key);
    // The first non-empty text of: saved model x current language, saved x default language, packaged
    // x current, packaged x default; else the key itself. A missing model is skipped.
    static std::string GetValue(std::string_view key);
    // Through the alias table when it has a non-empty text key for this member.
    static std::string GetLocalLocalizationValue(GameEnums::LocalizationKey key);
    // Remote-value tokens replaced.
    static std::string ProcessResult(std::string_view value);

    // Unchanged unless the current language's locale entry mirrors layouts (no entry: unchanged).
    // Each one is its own inverse.
    static engine::TextAnchor GetTextAnchor(engine::TextAnchor anchor);       // left <-> right
    static engine::Vector2 GetRectAnchor(engine::Vector2 anchor);             // (1 - x, y)
    static engine::Vector2 GetRectAnchoredPosition(engine::Vector2 position); // (-x, y)
    static engine::Vector2 GetRectScale(engine::Vector2 scale);               // (-x, y)

private:
    static bool IsMirrored();
};
