// Isometric angle and projection helpers.
#include "battle/isometric_math.h"

#include "platform/engine/math/mathf.h"

#include <cmath>

// Stateless angle, proximity and projection helpers; a negative angle is shifted by one full turn
// before rounding.
int IsometricMath::ClampAngle360(float a) {
    return Mathf::RoundToInt(a < 0.0f ? a + 360.0f : a);
}

int IsometricMath::GetAngleBetween(Vector2 unit, Vector2 target) {
    // The factor turns radians into degrees; a target straight below the unit gives -90, returned
    // as 270.
    const float d = std::atan2(target.y - unit.y, target.x - unit.x) * 57.29578f;
    return Mathf::RoundToInt(d < 0.0f ? d + 360.0f : d);
}

bool IsometricMath::IsInside(Vector2 a, Vector2 b, float dist) {
    return Mathf::Abs(a.x - b.x) < dist && Mathf::Abs(a.y - b.y) < dist;
}

Vector2 IsometricMath::Vector3toVector2Isometric(Vector3 w) {
    const float z = w.z / _zCoef;
    return {w.x - z, w.y - z};
}
