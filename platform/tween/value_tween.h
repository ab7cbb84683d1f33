// Tween of one value (float, Vector2, Vector3 or Color) from a start to an end through a getter/setter pair.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_core.h"

template <class T> class ValueTween final : public TweenCore {
public:
    // With readStart the start value comes from the getter when the tween starts (after its delay), so
    // chained tweens pick up where the previous one left the value; otherwise `start` is used as given.
    ValueTween(TweenGetter<T> getter, TweenSetter<T> setter, T start, T end, bool readStart, double duration);

private:
    class AccessorScope;

    double CycleDuration() const override { return _duration; }
    void OnFirstStart() override;
    bool Render(double from, double to, std::uint32_t moveId) override;
    void RenderSilent(double position) override;
    void ReleaseResources() override;
    void Apply(float fraction);
    void ReleaseAccessors();

    TweenGetter<T> _getter;
    TweenSetter<T> _setter;
    T _start;
    T _end;
    bool _readStart;
    double _duration;
    bool _inAccessor =
        false; // the getter or setter is running: it may kill us, but must not be freed mid-call
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;
