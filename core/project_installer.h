// Binds the global services and the settings assets into the project context.
#pragma once

#include "core/extended_installer.h"

#include <memory>

class EnemyLevelsDatabaseSettings;

class ProjectInstaller : public ExtendedInstaller {
public:
    // What the project context's template sets: one template per service, one instance per settings asset.
    struct Setup {
        Template SaveManager;
        Template TimeManager;
        Template TutorialManager;
        Template SceneSwitcher;
        std::shared_ptr<EnemyLevelsDatabaseSettings> EnemyLevelsDatabase;
    };
    void Configure(Setup setup) { _setup = std::move(setup); }

    void InstallBindings(Container& container) override;

private:
    Setup _setup;
};
