/*
 * Fills three slots, the previous, current and next banner, from the banner manager and hands them
 * to the container to show. Countdown asks the container to slide when the current banner's time
 * is up; that slide, or a swipe, comes back through EvNext or EvPrevious to Rotate, which reorders
 * the slots. With more than three banners Rotate also frees one slot and starts Loading, which
 * requests what is missing and ends in UpdateContainer. The _loading flag keeps a second load out
 * and holds the countdown. Setup has to run before Initialize, which subscribes to the container.
 */
#include "gallery/banners/BannersPanel.h"

#include "core/debug/DebugModeManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "gallery/banners/BannerBase.h"
#include "gallery/banners/BannerContent.h"
#include "gallery/banners/BannersContainer.h"
#include "gallery/banners/Dots.h"
#include "gallery/banners/UITopBannersManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace VQ::Banners {

void BannersPanel::Setup(Dots* dots, BannersContainer* container, BannerContent* content) {
    _dots = dots;
    _container = container;
    _content = content;
}

void BannersPanel::Initialize(UITopBannersManager* bannersManager, CoroutineManager* coroutineManager) {
    _bannersManager = bannersManager;
    _coroutineManager = coroutineManager;
    // The manager is stored before the slots are released, because Release tells it which banners
    // may be unloaded.
    _bannersAmount = bannersManager->BannersAmount();
    for (int slot = 0; slot < 3; ++slot) {
        Release(slot);
    }
    _requested = {};
    bannersManager->UnloadAll();
    if (Dots* dots = _dots.Get()) {
        dots->SetupDots(_bannersAmount);
        dots->SetCurrentDot(0);
    }
    // Initialize can run again, so the callbacks are set once; they capture this, which is why
    // OnDestroy has to clear them.
    if (!_subscribed) {
        if (BannersContainer* container = _container.Get()) {
            container->EvNext = [this](bool full) {
                OnNext(full);
            };
            container->EvPrevious = [this](bool full) {
                OnPrev(full);
            };
            _subscribed = true;
        }
    }
    // If the panel was enabled before it had a manager, OnEnable returned early, so its work is
    // done now.
    if (GetGameObject()->activeInHierarchy()) {
        OnEnable();
    }
}

void BannersPanel::OnBannersAmountUpdated() {
    if (UITopBannersManager* manager = _bannersManager.Get()) {
        _bannersAmount = manager->BannersAmount();
    }
    if (Dots* dots = _dots.Get()) {
        dots->SetupDots(_bannersAmount);
        dots->SetCurrentDot(0);
    }
    // A load already under way makes this call do nothing, but its loop reads _bannersAmount each
    // frame and so follows the new count.
    Load();
}

void BannersPanel::Unsubscribe() {
    if (BannersContainer* container = _container.Get()) {
        container->EvNext = nullptr;
        container->EvPrevious = nullptr;
    }
    _subscribed = false;
}

std::string BannersPanel::Curr() const {
    BannerBase* current = _activeBanners[1].Get();
    return current ? current->Name() : std::string();
}

BannerBase* BannersPanel::Slot(int index) const {
    return index >= 0 && index < 3 ? _activeBanners[static_cast<std::size_t>(index)].Get() : nullptr;
}

engine::TaskHandle BannersPanel::Run(engine::Task task) {
    if (CoroutineManager* runner = _coroutineManager.Get()) {
        return runner->StartTask(std::move(task));
    }
    return StartTask(std::move(task));
}

void BannersPanel::OnEnable() {
    if (!_bannersManager) {
        return;
    }
    Load();
    if (_bannersAmount > 1) {
        StartCountdown();
    }
}

void BannersPanel::OnDisable() {
    // The loading task runs on the scene's runner, which outlives a hidden carousel: end it here.
    _loadingTask.Stop();
    // The stopped task never reaches its own reset of the flag, and with it left set Load would
    // refuse every later call.
    _loading = false;
    _countdown.Stop();
}

