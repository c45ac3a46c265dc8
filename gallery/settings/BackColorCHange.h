#pragma once

#include "core/models/SettingsModel.h"
#include "gallery/settings/ColorStringInput.h"

// The settings' back colour string (default "FFFFFF").
class BackColorCHange : public ColorStringInput {
protected:
    engine::nrbf::Text& Field(SettingsModel& settings) const override { return settings.backColor; }
    const char* Default() const override { return "FFFFFF"; }
};
