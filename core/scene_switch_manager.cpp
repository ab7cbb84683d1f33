// Scene switching through the engine's scene manager.
#include "core/scene_switch_manager.h"

#include "battle/enemy_levels_database_settings.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

void SceneSwitchManager::Inject(const Container& container) {
    _levels = &container.Resolve<EnemyLevelsDatabaseSettings>();
}

void SceneSwitchManager::SetScenes(std::string firstScene, std::string mainMenu) {
    _firstScene = std::move(firstScene);
    _mainMenu = std::move(mainMenu);
}

void SceneSwitchManager::LoadFirstScene(Callback callback) {
    Load(_firstScene, callback);
}

void SceneSwitchManager::LoadMainMenu(Callback callback) {
    _level = nullptr;
    Load(_mainMenu, callback);
}

void SceneSwitchManager::LoadLevel(const EnemyLevelDatabaseSettings* level, Callback callback) {
    if (!level) {
        if (!_levels || _levels->Levels.empty()) {
            Log::Error("SceneSwitchManager: the campaign has no levels; loading the main menu instead");
            LoadMainMenu(std::move(callback));
            return;
        }
        level = &_levels->Levels.front();
    }
    _level = level;
    Load(level->Scene, callback);
}

void SceneSwitchManager::Load(const std::string& scene, const Callback& callback) {
    _isSwitchProcess = true;
    Engine::Current().GetSceneManager().LoadSceneAsync(scene, [this] { _isSwitchProcess = false; });
    if (callback) {
        callback();
    }
}
