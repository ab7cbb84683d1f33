// Value tweens for the four value types the interface animates.
#include "platform/tween/value_tween.h"

#include <cmath>

namespace {

// Moves a value between two ends by turning a time position into an eased fraction, blending, and
// handing the result to the setter. The Interpolate overloads let the one template serve each
// value type. Each accessor call runs inside an AccessorScope, which postpones freeing the
// closures if that call kills the tween.
float Interpolate(float a, float b, float t) {
    return std::lerp(a, b, t);
}
Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
Color Interpolate(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

} // namespace

template <class T> class ValueTween<T>::AccessorScope {
public:
    explicit AccessorScope(ValueTween& owner) : _owner(owner) { _owner._inAccessor = true; }
    AccessorScope(const AccessorScope&) = delete;
    AccessorScope& operator=(const AccessorScope&) = delete;
    // A kill during the call left the accessors in place; they are released here, once the call
    // has returned.
    ~AccessorScope() {
        _owner._inAccessor = false;
        if (_owner._killed) {
            _owner.ReleaseAccessors();
        }
    }

private:
    ValueTween& _owner;
};

template <class T>
ValueTween<T>::ValueTween(TweenGetter<T> getter, TweenSetter<T> setter, T start, T end, bool readStart,
                          double duration)
    : _getter(std::move(getter)), _setter(std::move(setter)), _start(start), _end(end), _readStart(readStart),
      _duration(duration) {}

template <class T> void ValueTween<T>::OnFirstStart() {
    if (_readStart) {
        const AccessorScope scope(*this);
        _start = _getter();
    }
}

// The starting position is ignored, as the value depends only on where the move ends. Superseded
// is asked after the setter has run, so what the setter did to this tween counts.
template <class T> bool ValueTween<T>::Render(double, double to, std::uint32_t moveId) {
    Apply(EasedFraction(to));
    return !Superseded(moveId);
}

template <class T> void ValueTween<T>::RenderSilent(double position) {
    Apply(EasedFraction(position));
}

template <class T> void ValueTween<T>::ReleaseResources() {
    TweenCore::ReleaseResources();
    if (!_inAccessor) {
        ReleaseAccessors();
    }
}

template <class T> void ValueTween<T>::Apply(float fraction) {
    // Once killed, the setter may already be empty and must not be called.
    if (_killed) {
        return;
    }
    // The exact end points, so a finished tween leaves precisely its end value.
    const T value = fraction == 0.0f ? _start : fraction == 1.0f ? _end : Interpolate(_start, _end, fraction);
    const AccessorScope scope(*this);
    _setter(value);
}

template <class T> void ValueTween<T>::ReleaseAccessors() {
    _getter = nullptr;
    _setter = nullptr;
}

// The member definitions are visible only in this source file, so a further value type needs its
// own instantiation here, an extern declaration in the header and an Interpolate overload.
template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;
