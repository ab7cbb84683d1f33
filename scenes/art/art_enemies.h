// Enemy sprites: every look, facing sector and walk frame.
#pragma once

#include "platform/engine/math/vector2.h"

#include <string>
#include <vector>

class Painter;
class Sprites;

namespace Art {

inline constexpr int EnemySectors = 8;
inline constexpr int EnemyFrames = 4;

// "<look>/s<sector>/f<frame>", sector 0 facing field +x, counter-clockwise.
std::string EnemySpriteId(const std::string& look, int sector, int frame);
// The looks there are models for: ground, air and water, each plated (ballistic) and shielded (energy).
std::vector<std::string> EnemyLooks();
// Paints every sector and frame of every look.
void PaintEnemies(Painter& painter, Sprites& sprites);
// One pose of a look with its ground point at origin, for icons that reuse the model; an unknown look is an
// error naming it.
void PaintEnemyModel(Painter& painter, const std::string& look, int sector, int frame, Vector2 origin,
                     float scale);

} // namespace Art
