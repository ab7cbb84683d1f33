// Main-menu sprites: the background and its lights, the tab bar, level panels and their frames, stars,
// locks, the settings switches.
#pragma once

class ContentPack;
class Painter;
class Sprites;

namespace Art {

void PaintMainMenu(Painter& painter, Sprites& sprites, const ContentPack& content);

} // namespace Art
