#pragma once

#include "core/debug/DebugModeManager.h"
#include "engine/base/Clock.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

// Runs every test at app version "1.3", out of debug mode and with the real clock, and puts all three
// back afterwards so no test leaks its switches.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::ResetToDefaults();
        engine::Application::SetVersion("1.3");
        DebugModeManager::SetDebug(false);
    }
    void TearDown() override {
        DebugModeManager::SetDebug(false);
        engine::Clock::Reset();
        engine::Application::ResetToDefaults();
    }
};

// Collects the member names a field list visits, in order.
struct FieldNames {
    std::vector<std::string> names;

    template <class T>
    void operator()(std::string_view name, T&) {
        names.emplace_back(name);
    }
};

template <class Model>
std::vector<std::string> VisitedNames() {
    Model model;
    FieldNames names;
    model.Visit(names);
    return names.names;
}
