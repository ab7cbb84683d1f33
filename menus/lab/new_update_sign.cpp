// NewUpdateSign: rechecked whenever something the player could buy or has seen changes.
#include "menus/lab/new_update_sign.h"

#include "progression/lab_updates_events.h"
#include "progression/lab_updates_manager.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "progression/updates_database_settings.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"

#include <stdexcept>

// Shows or hides a mark depending on whether the lab holds an upgrade that is open to the player,
// unbought and unseen. Check does the work, for one group if SetGroup gave one and for the whole
// database otherwise. It runs when the group is set, when the object is enabled, and on events for
// a seen upgrade, a new level or a purchase.
void NewUpdateSign::Configure(const Settings& settings) {
    if (!settings.Image) {
        throw std::invalid_argument("NewUpdateSign on \"" + GetGameObject().Name() +
                                    "\": the mark is needed");
    }
    _image = settings.Image;
}

void NewUpdateSign::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
    _updatesDatabase = &container.Resolve<UpdatesDatabaseSettings>();
}

void NewUpdateSign::SetGroup(const UpdateDatabaseSettings* group) {
    _group = group;
    Check();
}

bool NewUpdateSign::IsShown() const {
    const GameObject* image = _image.Get();
    // Reads the mark's own active flag, so the answer can be true while a parent object is
    // inactive.
    return image && image->ActiveSelf();
}

bool NewUpdateSign::IsGroupNew(const UpdateDatabaseSettings& group, const LabUpdatesManager& lab,
                               int playerLevel) {
    for (const auto& update : group.Updates) {
        // One upgrade passing every test is enough. With MinLevel 3, a player at level 4, the
        // previous upgrade bought and this one neither bought nor shown, the group is new; once it
        // has been shown, it no longer counts. The price plays no part.
        if (update->Setting.IsEnable && update->Setting.MinLevel <= playerLevel &&
            lab.IsPrevBuyed(update->HashCode) && !lab.IsBuyed(update->HashCode) &&
            !lab.IsUpdateShowed(update->HashCode)) {
            return true;
        }
    }
    return false;
}

void NewUpdateSign::Check() {
    GameObject* image = _image.Get();
    // Check can be reached through OnEnable or SetGroup before the mark or the managers are in
    // place; it then leaves things as they are.
    if (!image || !_labUpdatesManager) {
        return;
    }
    const int level = _playerManager->Level();
    bool isNew = false;
    if (_group) {
        isNew = IsGroupNew(*_group, *_labUpdatesManager, level);
    } else {
        for (const UpdateDatabaseSettings& group : _updatesDatabase->Updates) {
            // Once one group is new, the || skips the test for the remaining ones.
            isNew = isNew || IsGroupNew(group, *_labUpdatesManager, level);
        }
    }
    image->SetActive(isNew);
}

void NewUpdateSign::OnEnable() {
    EventManager::Attach<LabUpdateWasShowEvent>(this, &NewUpdateSign::Check);
    EventManager::Attach<ChangePlayerLevelEvent>(this, &NewUpdateSign::Check);
    EventManager::Attach<LabUpdateBuyedEvent>(this, &NewUpdateSign::Check);
    // Events are missed while the object is disabled, so the mark is brought up to date on every
    // enable.
    Check();
}

void NewUpdateSign::OnDisable() {
    EventManager::Detach<LabUpdateWasShowEvent>(this, &NewUpdateSign::Check);
    EventManager::Detach<ChangePlayerLevelEvent>(this, &NewUpdateSign::Check);
    EventManager::Detach<LabUpdateBuyedEvent>(this, &NewUpdateSign::Check);
}
