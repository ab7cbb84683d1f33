// Creation of value tweens and their registration with the manager.
#include "platform/tween/tween.h"

#include "platform/tween/pool_allocator.h"
#include "platform/tween/tweens.h"
#include "platform/tween/value_tween.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

// Checks the arguments, builds a pooled core, registers it with the manager and returns a handle
// that shares it. The To and From overloads all end up here, differing only in the from flag and
// in the operation name used for error texts. To leaves the object untouched at creation, while
// From already calls the getter and the setter.
template <class T>
Tween Tween::Create(TweenGetter<T> getter, TweenSetter<T> setter, T value, bool from, float duration,
                    const char* operation) {
    // Tested before anything is called, because the From branch uses both at once. When both are
    // empty, the message names the getter.
    if (!getter || !setter) {
        throw std::invalid_argument(
            fmt::format("Tween::{}: the {} is empty", operation, getter ? "setter" : "getter"));
    }
    // NaN passes a plain "< 0" test, hence the isfinite check. Zero is allowed and gives a tween
    // that is at its end as soon as it starts.
    if (!std::isfinite(duration) || duration < 0.0f) {
        throw std::invalid_argument(fmt::format(
            "Tween::{}: the duration must be a finite number of seconds >= 0, got {}", operation, duration));
    }
    std::shared_ptr<TweenCore> core;
    if (from) {
        // Must be read before the setter runs. With alpha at 1 and a from value of 0, current is 1
        // and the tween goes 0 to 1; read afterwards, it would go 0 to 0.
        const T current = getter();
        setter(value);
        core = std::allocate_shared<ValueTween<T>>(PoolAllocator<ValueTween<T>>(), std::move(getter),
                                                   std::move(setter), value, current, false, duration);
    } else {
        // The start is not known yet, so value merely fills its slot; the true flag has the start
        // read through the getter once the tween begins.
        core = std::allocate_shared<ValueTween<T>>(PoolAllocator<ValueTween<T>>(), std::move(getter),
                                                   std::move(setter), value, value, true, duration);
    }
    // Registration comes before the move below, which leaves core null.
    Tweens::Add(core);
    return Tween(std::move(core));
}

// Separate overloads exist for each type because T can't be deduced from a lambda passed as a
// TweenGetter<T>.
Tween Tween::To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration) {
    return Create(std::move(getter), std::move(setter), endValue, false, duration, "To");
}

Tween Tween::To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 endValue, float duration) {
    return Create(std::move(getter), std::move(setter), endValue, false, duration, "To");
}

Tween Tween::To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue, float duration) {
    return Create(std::move(getter), std::move(setter), endValue, false, duration, "To");
}

Tween Tween::To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration) {
    return Create(std::move(getter), std::move(setter), endValue, false, duration, "To");
}

// The setter has already run with fromValue when this returns, even if a delay is set on the
// handle afterwards.
Tween Tween::From(TweenGetter<float> getter, TweenSetter<float> setter, float fromValue, float duration) {
    return Create(std::move(getter), std::move(setter), fromValue, true, duration, "From");
}

Tween Tween::From(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 fromValue,
                  float duration) {
    return Create(std::move(getter), std::move(setter), fromValue, true, duration, "From");
}

Tween Tween::From(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 fromValue,
                  float duration) {
    return Create(std::move(getter), std::move(setter), fromValue, true, duration, "From");
}

Tween Tween::From(TweenGetter<Color> getter, TweenSetter<Color> setter, Color fromValue, float duration) {
    return Create(std::move(getter), std::move(setter), fromValue, true, duration, "From");
}
