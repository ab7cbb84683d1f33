// Trails that follow their carrier and outlive it by their particles' life.
#include "battle/trail_controller.h"

#include "battle/units_container.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"

// A trail cycles between its pool and a carrier. Init files it as idle, then Set binds the carrier
// and activates the object, and OnEnable moves it to the active list. Update follows the carrier
// and deactivates the object when the particles are gone, so OnDisable hands it back.
void TrailController::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
}

void TrailController::SetId(std::string id) {
    _id = std::move(id);
    HashCode = ::HashCode(_id);
}

TrailController& TrailController::Init() {
    _transform = &GetTransform();
    _isEmitting = false;
    _particlesLeftTime = 0.0f;
    _unitsContainer->AddToPool(*this);
    return *this;
}

void TrailController::Set(::Transform& trackTransform) {
    _trackTransform = &trackTransform;
    _trackObject = &trackTransform.GetGameObject();
    _timeNoEmission = 0.0f;
    _transform->SetPosition(trackTransform.Position());
    GetGameObject().SetActive(true);
}

void TrailController::OnEnable() {
    _isEmitting = true;
    _particlesLeftTime = _maxParticleTime;
    _unitsContainer->ActivateFromPool(*this);
}

void TrailController::Update() {
    const float dt = Time::DeltaTime();
    // This wait starts only after the particle time has run out. With a maximum of 2 seconds, a
    // stopped trail spends 2 seconds fading and a little over 2 more idle.
    if (_timeNoEmission > _maxParticleTime) {
        GetGameObject().SetActive(false);
        return;
    }
    // A trail that stopped never starts again, so only an emitting one asks after its carrier.
    if (_isEmitting && !_trackObject->ActiveInHierarchy()) {
        // Stopping before the countdown below lets this same frame already take dt off the
        // particle time.
        StopImmediately();
    }
    _particlesLeftTime = _isEmitting ? _maxParticleTime : Mathf::Max(_particlesLeftTime - dt, 0.0f);
    if (!HasLiveParticles()) {
        _timeNoEmission += dt;
    } else {
        _timeNoEmission = 0.0f;
    }
    _transform->SetPosition(_trackTransform->Position());
}

void TrailController::OnDisable() {
    if (UnitsContainer* pool = _unitsContainer.Get()) {
        pool->DisableFromPool(*this);
    }
    _isEmitting = false;
    _particlesLeftTime = 0.0f;
}
