/*
 * Shared support for the scene tests: a component that turns hook calls into text lines, a fixture
 * that resets the engine around each test and steps it in fixed frames, and a log catcher. Tests
 * pass the fixture's journal to their Recorders, step the engine and compare the journal with an
 * expected list.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace scene_test {

using Journal = std::vector<std::string>;

// Writes "<object name>.<hook>" into a journal for every hook; optional actions run inside hooks.
class Recorder : public engine::Component {
public:
    // The journal is not owned and must outlive the component, OnDestroy included.
    explicit Recorder(Journal* journal, std::string label = {})
        : _journal(journal), _label(std::move(label)) {}

    // Actions run after the hook's own line is written, so lines they add follow it. On an active
    // object Awake runs during AddComponent, too early for an action set afterwards.
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;
    // Mutes just the Update and LateUpdate lines; onUpdate still runs.
    bool recordFrames = true;

protected:
    void Awake() override {
        Write("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        if (recordFrames) {
            Write("Update");
        }
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override {
        if (recordFrames) {
            Write("LateUpdate");
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override {
        Write("OnDestroy");
        if (onDestroy) {
            onDestroy(*this);
        }
    }
    void OnApplicationQuit() override { Write("OnApplicationQuit"); }

private:
    void Write(std::string_view hook) {
        // The name is looked up at each write; a label, if given, replaces it.
        const std::string who = _label.empty() ? GetGameObject()->name() : _label;
        _journal->push_back(who + "." + std::string(hook));
    }

    Journal* _journal;
    std::string _label;
};

// Each test starts and ends with a clean engine; frames are 0.1 s.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    // Runs before the fixture's members are destroyed, so hooks set off by the reset can still
    // write to the journal.
    void TearDown() override { engine::Engine::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(0.1f);
        }
    }

    Journal journal;
};

// Collects error and exception lines while alive.
class ErrorLog {
public:
    ErrorLog() {
        // The sink captures this, so the object must stay where it is. Messages are not passed on
        // to the previous sink.
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level != engine::LogLevel::Info) {
                lines.emplace_back(message);
            }
        });
    }
    // Puts the previous sink back, so nested logs have to end in reverse order, as locals do.
    ~ErrorLog() { engine::Log::SetSink(std::move(_previous)); }
    // Matches any part of any line, so tests need not know the full message.
    bool Contains(std::string_view text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    engine::Log::Sink _previous;
};

} // namespace scene_test
