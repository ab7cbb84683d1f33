// Creation of value tweens and their registration with the manager.
#include "platform/tween/tween.h"

#include "platform/tween/tweens.h"
#include "platform/tween/value_tween.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

template <class T>
Tween Tween::Create(std::function<T()> getter, std::function<void(T)> setter, T value, bool from,
                    float duration, const char* operation) {
    if (!getter || !setter) {
        throw std::invalid_argument(
            fmt::format("Tween::{}: the {} is empty", operation, getter ? "setter" : "getter"));
    }
    if (!std::isfinite(duration) || duration < 0.0f) {
        throw std::invalid_argument(fmt::format(
            "Tween::{}: the duration must be a finite number of seconds >= 0, got {}", operation, duration));
    }
    std::shared_ptr<TweenCore> core;
    if (from) {
        const T current = getter();
        setter(value);
        core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), value, current, false,
                                               duration);
    } else {
        core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), value, value, true,
                                               duration);
    }
    Tweens::Add(core);
    return Tween(std::move(core));
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    return Create(std::move(getter), std::move(setter), endValue, false, duration, "To");
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                float duration) {
    return Create(std::move(getter), std::move(setter), endValue, false, duration, "To");
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                float duration) {
    return Create(std::move(getter), std::move(setter), endValue, false, duration, "To");
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                float duration) {
    return Create(std::move(getter), std::move(setter), endValue, false, duration, "To");
}

Tween Tween::From(std::function<float()> getter, std::function<void(float)> setter, float fromValue,
                  float duration) {
    return Create(std::move(getter), std::move(setter), fromValue, true, duration, "From");
}

Tween Tween::From(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 fromValue,
                  float duration) {
    return Create(std::move(getter), std::move(setter), fromValue, true, duration, "From");
}

Tween Tween::From(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 fromValue,
                  float duration) {
    return Create(std::move(getter), std::move(setter), fromValue, true, duration, "From");
}

Tween Tween::From(std::function<Color()> getter, std::function<void(Color)> setter, Color fromValue,
                  float duration) {
    return Create(std::move(getter), std::move(setter), fromValue, true, duration, "From");
}
