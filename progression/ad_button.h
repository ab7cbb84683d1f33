// The button that offers a rewarded advert (or, in the developer build, the same reward without one).
#pragma once

#include "progression/ad_type.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/ui_event.h"

#include <functional>

class AdManager;
class AnalyticsManager;
class Button;
class TutorialManager;

class AdButton : public Component {
public:
    using Action = std::function<void()>;

    void Inject(const Container& container) override;
    // The button the offer is pressed through; set before the object wakes.
    void SetButton(Button& button) { _button = &button; }

    // A click shows a rewarded advert whose completion runs `action`.
    void Init(Action action, bool isActive, AdType adType);
    // A click runs `action` directly.
    void SetWithoutAd(Action action, bool isActive);
    // Shown only while the service is up with an advert ready, the owner wants the offer and the tutorial is
    // over; decided now, not followed later.
    void SetActive(bool isActive);
    bool IsShown() const;

protected:
    void OnDestroy() override;

private:
    void Bind(std::function<void()> onClick);

    AdManager* _adManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    ObjectRef<Button> _button;
    UiEvent<>::ListenerId _listener = 0;
    bool _isActive = false;
};
