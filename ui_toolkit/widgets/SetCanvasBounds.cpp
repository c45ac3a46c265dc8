/*
 * Converts a safe area in screen units into anchor fractions and gives the same anchors to each
 * panel still alive. `Initialize` applies the current area once, so panels must be set before it.
 */
#include "ui_toolkit/widgets/SetCanvasBounds.h"

#include "core/device/ScreenManager.h"
#include "engine/platform/Screen.h"

void SetCanvasBounds::SetPanels(std::vector<engine::RectTransform*> list) {
    panels.clear();
    for (engine::RectTransform* panel : list) {
        panels.emplace_back(panel);
    }
}

void SetCanvasBounds::Initialize() {
    (void)_top;
    (void)_bottom;
    ApplySafeArea(ScreenManager::GetSafeArea(true, true));
}

void SetCanvasBounds::ApplySafeArea(engine::Rect area) {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // No screen yet: nothing sensible to anchor to.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    for (const auto& panel : panels) {
        if (!panel) {
            continue;
        }
        // A 1000 by 2000 screen with an area from y 100, 1800 high, gives vertical anchors 0.05
        // and 0.95.
        panel->SetAnchorMin({area.x / width, area.y / height});
        panel->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
    }
}
