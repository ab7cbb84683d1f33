// Main-menu scene layout: its context and installer; the menus fill it.
#include "scenes/main_menu_scene.h"

#include "core/main_menu_scene_installer.h"
#include "scenes/daily_bonus_builder.h"
#include "scenes/energy_panel_builder.h"

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

void BuildMainMenuScene(Scene& scene) {
    GameObject& context = scene.CreateGameObject("SceneContext");
    context.AddComponent<Installers::MainMenuSceneInstaller>();
    context.AddComponent<SceneContext>();
    BuildEnergyPanel(scene);
    BuildDailyBonus(scene.CreateGameObject("DailyBonus"));
}
