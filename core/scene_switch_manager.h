// Every scene switch goes through here: it remembers the level being played for the battle scene to read.
#pragma once

#include "platform/engine/component.h"

#include <functional>
#include <string>

class EnemyLevelDatabaseSettings;
class EnemyLevelsDatabaseSettings;

class SceneSwitchManager : public Component {
public:
    using Callback = std::function<void()>;

    void Inject(const Container& container) override;
    // Scene references of the service's template.
    void SetScenes(std::string firstScene, std::string mainMenu);

    void LoadFirstScene(Callback callback = nullptr);
    void LoadMainMenu(Callback callback = nullptr);
    // With no level, the first level of the campaign.
    void LoadLevel(const EnemyLevelDatabaseSettings* level, Callback callback = nullptr);

    const EnemyLevelDatabaseSettings* Level() const { return _level; }
    bool IsSwitchProcess() const { return _isSwitchProcess; }
    const std::string& FirstScene() const { return _firstScene; }
    const std::string& MainMenu() const { return _mainMenu; }

private:
    // The callback runs as soon as the new scene has started loading.
    void Load(const std::string& scene, const Callback& callback);

    const EnemyLevelsDatabaseSettings* _levels = nullptr;
    const EnemyLevelDatabaseSettings* _level = nullptr;
    std::string _firstScene = "FirstScene";
    std::string _mainMenu = "MainMenu";
    bool _isSwitchProcess = false;
};
