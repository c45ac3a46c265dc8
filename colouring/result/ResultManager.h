#pragma once

#include "core/enums/GameEnums.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Container;
class Random;
class SignalBus;
} // namespace engine
class ResultAnimator;
class RuntimeGameConfig;

// The completion celebration of the colouring screen: on PlayResultSignal it shows one of its variants,
// chosen at random, with that variant's sound. Its object is off from the scene's first frame until
// the first celebration, which then stays until the scene is left. In green mode (read on waking) it
// never listens, so no celebration plays in that scene.
class ResultManager : public engine::Component {
public:
    void Construct(engine::Container& container);

    // The variants, in the order of the scene; an empty (null or destroyed) slot is kept as such.
    void SetAnimators(const std::vector<ResultAnimator*>& animators);
    const std::vector<engine::Ref<ResultAnimator>>& animators() const { return _animators; }
    // Where the variant is drawn from; Random::Default() unless set.
    void SetRandom(engine::Random& random) { _random = &random; }
    // Who plays a variant's sound; AudioManager::PlayOneShot unless set (tests listen here).
    using SoundPlayer = std::function<void(GameEnums::Sounds)>;
    void SetSoundPlayer(SoundPlayer player) { _soundPlayer = std::move(player); }

    // Handler of PlayResultSignal.
    void Play();

    bool isListening() const { return _playResult.IsSubscribed(); }

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<engine::Ref<ResultAnimator>> _animators;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    engine::Random* _random = nullptr;
    SoundPlayer _soundPlayer;
    // A celebration that began before the first frame's Start must not be switched off by it.
    bool _played = false;
    engine::SignalSubscription _playResult;
};
