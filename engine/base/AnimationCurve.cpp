/*
 * Builds keyframed curves and evaluates them. SetKeys and AddKey keep _keys sorted, with distinct
 * times and no NaN times; Evaluate relies on this for its binary search and for dividing by the
 * gap between two keys. The factories go through the constructor and so through SetKeys.
 */
#include "engine/base/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so a single key is made. From (0, 0) to (2,
    // 10) the slope is 5.
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    }
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

// Equal values with flat tangents give the value at every time, since the two value weights in
// Evaluate add up to 1.
AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // NaN times cannot be ordered; such keys are dropped rather than breaking the sort.
    std::erase_if(keys, [](const Keyframe& key) { return std::isnan(key.time); });
    // The sort must be stable and come before std::unique, which only drops neighbours: keys at
    // times 1, 0, 1 become 0, 1, and the first given of the two at 1 survives.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    auto duplicate = std::unique(keys.begin(), keys.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    keys.erase(duplicate, keys.end());
    _keys = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) {
        return -1;
    }
    // Finds the first key not earlier than the new one: the only place an equal time can be, and
    // otherwise the insertion point.
    auto position = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (position != _keys.end() && position->time == key.time) {
        return -1;
    }
    position = _keys.insert(position, key);
    return static_cast<int>(position - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // A NaN time gets the first value. These two clamps also fully cover a curve with one key.
    if (std::isnan(time) || time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The first key after time exists and is not the first key (time lies strictly inside).
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // At exactly a key's time k0 is that key, so a stepped curve changes to the new value there.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per time unit while s runs from 0 to 1, hence the factor dt. For
    // EaseInOut(0, 0, 2, 10) at 0.5, s is 0.25, h01 is 0.15625 and the result 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace engine
