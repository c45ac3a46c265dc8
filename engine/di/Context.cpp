/*
 * Takes a container through its life and keeps the tree of contexts whose containers look things
 * up in their parents. Start fills the container and brings it up, the Update hook then passes
 * frames on to it, and End or Discard closes it for good, since Start accepts only a context still
 * in Created. Parent and child hold plain pointers to each other, which the constructor and
 * destructor keep in step.
 */
#include "engine/di/Context.h"

#include "engine/base/Log.h"
#include "engine/di/FunctionInstaller.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FramePhase.h"

#include <algorithm>
#include <exception>

namespace engine {

Context::Context(std::string name, Context* parent)
    : _name(std::move(name)), _parent(parent), _container(parent ? &parent->container() : nullptr) {
    if (_parent) {
        _parent->AddChild(this);
    }
}

Context::~Context() {
    End();
    if (_parent) {
        _parent->RemoveChild(this);
    }
    // Children are not owned: one that outlives its parent is cut loose, so neither its lookups
    // nor its own destructor reach the freed parent.
    for (Context* child : _children) {
        child->_parent = nullptr;
        child->_container.SetParent(nullptr);
    }
}

void Context::AddInstaller(std::unique_ptr<IInstaller> installer) {
    if (installer) {
        _installers.push_back(std::move(installer));
    }
}

void Context::AddInstaller(std::function<void(Container&)> install) {
    _installers.push_back(std::make_unique<FunctionInstaller>(std::move(install)));
}

void Context::Start() {
    if (_state != State::Created) {
        Log::Warning("[Context] " + _name + " was already started");
        return;
    }
    _state = State::Starting;

    _container.SetInstalling(true);
    // Indexing stays valid if an installer appends another, which then runs in this same pass.
    for (std::size_t i = 0; i < _installers.size(); ++i) {
        // A throw skips only the rest of that installer; bindings it already made stay.
        try {
            _installers[i]->InstallBindings(_container);
        } catch (const std::exception& e) {
            Log::Exception("[Context] An installer of " + _name + " threw: " + e.what());
        } catch (...) {
            Log::Exception("[Context] An installer of " + _name + " threw");
        }
    }
    _container.SetInstalling(false);

    _container.CreateNonLazy();
    _container.FlushInjectQueue();
    _container.InitializeAll();

    // An Initialize may have ended the context already.
    if (_state == State::Starting) {
        _state = State::Running;
        RegisterTick();
    }
}

void Context::Tick() {
    if (_state == State::Running) {
        _container.TickAll();
    }
}

void Context::End() {
    if (_state == State::Ended) {
        return;
    }
    const bool wasStarted = _state != State::Created;
    // Set before any callback, so a Dispose that calls End again returns at once.
    _state = State::Ended;
    _tick.Unsubscribe();
    // Copy: an ending child removes nothing here, but its Dispose may create or end other contexts.
    const auto children = _children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // A child destroyed meanwhile has left _children, so its stale pointer in the copy is not
        // followed.
        if (std::find(_children.begin(), _children.end(), *it) != _children.end()) {
            (*it)->End();
        }
    }
    if (wasStarted) {
        _container.DisposeAll();
        _container.LateDisposeAll();
    }
    _container.ReleaseSignals();
}

void Context::Discard() {
    if (_state == State::Ended) {
        return;
    }
    _state = State::Ended;
    _tick.Unsubscribe();
    for (Context* child : std::vector<Context*>(_children)) {
        child->Discard();
    }
    _container.ReleaseSignals();
}

void Context::RegisterTick() {
    // After the components' Update of the same phase.
    _tick = Engine::AddPhaseHook(FramePhase::Update, [this] { Tick(); });
}

void Context::AddChild(Context* child) {
    _children.push_back(child);
}

void Context::RemoveChild(Context* child) {
    std::erase(_children, child);
}

} // namespace engine
