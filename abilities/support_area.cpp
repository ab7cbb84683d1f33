// The air strike's targeting circle: placement under the pointer, the allowed test, the planes and the
// strike.
#include "abilities/support_area.h"

#include "abilities/player_abilities_manager.h"
#include "abilities/support_plane_controller.h"
#include "battle/damage_type.h"
#include "battle/enemies_database_settings.h"
#include "battle/enemy_controller.h"
#include "battle/units_container.h"
#include "battle_ui/camera_controller.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/random.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Runs a pooled circle from placement to strike. Init shapes the ring once and hands the circle to
// the pool; Set wakes it, and until CallSupport answers true each Update moves it under the
// pointer and tints it. From then on Update fades the ring and counts _delay down, after which
// HitTarget damages the enemies inside and CloseTween shrinks the graphic and deactivates the
// object. OnDisable kills the tweens, frees the camera if placement was still on, and gives the
// circle back. _isPlacing, _isCallSupport and _isClosing mark these stages.
constexpr std::size_t HitEnemiesCapacity = 30;

// Turns counter-clockwise for positive degrees and keeps the length: (1, 1) by 90 gives (-1, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

void SupportArea::Configure(const Settings& settings) {
    const std::string& name = GetGameObject().Name();
    if (!settings.SupportTemplate || !settings.Graphic || !settings.LineRenderer || !settings.Ico) {
        throw std::invalid_argument("SupportArea on \"" + name +
                                    "\": the plane template, graphic, ring and centre sprite are needed");
    }
    // Written as a negated range test so that a NaN step is refused too. A step above 1 would
    // leave Init with no ring points at all.
    if (!(settings.ThetaScale > 0.0f && settings.ThetaScale <= 1.0f) || settings.PlanesCount < 0) {
        throw std::invalid_argument(fmt::format("SupportArea on \"{}\": ThetaScale must be in (0, 1] and "
                                                "PlanesCount at least 0, got {} and {}",
                                                name, settings.ThetaScale, settings.PlanesCount));
    }
    _id = settings.Id;
    // The leading :: is needed: inside the class the plain name means the field, which hides the
    // function.
    HashCode = ::HashCode(settings.Id);
    _enemyTypes = settings.EnemyTypes;
    _supportTemplate = settings.SupportTemplate;
    _strikeVfx = settings.StrikeVfx;
    _graphic = settings.Graphic;
    _lineRenderer = settings.LineRenderer;
    _width = settings.Width;
    _thetaScale = settings.ThetaScale;
    _ico = settings.Ico;
    _wrongColor = settings.WrongColor;
    _curve = settings.AlphaCurve;
    _planesCount = settings.PlanesCount;
    _planesDist = settings.PlanesDist;
    _coefBloop = settings.CoefBloop;
    _timeTweenWithoutBloop = settings.TimeTweenWithoutBloop;
    _timeTweenBloop = settings.TimeTweenBloop;
    // Strikes on up to 30 enemies then reuse this room without allocating; a larger crowd still
    // fits, as the vector grows.
    _hitEnemies.reserve(HitEnemiesCapacity);
}

void SupportArea::Inject(const Container& container) {
    _cameraController = &container.Resolve<CameraController>();
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _enemiesDatabase = &container.Resolve<EnemiesDatabaseSettings>();
    _playerAbilitiesManager = &container.Resolve<PlayerAbilitiesManager>();
}

// The ring is drawn once, in the colours the template gave it.
SupportArea& SupportArea::Init(AbilityTypes type, float radius) {
    _type = type;
    _radius = radius;
    LineRenderer& line = *_lineRenderer;
    // Read before Update fades the ring's alpha, so SetColors can restore the full colour when the
    // circle is used again.
    _radiusBaseColor = line.StartColor();
    // The wrong tints borrow the alpha of the parts they cover, so leaving the allowed rectangle
    // changes the hue and not the transparency.
    _wrongColorRadius = _wrongColor.WithAlpha(_radiusBaseColor.a);
    _wrongColorIco = _wrongColor.WithAlpha(_ico->GetColor().a);
    line.SetStartWidth(_width);
    line.SetEndWidth(_width);
    line.SetLoop(true);
    line.SetUseWorldSpace(false);
    // A step of 0.25 gives 4 points, at 90, 180, 270 and 360 degrees. A step that does not divide
    // 1 is cut down: 0.3 gives 3 points, and the loop closes the wider gap left over.
    const int count = static_cast<int>(1.0f / _thetaScale);
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(count));
    // The line is drawn centred on its points, so they sit half a width inwards to put the outer
    // edge on the strike radius: radius 5 and width 1 give 4.5.
    const float distance = _radius - _width / 2.0f;
    for (int i = 0; i < count; ++i) {
        const float theta = static_cast<float>(i + 1) * _thetaScale * 2.0f * Mathf::Pi;
        points.emplace_back(distance * std::cos(theta), distance * std::sin(theta), 0.0f);
    }
    line.SetPositions(std::move(points));
    _unitsContainer->AddToPool(*this);
    return *this;
}

