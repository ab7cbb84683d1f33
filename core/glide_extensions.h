// Tween utilities of the interface code. Like every interface animation of the game they run on unscaled
// time, so they keep moving while a battle is paused.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

#include <functional>
#include <optional>

class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectTransform;
class Text;

class GlideExtensions {
public:
    static constexpr float PanelTime = 0.5f;
    static constexpr float FadeTime = 0.35f;

    // Kills the tween (completing it if asked) when there is one and it runs.
    template <class T> static void SafeKill(std::optional<T>& tween, bool complete = false) {
        if (tween && tween->IsActive()) {
            tween->Kill(complete);
        }
    }
    template <class T> static bool IsNullOrInactive(const std::optional<T>& tween) {
        return !tween || !tween->IsActive();
    }
    template <class T> static bool IsNullOrCompleted(const std::optional<T>& tween) {
        return !tween || tween->IsComplete();
    }

    // The text flashes to the colour and the scale and back, twice.
    static Sequence FlashText(Text& text, Color color = Color::White(), Vector3 scale = {1.1f, 1.1f, 1.0f});

    // A full-screen panel slides in from the right, or out to it.
    static void FullScreenShow(RectTransform& rect, bool instant, Ease easing,
                               std::function<void()> onComplete);
    static void FullScreenHide(RectTransform& rect, bool instant, Ease easing,
                               std::function<void()> onComplete);
    // The anchored x jumps to `from` and moves to `to`.
    static void MoveHorizontal(RectTransform& rect, float from, float to, bool instant, Ease easing,
                               std::function<void()> onComplete);

    static Tween FastShow(Graphic& graphic) { return FastFade(graphic, 1.0f); }
    static Tween FastHide(Graphic& graphic) { return FastFade(graphic, 0.0f); }
    static Tween FastFade(Graphic& graphic, float endValue);
    static Tween FastShow(CanvasGroup& group) { return FastFade(group, 1.0f); }
    static Tween FastHide(CanvasGroup& group) { return FastFade(group, 0.0f); }
    static Tween FastFade(CanvasGroup& group, float endValue);

    // Both anchors together; paused until Play() unless autoStart.
    static Sequence DoAnchor(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, float duration,
                             Ease easing, bool autoStart);
    // The layout group's top padding, in whole pixels.
    static Tween DoPaddingTop(LayoutGroup& group, int endValue, float duration);

private:
    static void SlideAnchors(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, bool instant,
                             Ease easing, std::function<void()> onComplete);
};
