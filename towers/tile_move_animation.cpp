// Moving build tile: the glide between its two ends and the lock and unlock points of its control.
#include "towers/tile_move_animation.h"

#include "towers/tile_tower.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Slides a tile along a straight line by a progress value between 0 at home and 1 at the far end.
// Awake records the home position and the tile, Configure supplies the far end and the duration,
// and Update moves the progress toward the end the flag asks for. The tile's handling is locked on
// the first moving frame and released on arrival.
void TileMoveAnimation::Configure(const Settings& settings) {
    if (!std::isfinite(settings.Duration) || settings.Duration <= 0.0f) {
        throw std::invalid_argument(
            fmt::format("TileMoveAnimation on \"{}\": Duration must be a positive number of seconds, got {}",
                        GetGameObject().Name(), settings.Duration));
    }
    _target = settings.Target;
    _duration = settings.Duration;
}

void TileMoveAnimation::Awake() {
    _tile = GetGameObject().GetComponent<TileTower>();
    if (!_tile) {
        throw std::logic_error("TileMoveAnimation on \"" + GetGameObject().Name() + "\" needs a TileTower");
    }
    const Vector3 position = GetTransform().LocalPosition();
    _home = {position.x, position.y};
}

// Battle time: a paused battle holds the platform where it is.
void TileMoveAnimation::Update() {
    const float end = _isMove ? 1.0f : 0.0f;
    // Exact comparison works because the clamping below lands on precisely 0 or 1.
    if (_progress == end) {
        return;
    }
    // Turning round midway keeps this flag set, so one lock is still matched by one unlock.
    if (!_travelling) {
        _travelling = true;
        _tile->LockHandling();
    }
    // With a duration of 2, a frame of 0.5 seconds adds 0.25.
    const float step = Time::DeltaTime() / _duration;
    _progress = _isMove ? std::min(1.0f, _progress + step) : std::max(0.0f, _progress - step);
    const Vector2 position = _home + (_target - _home) * _progress;
    GetTransform().SetLocalPosition(Vector3(position));
    if (_progress == end) {
        _travelling = false;
        _tile->ActiveHandling();
    }
}
