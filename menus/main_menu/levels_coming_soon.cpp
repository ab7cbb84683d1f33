// The coming-soon notice: its buttons and the stored number of levels it was shown for.
#include "menus/main_menu/levels_coming_soon.h"

#include "battle/enemy_levels_database_settings.h"
#include "core/saver.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

#include <stdexcept>

// The popup plays its opening when enabled and destroys itself from any of its three buttons,
// while waking also saves the current number of levels, which the main menu compares before
// showing the notice again.
void LevelsComingSoon::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Close || !settings.CloseLayer || !settings.Ok) {
        throw std::invalid_argument(
            "LevelsComingSoon::Configure: the content and all three buttons are needed");
    }
    _settings = settings;
}

void LevelsComingSoon::Inject(const Container& container) {
    // The base resolves the popup manager that its enable and disable hooks use, so this call must
    // stay.
    Popup::Inject(container);
    _levels = &container.Resolve<EnemyLevelsDatabaseSettings>();
}

void LevelsComingSoon::Awake() {
    Popup::Awake();
    if (!_settings.Content) {
        throw std::logic_error("LevelsComingSoon on \"" + GetGameObject().Name() + "\" was not configured");
    }
    for (Button* button : {_settings.Close, _settings.CloseLayer, _settings.Ok}) {
        button->onClick.AddListener([this] { Close(); });
    }
    // Saved on waking rather than on closing, so the notice counts as shown even if the game ends
    // while it is open. With 30 levels it stores 30.
    Saver::Save(Saver::LEVELS_COMING_SOON, static_cast<int>(_levels->Levels.size()));
}

void LevelsComingSoon::OnEnable() {
    Popup::OnEnable();
    PlayOpen(*_settings.Content);
}

void LevelsComingSoon::Close() {
    DestroyPopup();
}
