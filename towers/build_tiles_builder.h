// The battle field's build tiles as a level lays them out: one tile per entry, a move control and a glide
// for the movable ones, the container that collects them and the raycaster that takes presses on them.
#pragma once

#include "services/sound_events.h"

#include "platform/engine/math/vector2.h"

class EnemyLevelDatabaseSettings;
class GameObject;
class TilesTowerContainer;

// Where a moving tile's control sits on its tile, in field units: the tile's right corner on screen.
constexpr Vector2 TileHandlingOffset{0.5f, -0.5f};
constexpr const char* TileClickSound = SoundEvents::TileClick;
constexpr const char* TileHandlingClickSound = SoundEvents::PlatformSwitch;
// The light ray over a tile that has just received a tower.
constexpr const char* RayUpdateSprite = "effects/ray_update";

// Builds "Tiles" under the field (each tile "Tile<i>" with children "Ico", "Tower" and, when movable,
// "Handling"), the shared arrow "ArrowTile" over the selected empty tile and the shared placement ray
// "Tiles/RayUpdate", and returns the container. The
// tiles are injected and woken with the scene they are built in; the battle scene's context must bind the
// returned container. Throws std::invalid_argument for a movable tile whose glide is not a positive number of
// seconds.
TilesTowerContainer& BuildTiles(GameObject& field, const EnemyLevelDatabaseSettings& level);
