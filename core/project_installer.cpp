// Project bindings, in the order the services come up.
#include "core/project_installer.h"

#include "core/content_pack.h"
#include "core/palette_manager.h"
#include "core/save_manager.h"
#include "core/scene_switch_manager.h"
#include "core/time_manager.h"
#include "menus/popup_manager.h"
#include "platform/services/localization.h"
#include "progression/ad_manager.h"
#include "progression/daily_bonus_manager.h"
#include "progression/lab_updates_manager.h"
#include "progression/notification_manager.h"
#include "progression/player_manager.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "services/google_play_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/ui/event_system.h"

#include <stdexcept>

// Fills the project container with the localisation, one component template per service and the
// settings assets of the loaded content. Configure has to supply the Setup beforehand, because
// everything bound here is taken from it. The order of the calls is part of the behaviour: the
// palette comes ahead of the screens, and the content's assets follow the services.
void ProjectInstaller::InstallBindings(Container& container) {
    // Both pointers are dereferenced below, so they are checked before the first binding; a failed
    // check leaves the container without a partial set of services.
    if (!_setup.Content || !_setup.Localization) {
        throw std::logic_error("ProjectInstaller: no content or localisation is set");
    }
    BindSelf(container, *_setup.Localization);
    BindComponentTemplate<AnalyticsManager>(container, _setup.AnalyticsManager);
    BindComponentTemplate<AudioManager>(container, _setup.AudioManager);
    // Before every screen, so the first one built is already in the player's colours.
    BindComponentTemplate<PaletteManager>(container, _setup.PaletteManager);
    BindComponentTemplate<SaveManager>(container, _setup.SaveManager);
    BindComponentTemplate<TimeManager>(container, _setup.TimeManager);
    BindComponentTemplate<PlayerManager>(container, _setup.PlayerManager);
    BindComponentTemplate<LabUpdatesManager>(container, _setup.LabUpdatesManager);
    BindComponentTemplate<AdManager>(container, _setup.AdManager);
    BindComponentTemplate<GooglePlayManager>(container, _setup.GooglePlayManager);
    BindComponentTemplate<DailyBonusManager>(container, _setup.DailyBonusManager);
    BindComponentTemplate<NotificationManager>(container, _setup.NotificationManager);
    BindComponentTemplate<TutorialManager>(container, _setup.TutorialManager);
    BindComponentTemplate<PopupManager>(container, _setup.PopupManager);
    BindComponentTemplate<SceneSwitchManager>(container, _setup.SceneSwitcher);
    BindComponentTemplate<EventSystem>(container, _setup.EventSystem);

    // The assets are members of the one ContentPack checked above, and each is bound under its own
    // type, so a class can ask for the economy or the towers without knowing the whole pack.
    BindSelf(container, _setup.Content->Economy);
    BindSelf(container, _setup.Content->Ads);
    BindSelf(container, _setup.Content->Campaign);
    BindSelf(container, _setup.Content->Enemies);
    BindSelf(container, _setup.Content->Updates);
    BindSelf(container, _setup.Content->Towers);
}
