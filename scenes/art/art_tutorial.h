// Tutorial sprites: the presenter (a cheerful field engineer in a hard hat), her speech panel, the small
// message panel with her badge, the flash behind a changing text and the pointer's two rings.
#pragma once

#include "scenes/tutorial_templates.h"

class Painter;
class Sprites;

namespace Art {

void PaintTutorial(Painter& painter, Sprites& sprites, const TutorialTheme& theme);

} // namespace Art
