// The play button under the level list: it starts the chosen level when the player has energy, and reads
// "locked" on a locked one.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <string>

class ButtonCustom;
class EnemyLevelDatabaseSettings;
class GameObject;
class Localization;
class PlayerManager;
class PopupManager;
class SceneSwitchManager;
class Text;
class TutorialManager;
class TutorPointActivator;

class PlayButton : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ButtonCustom* Button = nullptr;
        ::Text* Text = nullptr;
        GameObject* Ico = nullptr; // the energy cost
        std::string NormalText;    // terms
        std::string ClosedText;
        // The tutorial's pointer at the button, shown when the tutorial asks for it; may be none.
        ::TutorPointActivator* TutorPointActivator = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Set(bool isActive, const EnemyLevelDatabaseSettings* level);
    void ShowTutorPoint();
    const EnemyLevelDatabaseSettings* Level() const { return _level; }

protected:
    void Awake() override;

private:
    void OnClick();

    SceneSwitchManager* _sceneSwitchManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    PopupManager* _popupManager = nullptr;
    Localization* _localization = nullptr;
    Settings _settings;
    const EnemyLevelDatabaseSettings* _level = nullptr;
};
