// Enemy health bars.
#include "battle/hp_bar_controller.h"

#include "battle/enemy_controller.h"
#include "battle/units_container.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"

#include <stdexcept>

// Keeps an enemy's hit points and turns them into the bar's width and colour. Init must follow
// injection and SetBar; Set then fills the bar for one enemy, and TakeDamage and SetPosition drive
// it from there.
void HpBarController::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
}

HpBarController& HpBarController::Init() {
    // SetHp uses _bar without a test, so a template without one is refused here.
    if (!_bar) {
        throw std::invalid_argument("HpBarController \"" + GetGameObject().Name() +
                                    "\": the template has no bar");
    }
    _transform = &GetTransform();
    _unitsContainer->AddToPool(*this);
    return *this;
}

void HpBarController::Set(const EnemyController& enemy) {
    // The maximum comes before SetHp, because Fill divides by it, and _offset comes before
    // SetPosition, which adds it.
    _maxHp = enemy.Parameters().Lives;
    SetHp(_maxHp);
    _offset = enemy.InfoLocalPos();
    SetPosition(enemy.Transform().LocalPosition().XY());
    GetGameObject().SetActive(true);
}

bool HpBarController::TakeDamage(float damage) {
    // The floor of 0 makes the exact test below work: 5 points minus 8 damage stores 0 and returns
    // false.
    SetHp(Mathf::Max(_hpTemp - damage, 0.0f));
    return _hpTemp != 0.0f;
}

void HpBarController::SetPosition(Vector2 value) {
    _transform->SetLocalPosition(Vector3(value + _offset));
}

void HpBarController::SetHp(float h) {
    _hpTemp = h;
    const float fraction = Fill();
    _bar->SetLocalScale({fraction, _scale.y, _scale.z});
    _colorStale = true;
}

Color HpBarController::BarColor() const {
    if (_colorStale) {
        _color = _gradient.Evaluate(Fill());
        _colorStale = false;
    }
    return _color;
}

void HpBarController::OnEnable() {
    _unitsContainer->ActivateFromPool(*this);
}

void HpBarController::OnDisable() {
    if (UnitsContainer* pool = _unitsContainer.Get()) {
        pool->DisableFromPool(*this);
    }
}
