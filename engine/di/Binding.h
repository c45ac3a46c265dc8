#pragma once

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/ITickable.h"
#include "engine/di/TypeKey.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Container;

// One binding of a container: how its single instance comes to exist, the types it answers to,
// and the lifecycle callbacks found on the instance. Type-erased so the container can keep all
// bindings in one list in binding order.
class Binding {
public:
    struct Contract {
        TypeKey type = nullptr;
        // Converts the bound class's pointer (as void*) to the contract's pointer, so interfaces
        // that do not sit at offset 0 resolve correctly.
        void* (*cast)(void*) = nullptr;
    };

    enum class Source { Default, Instance, Factory, NewComponent, Template };

    Binding(TypeKey type, std::string typeName) : _type(type), _typeName(std::move(typeName)) {}

    TypeKey type() const { return _type; }
    const std::string& typeName() const { return _typeName; }
    const std::vector<Contract>& contracts() const { return _contracts; }
    void AddContract(Contract contract);
    const Contract* FindContract(TypeKey type) const;

    bool nonLazy() const { return _nonLazy; }
    void SetNonLazy(bool value) { _nonLazy = value; }
    Source source() const { return _source; }

    // Makes the instance (and adopts it); returns false when it could not.
    using Creator = std::function<bool(Container&, Binding&)>;
    void SetCreator(Source source, Creator creator);
    const Creator& creator() const { return _creator; }

    // Calls the instance's Construct, typed by the bound class.
    void SetInjector(void (*injector)(Container&, void*)) { _injector = injector; }
    void InjectInstance(Container& container);

    // Takes `instance` as the binding's single instance. `owned` keeps a plain object alive for the
    // binding's lifetime (empty for borrowed ones); engine objects are watched through a Ref so a
    // destroyed one reads as absent.
    template <class T>
    void Adopt(T* instance, std::shared_ptr<void> owned) {
        _instance = instance;
        _owned = std::move(owned);
        _adopted = true;
        if constexpr (std::is_base_of_v<Object, T>) {
            _object = Ref<Object>(static_cast<Object*>(instance));
        } else {
            _object.reset();
        }
        _initializable = Detect<IInitializable>(instance);
        _tickable = Detect<ITickable>(instance);
        _disposable = Detect<IDisposable>(instance);
        _lateDisposable = Detect<ILateDisposable>(instance);
    }
    void DropInstance();

    // True once an instance was taken (it may have been destroyed since).
    bool adopted() const { return _adopted; }
    // The live instance as the bound class, or nullptr when there is none or it was destroyed.
    void* instance() const;

    IInitializable* initializable() const { return instance() ? _initializable : nullptr; }
    ITickable* tickable() const { return instance() ? _tickable : nullptr; }
    IDisposable* disposable() const { return instance() ? _disposable : nullptr; }
    ILateDisposable* lateDisposable() const { return instance() ? _lateDisposable : nullptr; }

    // Per-context progress of this binding; each step happens at most once.
    bool creating = false;
    bool injected = false;
    bool initialized = false;
    bool disposed = false;
    bool lateDisposed = false;

private:
    template <class I, class T>
    static I* Detect(T* instance) {
        if constexpr (std::is_base_of_v<I, T>) {
            return static_cast<I*>(instance);
        } else if constexpr (std::is_polymorphic_v<T>) {
            // A factory or an instance may be of a class derived from the bound one.
            return dynamic_cast<I*>(instance);
        } else {
            return nullptr;
        }
    }

    TypeKey _type = nullptr;
    std::string _typeName;
    std::vector<Contract> _contracts;
    bool _nonLazy = false;
    Source _source = Source::Default;
    Creator _creator;
    void (*_injector)(Container&, void*) = nullptr;

    void* _instance = nullptr;
    std::shared_ptr<void> _owned;
    std::optional<Ref<Object>> _object;
    bool _adopted = false;
    IInitializable* _initializable = nullptr;
    ITickable* _tickable = nullptr;
    IDisposable* _disposable = nullptr;
    ILateDisposable* _lateDisposable = nullptr;
};

} // namespace engine
