// Shows an isometric unit's current view (facing sector and frame) on the sprite renderer beside it.
#pragma once

#include "platform/engine/component.h"

class IsometricUnit;
class SpriteRenderer;

class UnitSpriteView : public Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    IsometricUnit* _unit = nullptr;
    SpriteRenderer* _renderer = nullptr;
};
