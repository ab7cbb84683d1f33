// Lab and encyclopedia sprites: group toggles, upgrade cards and their frames, the buy button, the
// new-upgrade mark, the enemy panels.
#pragma once

class ContentPack;
class Painter;
class Sprites;

namespace Art {

void PaintLab(Painter& painter, Sprites& sprites, const ContentPack& content);

} // namespace Art
