// Interface tween utilities.
#include "core/glide_extensions.h"

#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <cmath>

// Animates interface elements by sliding their anchors or position, fading them, flashing text or
// changing padding. The full-screen calls choose the anchors and leave the work to SlideAnchors,
// which builds its animation with DoAnchor. Slides and fades first kill the tweens of their
// target, so the latest call wins. With instant set, the end state and the callback come before
// the call returns.
Sequence GlideExtensions::FlashText(Text& text, Color color, Vector3 scale) {
    Sequence flash = Sequence::Create();
    // Two yoyo loops run to the given color and scale and back again, so the flash takes twice
    // PanelTime and ends as it began.
    flash.Append(DoColor(text, color, PanelTime).SetEase(Ease::OutExpo))
        .Join(DoScale(text.GetTransform(), scale, PanelTime).SetEase(Ease::OutExpo))
        .SetLoops(2, LoopType::Yoyo)
        .SetUpdate(true);
    return flash;
}

void GlideExtensions::SlideAnchors(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, bool instant,
                                   Ease easing, std::function<void()> onComplete) {
    // Needed for the instant case too, or a running slide would overwrite the anchors set here. It
    // finds that slide because DoAnchor makes the rect the target of its sequence.
    Tweens::Kill(&rect);
    if (instant) {
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    Sequence slide = DoAnchor(rect, anchorMin, anchorMax, PanelTime, easing, true);
    if (onComplete) {
        slide.OnComplete(std::move(onComplete));
    }
}

void GlideExtensions::FullScreenShow(RectTransform& rect, bool instant, Ease easing,
                                     std::function<void()> onComplete) {
    if (!instant) {
        // Anchors from 1 to 2 in x place the panel one parent width to the right, just out of
        // view. An instant show skips this because its final anchors are set directly.
        rect.SetAnchorMin({1.0f, 0.0f});
        rect.SetAnchorMax({2.0f, 1.0f});
    }
    SlideAnchors(rect, {0.0f, 0.0f}, {1.0f, 1.0f}, instant, easing, std::move(onComplete));
}

void GlideExtensions::FullScreenHide(RectTransform& rect, bool instant, Ease easing,
                                     std::function<void()> onComplete) {
    // No start position is set, unlike in the show, so a panel hidden halfway through its entrance
    // leaves from where it stands.
    SlideAnchors(rect, {1.0f, 0.0f}, {2.0f, 1.0f}, instant, easing, std::move(onComplete));
}

void GlideExtensions::MoveHorizontal(RectTransform& rect, float from, float to, bool instant, Ease easing,
                                     std::function<void()> onComplete) {
    Tweens::Kill(&rect);
    // Read after the kill and used for both ends, so the move changes x alone.
    const float y = rect.AnchoredPosition().y;
    if (instant) {
        rect.SetAnchoredPosition({to, y});
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // The animated move jumps to from first, wherever the rect is; an instant one ignores from.
    rect.SetAnchoredPosition({from, y});
    Tween move = DoAnchorPos(rect, {to, y}, PanelTime).SetEase(easing).SetUpdate(true);
    if (onComplete) {
        move.OnComplete(std::move(onComplete));
    }
}

Tween GlideExtensions::FastFade(Graphic& graphic, float endValue) {
    // Without this, an older fade would pull the same alpha towards its own end value.
    Tweens::Kill(&graphic);
    return DoFade(graphic, endValue, FadeTime).SetEase(Ease::InOutSine).SetUpdate(true);
}

Tween GlideExtensions::FastFade(CanvasGroup& group, float endValue) {
    Tweens::Kill(&group);
    return DoFade(group, endValue, FadeTime).SetEase(Ease::InOutSine).SetUpdate(true);
}

Sequence GlideExtensions::DoAnchor(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, float duration,
                                   Ease easing, bool autoStart) {
    Sequence anchors = Sequence::Create();
    // Both anchors move together with the same easing, so a hide keeps the panel's width: halfway,
    // x runs from 0.5 to 1.5.
    anchors.Append(DoAnchorMin(rect, anchorMin, duration).SetEase(easing))
        .Join(DoAnchorMax(rect, anchorMax, duration).SetEase(easing))
        .SetUpdate(true)
        .SetTarget(&rect);
    if (!autoStart) {
        // The caller must start a paused sequence itself.
        anchors.Pause();
    }
    return anchors;
}

Tween GlideExtensions::DoPaddingTop(LayoutGroup& group, int endValue, float duration) {
    // The tween's two functions outlive this call, so they share the value on the heap. It stays a
    // float because the padding holds whole numbers and would lose the fractions between steps.
    // The group is held by reference and must outlive the tween.
    auto padding = std::make_shared<float>(static_cast<float>(group.Padding().Top));
    return Tween::To([padding] { return *padding; },
                     [padding, &group](float value) {
                         *padding = value;
                         // The whole offset is read again at each step, so the other three sides
                         // keep their current values.
                         RectOffset offset = group.Padding();
                         // Rounds to the nearest whole number: 10.6 becomes 11, where a plain cast
                         // would give 10.
                         offset.Top = static_cast<int>(std::lround(value));
                         group.SetPadding(offset); // the group lays its children out again every frame
                     },
                     static_cast<float>(endValue), duration)
        .SetUpdate(true)
        .SetTarget(&group);
}
