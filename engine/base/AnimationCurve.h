#pragma once

#include <vector>

namespace engine {

// One key of a curve: the value at a time and the slopes (value per time unit) arriving at and leaving
// the key. An infinite tangent on either side of a segment makes that segment stepped (it holds the
// earlier key's value).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyframed curve evaluated as cubic Hermite segments between neighbouring keys. Outside the keys the
// curve is clamped: before the first key it holds the first value, after the last key the last value.
// Keys are kept sorted by time; an empty curve evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Sorted by time; of keys that share a time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); both tangents are its slope.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-shaped ease between two keys with flat tangents.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts the key in time order and returns its index; -1 (and no change) when a key already has
    // that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void SetKeys(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
