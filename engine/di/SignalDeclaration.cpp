/*
 * Sets whether a signal fired without subscribers logs a warning, writing to the channel itself,
 * so all its declarations share the setting.
 */
#include "engine/di/SignalDeclaration.h"

#include "engine/di/SignalBusState.h"

namespace engine {

SignalDeclaration& SignalDeclaration::OptionalSubscriber() {
    if (_channel) {
        _channel->requireSubscriber = false;
    }
    return *this;
}

SignalDeclaration& SignalDeclaration::RequireSubscriber() {
    if (_channel) {
        _channel->requireSubscriber = true;
    }
    return *this;
}

} // namespace engine
