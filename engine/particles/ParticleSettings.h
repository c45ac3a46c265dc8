#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

// How a ParticleSystem's burst looks and moves. Ranges are uniform and closed; distances in world
// units, times in seconds, angles in degrees.
struct ParticleSettings {
    // Particles made by one Play.
    int burstCount = 30;
    float lifetimeMin = 1.0f;
    float lifetimeMax = 2.0f;
    // Where particles start, around the system's position: within a box of these half extents, then
    // pushed out to `spawnRadius` along a random direction in the xy plane (0: no ring).
    Vector3 spawnExtents;
    float spawnRadius = 0.0f;
    // Start velocity: a box range, plus a speed outward along the particle's xy direction from the centre.
    Vector3 velocityMin;
    Vector3 velocityMax;
    float radialSpeedMin = 0.0f;
    float radialSpeedMax = 0.0f;
    // World-space acceleration (down is -y).
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Velocity kept per second (1: no drag).
    float damping = 1.0f;
    float rotationSpeedMin = 0.0f;
    float rotationSpeedMax = 0.0f;
    // Width of a particle's quad; height = width * aspect.
    float sizeMin = 0.1f;
    float sizeMax = 0.2f;
    float aspect = 1.0f;
    // Each particle takes one of these colours (white when empty).
    std::vector<Color> colors;
    // Alpha falls to 0 over this last fraction of a particle's life (0: no fade).
    float fadeOut = 0.25f;
    // Seed of every Play when not automatic; automatic draws it from Random::Default().
    bool autoRandomSeed = true;
    uint32_t randomSeed = 0;
};

} // namespace engine
