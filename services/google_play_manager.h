// The platform's game service: sign-in, achievements, leaderboards and the cloud copy of the save.
// There is no game-services client on this platform yet, so the player is never signed in and every
// exchange ends at its not-signed-in check, as it does on a device without the service.
#pragma once

#include "platform/engine/component.h"

class PopupManager;

class GooglePlayManager : public Component {
public:
    void Inject(const Container& container) override;

    bool IsAuthenticated() const { return false; }
    // Uploads the whole local store as the cloud saved game.
    void SaveData();

private:
    PopupManager* _popupManager = nullptr;
    bool _isProcess = false; // a sign-in or saved-game request is running; no second one starts
};
