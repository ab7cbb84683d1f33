// The local advert provider's picture in the window: a full-screen sponsor card shown for a few seconds, with
// a skip button; watching it to the end completes the advert, skipping it does not.
#pragma once

#include "scenes/popup_layout.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/services/ad_service.h"

class Localization;
class Text;

class SponsorCard : public Component {
public:
    static constexpr float ShowSeconds = 5.0f;

    void Set(Text& countdown, LocalAdService::Finish finish);
    void Inject(const Container& container) override;
    // The skip button's way out.
    void Skip() { End(AdShowCompletionState::Skipped); }

protected:
    // Real time: a paused battle does not hold the card.
    void Update() override;

private:
    void End(AdShowCompletionState state);

    ObjectRef<Text> _countdown;
    const Localization* _localization = nullptr;
    LocalAdService::Finish _finish;
    float _time = 0.0f;
};

// The presenter the window installs on the local provider: each advert shows a new card above everything.
LocalAdService::Presenter MakeSponsorCardPresenter(const PopupTheme& theme = {});