void BannersPanel::OnDestroy() {
    _loadingTask.Stop();
    _countdown.Stop();
    Unsubscribe();
}

void BannersPanel::StartCountdown() {
    _countdown.Stop();
    _countdown = Run(Countdown());
}

void BannersPanel::Load() {
    if (!GetGameObject()->activeInHierarchy() || _loading) {
        return;
    }
    _loadingTask = Run(Loading());
}

// One banner needs only the current slot, two need current and next, three or more need all; with
// none there is nothing to wait for.
bool BannersPanel::SlotsFilled() const {
    if (_bannersAmount <= 0) {
        return true;
    }
    if (!_activeBanners[1]) {
        return false;
    }
    if (_bannersAmount >= 2 && !_activeBanners[2]) {
        return false;
    }
    return _bannersAmount < 3 || _activeBanners[0];
}

void BannersPanel::RequestMissingSlots() {
    UITopBannersManager* manager = _bannersManager.Get();
    if (manager == nullptr) {
        return;
    }
    // The replies hold a Ref instead of this, since one may arrive after the panel is gone.
    engine::Ref<BannersPanel> self(this);
    auto into = [self](int slot) {
        return [self, slot](BannerBase* banner) {
            if (!self) {
                return;
            }
            // Clearing the flag on failure too lets the next pass of Loading ask again for a slot
            // that is still empty.
            self->_requested[static_cast<std::size_t>(slot)] = false;
            if (banner != nullptr) {
                self->_activeBanners[static_cast<std::size_t>(slot)] = banner;
            } else if (UITopBannersManager* source = self->_bannersManager.Get()) {
                // The banner could not load and left the carousel: count again and ask for another.
                self->_bannersAmount = source->BannersAmount();
                if (Dots* dots = self->_dots.Get()) {
                    dots->SetupDots(self->_bannersAmount);
                    dots->SetCurrentDot(0);
                }
            }
        };
    };
    if (!_activeBanners[1] && !_requested[1] && _bannersAmount >= 1) {
        // The flag goes up before the call: if the reply came within the call, raising it
        // afterwards would leave the slot marked as requested.
        _requested[1] = true;
        manager->LoadFirstBanner(into(1));
    }
    if (_bannersAmount >= 2 && !_activeBanners[2] && !_requested[2]) {
        _requested[2] = true;
        manager->LoadBannerNextBanner(Curr(), into(2));
    }
    // With exactly two banners the previous slot stays empty, since the container moves the one in
    // the next slot to whichever side is dragged into view.
    if (_bannersAmount > 2 && !_activeBanners[0] && !_requested[0]) {
        _requested[0] = true;
        manager->LoadBannerPrevBanner(Curr(), into(0));
    }
}

engine::Task BannersPanel::Loading() {
    engine::Ref<BannersPanel> self(this);
    _loading = true;
    // Placing banners resets the strip to 0, so a slide or drag has to finish first.
    while (self && _container && _container->IsBusy()) {
        co_await engine::EndOfFrame{};
    }
    if (!self) {
        co_return;
    }
    if (BannersContainer* container = _container.Get()) {
        container->Lock(true);
    }
    while (self) {
        // This runs every frame until the slots are full, and the _requested flags keep a pending
        // slot from being asked for twice.
        RequestMissingSlots();
        if (SlotsFilled()) {
            UpdateContainer();
            _loading = false;
            _loadingTask = {};
            if (BannerContent* content = _content.Get()) {
                // The children are restarted only after UpdateContainer has placed and activated
                // the banners, so the new ones are included.
                content->EnableChilds();
            }
            co_return;
        }
        co_await engine::EndOfFrame{};
    }
}

