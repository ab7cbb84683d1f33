// The advert offer: its click, its visibility rule and its analytics report.
#include "progression/ad_button.h"

#include "progression/ad_manager.h"
#include "services/analytics_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

#include <stdexcept>

// Gives a button one click handler at a time and decides whether it is seen. Init and SetWithoutAd
// wrap the caller's action, hand it to Bind, which replaces the handler bound before, and then let
// SetActive settle visibility. Inject has to come first, since the managers are used unchecked.
void AdButton::Inject(const Container& container) {
    _adManager = &container.Resolve<AdManager>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
}

void AdButton::Bind(std::function<void()> onClick) {
    Button* button = _button.Get();
    if (!button) {
        throw std::logic_error("AdButton on \"" + GetGameObject().Name() + "\": no button is set");
    }
    // Before the first binding _listener is 0, which no listener is given because ids start at 1,
    // so nothing is removed.
    button->onClick.RemoveListener(_listener);
    _listener = button->onClick.AddListener(std::move(onClick));
}

void AdButton::Init(Action action, bool isActive, AdType adType) {
    // Captures this, so OnDestroy has to unhook it. The click is reported before the advert is
    // requested and counts even if showing fails.
    Bind([this, action = std::move(action), adType] {
        _analyticsManager->AdClick(adType);
        _adManager->ShowRewarded(action);
    });
    SetActive(isActive);
}

void AdButton::SetWithoutAd(Action action, bool isActive) {
    Bind([action = std::move(action)] {
        // Calling an empty std::function throws, so a click without an action does nothing.
        if (action) {
            action();
        }
    });
    SetActive(isActive);
}

void AdButton::SetActive(bool isActive) {
    _isActive = isActive;
    // Readiness is asked last: asking a service may use up its "not ready" answer.
    const bool shown =
        isActive && _tutorialManager->IsComplite() && _adManager->IsInit() && _adManager->IsReadyRewarded();
    if (Button* button = _button.Get()) {
        button->GetGameObject().SetActive(shown);
    }
}

bool AdButton::IsShown() const {
    const Button* button = _button.Get();
    return button && button->GetGameObject().ActiveSelf();
}

void AdButton::OnDestroy() {
    if (Button* button = _button.Get()) {
        button->onClick.RemoveListener(_listener);
    }
}
