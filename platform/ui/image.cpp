// Image fill and aspect rules.
#include "platform/ui/image.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Works out the rectangle an image covers. SpriteRect fits the sprite's proportions into the
// element, and FilledRect cuts its result down by the fill amount. The highest fill origin depends
// on the method, and both setters hold the stored origin to it.
int LastOrigin(FillMethod method) {
    return method == FillMethod::Radial360 ? 3 : 1;
}

} // namespace

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    // Going from Radial360 with origin 3 to Horizontal resets the origin to 0, while origin 1 fits
    // both and is kept.
    if (_fillOrigin > LastOrigin(method)) {
        _fillOrigin = 0;
    }
}

void Image::SetFillOrigin(int origin) {
    const int limit = LastOrigin(_fillMethod);
    if (origin < 0 || origin > limit) {
        throw std::invalid_argument("Image::SetFillOrigin on \"" + GetGameObject().Name() + "\": origin " +
                                    std::to_string(origin) + " is outside 0.." + std::to_string(limit) +
                                    " for this fill method");
    }
    _fillOrigin = origin;
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Rect Image::SpriteRect(const Rect& localRect, Vector2 spriteSize) const {
    // Empty sizes return early because the ratios below would divide by zero.
    if (!_preserveAspect || spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || localRect.width <= 0.0f ||
        localRect.height <= 0.0f) {
        return localRect;
    }
    const RectTransform* rect = GetRectTransform();
    const Vector2 pivot = rect ? rect->Pivot() : Vector2(0.5f, 0.5f);
    const float spriteRatio = spriteSize.x / spriteSize.y;
    Rect fitted = localRect;
    // The rectangle is too wide for the sprite, so height rules. A square sprite in 200 by 100
    // becomes 100 wide, and a pivot of 0.5 moves it 50 along.
    if (localRect.width / localRect.height > spriteRatio) {
        fitted.width = localRect.height * spriteRatio;
        fitted.x += (localRect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = localRect.width / spriteRatio;
        fitted.y += (localRect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

Rect Image::FilledRect(const Rect& spriteRect) const {
    // A radial fill cannot be expressed as a smaller rectangle, so it keeps the full one.
    if (_type != ImageType::Filled || _fillMethod == FillMethod::Radial360) {
        return spriteRect;
    }
    Rect filled = spriteRect;
    if (_fillMethod == FillMethod::Horizontal) {
        filled.width = spriteRect.width * _fillAmount;
        // Origin 1 holds the far edge in place: 200 wide at 0.25 gives a strip of 50 that starts
        // 150 in.
        if (_fillOrigin == 1) {
            filled.x = spriteRect.x + spriteRect.width - filled.width;
        }
    } else {
        filled.height = spriteRect.height * _fillAmount;
        if (_fillOrigin == 1) {
            filled.y = spriteRect.y + spriteRect.height - filled.height;
        }
    }
    return filled;
}
