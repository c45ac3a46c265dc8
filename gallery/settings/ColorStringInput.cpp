/*
 * Shows a colour string, repairs one of the wrong length and passes later edits to the settings,
 * with the subclass choosing the field and the default.
 */
#include "gallery/settings/ColorStringInput.h"

#include "core/models/SettingsModel.h"
#include "core/store/RuntimeGameConfig.h"

namespace {

constexpr std::size_t ColourLength = 6;

} // namespace

void ColorStringInput::Initialize(const std::string& state, CoroutineManager* coroutineManager,
                                  RuntimeGameConfig* config) {
    _coroutineManager = coroutineManager;
    _config = config;
    engine::InputField* input = _input.Get();
    const bool valid = state.size() == ColourLength;
    const std::string shown = valid ? state : std::string(Default());
    if (input) {
        input->SetTextWithoutNotify(shown);
    }
    // The repair is stored even without an input. An unfinished edit such as "FF0" is stored as
    // typed, and is replaced by the default when it comes back here as `state`.
    if (!valid) {
        Store(shown);
    }
    if (input) {
        _changes = input->onValueChanged().Subscribe(this, [this](const std::string& text) { Store(text); });
    }
}

void ColorStringInput::Store(const std::string& text) {
    if (_config) {
        Field(_config->Settings()) = engine::nrbf::Text(text);
    }
}
