#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"

#include <optional>
#include <string_view>

struct SettingsModel;

// The area-size field of the settings: shows the stored number and stores every edit that reads as a
// finite number in the invariant culture; other text keeps the stored value.
class AreaSizeChange : public engine::Component {
public:
    // nullopt for text that is not one finite number ("1.5" reads, "1,5", "abc", "NaN" do not).
    static std::optional<double> Parse(std::string_view text);

    void Initialize(double state, CoroutineManager* coroutineManager, SettingsModel* settings);

    void SetInput(engine::InputField* input) { _input = input; }

private:
    void OnEdit(const std::string& text);

    engine::Ref<engine::InputField> _input;
    engine::Ref<CoroutineManager> _coroutineManager;
    SettingsModel* _settings = nullptr;
    engine::EventSubscription _edit;
};
