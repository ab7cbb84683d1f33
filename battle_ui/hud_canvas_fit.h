// Keeps the battle HUD's canvas wide enough for its layout on any window shape: the canvas keeps its height
// at the reference resolution while the screen is at least as wide as MinWidth allows, and on narrower
// (portrait) screens fits MinWidth across instead, so the corners never run into each other.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class Canvas;

class HudCanvasFit : public Component {
public:
    // The canvas must be a root canvas scaling with the screen; minWidth in canvas units.
    void Configure(Canvas& canvas, float minWidth);
    // Sets the canvas's match for the screen as it is now.
    void Apply();

protected:
    // A window can change shape at any frame.
    void Update() override { Apply(); }

private:
    ObjectRef<Canvas> _canvas;
    float _minWidth = 1.0f;
};
