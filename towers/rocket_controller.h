// A rocket in flight: pooled, launched at an enemy it homes on or at a point, flies straight for a moment,
// then steers toward its aim point with a limited turning rate and a wobble, and blasts every enemy of its
// types around the blast centre once it is close enough. An unlucky rocket runs out of time and vanishes.
#pragma once

#include "battle/damage_type.h"
#include "battle/enemy_type.h"
#include "towers/rocket_parameters.h"

#include "platform/engine/component.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"

#include <memory>
#include <vector>

class EnemyController;
class GooglePlayManager;
class TowerAbilities;
class UnitsContainer;
struct Template;

class RocketController : public Component {
public:
    using Abilities = std::vector<std::shared_ptr<TowerAbilities>>;

    RocketController();

    void Inject(const Container& container) override;

    // Template values: the flight values (its HashCode becomes the hash of its Id), the blasts one of which
    // shows at random, the smoke trail with the point it follows (the rocket itself when none) and how many
    // trails to make ahead.
    void SetParameters(RocketParameters parameters);
    void SetExplosions(std::vector<const Template*> explosions) { _explosions = std::move(explosions); }
    void SetTrail(const Template* trailTemplate, ::Transform* trailContainer, int rocketTrailsCount = 2) {
        _trailTemplate = trailTemplate;
        _trailContainer = trailContainer;
        _rocketTrailsCount = rocketTrailsCount;
    }

    // Once, on a fresh copy made by the pool: joins the pool idle.
    RocketController& Init();
    // Launches from pos facing ang degrees, homing on target.
    void Set(Vector2 pos, EnemyController& target, float ang, float damage, DamageType damageType,
             float radius, const std::vector<EnemyType>& enemyTypes, const RocketParameters& parameters,
             const Abilities& abilities);
    // Launches toward a point.
    void Set(Vector2 pos, Vector2 targetPos, float ang, float damage, DamageType damageType, float radius,
             const std::vector<EnemyType>& enemyTypes, const RocketParameters& parameters,
             const Abilities& abilities);
    // Launches toward a point at startSpeed, with the template's own damage, blast and abilities (the air
    // support's bombs).
    void Set(Vector2 pos, Vector2 targetPos, float ang, float startSpeed, const RocketParameters& parameters);
    // Its trails and one copy of each of its blasts, made ahead.
    void CreatePreLoadObjects();

    // The template's values, which every launch starts from, and the live values of the current flight.
    const RocketParameters& TemplateParameters() const { return _templateParameters; }
    const RocketParameters& Parameters() const { return _parameters; }
    ::Transform& Transform() const { return *_transform; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Launch(Vector2 pos, float ang, const RocketParameters& parameters);
    void SetBlast(float damage, DamageType damageType, float radius, const std::vector<EnemyType>& enemyTypes,
                  const Abilities& abilities);
    void Activate();
    // The steering step; true when the rocket exploded.
    bool UpdateValues();
    void HitTarget();
    bool IsTargetInsideDamageArea(const EnemyController& enemy) const;

    ObjectRef<UnitsContainer> _unitsContainer;
    GooglePlayManager* _googlePlayManager = nullptr;
    RocketParameters _templateParameters;
    RocketParameters _parameters;
    std::vector<const Template*> _explosions;
    const Template* _trailTemplate = nullptr;
    ::Transform* _trailContainer = nullptr;
    int _rocketTrailsCount = 2;

    ::Transform* _transform = nullptr;
    int _jutterRandomizer = 1;
    float _timeAfterCallUpdate = 0.0f;
    float _timeCallUpdate = 0.033f;
    std::vector<EnemyController*> _hitEnemies;
};
