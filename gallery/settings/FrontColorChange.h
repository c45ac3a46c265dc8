/*
 * Gives ColorStringInput the settings field it writes to and the text it falls back on.
 */
#pragma once

#include "core/models/SettingsModel.h"
#include "gallery/settings/ColorStringInput.h"

// The settings' front colour string (default "000000").
class FrontColorChange : public ColorStringInput {
protected:
    engine::nrbf::Text& Field(SettingsModel& settings) const override { return settings.frontColor; }
    const char* Default() const override { return "000000"; }
};
