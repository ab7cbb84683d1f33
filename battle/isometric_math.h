// The angle and projection helpers every unit on the isometric field shares.
#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"

class IsometricMath {
public:
    // The angle in whole degrees, negative angles turned into 0..360 first.
    static int ClampAngle360(float a);
    // Direction from unit to target in whole degrees, 0 to 360 inclusive (just below +x rounds to 360).
    static int GetAngleBetween(Vector2 unit, Vector2 target);
    // A square test, cheaper than a distance: both axes strictly closer than dist.
    static bool IsInside(Vector2 a, Vector2 b, float dist);
    // Drops a height onto the ground plane of the field along the view's slant.
    static Vector2 Vector3toVector2Isometric(Vector3 w);
    // The field offset that the field's 2:1 projection shows as this offset on screen (x right, y up): a
    // unit's visual centre stands straight above its feet.
    static Vector2 ScreenOffsetToField(Vector2 screen) {
        return {screen.y + screen.x * 0.5f, screen.y - screen.x * 0.5f};
    }

private:
    static constexpr float _zCoef = 0.8165f;
};
