// Road arrow pieces.
#include "battle/road_direction_piece.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/time.h"

// Plays one arrow's fade along a curve. Init must come first, as Update reads the curve through
// the stored pointer; Show restarts the fade.
void RoadDirectionPiece::Init(const Curve& curve) {
    _curve = &curve;
}

void RoadDirectionPiece::Show() {
    _time = 0.0f;
    _alpha = 0.0f;
    GetGameObject().SetActive(true);
}

bool RoadDirectionPiece::IsActive() const {
    return GetGameObject().ActiveSelf();
}

void RoadDirectionPiece::Update() {
    const float alpha = _curve->Evaluate(_time);
    // The curve may start at 0, so a zero ends the fade only once time has advanced.
    if (alpha == 0.0f && _time > 0.0f) {
        GetGameObject().SetActive(false);
        return;
    }
    _alpha = alpha;
    _time += Time::UnscaledDeltaTime();
}
