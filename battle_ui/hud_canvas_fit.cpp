// Height-matched canvas, or width-matched at the minimum width on narrow screens.
#include "battle_ui/hud_canvas_fit.h"

#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"

void HudCanvasFit::Configure(Canvas& canvas, float minWidth) {
    _canvas = &canvas;
    _minWidth = minWidth;
    canvas.SetReferenceResolution({minWidth, canvas.ReferenceResolution().y});
    Apply();
}

void HudCanvasFit::Apply() {
    Canvas* canvas = _canvas.Get();
    if (!canvas || Screen::Height() <= 0) {
        return;
    }
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    const Vector2 reference = canvas->ReferenceResolution();
    // Matching the height leaves the canvas aspect * height wide; below the minimum, match the width.
    canvas->SetMatchWidthOrHeight(aspect * reference.y < reference.x ? 0.0f : 1.0f);
}
