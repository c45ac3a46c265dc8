/*
 * Builds, blends and takes apart rotations: Euler angles, an axis, a look direction or a pair of
 * vectors go in, and degrees or a turned vector come out. The Euler, matrix and slerp math runs in
 * double and narrows to float only for the result. Normalize closes the matrix, slerp and lerp
 * paths and opens EulerAngles and ToAngleAxis, so those accept a quaternion that has drifted from
 * unit length. Zero vectors and zero quaternions give Identity instead of a division by zero. No
 * state is kept between calls.
 */
#include "engine/base/Quaternion.h"

#include "engine/base/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double DegToRad = 3.14159265358979323846 / 180.0;
constexpr double RadToDeg = 180.0 / 3.14159265358979323846;

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    // fmod of a value just below 0 can round back up to 360.
    return wrapped >= 360.0 ? 0.0f : static_cast<float>(wrapped);
}

// Quaternion of an orthonormal rotation matrix given by rows.
Quaternion FromMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                      double m21, double m22) {
    // For a rotation matrix the trace is 4w² - 1. Each branch divides by four times a component
    // whose size is at least 0.5, so s never gets near zero.
    const double trace = m00 + m11 + m22;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about X has the diagonal 1, -1, -1: s is 4, which gives x = 1 and w = 0.
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)});
}

// Does not clamp t: Slerp limits it to 0..1, while RotateTowards caps it only at 1, so a negative
// step turns away from the target.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Quaternion::Dot(a, b);
    // Take the short way round.
    if (dot < 0.0) {
        // q and -q are the same rotation, so flipping b changes the path but not the destination.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Close to dot 1 the sine below tends to zero. Under about 3.6 degrees of rotation the plain
    // linear weights stay, and Normalize restores the length.
    if (dot < 0.9995) {
        const double theta = std::acos(std::min(dot, 1.0));
        const double sinTheta = std::sin(theta);
        // Halfway along a theta of 45 degrees both weights are sin(22.5) / sin(45), about 0.541.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion::Normalize(
        {static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
         static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

} // namespace

// The result is a product of three unit quaternions, so it needs no Normalize. Euler(0, 90, 0)
// gives y and w of about 0.7071 and zero for the rest.
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const double hx = xDegrees * DegToRad * 0.5;
    const double hy = yDegrees * DegToRad * 0.5;
    const double hz = zDegrees * DegToRad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // Y * X * Z expanded.
    const double x = cy * sx * cz + sy * cx * sz;
    const double y = sy * cx * cz - cy * sx * sz;
    const double z = cy * cx * sz - sy * sx * cz;
    const double w = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    const double length =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (length < 1e-12) {
        return Identity();
    }
    const double half = angleDegrees * DegToRad * 0.5;
    // Dividing by the length here normalises the axis: 90 degrees about (0, 0, 2) has s of about
    // 0.354 and z of about 0.707.
    const double s = std::sin(half) / length;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    // The order of the operands matters: +Y cross +Z is +X. upwards is not normalised, so a zero
    // or extremely short one also takes the fallback below.
    Vector3 right = Vector3::Cross(upwards, f);
    if (right.SqrMagnitude() < 1e-12f) {
        // Up is parallel to forward: any roll will do.
        return FromToRotation(Vector3::Forward(), f);
    }
    right = right.Normalized();
    // Recomputed so that the three axes are perpendicular even when upwards leans. f and right are
    // perpendicular unit vectors, so up already has length 1.
    const Vector3 up = Vector3::Cross(f, right);
    // right, up and f are the columns, the images of X, Y and Z, passed row by row.
    return FromMatrix(right.x, up.x, f.x, right.y, up.y, f.y, right.z, up.z, f.z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    // Directions less than about 0.08 degrees apart count as equal.
    if (d >= 1.0f - 1e-6f) {
        return Identity();
    }
    // For opposite vectors the cross product vanishes and s tends to zero, so a half turn about
    // some perpendicular axis is used. Crossing with Right fails only when a lies along X, and
    // then Up serves.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    // s is twice the cosine of the half angle, so the cross product over s has the length of its
    // sine. For perpendicular vectors d is 0, s is about 1.414, and both w and the vector part
    // have size 0.707.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    const Vector3 c = Vector3::Cross(a, b) / s;
    return Normalize({c.x, c.y, c.z, s * 0.5f});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q equal and keeps the result within 0..180. The min keeps
    // rounding from pushing acos out of its domain.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Without the flip, blending q with -q at t = 0.5 would sum to zero and Normalize would return
    // Identity.
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Angle returns an exact 0 for nearly equal rotations, which this test relies on to avoid
    // dividing by zero below.
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a step of 30, t is 1/3; a step beyond the remaining angle stops at
    // the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f) {
        return Identity();
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalize(*this);
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    const double ex = std::asin(sinX);
    double ey = 0.0;
    double ez = 0.0;
    // Both atan2 calls rely on a common factor cos(X) cancelling out. Near X = ±90 that factor
    // vanishes and only rounding noise would be left.
    if (std::fabs(sinX) < 0.9999999) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: Y and Z turn about the same axis; put it all on Y.
        ey = std::atan2(-m20, m00);
    }
    return {WrapDegrees(ex * RadToDeg), WrapDegrees(ey * RadToDeg), WrapDegrees(ez * RadToDeg)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    // Rounding can leave w just past 1, where acos and the square root below would give NaN.
    const float w = std::clamp(q.w, -1.0f, 1.0f);
    angleDegrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - w * w);
    // s is the sine of the half angle. With almost no turn the axis is undefined, so an arbitrary
    // unit axis is returned.
    axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

// Expands q * v * inverse(q) into two cross products, which holds only for a unit q; it is not
// normalised here. For 90 degrees about Z and v = (1, 0, 0), q.w * t is (0, 1, 0) and the last
// term (-1, 0, 0), leaving (0, 1, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

} // namespace engine
