/*
 * Runs a particle system on the CPU: each Update passes the frame time to Simulate, which ages and
 * moves the live particles, drops the expired ones and then emits new ones. Emission is paid from
 * a running debt, so the rate holds whatever the frame length. Being enabled registers the emitter
 * for drawing and may start it; being disabled unregisters it and clears its particles.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleEmitter::Play() {
    _playing = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleEmitter::Stop() {
    _playing = false;
}

void ParticleEmitter::Clear() {
    _playing = false;
    _particles.clear();
}

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    for (auto& particle : _particles) {
        particle.age += seconds;
        // Velocity changes before position, so the move already uses this step's gravity.
        particle.velocity.y -= _gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    // Checked after the particles have moved, so those still alive after Stop finish their flight.
    if (!_playing) {
        return;
    }
    float emitting = seconds;
    if (!_looping) {
        // A one-shot emitter emits just for what is left of its cycle: with a duration of 5, a
        // time of 4.9 and a step of 0.25, that is 0.1 seconds. It has to be worked out before the
        // time advances.
        emitting = std::min(seconds, std::max(0.0f, _duration - _time));
    }
    _time += seconds;
    if (_looping && _duration > 0.0f) {
        _time = std::fmod(_time, _duration);
    }
    // The fraction carries over: a rate of 10 over 0.25 seconds owes 2.5, which emits two
    // particles and keeps 0.5 for the next step.
    _emitDebt += emitting * _rate;
    while (_emitDebt >= 1.0f) {
        _emitDebt -= 1.0f;
        Emit();
    }
    if (!_looping && _time >= _duration) {
        _playing = false;
    }
}

void ParticleEmitter::Emit() {
    // The caller has already paid the debt, so particles refused at the cap are lost and do not
    // burst out later.
    if (_particles.size() >= _maxParticles) {
        return;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& transform = GetTransform();
    // A direction inside the cone, uniform over the cap's solid angle.
    const float cosMax = std::cos(glm::radians(_coneAngle));
    // Picking the cosine evenly, not the angle, keeps directions from crowding around the axis. A
    // cone angle of 60 gives cosines between 0.5 and 1.
    const float cosTheta = 1.0f - unit(_random) * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = unit(_random) * glm::two_pi<float>();
    const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    const glm::vec3 direction = glm::normalize(transform.Rotation() * local);
    _particles.push_back(
        {transform.Position(), direction * _startSpeed, _startColor, _startSize, 0.0f, _startLifetime});
}

void ParticleEmitter::ReadFields(FieldReader& reader) {
    reader.Read("startColor", _startColor);
    // Values with a lower limit go through a local and their setter, so negative input becomes
    // zero.
    float value = _duration;
    reader.Read("duration", value);
    SetDuration(value);
    value = _startLifetime;
    reader.Read("startLifetime", value);
    SetStartLifetime(value);
    value = _rate;
    reader.Read("rate", value);
    SetRate(value);
    reader.Read("startSpeed", _startSpeed);
    reader.Read("startSize", _startSize);
    reader.Read("looping", _looping);
    reader.Read("coneAngle", _coneAngle);
    reader.Read("gravity", _gravity);
    reader.Read("playOnAwake", _playOnAwake);
    int maxParticles = static_cast<int>(_maxParticles);
    reader.Read("maxParticles", maxParticles);
    _maxParticles = static_cast<std::size_t>(std::max(0, maxParticles));
}

void ParticleEmitter::Update() {
    Simulate(GetWorld().GetTime().DeltaTime());
}

// A pooled effect is enabled again for each use: it plays afresh every time, not only the first.
void ParticleEmitter::OnEnable() {
    RenderScene::Add(GetWorld(), *this);
    if (_playOnAwake) {
        Play();
    }
}

void ParticleEmitter::OnDisable() {
    RenderScene::Remove(GetWorld(), *this);
    Clear();
}
ParticleEmitter::~ParticleEmitter() {
    if (_sceneIndex >= 0) {
        RenderScene::Remove(GetWorld(), *this);
    }
}

}  // namespace engine
