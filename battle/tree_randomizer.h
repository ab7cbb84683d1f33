// A decorative tree of the battle field that sways at its own speed and in its own shade.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/gradient.h"

class TreeRandomizer : public Component {
public:
    // Scene values.
    void SetRandomSpeed(float minSpeed, float maxSpeed);
    void SetRandomColor(Gradient colorRandomizer);

    // What the renderer draws.
    float AnimatorSpeed() const { return _animatorSpeed; }
    Color SpriteColor() const { return _color; }

protected:
    void Awake() override;

private:
    bool _isRandomSpeed = false;
    float _minSpeed = 1.0f;
    float _maxSpeed = 1.0f;
    bool _isRandomColor = false;
    Gradient _colorRandomizer;
    float _animatorSpeed = 1.0f;
    Color _color;
};
