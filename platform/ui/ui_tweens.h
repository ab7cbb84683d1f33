// Tween shortcuts for interface components. Each is keyed to the component, so Tweens::Kill(&component)
// stops its tweens; one that outlives its component sets nothing.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/tween/tween.h"

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween DoFade(CanvasGroup& group, float endAlpha, float duration);
// The graphic's colour alpha; red, green and blue stay.
Tween DoFade(Graphic& graphic, float endAlpha, float duration);
Tween DoColor(Graphic& graphic, Color endColor, float duration);
Tween DoFillAmount(Image& image, float endAmount, float duration);
Tween DoAnchorPos(RectTransform& rect, Vector2 endPosition, float duration);
Tween DoSizeDelta(RectTransform& rect, Vector2 endSize, float duration);
Tween DoAnchorMin(RectTransform& rect, Vector2 endAnchor, float duration);
Tween DoAnchorMax(RectTransform& rect, Vector2 endAnchor, float duration);
