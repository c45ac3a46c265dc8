#include "core/backkey/BackKeyPress.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/tasks/Time.h"

bool BackKeyPress::Pending() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape) && _takenFrame != engine::Time::frameCount();
}

bool BackKeyPress::Take() {
    // The frame numbers start again after an engine reset; so does the record of the taken press.
    static const bool registered = [] {
        engine::Engine::AddResetHandler([] { _takenFrame = -1; });
        return true;
    }();
    (void)registered;
    if (!Pending()) {
        return false;
    }
    _takenFrame = engine::Time::frameCount();
    return true;
}
