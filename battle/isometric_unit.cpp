// Facing sectors and frame animation of isometric units.
#include "battle/isometric_unit.h"

#include "battle/units_container.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"

#include <stdexcept>

// Turns a facing angle and a frame number into the sprite to draw. InitGraphic checks the view
// table and derives the sector angle and frame time that other methods divide by, so it has to run
// first. SetAngle and SetViewIdAnimation then refresh the sprite through UpdateSprite, and
// UpdateViewAnimation picks the frame from scaled time.
void IsometricUnit::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
}

void IsometricUnit::InitGraphic() {
    const std::string& name = GetGameObject().Name();
    if (!_views || _views->empty() || (*_views)[0].Views.empty()) {
        throw std::invalid_argument("IsometricUnit \"" + name + "\": the template gives no facing views");
    }
    if (_fpsAnimation <= 0) {
        throw std::invalid_argument("IsometricUnit \"" + name +
                                    "\": animation frames per second must be above 0");
    }
    _transform = &GetTransform();
    _viewCount = static_cast<int>(_views->size());
    _sectorAngle = 360.0f / static_cast<float>(_viewCount);
    // Sector 0 sets the last frame index for the whole table. The loop below rejects shorter
    // sectors, so a frame within this limit exists at any facing.
    _animationFrameIdMax = static_cast<int>((*_views)[0].Views.size()) - 1;
    for (const AnimationViews& sector : *_views) {
        if (static_cast<int>(sector.Views.size()) <= _animationFrameIdMax) {
            throw std::invalid_argument("IsometricUnit \"" + name +
                                        "\": every facing sector needs as many frames as sector 0");
        }
    }
    _timeForAnimationFrame = 1.0f / static_cast<float>(_fpsAnimation);
    UpdateSprite();
}

Vector3 IsometricUnit::UnitPosition() const {
    return _unitsContainer->Transform().InverseTransformPoint(_transform->Position());
}

int IsometricUnit::GetViewId() const {
    // With 8 sectors of 45 degrees, 360 gives 8 and wraps to 0, while -45 gives -1 and wraps to 7.
    const int v = Mathf::RoundToInt(_angleView / _sectorAngle);
    // A facing of 360 degrees is sector 0 again; facings outside 0..360 wrap the same way.
    return ((v % _viewCount) + _viewCount) % _viewCount;
}

void IsometricUnit::SetAngle(float value) {
    _angleTemp = value;
    // With 45-degree sectors, 100 snaps to 90, while _angleTemp keeps 100.
    _angleView = _sectorAngle * Mathf::Round(value / _sectorAngle);
    UpdateSprite();
}

void IsometricUnit::SetViewIdAnimation(int frame) {
    _viewIdAnimationTemp = frame;
    UpdateSprite();
}

void IsometricUnit::UpdateViewAnimation(bool playAlways) {
    if (!playAlways && !_isAnimationPlay) {
        return;
    }
    _viewIdTimer += _animationTimeScale * Time::DeltaTime();
    const int a = Mathf::RoundToInt(_viewIdTimer / _timeForAnimationFrame);
    // Clearing the flag ends a one-shot run. A caller passing playAlways ignores the flag, so for
    // it the zeroed timer starts the next loop.
    if (a > _animationFrameIdMax) {
        _isAnimationPlay = false;
        _viewIdTimer = 0.0f;
        SetViewIdAnimation(_isReverseAnimation ? _animationFrameIdMax : 0);
        return;
    }
    SetViewIdAnimation(_isReverseAnimation ? _animationFrameIdMax - a : a);
}

void IsometricUnit::ResetValues() {
    StopAllRoutines();
    SetAngle(0.0f);
    SetViewIdAnimation(0);
    _isAnimationPlay = false;
    _viewIdTimer = 0.0f;
    _animationTimeScale = 1.0f;
}

void IsometricUnit::UpdateSprite() {
    if (_viewCount == 0) {
        return; // graphics not prepared yet
    }
    // The pointer leads into the shared table, which _views keeps alive.
    _sprite = &(*_views)[static_cast<std::size_t>(GetViewId())]
                   .Views[static_cast<std::size_t>(_viewIdAnimationTemp)];
}
