// A particle trail that follows a moving object (the fire on a burning enemy, rocket smoke, plane exhaust)
// and lingers until its last particles have died, then goes back to its pool.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <cstdint>
#include <string>

class GameObject;
class UnitsContainer;

class TrailController : public Component {
public:
    // The pool reuses an idle copy whose HashCode equals the template's: the hash of _id.
    std::int32_t HashCode = 0;

    void Inject(const Container& container) override;

    // Template values: the longest life a particle of the system can get.
    void SetId(std::string id);
    void SetMaxParticleTime(float maxParticleTime) { _maxParticleTime = maxParticleTime; }

    TrailController& Init();
    void Set(::Transform& trackTransform);
    // Stops emitting; the particles already out live on.
    void StopImmediately() { _isEmitting = false; }

    const std::string& Id() const { return _id; }
    const ::Transform* TrackTransform() const { return _trackTransform; }
    // What the renderer draws.
    bool IsEmitting() const { return _isEmitting; }
    bool HasLiveParticles() const { return _particlesLeftTime > 0.0f; }
    float MaxParticleTime() const { return _maxParticleTime; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    ObjectRef<UnitsContainer> _unitsContainer;
    std::string _id = "trail_";
    ::Transform* _transform = nullptr;
    ::Transform* _trackTransform = nullptr;
    GameObject* _trackObject = nullptr;
    float _maxParticleTime = 0.0f;
    float _timeNoEmission = 0.0f;
    bool _isEmitting = false;
    // Time until the last particle emitted dies; the emitter keeps it full while it emits.
    float _particlesLeftTime = 0.0f;
};
