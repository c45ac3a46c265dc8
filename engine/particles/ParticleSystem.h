#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

// A burst of coloured quads simulated in world space in the update phase (scaled time) and drawn by the
// cameras like any renderer, with its material (the shared "Sprites-Default" unless set; particles are
// vertex colours). Play makes the whole burst at once; the system plays until its last particle died or
// Stop. Nothing is allocated per frame: the particle store is sized at Play.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float rotation = 0.0f;
        float rotationSpeed = 0.0f;
        float size = 0.0f;
        float age = 0.0f;
        float lifetime = 0.0f;
        Color color = Color::White();
    };

    ParticleSystem();

    ParticleSettings& settings() { return _settings; }
    const ParticleSettings& settings() const { return _settings; }
    void SetSettings(ParticleSettings settings) { _settings = std::move(settings); }

    // Starts over: the previous particles go, a new burst starts at the system's position.
    void Play();
    // Ends at once: every particle goes and nothing is drawn.
    void Stop();
    bool isPlaying() const { return _playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // The seed the last Play used.
    uint32_t lastSeed() const { return _lastSeed; }

    // Advances the simulation by `deltaTime` seconds (the update phase calls it with the scaled delta).
    void Simulate(float deltaTime);

    bool LocalBounds(Bounds& bounds) const override;
    void Draw(Rasterizer& raster, const Matrix4x4& toPixels, const PixelRect& clip) const override;

protected:
    void Update() override;

private:
    ParticleSettings _settings;
    std::vector<Particle> _particles;
    bool _playing = false;
    uint32_t _lastSeed = 0;
};

} // namespace engine
