#pragma once

#include "engine/di/Context.h"
#include "engine/di/IInstaller.h"
#include "engine/scene/Component.h"
#include "engine/scene/Subscription.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A context carried by a GameObject. Installers are added before the component wakes (in a scene
// build or a template factory Awake waits for the whole tree; elsewhere add the component to an
// inactive object); Awake starts the context, or Run does earlier. It ends, Dispose then LateDispose,
// when its scene is left (before any object of the scene is destroyed) or when it is destroyed.
class ContextComponent : public Component {
public:
    ~ContextComponent() override;

    template <class T, class... Args>
    T& AddInstaller(Args&&... args) {
        auto installer = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *installer;
        AddInstaller(std::move(installer));
        return ref;
    }
    void AddInstaller(std::unique_ptr<IInstaller> installer);
    void AddInstaller(std::function<void(Container&)> install);

    // Makes and starts the context now; later calls do nothing.
    void Run();

    // Null before Run.
    Context* context() const { return _context.get(); }
    Container* container() const { return _context ? &_context->container() : nullptr; }

protected:
    void Awake() override { Run(); }
    void OnDestroy() override { EndContext(); }

    virtual Context* ParentContext() = 0;
    // Where the container puts the objects it creates.
    virtual void PlaceObjects(Container& container) = 0;
    virtual void OnContextMade() {}
    virtual void OnContextEnded() {}

    void EndContext();

private:
    void WatchScene(Scene* scene);

    std::vector<std::unique_ptr<IInstaller>> _pending;
    std::unique_ptr<Context> _context;
    Scene* _watchedScene = nullptr;
    Subscription _sceneUnload;
};

} // namespace engine
