// Decorative trees.
#include "battle/tree_randomizer.h"

#include "platform/engine/math/random.h"

// Each setter stores its range or gradient and raises a flag. Awake draws one random value per
// raised flag, so setters must run before it; otherwise the defaults stay.
void TreeRandomizer::SetRandomSpeed(float minSpeed, float maxSpeed) {
    _isRandomSpeed = true;
    _minSpeed = minSpeed;
    _maxSpeed = maxSpeed;
}

void TreeRandomizer::SetRandomColor(Gradient colorRandomizer) {
    _isRandomColor = true;
    _colorRandomizer = std::move(colorRandomizer);
}

void TreeRandomizer::Awake() {
    Random& random = Random::Global();
    if (_isRandomSpeed) {
        _animatorSpeed = random.Range(_minSpeed, _maxSpeed);
    }
    if (_isRandomColor) {
        _color = _colorRandomizer.Evaluate(random.Value());
    }
}
