#pragma once

namespace engine {

namespace detail {
struct SignalChannel;
}

// Options of a declared signal, set right after DeclareSignal in the installer.
class SignalDeclaration {
public:
    explicit SignalDeclaration(detail::SignalChannel* channel) : _channel(channel) {}

    // Firing with nobody listening is normal (the default).
    SignalDeclaration& OptionalSubscriber();
    // Firing with nobody listening logs a warning: for signals whose handler is part of the wiring.
    SignalDeclaration& RequireSubscriber();

private:
    detail::SignalChannel* _channel = nullptr;
};

} // namespace engine
