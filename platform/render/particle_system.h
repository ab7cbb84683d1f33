// The state of a particle effect the game asks about: whether it emits, how many particles live, how long
// the longest can last (so an effect is returned to its pool only after its last particle), and stop.
// Particles are simulated as counts and ages; the look is the effect sprite of the object.
#pragma once

#include "platform/engine/component.h"

#include <vector>

class ParticleSystem : public Component {
public:
    // Particles emitted per second while emitting, and a burst emitted on Play.
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float rate) { _rateOverTime = rate; }
    int Burst() const { return _burst; }
    void SetBurst(int count) { _burst = count; }
    // Start lifetime of new particles, each drawn in [min, max].
    void SetStartLifetime(float min, float max);
    float StartLifetimeMin() const { return _lifetimeMin; }
    // The longest lifetime a particle can start with.
    float StartLifetimeMax() const { return _lifetimeMax; }
    // Seconds of emission after Play; 0 emits until stopped.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play();
    // Stops emitting; live particles run out their lives unless clear is asked.
    void Stop(bool clear = false);
    bool IsEmitting() const { return _emitting; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return _emitting || !_ages.empty(); }
    int ParticleCount() const { return static_cast<int>(_ages.size()); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit(int count);

    float _rateOverTime = 10.0f;
    int _burst = 0;
    float _lifetimeMin = 1.0f;
    float _lifetimeMax = 1.0f;
    float _duration = 0.0f;
    bool _playOnAwake = true;

    bool _emitting = false;
    float _playTime = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<float> _ages; // seconds left for each live particle
};
