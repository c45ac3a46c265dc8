/*
 * Computes easing, wrapping and power-of-two results without keeping state; SmoothDamp's velocity
 * belongs to the caller, who passes the same variable back every frame. The angle functions rest
 * on DeltaAngle, which uses Repeat to find the shorter way round, and then work on that signed
 * difference.
 */
#include "engine/base/Mathf.h"

#include <algorithm>

namespace engine {

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    // The comparison is strict, so the Epsilon term is what makes two zeros equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // The result is not wrapped: 350 towards 10 by at most 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) {
        return 1;
    }
    // Subtracting one first keeps exact powers: 8 becomes 7, the shifts fill the lower bits, and
    // adding one gives 8 again. Inputs above 2^30 return 2^30.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(std::min(v + 1u, 1u << 30));
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // Ties go up: 5 gives 4, but 6 gives 8.
    if (previous > 0 && value - previous < next - value) {
        return previous;
    }
    return next;
}

} // namespace engine
