/*
 * Resolves services by type, creating each binding's instance on demand and driving its lifecycle.
 * A request looks up the contract index here and then in the parents, and the container owning the
 * binding creates, injects and casts the instance. At context start the non-lazy bindings are
 * created, pending injections flushed and Initialize called; ticks run until disposal begins.
 * Loops over bindings go by index, because callbacks may add more while they run.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Keeps an exception in one service's callback from ending the round for the others; it is logged
// with the step and type name.
template <class F>
void Guarded(std::string_view what, const std::string& typeName, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception("[Container] " + std::string(what) + " of " + typeName + " threw: " + e.what());
    } catch (...) {
        Log::Exception("[Container] " + std::string(what) + " of " + typeName + " threw");
    }
}

} // namespace

Container::Container(Container* parent) : _parent(parent) {}

Container::~Container() {
    // Each recorded entry holds a shared pointer to its bus, so the bus is still alive here.
    ReleaseSignals();
    // Later bindings may use earlier ones while they go, so release in reverse binding order.
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
        (*it)->DropInstance();
    }
}

Binding& Container::AddBinding(TypeKey type, std::string_view name) {
    // Bindings are held by pointer, so references to them survive growth of the vector.
    _bindings.push_back(std::make_unique<Binding>(type, std::string(name)));
    return *_bindings.back();
}

// The contract must also be added to the binding itself, because lookups dereference
// FindContract's result.
void Container::IndexContract(Binding& binding, TypeKey contract) {
    auto it = std::find_if(_bindings.rbegin(), _bindings.rend(),
                           [&](const auto& b) { return b.get() == &binding; });
    if (it == _bindings.rend()) {
        return;
    }
    // Turns the reverse position into a forward index: the second of three bindings is 2 steps
    // from rend, giving 1.
    const auto index = static_cast<std::size_t>(std::distance(it, _bindings.rend()) - 1);
    auto& list = _contractIndex[contract];
    // A repeated index would look like two competing bindings to ResolveKey.
    if (std::find(list.begin(), list.end(), index) == list.end()) {
        list.push_back(index);
    }
}

// The nearest container with a binding for the type decides: its failure or ambiguity returns null
// without trying the parents.
void* Container::ResolveKey(TypeKey type, std::string_view name, bool required) {
    for (Container* c = this; c; c = c->_parent) {
        auto it = c->_contractIndex.find(type);
        if (it == c->_contractIndex.end() || it->second.empty()) {
            continue;
        }
        if (it->second.size() > 1) {
            Log::Error("[Container] Several bindings answer to " + std::string(name));
            return nullptr;
        }
        Binding& binding = *c->_bindings[it->second.front()];
        // Runs on the owning container, so a parent's service gets its dependencies from the
        // parent's level and not from the child that asked.
        void* instance = c->InstanceOf(binding, *binding.FindContract(type));
        // A failed creation leaves the binding not adopted and has already logged its error, so
        // only a taken but absent instance is reported here.
        if (!instance && required && binding.adopted()) {
            Log::Error("[Container] The instance bound to " + std::string(name) + " is gone");
        }
        return instance;
    }
    if (required) {
        Log::Error("[Container] Unable to resolve " + std::string(name));
    }
    return nullptr;
}

// Collects this container's instances first, then each parent's; bindings that yield no instance
// are skipped.
std::vector<void*> Container::ResolveAllKey(TypeKey type) {
    std::vector<void*> result;
    for (Container* c = this; c; c = c->_parent) {
        auto it = c->_contractIndex.find(type);
        if (it == c->_contractIndex.end()) {
            continue;
        }
        // Copy: creating an instance may add bindings (an installer-like factory), growing the index.
        const auto indices = it->second;
        for (auto index : indices) {
            Binding& binding = *c->_bindings[index];
            if (void* instance = c->InstanceOf(binding, *binding.FindContract(type))) {
                result.push_back(instance);
            }
        }
    }
    return result;
}

// Looks only at the index and creates nothing, so true does not promise that resolving will
// succeed.
bool Container::HasBindingKey(TypeKey type) const {
    for (const Container* c = this; c; c = c->_parent) {
        auto it = c->_contractIndex.find(type);
        if (it != c->_contractIndex.end() && !it->second.empty()) {
            return true;
        }
    }
    return false;
}

void* Container::InstanceOf(Binding& binding, const Binding::Contract& contract) {
    if (!binding.adopted()) {
        // Reached when the creator, still running, leads back to its own binding. Once the
        // instance is adopted, a cycle through injection gets the existing pointer instead.
        if (binding.creating) {
            Log::Error("[Container] Circular dependency while creating " + binding.typeName());
            return nullptr;
        }
        if (!Create(binding)) {
            return nullptr;
        }
    }
    if (!binding.injected && !_installing && binding.instance()) {
        // An instance bound as it was is injected on its first request, so whoever asks for it
        // gets it ready; the rest are injected when the context starts.
        binding.injected = true;
        binding.InjectInstance(*this);
    }
    // Read again, since injection may have destroyed the object.
    void* instance = binding.instance();
    return instance ? contract.cast(instance) : nullptr;
}

bool Container::Create(Binding& binding) {
    if (!binding.creator()) {
        Log::Error("[Container] No way to create " + binding.typeName() +
                   " (bind it from an instance or a factory)");
        return false;
    }
    binding.creating = true;
    bool created = false;
    Guarded("Creation", binding.typeName(), [&] { created = binding.creator()(*this, binding); });
    // Always reached, because Guarded swallows exceptions; otherwise a throwing creator would make
    // later requests look circular.
    binding.creating = false;
    if (!created || !binding.adopted()) {
        Log::Error("[Container] Could not create " + binding.typeName());
        // Clears anything half adopted, so a later request tries the creator again.
        binding.DropInstance();
        return false;
    }
    if (!binding.injected) {
        // Set before the call, so a dependency asking for this service during its injection does
        // not inject it twice.
        binding.injected = true;
        binding.InjectInstance(*this);
    }
    // Made after the context's Initialize round (first request came late): it joins at once.
    if (_initializeStarted && !_endStarted) {
        InitializeOne(binding);
    }
    return binding.instance() != nullptr;
}

void Container::CreateNonLazy() {
    // By index: creating one may add bindings.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        // A binding may already exist because an earlier one needed it.
        if (binding.nonLazy() && !binding.adopted() && !binding.creating) {
            Create(binding);
        }
    }
}

void Container::FlushInjectQueue() {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        if (binding.adopted() && !binding.injected && binding.instance()) {
            binding.injected = true;
            binding.InjectInstance(*this);
        }
    }
    // An injection may queue more objects: drain until empty.
    while (!_injectQueue.empty()) {
        // Works on a detached batch, because an injection may append to _injectQueue and
        // invalidate iterators into it.
        auto queue = std::exchange(_injectQueue, {});
        for (auto& queued : queue) {
            // An unset alive means the object is not watched and is injected regardless.
            if (queued.alive && !*queued.alive) {
                continue;
            }
            queued.inject(*this, queued.object);
        }
    }
}

void Container::InitializeOne(Binding& binding) {
    if (binding.initialized || !binding.instance()) {
        return;
    }
    // Marked even if the instance has no Initialize, because TickAll skips bindings without this
    // flag. Setting it first also means a throwing Initialize is not retried.
    binding.initialized = true;
    if (auto* initializable = binding.initializable()) {
        Guarded("Initialize", binding.typeName(), [&] { initializable->Initialize(); });
    }
}

void Container::InitializeAll() {
    // Set before the loop, so a service first created by another's Initialize is initialised at
    // once; the loop then skips it.
    _initializeStarted = true;
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        InitializeOne(*_bindings[i]);
    }
}

void Container::TickAll() {
    if (!_initializeStarted || _endStarted) {
        return;
    }
    // Rechecks _endStarted on each pass, so a Tick that begins disposal stops the rest of the
    // round.
    for (std::size_t i = 0; i < _bindings.size() && !_endStarted; ++i) {
        Binding& binding = *_bindings[i];
        if (!binding.initialized) {
            continue;
        }
        if (auto* tickable = binding.tickable()) {
            Guarded("Tick", binding.typeName(), [&] { tickable->Tick(); });
        }
    }
}

void Container::DisposeAll() {
    // Stops further ticks, and keeps services created during disposal from being initialised.
    _endStarted = true;
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        if (binding.disposed || !binding.instance()) {
            continue;
        }
        binding.disposed = true;
        if (auto* disposable = binding.disposable()) {
            Guarded("Dispose", binding.typeName(), [&] { disposable->Dispose(); });
        }
    }
}

void Container::LateDisposeAll() {
    _endStarted = true;
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        // Tracked apart from disposed, so the same instance can receive both callbacks.
        if (binding.lateDisposed || !binding.instance()) {
            continue;
        }
        binding.lateDisposed = true;
        if (auto* lateDisposable = binding.lateDisposable()) {
            Guarded("LateDispose", binding.typeName(), [&] { lateDisposable->LateDispose(); });
        }
    }
}

void Container::ReleaseSignals() {
    // The list is emptied before releasing, so a second call, such as the destructor's, releases
    // nothing twice.
    for (auto& [bus, signal] : std::exchange(_declaredSignals, {})) {
        bus->Release(signal);
    }
}

GameObject* Container::CreatePlacedObject(std::string name) {
    Transform* anchor = _defaultParent.Get();
    // Created under the anchor first so that it joins the anchor's scene. It is returned inactive,
    // and the caller has to activate it.
    GameObject* object = GameObject::Create(std::move(name), anchor);
    object->SetActive(false);
    if (anchor && _placeAtSceneRoot) {
        // Unparenting makes it a root of the anchor's scene.
        object->GetTransform()->SetParent(nullptr, false);
    }
    return object;
}

void Container::MoveToPlace(Transform* transform) {
    // With no parent the tree becomes a root of the scene it is in, which is already the right one.
    transform->SetParent(_placeAtSceneRoot ? nullptr : _defaultParent.Get(), false);
}

// Shares the nearest ancestor's bus so that signals cross container levels, and makes a new one
// only when no ancestor has any.
void Container::BindSignalBus() {
    std::shared_ptr<SignalBus> inherited;
    for (Container* c = _parent; c && !inherited; c = c->_parent) {
        inherited = c->_bus;
    }
    _bus = inherited ? inherited : std::make_shared<SignalBus>();
    Bind<SignalBus>().FromInstance(_bus);
}

SignalDeclaration Container::DeclareSignalKey(TypeKey type, std::string_view name) {
    std::shared_ptr<SignalBus> bus;
    for (Container* c = this; c && !bus; c = c->_parent) {
        bus = c->_bus;
    }
    if (!bus) {
        Log::Error("[Container] No signal bus to declare " + std::string(name) + " on");
        return SignalDeclaration(nullptr);
    }
    auto declaration = bus->DeclareSignal(type, name);
    // Must follow the declaration, since bus is moved from here. The entry lets ReleaseSignals
    // undo it.
    _declaredSignals.emplace_back(std::move(bus), type);
    return declaration;
}

} // namespace engine
