#pragma once

#include "engine/scene/Subscription.h"

namespace engine {

// One subscription to one signal type: the subscriber list's token. Letting it go unsubscribes, so a
// subscriber that keeps its token as a member is never called after it died; a token that outlives
// its bus is harmless.
using SignalSubscription = Subscription;

} // namespace engine
