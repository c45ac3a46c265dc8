#pragma once

#include <functional>

namespace engine {
class SignalBus;
}

// How the result menu asks for a track to be unlocked: UnlockMusicSignal when the music menu listens;
// when no one does (a screen without the menu, or the signal not declared there) the request is
// answered at once, so the asking flow always goes on.
void RequestMusicUnlock(engine::SignalBus* bus, std::function<void()> callback);
