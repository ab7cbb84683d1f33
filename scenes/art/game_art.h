// The entry that paints every sprite a battle shows into the sprite registry at start-up.
#pragma once

class ContentPack;
class Painter;
class Sprites;

// Enemies (every look, sector and walk frame), towers (every kind, tier, sector, idle and firing, and their
// plinths), field pieces, effects, the HUD and loading screen skins, and the icons and level pictures the
// content names. Painting the same content twice gives the same pixels.
void PaintGameArt(Painter& painter, Sprites& sprites, const ContentPack& content);
