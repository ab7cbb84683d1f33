// The sorting layers of the battle field, back to front. Game code below the scenes (tower rings) and the
// scene views share them, so a ring lies on the ground under the units and a blast flares over them.
#pragma once

namespace FieldLayers {
inline constexpr int Ground = -20;
inline constexpr int Road = -10;
// Road arrows, on the road and under any tile that crosses it.
inline constexpr int RoadMarks = -8;
inline constexpr int Tiles = -5;
// Range and aura rings, on the ground and over the tiles they reach across.
inline constexpr int GroundMarks = -3;
inline constexpr int Units = 0;
// Explosions, sparks, trails and hit markers.
inline constexpr int Effects = 5;
// Health bars, over everything on the field.
inline constexpr int Info = 10;
} // namespace FieldLayers
