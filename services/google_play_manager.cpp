// Cloud saved game requests and their test-log lines.
#include "services/google_play_manager.h"

#include "menus/popup_manager.h"

#include "platform/di/container.h"

void GooglePlayManager::Inject(const Container& container) {
    _popupManager = &container.Resolve<PopupManager>();
}

void GooglePlayManager::SaveData() {
    if (_isProcess) {
        _popupManager->AddLog("GPGS SaveData error: IsProcess true");
        return;
    }
    if (!IsAuthenticated()) {
        _popupManager->AddLog("GPGS SaveData error: Not Authenticated");
        return;
    }
}
