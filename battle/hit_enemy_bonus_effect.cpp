// Critical-strike and armour-penetration markers.
#include "battle/hit_enemy_bonus_effect.h"

#include "battle/enemy_controller.h"
#include "battle/units_container.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"

// Shows a marker at an enemy's centre for one clip length and then hands it back to its pool. Init
// has to run after injection and before Set, because it caches the transform and registers the
// copy. Activating the object starts the countdown in OnEnable, Update runs it down, and
// deactivating it leads through OnDisable to the pool.
void HitEnemyBonusEffect::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
}

void HitEnemyBonusEffect::SetId(std::string id) {
    _id = std::move(id);
    HashCode = ::HashCode(_id);
}

HitEnemyBonusEffect& HitEnemyBonusEffect::Init() {
    _transform = &GetTransform();
    _unitsContainer->AddToPool(*this);
    return *this;
}

void HitEnemyBonusEffect::Set(const EnemyController& enemy) {
    _transform->SetLocalPosition(Vector3(enemy.CenterPos()));
    GetGameObject().SetActive(true);
}

void HitEnemyBonusEffect::OnEnable() {
    _timer = _time;
    _unitsContainer->ActivateFromPool(*this);
}

void HitEnemyBonusEffect::Update() {
    _timer -= Time::DeltaTime();
    if (_timer < 0.0f) {
        Disable();
    }
}

float HitEnemyBonusEffect::Progress() const {
    // A zero clip length counts as finished and avoids the division; 0.2 s left of 0.5 s gives
    // 0.6.
    return _time > 0.0f ? Mathf::Clamp01(1.0f - _timer / _time) : 1.0f;
}

void HitEnemyBonusEffect::Disable() {
    GetGameObject().SetActive(false);
}

void HitEnemyBonusEffect::OnDisable() {
    if (UnitsContainer* pool = _unitsContainer.Get()) {
        pool->DisableFromPool(*this);
    }
}
