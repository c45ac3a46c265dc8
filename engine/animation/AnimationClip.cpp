/*
 * Fills a clip with tracks and time-ordered events, and derives its length from them on each call
 * unless one was set.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve) {
    _tracks.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::function<void(Animator&)> callback) {
    if (!callback) {
        return;
    }
    const float at = std::max(0.0f, time);
    // upper_bound lands behind equal times: adding 1.0 to events at 0.5, 1.0 and 2.0 inserts at
    // index 2.
    auto after = std::upper_bound(_events.begin(), _events.end(), at,
                                  [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(after, {at, std::move(callback)});
}

float AnimationClip::length() const {
    if (_length > 0.0f) {
        return _length;
    }
    float latest = 0.0f;
    for (const AnimationTrack& track : _tracks) {
        if (!track.curve.keys().empty()) {
            latest = std::max(latest, track.curve.keys().back().time);
        }
    }
    // The events are sorted, so the last one is the latest.
    if (!_events.empty()) {
        latest = std::max(latest, _events.back().time);
    }
    return latest;
}

} // namespace engine
