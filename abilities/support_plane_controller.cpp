// Air-support planes: the flight over the circle, the rockets for show, trails and the engine sound.
#include "abilities/support_plane_controller.h"

#include "battle/trail_controller.h"
#include "battle/units_container.h"
#include "towers/rocket_controller.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/random.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// A plane is let go this long after it passed over its point, so its rockets and trails are long done.
constexpr float FlightAfterSeconds = 3.0f;

} // namespace

// Both checks come before the first assignment, so a throw leaves the plane's earlier settings
// untouched.
void SupportPlaneController::Configure(const Settings& settings) {
    const std::string& name = GetGameObject().Name();
    if (!settings.GraphicTransform || !settings.TrailTemplate || !settings.RocketTemplate) {
        throw std::invalid_argument("SupportPlaneController on \"" + name +
                                    "\": the picture, the trail and the rocket templates are needed");
    }
    // Written as negated comparisons so that NaN is refused too: NaN > 0 is false, and the
    // negation turns that into an error.
    if (!(settings.Speed > 0.0f) || !(settings.RocketCount >= 0.0f)) {
        throw std::invalid_argument(fmt::format("SupportPlaneController on \"{}\": Speed must be above 0 and "
                                                "RocketCount at least 0, got {} and {}",
                                                name, settings.Speed, settings.RocketCount));
    }
    _id = settings.Id;
    // The leading :: is needed because the member HashCode hides the free function of the same
    // name in here.
    HashCode = ::HashCode(settings.Id);
    _graphicTransform = settings.GraphicTransform;
    _trailViews = settings.TrailViews;
    _trailTemplate = settings.TrailTemplate;
    _rocketTemplate = settings.RocketTemplate;
    _rocketCount = settings.RocketCount;
    _speed = settings.Speed;
    _angDelta = settings.AngDelta;
    _sound = settings.Sound;
}

void SupportPlaneController::Inject(const Container& container) {
    IsometricUnit::Inject(container);
    _audioManager = container.TryResolve<AudioManager>();
}

SupportPlaneController& SupportPlaneController::Init() {
    InitGraphic();
    if (_audioManager && !_sound.empty()) {
        // One instance serves every flight of this plane: OnEnable starts it, OnDisable stops it
        // and only OnDestroy releases it. Without an audio manager or a sound name it stays
        // invalid, which is why each later use asks IsValid() first.
        _soundInstance = _audioManager->CreateInstance(_sound, GetTransform().Position());
    }
    _unitsContainer->AddToPool(*this);
    return *this;
}

int SupportPlaneController::RocketsPerPlane() const {
    return static_cast<int>(std::ceil(_rocketCount));
}

void SupportPlaneController::CreatePreLoadObjects() {
    // The first sector's count is enough for one flight as long as no other sector has more
    // points, because OnEnable hangs trails on a single sector's points.
    const std::size_t trails = _trailViews.empty() ? 0 : _trailViews.front().Views.size();
    for (std::size_t i = 0; i < trails; ++i) {
        _unitsContainer->CreateNewTrail(*_trailTemplate);
    }
    for (int i = 0; i < RocketsPerPlane(); ++i) {
        _unitsContainer->CreateNewRocket(*_rocketTemplate).CreatePreLoadObjects();
    }
}

// Turns a distance into an offset along _rotation: 0 degrees points along +x, 90 along +y. Set
// must have stored _rotation before this is called.
Vector2 SupportPlaneController::Along(float distance) const {
    const float rad = _rotation * Mathf::Deg2Rad;
    return {distance * std::cos(rad), distance * std::sin(rad)};
}

void SupportPlaneController::Set(Vector2 targetPos, float angFly, Vector2 deltaPos, float targetRadius,
                                 float delay) {
    _delay = delay;
    SetAngle(angFly);
    _rotation = AngleView();
    // Backs the start up by the distance flown in `delay` seconds. With speed 4, delay 2 and
    // heading 0 the plane starts 8 units to the -x side of targetPos + deltaPos, and Update covers
    // those 8 units in 2 seconds.
    const Vector2 start = targetPos + deltaPos - Along(_speed * delay);
    ::Transform& units = _unitsContainer->Transform();
    GetTransform().SetPosition(units.TransformPoint(Vector3(start)));

    Random& random = Random::Global();
    // Drawn once, outside the loop, so all rockets of one plane share the same stray angle, while
    // each gets its own aim point within targetRadius of targetPos.
    const float stray = random.Range(-_angDelta, _angDelta);
    const Vector2 launch = start + _graphicTransform->LocalPosition().XY();
    for (int i = 0; i < RocketsPerPlane(); ++i) {
        const Vector2 aim = targetPos + random.InsideUnitCircle() * targetRadius;
        _unitsContainer->CreateRocket(*_rocketTemplate, launch, aim, stray + AngleView(), _speed);
    }
    // Comes last because enabling runs OnEnable, which reads the facing and the position set above
    // for the trails and the sound.
    GetGameObject().SetActive(true);
}

std::size_t SupportPlaneController::CurrentTrailView() const {
    const int view = GetViewId();
    // Needs at least one entry, which OnEnable checks: with none the upper bound would be -1,
    // below the lower one, and std::clamp is undefined then. With 8 entries a view of 9 gives 7.
    return static_cast<std::size_t>(std::clamp(view, 0, static_cast<int>(_trailViews.size()) - 1));
}

void SupportPlaneController::OnEnable() {
    if (!_trailViews.empty()) {
        for (::Transform* view : _trailViews[CurrentTrailView()].Views) {
            _unitsContainer->CreateTrail(*_trailTemplate, *view);
        }
    }
    _time = 0.0f;
    if (_soundInstance.IsValid()) {
        // Moved before it starts, or a reused plane would be heard for a moment where its last
        // flight ended.
        _soundInstance.SetPosition(GetTransform().Position());
        _soundInstance.Start();
    }
    _unitsContainer->ActivateFromPool(*this);
}

void SupportPlaneController::Update() {
    _time += Time::DeltaTime();
    // With a delay of 2 the flight lasts 7 seconds: 2 to reach the point, 2 to get as far beyond
    // it, and 3 more.
    if (_time > 2.0f * _delay + FlightAfterSeconds) {
        GetGameObject().SetActive(false);
        return;
    }
    ::Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + Vector3(Along(_speed * Time::DeltaTime())));
    if (_soundInstance.IsValid()) {
        _soundInstance.SetPosition(transform.Position());
    }
}

void SupportPlaneController::OnDisable() {
    if (_soundInstance.IsValid()) {
        _soundInstance.Stop(AudioStopMode::AllowFadeout);
    }
    // Get() may give null, and then there is no pool left to tell.
    if (UnitsContainer* units = _unitsContainer.Get()) {
        units->DisableFromPool(*this);
    }
}

void SupportPlaneController::OnDestroy() {
    if (_soundInstance.IsValid()) {
        _soundInstance.Release();
    }
}
