// Handle to a value tween over float, Vector2, Vector3 or Color, driven through a getter/setter pair.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/tween/tween_controls.h"

#include <functional>
#include <memory>

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    // Tweens from the getter's value when the tween starts (after its delay) to endValue.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);

    // Tweens from fromValue back to the getter's current value. The from value is set right away, so a
    // delayed popup does not show at its final state before it animates in.
    static Tween From(std::function<float()> getter, std::function<void(float)> setter, float fromValue,
                      float duration);
    static Tween From(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 fromValue,
                      float duration);
    static Tween From(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 fromValue,
                      float duration);
    static Tween From(std::function<Color()> getter, std::function<void(Color)> setter, Color fromValue,
                      float duration);

private:
    friend class Sequence;

    explicit Tween(std::shared_ptr<TweenCore> core) : TweenControls(std::move(core)) {}

    template <class T>
    static Tween Create(std::function<T()> getter, std::function<void(T)> setter, T value, bool from,
                        float duration, const char* operation);
};
