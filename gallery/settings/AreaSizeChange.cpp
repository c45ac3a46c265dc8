/*
 * Links the area-size input to the settings model: Initialize shows the current number and
 * subscribes, and OnEdit writes each readable edit straight into the model.
 */
#include "gallery/settings/AreaSizeChange.h"

#include "core/models/SettingsModel.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Invariant.h"
#include "engine/ui/InputField.h"

#include <cmath>

std::optional<double> AreaSizeChange::Parse(std::string_view text) {
    const std::optional<double> value = engine::Invariant::ParseDouble(text, engine::NumberStyle::Float);
    // Infinity and NaN are turned away even if the parser accepts them, so they cannot reach the
    // settings.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

void AreaSizeChange::Initialize(double state, CoroutineManager* coroutineManager, SettingsModel* settings) {
    _coroutineManager = coroutineManager;
    _settings = settings;
    engine::InputField* input = _input.Get();
    if (!input) {
        return;
    }
    // Set before subscribing and without notification, so showing the stored value does not count
    // as an edit.
    input->SetTextWithoutNotify(engine::Invariant::FormatDouble(state));
    _edit = input->onValueChanged().Subscribe(this, [this](const std::string& text) { OnEdit(text); });
}

void AreaSizeChange::OnEdit(const std::string& text) {
    if (!_settings) {
        return;
    }
    // Half-typed text such as "abc" leaves the last good number in place.
    if (const std::optional<double> value = Parse(text)) {
        _settings->areaSize = *value;
    }
}
