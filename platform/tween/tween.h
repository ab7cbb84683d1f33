// Handle to a value tween over float, Vector2, Vector3 or Color, driven through a getter/setter pair.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/tween/tween_controls.h"
#include "platform/tween/tween_function.h"

#include <memory>

// What a value tween reads its start from and writes every step to: any callable std::function takes.
template <class T> using TweenGetter = TweenFunction<T()>;
template <class T> using TweenSetter = TweenFunction<void(T)>;

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    // Tweens from the getter's value when the tween starts (after its delay) to endValue.
    static Tween To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration);
    static Tween To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 endValue,
                    float duration);
    static Tween To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue,
                    float duration);
    static Tween To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration);

    // Tweens from fromValue back to the getter's current value. The from value is set right away, so a
    // delayed popup does not show at its final state before it animates in.
    static Tween From(TweenGetter<float> getter, TweenSetter<float> setter, float fromValue, float duration);
    static Tween From(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 fromValue,
                      float duration);
    static Tween From(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 fromValue,
                      float duration);
    static Tween From(TweenGetter<Color> getter, TweenSetter<Color> setter, Color fromValue, float duration);

private:
    friend class Sequence;

    explicit Tween(std::shared_ptr<TweenCore> core) : TweenControls(std::move(core)) {}

    template <class T>
    static Tween Create(TweenGetter<T> getter, TweenSetter<T> setter, T value, bool from, float duration,
                        const char* operation);
};
