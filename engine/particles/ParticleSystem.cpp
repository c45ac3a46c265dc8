/*
 * Makes a whole burst of particles at once, then ages, moves and draws them until the last one
 * dies. Play fills the store from the settings and a seed, Simulate advances and compacts it, and
 * LocalBounds and Draw only read it. Size, colour, spin, lifetime and start velocity are fixed at
 * Play, while gravity, damping, aspect and fadeOut are read live and so change a burst already in
 * flight. _playing is true exactly while the store holds particles.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/render/MaterialBrush.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Largest burst one Play makes: a misconfigured count must not allocate without bound.
constexpr int MaxBurst = 10000;

} // namespace

ParticleSystem::ParticleSystem() {
    SetSharedMaterial(SpriteRenderer::DefaultMaterial());
}

void ParticleSystem::Play() {
    // Kept so that a burst with an automatic seed can be repeated: put this value in randomSeed
    // and turn autoRandomSeed off.
    _lastSeed = _settings.autoRandomSeed ? Random::Default().NextUInt() : _settings.randomSeed;
    Random random(_lastSeed);
    // A negative count becomes 0 here; the cast to size_t below would otherwise turn it into a
    // huge reserve.
    const int count = std::clamp(_settings.burstCount, 0, MaxBurst);
    _particles.clear();
    _particles.reserve(static_cast<size_t>(count));
    const Vector3 origin = GetTransform()->position();
    const Vector3 extents = _settings.spawnExtents;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The same angle serves the ring offset and the radial speed, so with no box offset a
        // particle starts on the ring and is pushed straight away from the centre. All draws come
        // from one generator, so adding or moving a Range call changes what a fixed seed produces.
        const float angle = random.Range(0.0f, 2.0f * Mathf::PI);
        const Vector3 outward(std::cos(angle), std::sin(angle), 0.0f);
        p.position = origin +
                     Vector3(random.Range(-extents.x, extents.x), random.Range(-extents.y, extents.y),
                             random.Range(-extents.z, extents.z)) +
                     outward * _settings.spawnRadius;
        p.velocity = Vector3(random.Range(_settings.velocityMin.x, _settings.velocityMax.x),
                             random.Range(_settings.velocityMin.y, _settings.velocityMax.y),
                             random.Range(_settings.velocityMin.z, _settings.velocityMax.z)) +
                     outward * random.Range(_settings.radialSpeedMin, _settings.radialSpeedMax);
        p.rotation = random.Range(0.0f, 360.0f);
        p.rotationSpeed = random.Range(_settings.rotationSpeedMin, _settings.rotationSpeedMax);
        p.size = std::max(0.0f, random.Range(_settings.sizeMin, _settings.sizeMax));
        p.lifetime = std::max(0.0f, random.Range(_settings.lifetimeMin, _settings.lifetimeMax));
        if (!_settings.colors.empty()) {
            // The index relies on the integer Range leaving out its upper bound: 3 colours need 0
            // to 2.
            p.color =
                _settings
                    .colors[static_cast<size_t>(random.Range(0, static_cast<int>(_settings.colors.size())))];
        }
        // Draw divides by the lifetime, so particles without one are never stored; the burst can
        // be smaller than `count`.
        if (p.lifetime > 0.0f) {
            _particles.push_back(p);
        }
    }
    _playing = !_particles.empty();
}

void ParticleSystem::Stop() {
    // Clearing keeps the capacity, so the next Play of no greater size needs no new storage.
    _particles.clear();
    _playing = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float deltaTime) {
    // The negated test also turns away a NaN delta; a zero delta leaves the burst frozen but still
    // playing.
    if (!_playing || !(deltaTime > 0.0f)) {
        return;
    }
    // The power makes drag independent of the step length: damping 0.25 keeps 0.5 over half a
    // second, and two such steps keep 0.25.
    const float keep = std::pow(Mathf::Clamp01(_settings.damping), deltaTime);
    const Vector3 gravity = _settings.gravity * deltaTime;
    // Dead particles are overwritten by the next living one; the store keeps its capacity.
    size_t alive = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            continue;
        }
        // Velocity changes before position, so each step already moves with the new velocity.
        p.velocity = (p.velocity + gravity) * keep;
        p.position = p.position + p.velocity * deltaTime;
        p.rotation += p.rotationSpeed * deltaTime;
        // `alive` never passes i, so no unread particle is overwritten, and survivors keep their
        // drawing order. If the second of three dies, the third moves to slot 1 and the store
        // shrinks to 2.
        _particles[alive++] = p;
    }
    _particles.resize(alive);
    _playing = alive > 0;
}

bool ParticleSystem::LocalBounds(Bounds& bounds) const {
    if (_particles.empty()) {
        return false;
    }
    // Particles live in world space; the renderer's box is local, so the world box goes back through
    // the inverse transform (a little larger than needed when the object is rotated).
    const Matrix4x4 toLocal = GetTransform()->worldToLocalMatrix();
    Bounds world;
    for (size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        // Must cover the quad at any rotation. For size 1 and aspect 1 the half diagonal is about
        // 0.707, just under 0.75; for aspect 2 it is about 1.118 against 1.5.
        const float reach = p.size * std::max(1.0f, _settings.aspect) * 0.75f;
        const Vector3 r(reach, reach, 0.0f);
        if (i == 0) {
            world.SetMinMax(p.position - r, p.position + r);
        } else {
            world.Encapsulate(p.position - r);
            world.Encapsulate(p.position + r);
        }
    }
    const Vector3 lo = world.min();
    const Vector3 hi = world.max();
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 is binary 101 and gives hi.x, lo.y, hi.z.
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vector3 q = toLocal.MultiplyPoint3x4(corner);
        if (i == 0) {
            bounds.SetMinMax(q, q);
        } else {
            bounds.Encapsulate(q);
        }
    }
    return true;
}

void ParticleSystem::Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const {
    const Material* material = sharedMaterial().get();
    if (!_playing || _particles.empty() || !material || !material->IsAlive()) {
        return;
    }
    const int brush = raster.AddBrush(detail::BrushOf(*material, nullptr, clip));
    const float fadeOut = Mathf::Clamp01(_settings.fadeOut);
    for (const Particle& p : _particles) {
        float alpha = p.color.a;
        if (fadeOut > 0.0f) {
            // 1 or more until the fade starts, then down to 0 at death. With lifetime 2 and
            // fadeOut 0.25 the fade lasts 0.5 s, so age 1.75 gives 0.5.
            const float left = (p.lifetime - p.age) / (p.lifetime * fadeOut);
            alpha *= Mathf::Clamp01(left);
        }
        Color tint = p.color;
        tint.a = alpha;
        const Color32 colour(tint);
        const float halfW = p.size * 0.5f;
        const float halfH = halfW * _settings.aspect;
        const float radians = p.rotation * Mathf::Deg2Rad;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        RasterVertex corners[4];
        for (int i = 0; i < 4; ++i) {
            // Corners run around the quad from (-, -) through (+, -) and (+, +) to (-, +), which
            // makes 0 to 2 the diagonal.
            const float x = (i == 1 || i == 2) ? halfW : -halfW;
            const float y = i >= 2 ? halfH : -halfH;
            // Turns the corner about z only, so quads stay parallel to the world xy plane.
            // Positions are already in world space, so the object's own matrix must not be applied
            // again.
            const Vector3 world = p.position + Vector3(x * c - y * s, x * s + y * c, 0.0f);
            const Vector3 pixel = toPixels.MultiplyPoint3x4(world);
            corners[i].x = pixel.x;
            corners[i].y = pixel.y;
            corners[i].colour = colour;
        }
        // Edge 2 of each half is the shared diagonal.
        raster.AddTriangle(brush, corners[0], corners[1], corners[2], 0b011);
        // Starting at corner 2 puts the diagonal last in this half too, which lets both halves use
        // the same edge mask.
        raster.AddTriangle(brush, corners[2], corners[3], corners[0], 0b011);
    }
}

} // namespace engine
