// Particle counts and ages.
#include "platform/render/particle_system.h"

#include "platform/engine/math/random.h"
#include "platform/engine/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Tracks particles purely as seconds left to live. Play starts emission with a burst, and each
// Update ages the living, drops the dead and then emits what the rate has earned.
void ParticleSystem::SetStartLifetime(float min, float max) {
    if (!(min > 0.0f) || max < min) {
        throw std::invalid_argument(
            fmt::format("ParticleSystem::SetStartLifetime: need 0 < min <= max, got [{}, {}]", min, max));
    }
    _lifetimeMin = min;
    _lifetimeMax = max;
}

void ParticleSystem::Awake() {
    if (_playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    _emitting = true;
    _playTime = 0.0f;
    _emitCarry = 0.0f;
    // Particles from an earlier Play are kept, and the burst adds to them.
    Emit(_burst);
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) {
        _ages.clear();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // A fixed lifetime draws nothing from the shared random generator.
        _ages.push_back(_lifetimeMin == _lifetimeMax ? _lifetimeMax
                                                     : Random::Global().Range(_lifetimeMin, _lifetimeMax));
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    for (float& left : _ages) {
        left -= dt;
    }
    // Ageing comes before emission, so new particles lose no time in the frame they appear.
    std::erase_if(_ages, [](float left) { return left <= 0.0f; });
    if (!_emitting) {
        return;
    }
    _playTime += dt;
    _emitCarry += _rateOverTime * dt;
    // The fraction carries over: rate 10 and steps of 0.25 earn 2.5, emitting 2, then 3.
    const float whole = std::floor(_emitCarry);
    _emitCarry -= whole;
    Emit(static_cast<int>(whole));
    if (_duration > 0.0f && _playTime >= _duration) {
        _emitting = false;
    }
}
