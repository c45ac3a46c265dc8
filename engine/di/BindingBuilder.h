#pragma once

#include "engine/base/Log.h"
#include "engine/di/Binding.h"
#include "engine/di/TypeKey.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Container;

// The fluent form of one binding: `container.Bind<Foo>().As<IFoo>().FromInstance(&foo).NonLazy()`.
// Without a From... form a plain class is made by its default constructor, and a component on a new
// GameObject named after the class.
template <class T>
class BindingBuilder {
public:
    BindingBuilder(Container& container, Binding& binding);

    // Every binding is single (one instance per container); stated for readability.
    BindingBuilder& AsSingle() { return *this; }

    // Created when the context starts, in binding order, instead of on first request.
    BindingBuilder& NonLazy() {
        _binding.SetNonLazy(true);
        return *this;
    }

    // Also answers to each of the given bases (the bound class itself always answers).
    template <class... Interfaces>
    BindingBuilder& As() {
        (AddContract<Interfaces>(), ...);
        return *this;
    }

    // An existing object, borrowed: it must outlive the container unless it is an engine object
    // (then a destroyed one resolves to null). Injected once, when first requested after the
    // installers ran or when the context starts.
    BindingBuilder& FromInstance(T* instance) {
        _binding.SetCreator(Binding::Source::Instance, nullptr);
        _binding.Adopt<T>(instance, nullptr);
        if (!instance) {
            Log::Error("[Container] " + _binding.typeName() + " bound to a null instance");
        }
        return *this;
    }
    // An existing object whose ownership the container shares.
    BindingBuilder& FromInstance(std::shared_ptr<T> instance) {
        T* raw = instance.get();
        _binding.SetCreator(Binding::Source::Instance, nullptr);
        _binding.Adopt<T>(raw, std::move(instance));
        if (!raw) {
            Log::Error("[Container] " + _binding.typeName() + " bound to a null instance");
        }
        return *this;
    }

    // A fresh GameObject (named `name`, or after the class) under the container's default parent,
    // carrying a new T. The object stays inactive until T is injected, so T's Awake and OnEnable
    // already see their services.
    BindingBuilder&
    FromNewComponentOnNewGameObject(std::string name = {}) requires std::is_base_of_v<Component, T> {
        if (name.empty()) {
            name = std::string(TypeName<T>());
        }
        _binding.SetCreator(
            Binding::Source::NewComponent,
            [name = std::move(name)](Container& c, Binding& b) { return CreateOnNewObject(c, b, name); });
        return *this;
    }

    // A fresh tree built by the named template; the instance is the first T found in it (its root
    // first, then depth first). T is injected before the tree's Awake; other components of the tree
    // are not injected.
    BindingBuilder& FromTemplate(std::string templateName) requires std::is_base_of_v<Component, T> {
        _binding.SetCreator(Binding::Source::Template,
                            [templateName = std::move(templateName)](Container& c, Binding& b) {
                                return CreateFromTemplate(c, b, templateName);
                            });
        return *this;
    }

    // `factory()` or `factory(container)` returning std::unique_ptr<U> or std::shared_ptr<U> (the
    // container keeps it) or U* (borrowed, e.g. a component or a run-wide instance), U being T or
    // derived from it. A null result is a failed creation.
    template <class Factory>
    BindingBuilder& FromFactory(Factory factory) {
        _binding.SetCreator(Binding::Source::Factory,
                            [factory = std::move(factory)](Container& c, Binding& b) mutable {
                                if constexpr (std::is_invocable_v<Factory&, Container&>) {
                                    return AdoptResult(b, factory(c));
                                } else {
                                    return AdoptResult(b, factory());
                                }
                            });
        return *this;
    }

private:
    template <class I>
    void AddContract();

    template <class I>
    static void* CastTo(void* instance) {
        return static_cast<void*>(static_cast<I*>(static_cast<T*>(instance)));
    }

    static void InjectAs(Container& container, void* instance);

    template <class U>
    static bool AdoptResult(Binding& b, std::unique_ptr<U> result) {
        return AdoptResult(b, std::shared_ptr<U>(std::move(result)));
    }
    template <class U>
    static bool AdoptResult(Binding& b, std::shared_ptr<U> result) {
        static_assert(std::is_base_of_v<T, U>, "the factory must make a T");
        if (!result) {
            return false;
        }
        T* raw = result.get();
        b.Adopt<T>(raw, std::shared_ptr<void>(std::move(result)));
        return true;
    }
    template <class U>
    static bool AdoptResult(Binding& b, U* result) {
        static_assert(std::is_base_of_v<T, U>, "the factory must make a T");
        if (!result) {
            return false;
        }
        b.Adopt<T>(static_cast<T*>(result), nullptr);
        return true;
    }

    static bool CreateOnNewObject(Container& container, Binding& binding, const std::string& name);
    static bool CreateFromTemplate(Container& container, Binding& binding, const std::string& templateName);

    Container& _container;
    Binding& _binding;
};

} // namespace engine
