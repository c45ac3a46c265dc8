#pragma once

#include "engine/base/Log.h"
#include "engine/di/Binding.h"
#include "engine/di/Injection.h"
#include "engine/di/SignalDeclaration.h"
#include "engine/di/TypeKey.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class BindingBuilder;
class SignalBus;

// The dependency-injection container of one context. Every binding is single: one instance per
// container, made on first request or, for non-lazy bindings, when the context starts. A lookup
// that finds nothing here asks the parent container. Plain objects the container creates are
// owned by it; components it creates belong to their GameObject and are only watched (a destroyed
// one resolves to null).
class Container {
public:
    explicit Container(Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* parent() const { return _parent; }
    void SetParent(Container* parent) { _parent = parent; }

    // Starts a binding of T, answering to T itself; see BindingBuilder for the forms.
    template <class T>
    BindingBuilder<T> Bind();

    // The instance bound to T here or in an ancestor; logs an error and gives nullptr when there
    // is none (or when several bindings of this container answer to T).
    template <class T>
    T* Resolve() {
        return static_cast<T*>(ResolveKey(TypeKeyOf<T>(), TypeName<T>(), true));
    }
    // For optional services: nullptr, without a log line, when T is not bound.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(ResolveKey(TypeKeyOf<T>(), TypeName<T>(), false));
    }
    // Every instance answering to T, this container's first (in binding order), then the parent's.
    template <class T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> result;
        for (void* p : ResolveAllKey(TypeKeyOf<T>())) {
            result.push_back(static_cast<T*>(p));
        }
        return result;
    }
    // Whether T is bound here or in an ancestor.
    template <class T>
    bool HasBinding() const {
        return HasBindingKey(TypeKeyOf<T>());
    }

    // Calls the object's Construct(Container&) with this container, if it has one.
    template <class T>
    void Inject(T* object) {
        if constexpr (Injectable<T>) {
            if (!object) {
                return;
            }
            try {
                object->Construct(*this);
            } catch (const std::exception& e) {
                Log::Exception("[Container] Construct of " + std::string(TypeName<T>()) +
                               " threw: " + e.what());
            } catch (...) {
                Log::Exception("[Container] Construct of " + std::string(TypeName<T>()) + " threw");
            }
        }
    }

    // Injects the object when the context starts, after the bound instances. An engine object that
    // is destroyed before then is skipped.
    template <class T>
    void QueueForInject(T* object);

    // Binds the signal bus: the nearest ancestor's when there is one (so the whole run shares one
    // bus), else a new one owned by this container.
    void BindSignalBus();

    // Declares T on the bus this container resolves; the declaration is withdrawn when the context
    // ends.
    template <class T>
    SignalDeclaration DeclareSignal() {
        return DeclareSignalKey(TypeKeyOf<T>(), TypeName<T>());
    }

    // Where objects made by "new component on a new object" and "from template" go: under
    // `parent`, or (SetDefaultScene) at the root of the scene that `anchor` belongs to. Unset or
    // destroyed: the root of the active scene.
    void SetDefaultParent(Transform* parent) {
        _defaultParent = Ref<Transform>(parent);
        _placeAtSceneRoot = false;
    }
    void SetDefaultScene(Transform* anchor) {
        _defaultParent = Ref<Transform>(anchor);
        _placeAtSceneRoot = true;
    }
    // A new, inactive object at the default place.
    GameObject* CreatePlacedObject(std::string name);
    // Moves a tree built elsewhere to the default place (its activation follows the new parent).
    void MoveToPlace(Transform* transform);

    // The start and end steps, run by Context in this order.
    void SetInstalling(bool installing) { _installing = installing; }
    void CreateNonLazy();
    void FlushInjectQueue();
    void InitializeAll();
    void TickAll();
    void DisposeAll();
    void LateDisposeAll();
    void ReleaseSignals();

    std::size_t bindingCount() const { return _bindings.size(); }

