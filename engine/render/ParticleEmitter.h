#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

/// One live particle, in world space.
struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    Color color;
    float size;
    float age;       // seconds since birth
    float lifetime;  // seconds it lives
};

/// Emits particles from its object's position into a cone around its forward (+z) and moves them
/// with game time; drawn as camera-facing discs that fade out. The colour is taken at birth: a new
/// start colour applies to particles emitted from then on. With play-on-awake it plays each time it
/// is enabled; disabling it clears its particles.
class ParticleEmitter final : public Component {
public:
    [[nodiscard]] const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    /// Seconds of one emission cycle.
    [[nodiscard]] float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds > 0.0f ? seconds : 0.0f; }
    /// Seconds each particle lives.
    [[nodiscard]] float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds > 0.0f ? seconds : 0.0f; }
    /// Particles per second while emitting.
    [[nodiscard]] float Rate() const { return _rate; }
    void SetRate(float perSecond) { _rate = perSecond > 0.0f ? perSecond : 0.0f; }
    /// World units per second at birth.
    [[nodiscard]] float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    /// World diameter.
    [[nodiscard]] float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    [[nodiscard]] bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    /// Half-angle of the emission cone in degrees.
    void SetConeAngle(float degrees) { _coneAngle = degrees; }
    /// Downward acceleration in world units per second squared.
    void SetGravity(float gravity) { _gravity = gravity; }
    /// Live particles are capped at this many; older ones are not replaced.
    void SetMaxParticles(std::size_t count) { _maxParticles = count; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    /// Makes emission repeatable (tests, screenshots).
    void SetSeed(std::uint32_t seed) { _random.seed(seed); }

    /// Starts a cycle from its beginning (live particles stay).
    void Play();
    /// Stops emitting; live particles still finish their lives.
    void Stop();
    /// Stops emitting and removes every live particle.
    void Clear();
    /// Emitting now.
    [[nodiscard]] bool IsPlaying() const { return _playing; }
    /// Emitting, or some particle still alive.
    [[nodiscard]] bool IsAlive() const { return _playing || !_particles.empty(); }
    /// Seconds into the current cycle.
    [[nodiscard]] float Time() const { return _time; }

    /// Advances by `seconds`; `Update` calls it with the frame's game time.
    void Simulate(float seconds);
    [[nodiscard]] const std::vector<Particle>& Particles() const { return _particles; }

    /// Fields: "startColor", "duration", "startLifetime", "rate", "startSpeed", "startSize", "looping",
    /// "coneAngle", "gravity", "playOnAwake", "maxParticles".
    void ReadFields(FieldReader& reader) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleEmitter() override;

private:
    friend class RenderScene;

    void Emit();

    Color _startColor = Color::White();
    float _duration = 5.0f;
    float _startLifetime = 5.0f;
    float _rate = 10.0f;
    float _startSpeed = 5.0f;
    float _startSize = 1.0f;
    float _coneAngle = 25.0f;
    float _gravity = 0.0f;
    bool _looping = true;
    bool _playOnAwake = true;
    std::size_t _maxParticles = 1000;

    bool _playing = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;  // fractional particles owed to the rate
    std::vector<Particle> _particles;
    std::minstd_rand _random{12345u};
    int _sceneIndex = -1;
};

}  // namespace engine
