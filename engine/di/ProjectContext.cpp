#include "engine/di/ProjectContext.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <memory>

namespace engine {

namespace {

struct ProjectState {
    ProjectContext::Setup setup;
    std::unique_ptr<Context> context;
    Ref<GameObject> root;
    Subscription sceneUnload;
    bool resetHandlerAdded = false;
};

ProjectState& State() {
    static ProjectState state;
    return state;
}

// The setup and the context are global state: an engine reset must clear them.
void EnsureResetHandler() {
    auto& state = State();
    if (!state.resetHandlerAdded) {
        state.resetHandlerAdded = true;
        Engine::AddResetHandler([] { ProjectContext::Reset(); });
    }
}

} // namespace

void ProjectContext::SetSetup(Setup setup) {
    if (Exists()) {
        Log::Warning("[ProjectContext] Setup given after the context was made; it applies to the next one");
    }
    EnsureResetHandler();
    State().setup = std::move(setup);
}

Context& ProjectContext::Get() {
    auto& state = State();
    if (state.context && !state.context->ended()) {
        return *state.context;
    }
    EnsureResetHandler();
    // A context that ended (the engine shut down) is replaced, together with its object.
    state.context.reset();
    if (state.root) {
        Object::DestroyImmediate(state.root.Get());
    }

    auto context = std::make_unique<Context>("ProjectContext");
    GameObject* root = GameObject::Create("ProjectContext");
    DontDestroyOnLoad(root);
    state.root = Ref<GameObject>(root);
    context->container().SetDefaultParent(root->GetTransform());
    context->container().BindSignalBus();
    if (state.setup) {
        state.setup(*context);
    }
    state.context = std::move(context);
    // Shutdown leaves the survivors' scene last, so every scene context has ended by then.
    if (Scene* scene = root->scene()) {
        state.sceneUnload = scene->AddUnloadHook([](Scene&) {
            if (State().context) {
                State().context->End();
            }
        });
    }
    state.context->Start();
    return *state.context;
}

bool ProjectContext::Exists() {
    const auto& context = State().context;
    return context && !context->ended();
}

void ProjectContext::Reset() {
    auto& state = State();
    if (state.context) {
        state.context->Discard();
        state.context.reset();
    }
    // After an engine reset the scene and the root are gone already; otherwise let them go too.
    if (state.root) {
        Object::DestroyImmediate(state.root.Get());
    }
    state.root = nullptr;
    state.setup = nullptr;
}

} // namespace engine
