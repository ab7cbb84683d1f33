// The targeting circle of an air strike: it follows the finger while placed (tinted where support may not be
// called, the battle camera held still), and once called it counts down to the strike, hits every enemy of
// its types inside it, and shrinks back into its pool.
#pragma once

#include "battle/enemy_type.h"
#include "progression/ability_types.h"

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

#include <cstdint>
#include <string>
#include <vector>

class CameraController;
class EnemiesDatabaseSettings;
class EnemyController;
class LineRenderer;
class PlayerAbilitiesManager;
class SpriteRenderer;
class UnitsContainer;
struct Template;

class SupportArea : public Component {
public:
    // The pool reuses an idle circle whose HashCode equals the template's: the hash of its id.
    std::int32_t HashCode = 0;

    // Editor values; set before the object wakes.
    struct Settings {
        std::string Id;
        std::vector<EnemyType> EnemyTypes;         // the enemies the strike reaches
        const Template* SupportTemplate = nullptr; // a SupportPlaneController
        const Template* StrikeVfx = nullptr; // the blast over the circle when the strike lands; may be none
        Transform* Graphic = nullptr;        // the part that scales in and out
        ::LineRenderer* LineRenderer = nullptr; // the ring
        float Width = 1.0f;
        float ThetaScale = 0.01f; // fraction of a turn between ring points
        SpriteRenderer* Ico = nullptr;
        Color WrongColor{1.0f, 0.2f, 0.2f, 1.0f}; // the tint outside the allowed rectangle
        Curve AlphaCurve;                         // the ring's alpha over the seconds after the call
        int PlanesCount = 3;
        float PlanesDist = 1.0f;
        float CoefBloop = 1.15f;
        float TimeTweenWithoutBloop = 0.18f;
        float TimeTweenBloop = 0.1f;
    };
    // Throws std::invalid_argument for a missing part, a ring step outside (0, 1] or a negative count.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Once, by the pool on a fresh copy: the kind and radius stay with the circle for the battle.
    SupportArea& Init(AbilityTypes type, float radius);
    // Taken from the pool: starts following the pointer.
    void Set(float delay);
    // Released: false (and back to the pool) outside the allowed rectangle, else the planes are on their way.
    bool CallSupport();
    void CreatePreLoadObjects();

    bool IsCallSupport() const { return _isCallSupport; }
    bool IsInsideBound() const;
    float Delay() const { return _delay; }
    // The circle's centre in the units container's space, the space enemies are compared in.
    Vector2 Center() const;
    const std::vector<EnemyType>& EnemyTypes() const { return _enemyTypes; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void FollowPointer();
    void SetColors(bool allowed);
    void CreatePlanes();
    void HitTarget();
    void ShowTween();
    void CloseTween();

    CameraController* _cameraController = nullptr;
    ObjectRef<UnitsContainer> _unitsContainer;
    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;
    const PlayerAbilitiesManager* _playerAbilitiesManager = nullptr;

    std::string _id;
    std::vector<EnemyType> _enemyTypes;
    const Template* _supportTemplate = nullptr;
    const Template* _strikeVfx = nullptr;
    Transform* _graphic = nullptr;
    ObjectRef<::LineRenderer> _lineRenderer;
    float _width = 1.0f;
    float _thetaScale = 0.01f;
    ObjectRef<SpriteRenderer> _ico;
    Color _wrongColor;
    Curve _curve;
    int _planesCount = 3;
    float _planesDist = 1.0f;
    float _coefBloop = 1.15f;
    float _timeTweenWithoutBloop = 0.18f;
    float _timeTweenBloop = 0.1f;

    AbilityTypes _type = AbilityTypes::SupportDamage;
    float _radius = 1.0f;
    Color _radiusBaseColor;
    Color _wrongColorRadius;
    Color _wrongColorIco;
    bool _isCallSupport = false;
    bool _isPlacing = false;
    bool _isClosing = false;
    float _delay = 0.0f;
    float _time = 0.0f;
    std::vector<EnemyController*> _hitEnemies;
    Sequence _showTween;
    Sequence _closeTween;
};
