// The base of every modal window: it joins the popup service's stack while enabled, tells the battle camera
// to hold still when it asks to, and plays the standard opening bounce of its content.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

#include <functional>

class Graphic;
class PopupManager;
class Transform;

class Popup : public Component {
public:
    // Editor values shared by every popup; set before the object wakes.
    struct PopupSettings {
        bool IsCloseByBackBtn = true;  // the back key may close it
        bool IsLockCamera = false;     // the battle camera must not move while it is open
        Graphic* Background = nullptr; // the dimming picture behind the content; none for a bare popup
        float CoefBloop = 1.15f;
        float TimeTweenWithoutBloop = 0.18f;
        float TimeTweenBloop = 0.1f;
    };
    // Throws std::invalid_argument for a negative time or a bounce factor below 1.
    void ConfigurePopup(const PopupSettings& settings);
    void Inject(const Container& container) override;

    bool IsCloseByBackBtn() const { return _isCloseByBackBtn; }
    bool IsLockCamera() const { return _isLockCamera; }
    // The base keeps the popup open; every concrete popup closes itself its own way.
    virtual void Close() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The background fades in while the content swells past full size and settles, on unscaled time.
    void PlayOpen(Transform& content);
    // One bounce of a block: up to the bounce factor, then back to 1.
    Sequence Pop(Transform& block) const;
    // Stops the opening and destroys the popup's object; its disable hook leaves the stack.
    void DestroyPopup();
    // For work that ends by closing the popup later (a scene load that has to start first): calls Close if
    // the popup is still there by then.
    std::function<void()> CloseWhenDone();

    PopupManager* _popupManager = nullptr;
    ObjectRef<Graphic> _background;
    float _coefBloop = 1.15f;
    float _timeTweenWithoutBloop = 0.18f;
    float _timeTweenBloop = 0.1f;
    float _backgroundAlpha = 1.0f;
    Sequence _open;

private:
    bool _isCloseByBackBtn = true;
    bool _isLockCamera = false;
};
