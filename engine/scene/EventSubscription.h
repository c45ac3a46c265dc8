#pragma once

#include "engine/scene/Subscription.h"

namespace engine {

// One handler on one Event: the subscriber list's token.
using EventSubscription = Subscription;

} // namespace engine
