// One-shot field effects.
#include "battle/explosion_controller.h"

#include "battle/units_container.h"
#include "services/audio_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/random.h"
#include "platform/engine/time.h"

#include <algorithm>
#include <cmath>

// Plays a timed effect from a pool. Set places the object and activates it; OnEnable then draws
// the random look, reports to the pool and starts timer and sound; Update deactivates it once time
// runs out, and OnDisable hands it back. Inject must precede Init, and Init must precede Set,
// which uses the cached transform.
void ExplosionController::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _audioManager = container.TryResolve<AudioManager>();
}

void ExplosionController::SetId(std::string id) {
    _id = std::move(id);
    HashCode = ::HashCode(_id);
}

ExplosionController& ExplosionController::Init() {
    _transform = &GetTransform();
    _unitsContainer->AddToPool(*this);
    return *this;
}

void ExplosionController::Set(Vector2 pos) {
    _transform->SetLocalPosition(Vector3(pos));
    // Activation comes last because OnEnable plays the sound at the current position.
    GetGameObject().SetActive(true);
}

void ExplosionController::Set(Vector2 pos, float radius) {
    _transform->SetLocalScale({radius, radius, 1.0f});
    Set(pos);
}

void ExplosionController::Set(Vector2 pos, float radius, float ang) {
    _transform->SetLocalRotationZ(_angToBaseDirection + ang);
    Set(pos, radius);
}

// The random look is drawn after Set has placed the effect, so a random size wins over a given radius.
void ExplosionController::OnEnable() {
    Random& random = Random::Global();
    if (_look.IsRandomRotationX) {
        _flipX = random.Range(0, 2) == 0;
    }
    if (_look.IsRandomRotation) {
        _transform->SetRotationZ(static_cast<float>(random.Range(0, 360)));
    }
    if (_look.IsRandomSize) {
        const float s = random.Range(_look.MinSize, _look.MaxSize);
        _transform->SetLocalScale({s, s, s});
    }
    if (_look.IsRandomColor) {
        _color = _look.RandomColor.Evaluate(random.Value());
    }
    if (_look.IsRandomSpeed) {
        _animatorSpeed = random.Range(_look.MinSpeed, _look.MaxSpeed);
    }
    _unitsContainer->ActivateFromPool(*this);
    // Needs the speed drawn above: a _time of 1.2 at speed 2 lasts 0.6 seconds.
    _timer = _time / _animatorSpeed;
    if (_audioManager) {
        _audioManager->PlayOneShot(_sound, _transform->Position());
    }
}

void ExplosionController::Update() {
    _timer -= Time::DeltaTime();
    if (_timer < 0.0f) {
        GetGameObject().SetActive(false);
    }
}

void ExplosionController::OnDisable() {
    // The pool may already be gone during teardown.
    if (UnitsContainer* pool = _unitsContainer.Get()) {
        pool->DisableFromPool(*this);
    }
    ResetValues();
}

float ExplosionController::Progress() const {
    const float length = _time / _animatorSpeed;
    // With length 2 and 0.5 left this gives 0.75; a zero length counts as finished.
    return length > 0.0f ? Mathf::Clamp01(1.0f - _timer / length) : 1.0f;
}

// The slowest random speed plays the clip longest.
int ExplosionController::MostAliveAtOnce(float interval) const {
    const float slowest = _look.IsRandomSpeed ? std::min(_look.MinSpeed, _look.MaxSpeed) : _animatorSpeed;
    // Written as negations so that NaN also takes this exit.
    if (!(interval > 0.0f) || !(slowest > 0.0f)) {
        return 1;
    }
    // With _time 1, slowest speed 0.5 and interval 0.8, 2 / 0.8 rounds up to 3, plus one makes 4.
    return static_cast<int>(std::ceil(_time / slowest / interval)) + 1;
}

void ExplosionController::ResetValues() {
    // Undoes a radius or random size, so a later Set without a radius starts at scale one.
    _transform->SetLocalScale(Vector3::One());
}
