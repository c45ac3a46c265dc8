#include "engine/di/ContextComponent.h"

#include "engine/base/Log.h"
#include "engine/di/FunctionInstaller.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

ContextComponent::~ContextComponent() {
    // Reaching here with a live context means the object was freed without its hooks (an engine
    // reset): nothing behind the bindings may be touched any more, and neither may the scene.
    if (_context) {
        _context->Discard();
    }
}

void ContextComponent::AddInstaller(std::unique_ptr<IInstaller> installer) {
    if (_context) {
        Log::Warning("[" + name() + "] Installer added after the context started; it is not run");
        return;
    }
    if (installer) {
        _pending.push_back(std::move(installer));
    }
}

void ContextComponent::AddInstaller(std::function<void(Container&)> install) {
    if (install) {
        AddInstaller(std::make_unique<FunctionInstaller>(std::move(install)));
    }
}

void ContextComponent::Run() {
    if (_context) {
        return;
    }
    GameObject* object = GetGameObject();
    _context = std::make_unique<Context>(object ? object->name() : std::string("Context"), ParentContext());
    PlaceObjects(_context->container());
    for (auto& installer : _pending) {
        _context->AddInstaller(std::move(installer));
    }
    _pending.clear();
    WatchScene(object ? object->scene() : nullptr);
    OnContextMade();
    _context->Start();
}

void ContextComponent::WatchScene(Scene* scene) {
    _sceneUnload.Unsubscribe();
    _watchedScene = scene;
    if (!scene) {
        return;
    }
    _sceneUnload = scene->AddUnloadHook([this](Scene& leaving) {
        GameObject* object = GetGameObject();
        Scene* now = object ? object->scene() : nullptr;
        if (now && now != &leaving) {
            // The object moved to another scene (DontDestroyOnLoad): its end follows it there.
            _watchedScene = nullptr;
            WatchScene(now);
            return;
        }
        _watchedScene = nullptr;
        EndContext();
    });
}

void ContextComponent::EndContext() {
    _sceneUnload.Unsubscribe();
    _watchedScene = nullptr;
    if (_context && !_context->ended()) {
        _context->End();
        OnContextEnded();
    }
}

} // namespace engine
