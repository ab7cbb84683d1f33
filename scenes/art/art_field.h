// Field sprites: grass, build tiles, road and canal pieces, decorations, road arrows.
#pragma once

#include <string>
#include <vector>

class Painter;
class Sprites;

namespace Art {

inline constexpr const char* GrassId = "field/grass";
// A build tile covers two by two field units; its pivot is the centre of its top face.
inline constexpr const char* BuildTileId = "field/tile/build";
inline constexpr const char* MovingTileId = "field/tile/moving";

// Open sides of a road cell, as bits: 1 = +x, 2 = -x, 4 = +y, 8 = -y. The six pieces are the two straights
// and the four corners.
inline constexpr int RoadPieceSides[] = {1 | 2, 4 | 8, 1 | 4, 4 | 2, 2 | 8, 8 | 1};

// "field/road/straight_x", "field/road/corner_px_py", ... and the same under "field/canal/" for water roads.
std::string RoadPieceId(bool water, int sidesOpen);
std::vector<std::string> RoadPieceIds();
// "deco/<kind>" for the decoration kinds the levels place: tree, bush, rock, reeds.
std::string DecorationId(const std::string& kind);
// The looks a "tree" decoration may take, the plain "deco/tree" first: a round crown, a tall poplar and a
// darker crown, so a wood of them does not read as one stamp.
std::vector<std::string> TreeIds();
// "field/arrow/s<sector>": a ground arrow pointing along the sector's field direction.
std::string RoadArrowId(int sector);

void PaintField(Painter& painter, Sprites& sprites);

} // namespace Art
