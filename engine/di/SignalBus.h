#pragma once

#include "engine/di/SignalDeclaration.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/TypeKey.h"
#include "engine/scene/Ref.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
struct SignalBusState;
}

// Typed, synchronous events between components. Signals are plain structs; a context declares the
// ones it uses. Delivery runs the handlers in subscription order inside Fire, may nest (a handler can
// fire any signal, the same one included), and tolerates subscribing and unsubscribing from within a
// handler: one removed is not called afterwards, one added waits for the next Fire. A throwing
// handler is logged and the others still run.
class SignalBus {
public:
    SignalBus();
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declarations are counted, so two contexts may declare the same signal and each one's end
    // withdraws only its own declaration.
    template <class T>
    SignalDeclaration DeclareSignal() {
        return DeclareSignal(TypeKeyOf<T>(), TypeName<T>());
    }
    SignalDeclaration DeclareSignal(TypeKey signal, std::string_view name);
    template <class T>
    void ReleaseDeclaration() {
        Release(TypeKeyOf<T>());
    }
    void Release(TypeKey signal);
    template <class T>
    bool IsDeclared() const {
        return IsDeclared(TypeKeyOf<T>());
    }
    bool IsDeclared(TypeKey signal) const;

    // The handler takes `const T&` or nothing. Keep the token: letting it go unsubscribes.
    template <class T, class F>
    SignalSubscription Subscribe(F&& handler) {
        return Add(TypeKeyOf<T>(), TypeName<T>(), Wrap<T>(std::forward<F>(handler)), nullptr);
    }

    // As above, and the handler is also dropped, uncalled, once `owner` has been destroyed.
    template <class T, class F>
    SignalSubscription Subscribe(Object* owner, F&& handler) {
        return Add(TypeKeyOf<T>(), TypeName<T>(), Wrap<T>(std::forward<F>(handler)), owner);
    }

    void Unsubscribe(SignalSubscription& subscription) { subscription.Unsubscribe(); }

    // Firing an undeclared signal is a wiring fault: it is logged and nobody is called.
    template <class T>
    void Fire(const T& signal) {
        Deliver(TypeKeyOf<T>(), TypeName<T>(), &signal, true);
    }
    template <class T>
    requires std::default_initializable<T>
    void Fire() {
        const T signal{};
        Deliver(TypeKeyOf<T>(), TypeName<T>(), &signal, true);
    }

    // Like Fire, but an undeclared signal is silently skipped. Returns whether it was declared.
    template <class T>
    bool TryFire(const T& signal) {
        return Deliver(TypeKeyOf<T>(), TypeName<T>(), &signal, false);
    }

    // Live subscribers (those removed during a delivery under way no longer count).
    template <class T>
    std::size_t SubscriberCount() const {
        return SubscriberCount(TypeKeyOf<T>());
    }
    std::size_t SubscriberCount(TypeKey signal) const;

private:
    using ErasedHandler = std::function<void(const void*)>;

    template <class T, class F>
    static ErasedHandler Wrap(F&& handler) {
        using Handler = std::decay_t<F>;
        if constexpr (std::is_invocable_v<Handler&, const T&>) {
            return [h = Handler(std::forward<F>(handler))](const void* payload) mutable {
                h(*static_cast<const T*>(payload));
            };
        } else {
            static_assert(std::is_invocable_v<Handler&>, "a signal handler takes `const T&` or nothing");
            return [h = Handler(std::forward<F>(handler))](const void*) mutable {
                h();
            };
        }
    }

    SignalSubscription Add(TypeKey signal, std::string_view name, ErasedHandler handler, Object* owner);
    bool Deliver(TypeKey signal, std::string_view name, const void* payload, bool mustBeDeclared);

    std::shared_ptr<detail::SignalBusState> _state;
};

} // namespace engine
