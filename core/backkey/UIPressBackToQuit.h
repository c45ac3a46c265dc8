#pragma once

#include "core/backkey/UIPressBackToAction.h"
#include "engine/platform/Application.h"

// Quits the application on back.
class UIPressBackToQuit : public UIPressBackToAction {
protected:
    void OnClick() override { engine::Application::Quit(); }
};
