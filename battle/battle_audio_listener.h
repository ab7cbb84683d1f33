// Where the battle is heard from: the point of the field's ground plane under the battle camera.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/vector3.h"

class BattleAudioListener : public Component {
public:
    // Scene value: the battle camera's transform.
    void SetCamera(::Transform& camera) { _camera = &camera; }

protected:
    void LateUpdate() override;

private:
    ::Transform* _camera = nullptr;
    Vector3 _lastCameraPosition;
};
