// Base of everything the interface draws: a colour, and whether pointers stop at it. The renderer reads the
// concrete kind (Image, Text) and the placement from the canvas draw list.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Pointers stop at raycast targets; others (decorations, captions) let them through.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target);

    // Null only before the object first wakes, if no RectTransform was added yet.
    RectTransform* GetRectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* GetCanvas() const;
    // The colour with the alpha of every canvas group above multiplied in.
    Color EffectiveColor() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};