void BannersPanel::UpdateContainer() {
    BannersContainer* container = _container.Get();
    UITopBannersManager* manager = _bannersManager.Get();
    if (container == nullptr || manager == nullptr) {
        return;
    }
    container->Initialize(manager->ChangeAnimationDuration(), _coroutineManager.Get());
    container->SetPrefabs(_activeBanners[0].Get(), _activeBanners[1].Get(), _activeBanners[2].Get());
    // Lifts the blocker that Loading or the start of a slide put on, now that the banners are in
    // place.
    container->Lock(false);
    // The window tests follow the carousel by this line.
    if (DebugModeManager::isDebugBuild() && Curr() != _reportedCurrent) {
        _reportedCurrent = Curr();
        engine::Log::Info("[TopBanners] current " + _reportedCurrent);
    }
}

void BannersPanel::Release(int slot) {
    auto& held = _activeBanners[static_cast<std::size_t>(slot)];
    if (BannerBase* banner = held.Get()) {
        if (UITopBannersManager* manager = _bannersManager.Get()) {
            // The name is read while the slot still holds the banner; without a manager the slot
            // is simply emptied.
            manager->CanBeUnloaded(banner->Name());
        }
    }
    held = nullptr;
}

void BannersPanel::OnNext(bool full) {
    Rotate(true, full);
}

void BannersPanel::OnPrev(bool full) {
    Rotate(false, full);
}

void BannersPanel::Rotate(bool forward, bool full) {
    if (!full) {
        // The dot moves as the slide starts; the slots when it ends.
        if (Dots* dots = _dots.Get()) {
            forward ? dots->Next() : dots->Prev();
        }
        return;
    }
    const int n = _bannersAmount;
    if (n < 2) {
        return;
    }
    if (n == 2) {
        // The neighbour is the same banner in both directions, so a swap serves forward and back
        // alike.
        std::swap(_activeBanners[1], _activeBanners[2]);
        UpdateContainer();
        return;
    }
    // Forward the current becomes the previous and the next the current; back the other way round.
    std::rotate(_activeBanners.begin(), _activeBanners.begin() + (forward ? 1 : 2), _activeBanners.end());
    // With slots A, B, C, forward gives B, C, A and back gives C, A, B. With three banners in all,
    // the wrapped one is already the right neighbour, so nothing is loaded.
    if (n == 3) {
        UpdateContainer();
        return;
    }
    // The banner that left the strip's far side goes back; the slot is filled with the one after.
    Release(forward ? 2 : 0);
    // Until the slot is filled the strip stays where the slide ended, with the new current banner
    // in view. If the panel is inactive, Load does nothing and OnEnable fills the slot later.
    Load();
}

engine::Task BannersPanel::Countdown() {
    engine::Ref<BannersPanel> self(this);
    // The run's monotonic clock: a change of the wall clock neither stalls nor rushes the carousel.
    double start = engine::Time::realtimeSinceStartupAsDouble();
    while (self) {
        co_await engine::NextFrame{};
        if (!self) {
            co_return;
        }
        if (_container && _container->IsBusy()) {
            while (self && _container && _container->IsBusy()) {
                co_await engine::NextFrame{};
            }
            // Time spent dragging or sliding does not count: the banner at rest gets its full show
            // time from here.
            start = engine::Time::realtimeSinceStartupAsDouble();
            continue;
        }
        if (_loading) {
            while (self && _loading) {
                co_await engine::NextFrame{};
            }
            // The same holds for loading, so a slow load does not use up the banner's time.
            start = engine::Time::realtimeSinceStartupAsDouble();
            continue;
        }
        BannerBase* current = _activeBanners[1].Get();
        // Whole seconds are compared with a strict greater-than: for a ShowDuration of 5, 5.9
        // seconds floor to 5 and the banner stays, while 6.0 starts the slide.
        const double elapsed = std::floor(engine::Time::realtimeSinceStartupAsDouble() - start);
        if (_bannersAmount > 1 && current != nullptr && elapsed > current->ShowDuration()) {
            if (BannersContainer* container = _container.Get()) {
                container->OnTimeout();
            }
            // Without this restart, a call that left the container idle would be repeated on the
            // next frame.
            start = engine::Time::realtimeSinceStartupAsDouble();
        }
    }
}

} // namespace VQ::Banners
