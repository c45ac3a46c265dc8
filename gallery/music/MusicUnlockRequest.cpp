/*
 * Gives the callback to a single taker, a fired signal or a direct call; the bus is asked for its
 * subscribers only once the signal is known to be declared.
 */
#include "gallery/music/MusicUnlockRequest.h"

#include "colouring/signals/ViewerSignals.h"
#include "engine/di/SignalBus.h"

void RequestMusicUnlock(engine::SignalBus* bus, std::function<void()> callback) {
    if (bus && bus->IsDeclared<UnlockMusicSignal>() && bus->SubscriberCount<UnlockMusicSignal>() > 0) {
        bus->Fire(UnlockMusicSignal{std::move(callback)});
        return;
    }
    if (callback) {
        callback();
    }
}
