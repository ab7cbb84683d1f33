// Interface tween shortcuts over the generic tweens, guarded by a reference to the component.
#include "platform/ui/ui_tweens.h"

#include "platform/engine/object_ref.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

// A tween of one property of a component that may be destroyed while the tween runs.
template <class T, class Value>
Tween Make(T& target, Value (*read)(const T&), void (*write)(T&, Value), Value end, float duration) {
    // Both accessors capture this reference instead of a T&, which would dangle once the component
    // is destroyed.
    const ObjectRef<T> ref(target);
    // Handed to the tween as they are: they fit its accessors without a heap block.
    return Tween::To([ref, read] { return ref ? read(*ref) : Value(); },
                     [ref, write](Value value) {
                         // Checked at each write, because the component can go between two steps;
                         // the value is then dropped, and the tween is not stopped from here.
                         if (T* alive = ref.Get()) {
                             write(*alive, value);
                         }
                     },
                     end, duration)
        .SetTarget(&target);
}

} // namespace

// Make's template arguments are spelled out here and below because a lambda converts to a function
// pointer only when T and Value are already known; they cannot be deduced from it.
Tween DoFade(CanvasGroup& group, float endAlpha, float duration) {
    return Make<CanvasGroup, float>(
        group, [](const CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
        endAlpha, duration);
}

// Each write reads the colour afresh and replaces only its alpha, so a change of hue made
// meanwhile survives: a white graphic turned red halfway goes on fading as red.
Tween DoFade(Graphic& graphic, float endAlpha, float duration) {
    return Make<Graphic, float>(
        graphic, [](const Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float a) { g.SetColor(g.GetColor().WithAlpha(a)); }, endAlpha, duration);
}

// Writes all four channels at each step, alpha included. Run beside DoFade on the same graphic,
// the two overwrite each other's alpha and the later write wins.
Tween DoColor(Graphic& graphic, Color endColor, float duration) {
    return Make<Graphic, Color>(
        graphic, [](const Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); },
        endColor, duration);
}

Tween DoFillAmount(Image& image, float endAmount, float duration) {
    return Make<Image, float>(
        image, [](const Image& i) { return i.FillAmount(); }, [](Image& i, float f) { i.SetFillAmount(f); },
        endAmount, duration);
}

// Both axes travel as one value, so a tween meant to move only x still writes y at each step and
// competes with another one moving y.
Tween DoAnchorPos(RectTransform& rect, Vector2 endPosition, float duration) {
    return Make<RectTransform, Vector2>(
        rect, [](const RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 p) { r.SetAnchoredPosition(p); }, endPosition, duration);
}

// To change one axis alone, pass the current value of the other in endSize.
Tween DoSizeDelta(RectTransform& rect, Vector2 endSize, float duration) {
    return Make<RectTransform, Vector2>(
        rect, [](const RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 s) { r.SetSizeDelta(s); }, endSize, duration);
}

// Writes the minimum anchor only; shifting both anchors together takes a DoAnchorMax of equal
// duration beside it.
Tween DoAnchorMin(RectTransform& rect, Vector2 endAnchor, float duration) {
    return Make<RectTransform, Vector2>(
        rect, [](const RectTransform& r) { return r.AnchorMin(); },
        [](RectTransform& r, Vector2 a) { r.SetAnchorMin(a); }, endAnchor, duration);
}

Tween DoAnchorMax(RectTransform& rect, Vector2 endAnchor, float duration) {
    return Make<RectTransform, Vector2>(
        rect, [](const RectTransform& r) { return r.AnchorMax(); },
        [](RectTransform& r, Vector2 a) { r.SetAnchorMax(a); }, endAnchor, duration);
}
