// The full-screen blocker shown while an advert or the game-service sign-in runs.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class GameObject;

class LoadingImage : public Component {
public:
    void SetButton(GameObject& button) { _button = &button; }
    // The button, a way out for testers, shows only in test mode.
    void SetActive(bool show, bool isTestMode);
    // Pressing the button hides the image.
    void OnButtonClick();
    bool IsShow() const { return _isShow; }

protected:
    void OnEnable() override { _isShow = true; }
    void OnDisable() override { _isShow = false; }

private:
    ObjectRef<GameObject> _button;
    bool _isShow = false;
};
