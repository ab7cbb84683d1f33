// Popup base: stack membership, camera lock events and the standard opening.
#include "menus/popup.h"

#include "core/color_extensions.h"
#include "core/event_manager.h"
#include "core/settings_checks.h"
#include "menus/popup_events.h"
#include "menus/popup_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

// Enabling a popup registers it with the popup manager and disabling takes it out, with a show or
// close event sent alongside when the popup locks the camera. Derived popups start the opening
// themselves through PlayOpen and end through DestroyPopup. A derived class that overrides Inject,
// Awake, OnEnable or OnDisable has to call the base version, because the manager pointer, the
// background's alpha and the registration are set up there.
void Popup::ConfigurePopup(const PopupSettings& settings) {
    const std::string where = fmt::format("Popup on \"{}\"", GetGameObject().Name());
    SettingsChecks::RequireSeconds(where, {{"TimeTweenWithoutBloop", settings.TimeTweenWithoutBloop},
                                           {"TimeTweenBloop", settings.TimeTweenBloop}});
    // The finite test is needed because NaN < 1 is false and would pass the range check. A factor
    // of exactly 1 is allowed and gives no overshoot.
    if (!std::isfinite(settings.CoefBloop) || settings.CoefBloop < 1.0f) {
        throw std::invalid_argument(fmt::format("Popup on \"{}\": CoefBloop must be at least 1, got {}",
                                                GetGameObject().Name(), settings.CoefBloop));
    }
    _isCloseByBackBtn = settings.IsCloseByBackBtn;
    _isLockCamera = settings.IsLockCamera;
    _background = settings.Background;
    _coefBloop = settings.CoefBloop;
    _timeTweenWithoutBloop = settings.TimeTweenWithoutBloop;
    _timeTweenBloop = settings.TimeTweenBloop;
}

void Popup::Inject(const Container& container) {
    _popupManager = &container.Resolve<PopupManager>();
}

void Popup::Awake() {
    if (Graphic* background = _background.Get()) {
        // The designed alpha is taken before any opening sets the background to 0; PlayOpen fades
        // back up to this value.
        _backgroundAlpha = background->GetColor().a;
    }
}

void Popup::OnEnable() {
    _popupManager->PopupEnabled(*this);
    if (_isLockCamera) {
        EventManager::Send(PopupShowEvent(this));
    }
}

void Popup::OnDisable() {
    _open.Kill();
    _popupManager->PopupDisabled(*this);
    if (_isLockCamera) {
        EventManager::Send(PopupCloseEvent(this));
    }
}

void Popup::PlayOpen(Transform& content) {
    // An opening still running is stopped first, or two sequences would drive the same scale.
    _open.Kill();
    content.SetLocalScale({0.0f, 0.0f, 0.0f});
    _open = Sequence::Create();
    _open.Append(DoScale(content, _coefBloop, _timeTweenWithoutBloop));
    if (Graphic* background = _background.Get()) {
        background->SetColor(ColorExtensions::GetFadeColor(background->GetColor(), 0.0f));
        _open.Join(DoFade(*background, _backgroundAlpha, _timeTweenWithoutBloop));
    }
    // With the defaults the content grows from 0 to 1.15 in 0.18 s, the background fading in
    // beside it, then settles to 1 in 0.1 s: 0.28 s in all. Unscaled updates let it play while the
    // game's time is stopped.
    _open.Append(DoScale(content, 1.0f, _timeTweenBloop)).SetUpdate(true);
}

Sequence Popup::Pop(Transform& block) const {
    Sequence pop = Sequence::Create();
    pop.Append(DoScale(block, _coefBloop, _timeTweenWithoutBloop))
        .Append(DoScale(block, 1.0f, _timeTweenBloop));
    return pop;
}

std::function<void()> Popup::CloseWhenDone() {
    // The callback holds an ObjectRef instead of a bare this, since the popup may be destroyed
    // before the work ends; the call then does nothing.
    return [self = ObjectRef<Popup>(this)] {
        if (Popup* popup = self.Get()) {
            popup->Close();
        }
    };
}

void Popup::DestroyPopup() {
    _open.Kill();
    GameObject::Destroy(GetGameObject());
}
