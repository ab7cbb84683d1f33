// The health bar over an enemy: it holds the enemy's hit points and shows their fraction as the bar's width
// and colour. Pooled like every battle object.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/gradient.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_ref.h"

class EnemyController;
class UnitsContainer;

class HpBarController : public Component {
public:
    void Inject(const Container& container) override;

    // Template values: the child whose x scale is the fill, and the colour by fraction (0 empty, 1 full).
    void SetBar(::Transform& bar) { _bar = &bar; }
    void SetGradient(Gradient gradient) { _gradient = std::move(gradient); }
    void SetScale(Vector3 scale) { _scale = scale; }

    HpBarController& Init();
    // Full hit points of the enemy's spawn, placed over it, active.
    void Set(const EnemyController& enemy);
    // True while hit points are left.
    bool TakeDamage(float damage);
    void SetPosition(Vector2 value);

    float Hp() const { return _hpTemp; }
    float MaxHp() const { return _maxHp; }
    // What the renderer draws.
    float Fill() const { return _maxHp > 0.0f ? _hpTemp / _maxHp : 0.0f; }
    Color BarColor() const;
    ::Transform* Bar() const { return _bar; }
    // Where the bar sits from the enemy's ground point, as the enemy kind gives it.
    Vector2 Offset() const { return _offset; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetHp(float h);

    ObjectRef<UnitsContainer> _unitsContainer;
    ::Transform* _bar = nullptr;
    Gradient _gradient;
    ::Transform* _transform = nullptr;
    // The colour of the fill as it was last asked for; a burning enemy is hit every frame, and the gradient
    // is read at most once a frame rather than once a hit.
    mutable Color _color;
    mutable bool _colorStale = true;
    Vector3 _scale = Vector3::One();
    float _maxHp = 0.0f;
    float _hpTemp = 0.0f;
    Vector2 _offset;
};