// Makes ahead the planes and the blast that one strike of this circle takes, each plane also
// preparing its own objects.
void SupportArea::CreatePreLoadObjects() {
    for (int i = 0; i < _planesCount; ++i) {
        _unitsContainer->CreateNewSupport(*_supportTemplate).CreatePreLoadObjects();
    }
    if (_strikeVfx) {
        _unitsContainer->CreateNewVfx(*_strikeVfx);
    }
}

// The flags and timers are reset before activation because the circle still holds the values of
// its last strike. The delay is only stored here; it starts to run once CallSupport succeeds.
void SupportArea::Set(float delay) {
    _isCallSupport = false;
    _isClosing = false;
    _delay = delay;
    _time = 0.0f;
    GetGameObject().SetActive(true);
    _isPlacing = true;
    _cameraController->AddActiveSupport(*this);
    // Called at once rather than left to the next Update, so the circle does not show first where
    // it last struck. It also puts back the ring alpha that the last countdown faded.
    FollowPointer();
    ShowTween();
}

void SupportArea::OnEnable() {
    _unitsContainer->ActivateFromPool(*this);
}

void SupportArea::OnDisable() {
    _showTween.Kill();
    _closeTween.Kill();
    // A circle torn down mid-placement (the scene closing) must not leave the camera locked.
    if (_isPlacing) {
        _isPlacing = false;
        _cameraController->RemoveActiveSupport(*this);
    }
    // The container may already be gone when the scene closes, hence the null test here and not in
    // OnEnable.
    if (UnitsContainer* units = _unitsContainer.Get()) {
        units->DisableFromPool(*this);
    }
}

Vector2 SupportArea::Center() const {
    return _unitsContainer->Transform().InverseTransformPoint(GetTransform().Position()).XY();
}

// The pointer's screen point, through the battle camera onto the field plane.
void SupportArea::FollowPointer() {
    Vector3 world = _cameraController->Camera().ScreenToWorldPoint(Vector3(Input::MousePosition()));
    world.z = 0.0f;
    Transform& transform = GetTransform();
    // Without a parent, local and world coordinates are the same, so the point is used as it is.
    const Vector3 local = transform.Parent() ? transform.Parent()->InverseTransformPoint(world) : world;
    transform.SetLocalPosition({local.x, local.y, 0.0f});
    SetColors(IsInsideBound());
}

// Tests the centre alone: a circle whose rim hangs over the edge of the allowed rectangle still
// counts as inside.
bool SupportArea::IsInsideBound() const {
    const Vector3 screen = _cameraController->Camera().WorldToScreenPoint(GetTransform().Position());
    return _playerAbilitiesManager->SupportBounds().ContainsScreenPoint(screen.XY());
}

void SupportArea::SetColors(bool allowed) {
    const Color ring = allowed ? _radiusBaseColor : _wrongColorRadius;
    _lineRenderer->SetStartColor(ring);
    _lineRenderer->SetEndColor(ring);
    _ico->SetColor(allowed ? Color::White() : _wrongColorIco);
}

// The camera is released before the test, so both outcomes unlock it, and with _isPlacing already
// false OnDisable does not release it twice. On success the circle stays where it is, since Update
// stops following the pointer.
bool SupportArea::CallSupport() {
    _isPlacing = false;
    _cameraController->RemoveActiveSupport(*this);
    if (!IsInsideBound()) {
        GetGameObject().SetActive(false);
        return false;
    }
    _isCallSupport = true;
    _time = 0.0f;
    CreatePlanes();
    return true;
}

