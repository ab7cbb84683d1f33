// A sprite (by id) drawn over the element's rectangle, whole, nine-sliced, or filled part way: progress
// bars, charge rings and cooldown wipes set the fill amount.
#pragma once

#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector2.h"
#include "platform/render/sprite_handle.h"
#include "platform/ui/graphic.h"

#include <string>

enum class ImageType { Simple, Sliced, Filled };

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // Empty: no sprite, a plain rectangle of the colour. The id is interned, so setting a known id again (a
    // button that swaps its background) neither copies nor allocates.
    const std::string& GetSprite() const { return _sprite.Id(); }
    void SetSprite(SpriteHandle spriteId) { _sprite = spriteId; }

    ImageType GetType() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    // An origin the new method does not have goes back to 0.
    void SetFillMethod(FillMethod method);
    // Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    // 1 right, 2 top, 3 left. Throws std::invalid_argument outside the method's range.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    // Radial fills only.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // Clamped to [0, 1].
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // Where the sprite goes inside the element's rectangle: all of it, or with PreserveAspect the largest
    // part of the sprite's proportions, placed by the element's pivot.
    Rect SpriteRect(const Rect& localRect, Vector2 spriteSize) const;
    // The part of spriteRect a horizontal or vertical fill shows (all of it for other types and methods;
    // a radial fill is a wedge the renderer cuts from FillAmount, FillOrigin and FillClockwise).
    Rect FilledRect(const Rect& spriteRect) const;

private:
    SpriteHandle _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};
