// The light ray played where a tower has just been placed: it rises from the tile while it fades in and
// out, then puts itself away. One is shared by the field's tiles.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

class SpriteRenderer;

class RayUpdateEffect : public Component {
public:
    // Editor values.
    struct Settings {
        ::SpriteRenderer* SpriteRenderer = nullptr;
        float ScaleYmin = 0.3f;
        float ScaleYmax = 1.0f;
        float AnimationTime = 0.3f; // seconds
    };
    // Throws std::invalid_argument without a sprite renderer or for a negative time.
    void Configure(const Settings& settings);

    // Plays at pos, in the space the tiles share.
    void Set(Vector2 pos);

protected:
    void OnDisable() override;

private:
    ObjectRef<::SpriteRenderer> _spriteRenderer;
    float _scaleYmin = 0.3f;
    float _scaleYmax = 1.0f;
    float _animationTime = 0.3f;
    Sequence _tween;
};
