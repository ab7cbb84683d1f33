// One laser beam: a two-point line from its tower's emitter to one enemy, ticking damage at the tower's fire
// speed along a curve of the beam's lifetime, with sparks where it lands. Pooled; it ends itself as soon as
// its tower or its enemy no longer holds it.
#pragma once

#include "towers/laser_parameters.h"

#include "platform/engine/component.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"

#include <memory>
#include <vector>

class EnemyController;
class ExplosionController;
class LaserTower;
class LineRenderer;
class TowerAbilities;
class UnitsContainer;
struct Template;

class LaserController : public Component {
public:
    using Abilities = std::vector<std::shared_ptr<TowerAbilities>>;

    LaserController();

    void Inject(const Container& container) override;

    // Template values: the beam's identity (Id, HashCode) and starting TimeLife, the spark at the beam's
    // end with the seconds between two sparks and how many to make ahead, and the width over the beam's
    // lifetime.
    void SetParameters(const LaserParameters& parameters) { _templateParameters = parameters; }
    void SetEndLineVfx(const Template* endLineVfxTemplate, float timeVfxCreate, int vfxEndCount = 3) {
        _endLineVfxTemplate = endLineVfxTemplate;
        _timeVfxCreate = timeVfxCreate;
        _vfxEndCount = vfxEndCount;
    }
    void SetWidthCurve(Curve widthCurve) { _widthCurve = std::move(widthCurve); }

    // Once, right after the pool made the copy: takes its line and joins the pool idle.
    LaserController& Init();
    // Arms the beam on an enemy with the tower's damage; the first tick comes on the beam's first frame.
    void Set(LaserTower& tower, EnemyController& enemy, float damage, const LaserParameters& parameters,
             const Abilities& abilities);
    // The end sparks made ahead.
    void CreatePreLoadObjects();
    // The beam's share when count beams of one tower split its damage: the tick damage, and a thinner line.
    void SetDamage(float damage, int count);

    const LaserParameters& Parameters() const { return _parameters; }
    // What Set copies for every new life: the values the template gave.
    const LaserParameters& TemplateParameters() const { return _templateParameters; }
    const LineRenderer& Line() const { return *_lineRenderer; }
    float WidthDamageCountCoef() const { return _widthDamageCountCoef; }
    float WidthDamageCoef() const { return _widthDamageCoef; }
    // End sparks still playing.
    const std::vector<ExplosionController*>& Vfx() const { return _vfx; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // False, with the beam ended, when its tower or enemy no longer holds it.
    bool CheckTower();
    void SetLaserPosition(const LaserTower& tower, const EnemyController& enemy);
    void UpdateTimer();
    void TakeDamage(const LaserTower& tower, EnemyController& enemy);
    void CountDamage();
    void VfxCreatorUpdate();
    void CheckVfx();
    void TrackVfx();
    void AnimateWidth();
    Vector2 EndPoint() const;

    ObjectRef<UnitsContainer> _unitsContainer;
    LineRenderer* _lineRenderer = nullptr;
    LaserParameters _templateParameters;
    LaserParameters _parameters;
    const Template* _endLineVfxTemplate = nullptr;
    float _timeVfxCreate = 0.1f;
    Curve _widthCurve = Curve::Constant(1.0f);
    int _vfxEndCount = 3;
    float _widthDamageCountCoef = 1.0f;
    float _widthDamageCoef = 1.0f;
    std::vector<ExplosionController*> _vfx;
    float _timeVfxCreateTimer = 0.0f;
};
