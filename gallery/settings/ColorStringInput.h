#pragma once

#include "engine/platform/nrbf/MaybeNull.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"

#include <string>

class CoroutineManager;
class RuntimeGameConfig;
struct SettingsModel;

// A settings-screen input that keeps a six-character colour string in the settings: it shows the
// stored string, or the default (which it then stores) when the stored one has another length, and
// writes every change of its text into the settings, saved with their next save.
class ColorStringInput : public engine::Component {
public:
    void Initialize(const std::string& state, CoroutineManager* coroutineManager, RuntimeGameConfig* config);

    void SetInput(engine::InputField* input) { _input = input; }
    engine::InputField* input() const { return _input.Get(); }

protected:
    virtual engine::nrbf::Text& Field(SettingsModel& settings) const = 0;
    virtual const char* Default() const = 0;

private:
    void Store(const std::string& text);

    engine::Ref<engine::InputField> _input;
    CoroutineManager* _coroutineManager = nullptr;
    RuntimeGameConfig* _config = nullptr;
    engine::EventSubscription _changes;
};
