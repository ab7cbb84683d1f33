// Loading blocker image.
#include "core/loading_image.h"

#include "platform/engine/game_object.h"

// Shows and hides the blocker by switching its own game object, whose OnEnable and OnDisable then
// keep the flag behind IsShow.
void LoadingImage::SetActive(bool show, bool isTestMode) {
    if (GameObject* button = _button.Get()) {
        button->SetActive(isTestMode);
    }
    GetGameObject().SetActive(show);
}

void LoadingImage::OnButtonClick() {
    GetGameObject().SetActive(false);
}
