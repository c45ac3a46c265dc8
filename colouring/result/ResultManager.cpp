/*
 * Waits for the completion signal and then turns on one randomly drawn variant with its sound and
 * animation. Construct has to run before Awake, because without the resolved bus nothing is
 * subscribed. Start then hides the whole object unless a celebration has already begun.
 */
#include "colouring/result/ResultManager.h"

#include "colouring/result/ResultAnimator.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "gallery/sound/AudioManager.h"

void ResultManager::Construct(engine::Container& container) {
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

void ResultManager::SetAnimators(const std::vector<ResultAnimator*>& animators) {
    _animators.assign(animators.begin(), animators.end());
}

void ResultManager::Awake() {
    // Green mode is read once: switching it off later in the same screen does not bring the
    // celebration back.
    const bool greenMode = _runtimeGameConfig && _runtimeGameConfig->Settings().GreenMode();
    if (!greenMode && _signalBus) {
        _playResult = _signalBus->Subscribe<PlayResultSignal>(this, [this] { Play(); });
    }
}

void ResultManager::Start() {
    if (!_played) {
        GetGameObject()->SetActive(false);
    }
}

void ResultManager::Play() {
    if (_animators.empty()) {
        return;
    }
    _played = true;
    // Start may have switched this object off, while the subscription from Awake still leads here.
    GetGameObject()->SetActive(true);
    engine::Random& random = _random ? *_random : engine::Random::Default();
    const int index = random.Range(0, static_cast<int>(_animators.size()));
    ResultAnimator* chosen = _animators[static_cast<size_t>(index)].Get();
    if (!chosen) {
        return;
    }
    // A repeated signal can draw another variant, so the one shown before has to go off.
    for (const engine::Ref<ResultAnimator>& slot : _animators) {
        if (ResultAnimator* variant = slot.Get(); variant && variant != chosen) {
            variant->GetGameObject()->SetActive(false);
        }
    }
    // Variants are built inactive, so the chosen one is switched on before its trigger is set.
    chosen->GetGameObject()->SetActive(true);
    if (_soundPlayer) {
        _soundPlayer(chosen->sound());
    } else {
        AudioManager::PlayOneShot(chosen->sound());
    }
    chosen->Play();
}
