// Battle scene layout: the scene context first (so it injects everything else before it wakes), then the
// field with its roads, tiles, decorations and unit pools, the battle controllers and the HUD.
#include "scenes/battle_scene.h"

#include "abilities/player_abilities_manager.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/road_controller.h"
#include "battle/roads_container.h"
#include "battle/tree_randomizer.h"
#include "battle/units_container.h"
#include "battle/units_pre_load_manager.h"
#include "battle_ui/battle_hud_builder.h"
#include "battle_ui/camera_controller.h"
#include "battle_ui/interface_panel.h"
#include "core/battle_scene_installer.h"
#include "core/content_pack.h"
#include "scenes/battle_templates.h"
#include "scenes/battle_views.h"
#include "scenes/devtools_templates.h"
#include "scenes/support_templates.h"
#include "scenes/tutorial_pointers.h"
#include "towers/build_tiles_builder.h"
#include "towers/tiles_tower_container.h"

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/affine2d.h"
#include "platform/engine/scene.h"

#include <string>

// Assembles one level's battle in a fixed order and wires the parts together. FieldProjection
// turns field coordinates into the slanted view, so the field point (3, 1) lands at (2, 2); it is
// set on the Field object, and roads, decorations and units placed under that object use plain
// field coordinates. The helpers each create one branch of the field, and those for roads and
// units return its container component. BuildBattleScene collects these references with those of
// the managers, camera and HUD, and its last step passes them to the installer created first.
Affine2D FieldProjection() {
    return {1.0f, 0.5f, -1.0f, 0.5f, 0.0f, 0.0f};
}

namespace {

RoadsContainer& BuildRoads(GameObject& field, const EnemyLevelDatabaseSettings& level) {
    GameObject& roadsObject = field.CreateChild("Roads");
    // Roads first, container last: the container collects its roads when it wakes.
    for (std::size_t i = 0; i < level.Roads.size(); ++i) {
        const RoadSettings& settings = level.Roads[i];
        GameObject& roadObject = roadsObject.CreateChild("Road" + std::to_string(i));
        GameObject& checkpoints = roadObject.CreateChild("Checkpoints");
        // Checkpoints become children in the order of the level's list, so the order of the route
        // is the order of the siblings. They share one name and can be told apart only by position
        // in that list.
        for (const Vector2 point : settings.Checkpoints) {
            checkpoints.CreateChild("Checkpoint").GetTransform().SetLocalPosition(Vector3(point));
        }
        // Created without children here; the road only receives its transform.
        GameObject& directions = roadObject.CreateChild("Directions");
        RoadController& road = roadObject.AddComponent<RoadController>();
        road.SetCheckpoints(checkpoints.GetTransform());
        road.SetDirections(directions.GetTransform());
        road.SetOffsets(settings.OffsetMax, settings.OffsetDelta, settings.NoRepeatOffsetCount);
    }
    return roadsObject.AddComponent<RoadsContainer>();
}

void BuildDecorations(GameObject& field, const EnemyLevelDatabaseSettings& level) {
    GameObject& decorations = field.CreateChild("Decorations");
    for (const DecorationSettings& decoration : level.Decorations) {
        GameObject& object = decorations.CreateChild(decoration.Kind);
        object.GetTransform().SetLocalPosition(Vector3(decoration.Position));
        // Scales the two drawn axes equally and leaves depth at 1.
        object.GetTransform().SetLocalScale({decoration.Scale, decoration.Scale, 1.0f});
        // The match is on the start of the kind and is case-sensitive: "tree_big" gets a random
        // speed, "old_tree" does not.
        if (decoration.Kind.starts_with("tree")) {
            object.AddComponent<TreeRandomizer>().SetRandomSpeed(0.8f, 1.2f);
        }
    }
}

UnitsContainer& BuildUnits(GameObject& field, const BattleTemplates& templates) {
    GameObject& unitsObject = field.CreateChild("Units");
    // Creates a named child and returns its transform. Each call adds a new object, so the calls
    // below also fix the order of the groups under Units.
    auto parent = [&](const char* name) { return &unitsObject.CreateChild(name).GetTransform(); };
    ::Transform* enemies = parent("Enemies");
    ::Transform* enemiesInfo = parent("EnemiesInfo");
    ::Transform* explosions = parent("Explosions");
    ::Transform* trails = parent("Trails");
    ::Transform* titles = parent("Titles");
    ::Transform* rockets = parent("Rockets");
    ::Transform* lasers = parent("Lasers");
    ::Transform* supports = parent("Supports");
    ::Transform* supportAreas = parent("SupportAreas");
    UnitsContainer& units = unitsObject.AddComponent<UnitsContainer>();
    units.SetParents(enemies, enemiesInfo, explosions, trails, titles);
    units.SetProjectileParents(rockets, lasers);
    units.SetSupportParents(supports, supportAreas);
    // The source keeps a reference to the templates, not a copy, so the BattleTemplates object
    // must live as long as this container can ask for enemies. A kind missing from the catalogue
    // makes EnemyTemplate throw.
    units.SetEnemyTemplateSource(
        [&templates](const EnemyKind& kind) -> const Template& { return templates.EnemyTemplate(kind); });
    return units;
}

} // namespace

