// The sponsor card's layout and its timing.
#include "scenes/sponsor_card.h"

#include "core/localization_terms.h"

#include "platform/di/container.h"
#include "platform/di/project_context.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <cmath>
#include <string>

// Shows a local advert as a full-screen card and reports once how it ended. The presenter builds
// the card in the project scene, gives it the countdown text and the callback through Set, and
// then injects the services. Update counts up to ShowSeconds and completes the advert, while the
// skip button ends it early; both go through End, where only the first one takes effect. Set must
// come first, because without a callback End does nothing and the card stays up.
void SponsorCard::Set(Text& countdown, LocalAdService::Finish finish) {
    _countdown = &countdown;
    _finish = std::move(finish);
    _time = 0.0f;
}

// Localization may be missing; the countdown then shows the bare number.
void SponsorCard::Inject(const Container& container) {
    _localization = container.TryResolve<Localization>();
}

void SponsorCard::Update() {
    _time += Time::UnscaledDeltaTime();
    if (Text* countdown = _countdown.Get()) {
        // Rounded up so that the count starts at 5 and shows 1 through the last second: after 4.2
        // seconds 0.8 are left, shown as 1.
        const int left = static_cast<int>(std::ceil(ShowSeconds - _time));
        if (left <= 0) {
            countdown->SetText("");
        } else {
            countdown->SetText(_localization ? _localization->Format(Terms::SponsorRewardIn, left)
                                             : std::to_string(left));
        }
    }
    // Checked apart from the text, so the advert still completes if the countdown object is gone.
    if (_time >= ShowSeconds) {
        End(AdShowCompletionState::Completed);
    }
}

void SponsorCard::End(AdShowCompletionState state) {
    if (!_finish) {
        return;
    }
    // The callback is taken out and cleared before anything else happens, so a second call, even
    // one made from inside the callback, stops at the check above. Being a local, it no longer
    // depends on the card being destroyed. The explicit null is needed because a moved-from
    // callback need not test as empty.
    LocalAdService::Finish finish = std::move(_finish);
    _finish = nullptr;
    GameObject::Destroy(GetGameObject());
    finish(state);
}

// The theme is copied into the presenter, which outlives the call and possibly a temporary default
// theme.
LocalAdService::Presenter MakeSponsorCardPresenter(const PopupTheme& theme) {
    return [theme](const std::string&, LocalAdService::Finish finish) {
        GameObject& root = Engine::Current().ProjectScene().CreateGameObject("SponsorCard");
        RectTransform::Require(root);
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetSortingOrder(2000); // above the loading picture and every popup
        canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        canvas.SetReferenceResolution(theme.ReferenceResolution);
        canvas.SetMatchWidthOrHeight(1.0f);
        GameObject& background = root.CreateChild("Background");
        RectTransform::Require(background).StretchToParent();
        background.AddComponent<Image>().SetColor(Color::FromRgba(0x1e1b2eff)); // takes every press

        PopupFrame frame = PopupLayout::BuildFrame(root.CreateChild("Card"), Terms::SponsorTitle,
                                                   theme.LoseMenuPanel, theme);
        // The card has its own opaque background, so the frame's is made invisible.
        frame.Background->SetColor(Color::Clear());
        GameObject& content = frame.Content->GetGameObject();
        RectTransform& message = PopupLayout::Element(content, "Message", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                      {0.0f, 80.0f}, {760.0f, 200.0f});
        PopupLayout::AddTerm(message.GetGameObject(), Terms::SponsorMessage, theme.TitleFontSize,
                             theme.TitleColor, theme);
        RectTransform& countdown = PopupLayout::Element(content, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                        {0.0f, -60.0f}, {600.0f, 80.0f});
        Text& countdownText =
            PopupLayout::AddText(countdown.GetGameObject(), "", theme.TextFontSize, theme.TextColor, theme);
        Button& skip = PopupLayout::LabelButton(content, "Skip", Terms::SponsorSkip, theme.RedButtonSprite,
                                                theme.ExitIco, {0.5f, 0.0f},
                                                {0.0f, theme.Padding + theme.ButtonSize.y * 0.5f}, theme);
        SponsorCard& card = root.AddComponent<SponsorCard>();
        card.Set(countdownText, std::move(finish));
        // The card is made outside any scene's context, so it takes the project's services itself.
        if (const Container* project = ProjectContext::TryGet()) {
            project->InjectGameObject(root);
        }
        // The listener holds a weak reference instead of a pointer, so a press that arrives after
        // the card is gone does nothing.
        const ObjectRef<SponsorCard> self(&card);
        skip.onClick.AddListener([self] {
            if (SponsorCard* shown = self.Get()) {
                shown->Skip();
            }
        });
    };
}
