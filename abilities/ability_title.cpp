// Skill titles: swell in, wait, shrink away, all on real time so a paused battle still shows them.
#include "abilities/ability_title.h"

#include "core/localized_text.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

void AbilityTitle::Configure(const Settings& settings) {
    if (!settings.Title || !settings.TitleTransform) {
        throw std::invalid_argument("AbilityTitle on \"" + GetGameObject().Name() +
                                    "\": the text and the transform that scales are needed");
    }
    for (const float seconds : {settings.TimeToBigTween, settings.TimeToNormalTween}) {
        if (!std::isfinite(seconds) || seconds < 0.0f) {
            throw std::invalid_argument(
                fmt::format("AbilityTitle on \"{}\": tween times must be seconds >= 0, got {}",
                            GetGameObject().Name(), seconds));
        }
    }
    _title = settings.Title;
    _titleTransform = settings.TitleTransform;
    _waitText = settings.WaitText;
    _scaleBigTween = settings.ScaleBigTween;
    _timeToBigTween = settings.TimeToBigTween;
    _timeToNormalTween = settings.TimeToNormalTween;
}

const std::string& AbilityTitle::Text() const {
    return _title->GetText();
}

void AbilityTitle::Inject(const Container& container) {
    _localization = container.TryResolve<Localization>();
}

void AbilityTitle::Open(const std::string& title, Transform* parent) {
    // The same title opened again in the same language keeps its text, so a skill tapped again and again
    // translates nothing and allocates nothing.
    const std::string_view language =
        _localization ? std::string_view(_localization->CurrentLanguage()) : std::string_view();
    if (title != _shownTerm || language != _shownLanguage) {
        _title->SetText(Translated(_localization, title));
        _shownTerm.assign(title);
        _shownLanguage.assign(language);
    }
    _titleTransform->SetLocalScale(Vector3::Zero());
    GetGameObject().SetActive(true);
    _showTween.Kill();
    _closeTween.Kill();
    _showTween = Sequence::Create();
    _showTween.Append(DoScale(*_titleTransform, _scaleBigTween, _timeToBigTween))
        .Append(DoScale(*_titleTransform, 1.0f, _timeToNormalTween))
        .SetUpdate(true);
    if (parent && GetTransform().Parent() != parent) {
        GetTransform().SetParent(parent, false);
    }
}

void AbilityTitle::Show(const std::string& title, Transform* parent) {
    Open(title, parent);
}

void AbilityTitle::ShowWait(Transform* parent, float time) {
    Open(_waitText, parent);
    _showTween.AppendInterval(time).AppendCallback([this] { Close(); });
}

void AbilityTitle::Close() {
    if (!GetGameObject().ActiveSelf()) {
        return;
    }
    _showTween.Kill();
    _closeTween.Kill();
    // The title kills its sequences when it is disabled, which a destroy does first, so they never outlive
    // it; a bare pointer also fits the callback's own room, where a reference would take the heap.
    _closeTween = Sequence::Create();
    _closeTween.Append(DoScale(*_titleTransform, _scaleBigTween, _timeToBigTween))
        .Append(DoScale(*_titleTransform, 0.0f, _timeToNormalTween))
        .AppendCallback([this] { GetGameObject().SetActive(false); })
        .SetUpdate(true);
}

void AbilityTitle::OnDisable() {
    _showTween.Kill();
    _closeTween.Kill();
}
