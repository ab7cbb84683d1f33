// Build tiles of a level, from its tile list.
#include "towers/build_tiles_builder.h"

#include "battle/build_tile_settings.h"
#include "battle/enemy_level_database_settings.h"
#include "towers/arrow_tile_ui.h"
#include "towers/ray_update_effect.h"
#include "towers/tile_move_animation.h"
#include "towers/tile_raycaster.h"
#include "towers/tile_tower.h"
#include "towers/tile_tower_handling.h"
#include "towers/tiles_tower_container.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/sprite_renderer.h"

#include <fmt/format.h>

// Turns a level's tile list into scene objects. The shared arrow and ray are made first, because
// each tile's settings take their addresses; the loop then makes one object per entry with its
// children and components. The container and the raycaster go on the parent at the end. An empty
// list still gives a container, with no tiles under it.
TilesTowerContainer& BuildTiles(GameObject& field, const EnemyLevelDatabaseSettings& level) {
    GameObject& tiles = field.CreateChild("Tiles");
    // Inactive until a tile is selected; the tiles re-parent it as they need.
    GameObject& arrowObject = field.CreateChild("ArrowTile", false);
    GameObject& arrowPart = arrowObject.CreateChild("Arrow");
    ArrowTileUI& arrow = arrowObject.AddComponent<ArrowTileUI>();
    // Only the arrow is given, so the height of -0.5 and the 0.1 seconds each way come from the
    // defaults in Settings.
    arrow.Configure({&arrowPart.GetTransform()});
    // Inactive until a tile receives a tower; it shares the tiles' space.
    GameObject& rayObject = tiles.CreateChild("RayUpdate", false);
    SpriteRenderer& raySprite = rayObject.AddComponent<SpriteRenderer>();
    raySprite.SetSpriteId(RayUpdateSprite);
    raySprite.SetSortingLayer(FieldLayers::Effects);
    RayUpdateEffect& ray = rayObject.AddComponent<RayUpdateEffect>();
    ray.Configure({&raySprite});
    for (std::size_t i = 0; i < level.Tiles.size(); ++i) {
        const BuildTileSettings& settings = level.Tiles[i];
        GameObject& tileObject = tiles.CreateChild(fmt::format("Tile{}", i));
        tileObject.GetTransform().SetLocalPosition(Vector3(Vector2{settings.X, settings.Y}));
        GameObject& ico = tileObject.CreateChild("Ico");
        GameObject& tower = tileObject.CreateChild("Tower");
        // The component is added here but configured at the end of the loop body, once the
        // settings can also carry the handling pointer of a movable tile.
        TileTower& tile = tileObject.AddComponent<TileTower>();
        TileTower::Settings tileSettings;
        tileSettings.Ico = &ico;
        tileSettings.TowerContainer = &tower.GetTransform();
        tileSettings.ClickSound = TileClickSound;
        tileSettings.ArrowTileUI = &arrow;
        tileSettings.RayUpdateEffect = &ray;
        tileSettings.PreBuildTower = settings.PreBuildTower;
        // A fixed tile gets neither glide nor handling object, and its TileTowerHandling setting
        // keeps the default.
        if (settings.IsMovable) {
            tileObject.AddComponent<TileMoveAnimation>().Configure(
                {settings.Move.Target, settings.Move.Duration});
            GameObject& handlingObject = tileObject.CreateChild("Handling");
            handlingObject.GetTransform().SetLocalPosition(Vector3(TileHandlingOffset));
            TileTowerHandling& handling = handlingObject.AddComponent<TileTowerHandling>();
            // The braces fill the fields in order, so the alpha has to be given to reach the
            // sound. Reading it from a default Settings keeps the number in one place.
            handling.Configure({TileTowerHandling::Settings{}.LockAlpha, TileHandlingClickSound});
            tileSettings.TileTowerHandling = &handling;
        }
        tile.Configure(tileSettings);
    }
    // Both components join a parent that already holds all its tiles.
    TilesTowerContainer& container = tiles.AddComponent<TilesTowerContainer>();
    tiles.AddComponent<TileRaycaster>();
    return container;
}
