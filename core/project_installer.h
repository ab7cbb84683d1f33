// Binds the global services and the settings assets into the project context.
#pragma once

#include "core/extended_installer.h"

class ContentPack;
class Localization;

class ProjectInstaller : public ExtendedInstaller {
public:
    // What the project context's template sets: one template per service, and the loaded content whose
    // settings assets are bound as they are.
    struct Setup {
        Template AnalyticsManager;
        Template AudioManager;
        Template PaletteManager;
        Template SaveManager;
        Template TimeManager;
        Template PlayerManager;
        Template LabUpdatesManager;
        Template AdManager;
        Template GooglePlayManager;
        Template DailyBonusManager;
        Template NotificationManager;
        Template TutorialManager;
        Template PopupManager;
        Template SceneSwitcher;
        Template EventSystem;
        ContentPack* Content = nullptr;
        // The game's texts in the player's language; owned by the running game.
        ::Localization* Localization = nullptr;
    };
    void Configure(Setup setup) { _setup = std::move(setup); }

    void InstallBindings(Container& container) override;

private:
    Setup _setup;
};