void BuildBattleScene(Scene& scene, const EnemyLevelDatabaseSettings& level, const ContentPack& content,
                      const BattleTemplates& templates) {
    GameObject& context = scene.CreateGameObject("SceneContext");
    // The installer is added before the SceneContext on the same object, but stays without its
    // references until Configure at the end.
    auto& installer = context.AddComponent<Installers::BattleSceneInstaller>();
    context.AddComponent<SceneContext>();

    GameObject& field = scene.CreateGameObject("Field");
    // Set before the field gets any children, so everything built under it is placed in projected
    // space from the start.
    field.GetTransform().SetLocalProjection(FieldProjection());
    BuildDecorations(field, level);
    RoadsContainer& roads = BuildRoads(field, level);
    TilesTowerContainer& tiles = BuildTiles(field, level);
    UnitsContainer& units = BuildUnits(field, templates);

    BattleManager& battle = scene.CreateGameObject("BattleManager").AddComponent<BattleManager>();
    // A level without ambient sounds of its own falls back to the content pack's; a level's own
    // list replaces that one and is not merged with it.
    battle.Configure(
        {content.BattleSoundtracks, level.Ambient.empty() ? content.BattleAmbient : level.Ambient});
    auto& preLoad = scene.CreateGameObject("UnitsPreLoadManager").AddComponent<UnitsPreLoadManager>();
    CameraController& camera = BuildBattleCamera(scene, level);
    AddFieldViews(field, level);
    BattleHudTheme theme;
    // The theme's two support areas are filled in before the HUD is built, because BuildBattleHud
    // takes the finished theme.
    theme.SupportDamageAreaTemplate = MakeSupportAreaTemplate(AbilityTypes::SupportDamage);
    theme.SupportSlowAreaTemplate = MakeSupportAreaTemplate(AbilityTypes::SupportSlow);
    InterfacePanel& hud = BuildBattleHud(scene.CreateGameObject("Interface"), theme);
    // Relies on BuildBattleHud having put the abilities manager on the same object as the panel;
    // the result is used without a null check.
    PlayerAbilitiesManager& abilities = *hud.GetComponent<PlayerAbilitiesManager>();
    TutorialPointersSetup::AddToBattle(hud.GetGameObject(), field, level, content.Tutorial.Pointers);

    BuildTestSaveButtons(scene);
    // Must stay after every builder above, since it takes the addresses of the components they
    // return.
    installer.Configure({&camera, &preLoad, &battle, &units, &tiles, &roads, &hud, &abilities});
}
