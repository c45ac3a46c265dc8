#pragma once

#include "engine/di/Container.h"
#include "engine/di/IInstaller.h"
#include "engine/scene/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A container with its installers and its life: Start runs the installers in order, creates the
// non-lazy bindings in binding order, injects the instances and queued objects, then calls
// Initialize in binding order; while running it ticks once a frame in the engine's Update phase;
// End calls Dispose, then LateDispose, in binding order. A child context resolves through its
// parent and is ended before it.
class Context {
public:
    explicit Context(std::string name = "Context", Context* parent = nullptr);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const std::string& name() const { return _name; }
    Context* parent() const { return _parent; }
    Container& container() { return _container; }

    template <class T, class... Args>
    T& AddInstaller(Args&&... args) {
        auto installer = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *installer;
        AddInstaller(std::move(installer));
        return ref;
    }
    void AddInstaller(std::unique_ptr<IInstaller> installer);
    void AddInstaller(std::function<void(Container&)> install);

    // Installers added after Start are not run.
    void Start();
    void Tick();
    // Idempotent. Children end first, in reverse order of their creation.
    void End();
    // Ends without any callback: for an engine reset, when the objects behind the bindings are
    // already gone.
    void Discard();

    bool started() const { return _state != State::Created; }
    bool running() const { return _state == State::Running; }
    bool ended() const { return _state == State::Ended; }

private:
    enum class State { Created, Starting, Running, Ended };

    void RegisterTick();
    void AddChild(Context* child);
    void RemoveChild(Context* child);

    std::string _name;
    Context* _parent = nullptr;
    std::vector<Context*> _children;
    Container _container;
    std::vector<std::unique_ptr<IInstaller>> _installers;
    State _state = State::Created;
    Subscription _tick;
};

} // namespace engine