private:
    template <class T>
    friend class BindingBuilder;

    struct QueuedInject {
        void (*inject)(Container&, void*) = nullptr;
        void* object = nullptr;
        std::optional<Ref<Object>> alive;
    };

    Binding& AddBinding(TypeKey type, std::string_view name);
    void IndexContract(Binding& binding, TypeKey contract);
    void* ResolveKey(TypeKey type, std::string_view name, bool required);
    std::vector<void*> ResolveAllKey(TypeKey type);
    bool HasBindingKey(TypeKey type) const;
    void* InstanceOf(Binding& binding, const Binding::Contract& contract);
    bool Create(Binding& binding);
    void InitializeOne(Binding& binding);
    SignalDeclaration DeclareSignalKey(TypeKey type, std::string_view name);

    Container* _parent = nullptr;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<TypeKey, std::vector<std::size_t>> _contractIndex;
    std::vector<QueuedInject> _injectQueue;
    Ref<Transform> _defaultParent;
    bool _placeAtSceneRoot = false;
    // The bus bound by BindSignalBus; children share their ancestor's. Declarations keep it too,
    // so withdrawing one never reaches a bus that is gone.
    std::shared_ptr<SignalBus> _bus;
    std::vector<std::pair<std::shared_ptr<SignalBus>, TypeKey>> _declaredSignals;

    bool _installing = false;
    bool _initializeStarted = false;
    bool _endStarted = false;
};

} // namespace engine

#include "engine/di/BindingBuilder.h"
#include "engine/di/SignalBus.h"

namespace engine {

template <class T>
BindingBuilder<T> Container::Bind() {
    Binding& binding = AddBinding(TypeKeyOf<T>(), TypeName<T>());
    return BindingBuilder<T>(*this, binding);
}

template <class T>
BindingBuilder<T>::BindingBuilder(Container& container, Binding& binding)
    : _container(container), _binding(binding) {
    _binding.SetInjector(&InjectAs);
    AddContract<T>();
    if constexpr (std::is_base_of_v<Component, T>) {
        FromNewComponentOnNewGameObject();
    } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        _binding.SetCreator(Binding::Source::Default, [](Container&, Binding& b) {
            auto instance = std::make_shared<T>();
            b.Adopt<T>(instance.get(), instance);
            return true;
        });
    }
}

template <class T>
template <class I>
void BindingBuilder<T>::AddContract() {
    static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>,
                  "a binding answers only to its class and its bases");
    _binding.AddContract({TypeKeyOf<I>(), &CastTo<I>});
    _container.IndexContract(_binding, TypeKeyOf<I>());
}

template <class T>
void BindingBuilder<T>::InjectAs(Container& container, void* instance) {
    container.Inject(static_cast<T*>(instance));
}

template <class T>
bool BindingBuilder<T>::CreateOnNewObject(Container& container, Binding& binding, const std::string& name) {
    // Inactive until injected, so that Awake and OnEnable already see the services.
    GameObject* object = container.CreatePlacedObject(name);
    T* component = object->template AddComponent<T>();
    if (!component) {
        Object::DestroyImmediate(object);
        return false;
    }
    binding.Adopt<T>(component, nullptr);
    binding.injected = true;
    container.Inject(component);
    object->SetActive(true);
    return true;
}

template <class T>
bool BindingBuilder<T>::CreateFromTemplate(Container& container, Binding& binding,
                                           const std::string& templateName) {
    if (!Templates::Has(templateName)) {
        Log::Error("[Container] No template named " + templateName + " for " + binding.typeName());
        return false;
    }
    // Built under an inactive holder so that nothing in the tree wakes before T is injected.
    GameObject* holder = container.CreatePlacedObject(templateName + " (holder)");
    GameObject* root = Instantiate(templateName, holder->GetTransform());
    T* component = root ? root->template GetComponentInChildren<T>(true) : nullptr;
    if (!component) {
        Log::Error("[Container] Template " + templateName + " has no " + binding.typeName());
        Object::DestroyImmediate(holder);
        return false;
    }
    binding.Adopt<T>(component, nullptr);
    binding.injected = true;
    container.Inject(component);
    // Leaving the inactive holder is the tree's first activation: Awake and OnEnable run here.
    container.MoveToPlace(root->GetTransform());
    Object::DestroyImmediate(holder);
    return true;
}

template <class T>
void Container::QueueForInject(T* object) {
    if (!object) {
        return;
    }
    QueuedInject queued;
    queued.inject = [](Container& container, void* p) {
        container.Inject(static_cast<T*>(p));
    };
    queued.object = object;
    if constexpr (std::is_base_of_v<Object, T>) {
        queued.alive = Ref<Object>(static_cast<Object*>(object));
    }
    _injectQueue.push_back(std::move(queued));
}

} // namespace engine
