// The shape markers beside an enemy's health bar, so what an enemy is never rests on colour alone: one per
// movement type (a square on the ground, a triangle in the air, a wave on the water) and one per armour
// class (a filled plate for plated hulls, an open shield for shielded ones). Painted white on a dark outline
// for the palette's marker colour to tint.
#pragma once

#include "battle/damage_type.h"
#include "battle/enemy_type.h"

class Painter;
class Sprites;

namespace Art {

// Design pixels a side.
inline constexpr int MarkerSize = 40;

const char* MovementMarkerId(EnemyType type);
// By the damage type the enemy's armour leaves it weak against, as the pools sort enemies.
const char* ArmourMarkerId(DamageType armourClass);

void PaintEnemyMarkers(Painter& painter, Sprites& sprites);

} // namespace Art
