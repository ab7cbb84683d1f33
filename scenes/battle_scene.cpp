// Battle scene layout: the scene context with its installer, then the battle's objects.
#include "scenes/battle_scene.h"

#include "battle/enemy_level_database_settings.h"
#include "core/battle_scene_installer.h"

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

void BuildBattleScene(Scene& scene, const EnemyLevelDatabaseSettings&) {
    GameObject& context = scene.CreateGameObject("SceneContext");
    context.AddComponent<Installers::BattleSceneInstaller>();
    context.AddComponent<SceneContext>();
}