// The formation's points sit round the centre at equal angles from a random start, the diagonal offset
// putting the first 45 degrees further on.
void SupportArea::CreatePlanes() {
    const Vector2 center = Center();
    Random& random = Random::Global();
    // Two separate draws: formation turns the pattern of offsets, while heading is one value
    // shared by the planes of this call.
    const int formation = random.Range(0, 360);
    const float heading = static_cast<float>(random.Range(0, 360));
    for (int i = 0; i < _planesCount; ++i) {
        // Multiplying before the integer division keeps the spacing: 3 planes get 0, 120 and 240
        // degrees, where 1 / 3 first would give 0. With no planes the loop body, and so the
        // division, is not reached.
        const float angle = static_cast<float>(i * 360 / _planesCount + formation);
        // Both components are _planesDist, so a plane sits about 1.41 times that far from the
        // centre.
        const Vector2 offset = Rotate({_planesDist, _planesDist}, angle);
        _unitsContainer->CreateSupport(*_supportTemplate, center, heading, offset, _radius, _delay);
    }
}

void SupportArea::Update() {
    if (!_isCallSupport) {
        FollowPointer();
        return;
    }
    // The curve is read before _time advances, so the first frame after the call shows its value
    // at 0. An empty curve leaves the ring's alpha alone.
    if (!_curve.Keys().empty()) {
        const Color ring = _lineRenderer->StartColor().WithAlpha(_curve.Evaluate(_time));
        _lineRenderer->SetStartColor(ring);
        _lineRenderer->SetEndColor(ring);
    }
    const float dt = Time::DeltaTime();
    _time += dt;
    _delay -= dt;
    // _delay keeps falling while the circle shrinks, so _isClosing is what limits a call to one
    // strike. With a delay of 0.5 and frames of 0.2 it goes 0.3, 0.1, -0.1 and strikes on the
    // third.
    if (_delay < 0.0f && !_isClosing) {
        HitTarget();
        CloseTween();
    }
}

// Candidates are gathered first: a kill takes the enemy out of the very list being walked.
void SupportArea::HitTarget() {
    const Vector2 center = Center();
    _hitEnemies.clear();
    // The container is asked once per pair of type and armour. A type listed twice in the settings
    // would gather its enemies twice, and they would be hit twice.
    for (const EnemyType type : _enemyTypes) {
        for (const DamageType armour : {DamageType::Ballistic, DamageType::Energy}) {
            for (EnemyController* enemy : _unitsContainer->ActiveEnemiesNear(type, armour, center, _radius)) {
                const Vector2 d = center - enemy->UnitPosition().XY();
                // The two axis tests drop the corners' outliers before the length is worked out;
                // the last one decides, and an enemy exactly on the radius is hit.
                if (Mathf::Abs(d.x) <= _radius && Mathf::Abs(d.y) <= _radius && d.Magnitude() <= _radius) {
                    _hitEnemies.push_back(enemy);
                }
            }
        }
    }
    if (_strikeVfx) {
        _unitsContainer->CreateVfx(*_strikeVfx, center, _radius);
    }
    for (EnemyController* enemy : _hitEnemies) {
        // The slow strike takes the whole span between the two energy limits at once; the other
        // kind deals the largest finite float as damage.
        if (_type == AbilityTypes::SupportSlow) {
            enemy->TakeSlowDamage(_enemiesDatabase->SlowEnergyMax - _enemiesDatabase->SlowEnergyMin);
        } else {
            enemy->TakeDamage(std::numeric_limits<float>::max(), DamageType::Universal, {}, false);
        }
    }
}

// Either sequence may still be running, and two of them would fight over the same scale. With the
// default settings the graphic grows from 0 to 1.15 in 0.18 s, then settles at 1 in 0.1 s.
void SupportArea::ShowTween() {
    _closeTween.Kill();
    _showTween.Kill();
    _graphic->SetLocalScale(Vector3::Zero());
    _showTween = Sequence::Create();
    _showTween.Append(DoScale(*_graphic, _coefBloop, _timeTweenWithoutBloop))
        .Append(DoScale(*_graphic, 1.0f, _timeTweenBloop))
        .SetUpdate(true);
}

void SupportArea::CloseTween() {
    // Set before the sequence starts, because Update goes on running until the final callback
    // deactivates the object.
    _isClosing = true;
    _showTween.Kill();
    _closeTween = Sequence::Create();
    // The area kills the sequence when it is disabled, which a destroy does first, so the sequence never
    // outlives it; a bare pointer also fits the callback's own room, where a reference would take the heap.
    _closeTween.Append(DoScale(*_graphic, _coefBloop, _timeTweenBloop))
        .Append(DoScale(*_graphic, 0.0f, _timeTweenWithoutBloop))
        .AppendCallback([this] { GetGameObject().SetActive(false); })
        .SetUpdate(true);
}
