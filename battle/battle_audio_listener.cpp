// The battle's audio listener follows the camera on the ground plane.
#include "battle/battle_audio_listener.h"

#include "battle/isometric_math.h"

#include "platform/engine/transform.h"

void BattleAudioListener::LateUpdate() {
    if (!_camera) {
        return;
    }
    const Vector3 cameraPosition = _camera->Position();
    if (cameraPosition == _lastCameraPosition) {
        return;
    }
    // The camera position taken as a direction: the listener's own offset does not enter.
    const Vector2 local = GetTransform().WorldToLocal().ApplyVector(cameraPosition.XY());
    const Vector2 ground = IsometricMath::Vector3toVector2Isometric({local.x, local.y, cameraPosition.z});
    GetTransform().SetLocalPosition(Vector3(ground));
    _lastCameraPosition = cameraPosition;
}
