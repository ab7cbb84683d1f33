// UpdateLabButton: the card's texts by upgrade type, its frame and lock, and the frame's pulse.
#include "menus/lab/update_lab_button.h"

#include "core/localized_text.h"
#include "menus/lab/sub_lab_controller.h"
#include "menus/stats_panel.h"
#include "menus/update_ico.h"
#include "progression/lab_updates_events.h"
#include "progression/lab_updates_manager.h"
#include "progression/player_manager.h"
#include "progression/update_data.h"
#include "towers/tower_parameters.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"

#include <fmt/args.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Draws one upgrade card: its icon and texts, the frame sprite and lock that tell its state, and
// the frame's pulse. Configure must run before Awake, and Set must supply the upgrade before texts
// or state can be drawn. Set joins the page, then runs UpdateState and SetTexts, which gets its
// terms from TextOf as a CardText. UpdateState runs again on enabling and on a purchase event. The
// page switches the pulse through AnimationChoosed and AnimationChoosedStop, and Update turns
// _isAnimated, _time and _boundColor into the frame's colour.
struct CardText {
    const std::string* Title = nullptr;
    const std::string* Description = nullptr;
    // Stays false for the two-item returns in TextOf; when true, SetTexts keeps just the argument
    // at index 1.
    bool SecondArgumentOnly = false;
};

// The result points into t, so t must outlive it; SetTexts passes the card's own Terms for that
// reason.
CardText TextOf(AbilityTypes type, const UpdateLabButton::Texts& t) {
    const std::string* upgrade = &t.UpgradeTitleText;
    const std::string* skill = &t.NewSkillTitleText;
    switch (type) {
    case AbilityTypes::CriticalStrike:
        return {upgrade, &t.CriticalStrikeText};
    case AbilityTypes::ArmorPenetration:
        return {upgrade, &t.ArmorPenetrationText};
    case AbilityTypes::Burn:
        return {upgrade, &t.BurnText};
    case AbilityTypes::Slow:
        // Its text names how strong the slow is, not how often it happens.
        return {upgrade, &t.SlowText, true};
    case AbilityTypes::Teleportation:
        return {upgrade, &t.TeleportationText};
    case AbilityTypes::PoisonTimeInc:
        return {upgrade, &t.PoisonTimeText};
    case AbilityTypes::DamageInc:
        return {upgrade, &t.DamageIncText};
    case AbilityTypes::SpeedInc:
        return {upgrade, &t.SpeedIncText};
    case AbilityTypes::RadiusInc:
        return {upgrade, &t.RadiusIncText};
    case AbilityTypes::DamageArea:
        return {upgrade, &t.DamageAreaText};
    case AbilityTypes::SpeedArea:
        return {upgrade, &t.SpeedAreaText};
    case AbilityTypes::ArmorPenetrationArea:
        return {upgrade, &t.ArmorPenetrationAreaText};
    case AbilityTypes::RadiusAreaInc:
        return {upgrade, &t.RadiusAreaIncText};
    // RadiusArea and RadiusAreaInc use terms whose names differ only in word order; swapping them
    // would still compile.
    case AbilityTypes::RadiusArea:
        return {upgrade, &t.RadiusIncAreaText};
    case AbilityTypes::EnergyAdd:
        return {upgrade, &t.EnergyAddText};
    case AbilityTypes::X2SpeedSkill:
        return {skill, &t.X2SpeedSkillText};
    case AbilityTypes::X2SpeedSkillUpdate:
        return {upgrade, &t.X2SpeedSkillUpdateText};
    case AbilityTypes::X2DamageSkill:
        return {skill, &t.X2DamageSkillText};
    case AbilityTypes::X2DamageSkillUpdate:
        return {upgrade, &t.X2DamageSkillUpdateText};
    case AbilityTypes::SupportDamage:
        return {skill, &t.SupportDamageText};
    case AbilityTypes::SupportSlow:
        return {skill, &t.SupportSlowText};
    // Null pointers tell SetTexts that the type has no texts. NewTower lands here too, but
    // SetTexts handles it before asking.
    default:
        return {};
    }
}

} // namespace

void UpdateLabButton::Configure(Settings settings) {
    if (!settings.UpdateIco || !settings.StatsPanel || !settings.Title || !settings.Description ||
        !settings.Bound || !settings.Locked || !settings.MinLevelText || !settings.Button) {
        throw std::invalid_argument("UpdateLabButton on \"" + GetGameObject().Name() +
                                    "\": the icon, statistics, texts, frame, lock and button are all needed");
    }
    _bound = settings.Bound;
    _settings = std::move(settings);
}

void UpdateLabButton::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
    // Localisation may be null; the texts then fall back to the raw terms.
    _localization = container.TryResolve<Localization>();
}

void UpdateLabButton::Awake() {
    if (!_bound) {
        throw std::logic_error("UpdateLabButton on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its widgets");
    }
    _boundBaseColor = _bound->GetColor();
    // Starting at alpha 0 rather than 1 makes Update run the curve from the first frame, even for
    // a card that is not chosen.
    _boundColor = _boundBaseColor.WithAlpha(0.0f);
    // A tap on a card off the centre brings it there.
    _settings.Button->onClick.AddListener([this] {
        if (!_subLabController) {
            return;
        }
        const auto& updates = _subLabController->Updates();
        const auto found = std::find(updates.begin(), updates.end(), this);
        if (found != updates.end()) {
            // The card's place in the page's list is used as its panel index, so both must be in
            // the same order. This only scrolls; the highlight comes from the page's
            // OnPanelChosen.
            _subLabController->Scroll().GoToPanel(static_cast<int>(found - updates.begin()));
        }
    });
}

void UpdateLabButton::OnEnable() {
    EventManager::Attach<LabUpdateBuyedEvent>(this, &UpdateLabButton::OnLabUpdateBuyed);
    _bound->SetColor(_boundBaseColor);
    _time = 0.0f;
    // A card can be enabled before Set gives it an upgrade, and UpdateState would then dereference
    // null. Refreshing here also picks up purchases made while the card was disabled and not
    // listening.
    if (_updateData) {
        UpdateState();
    }
}

void UpdateLabButton::OnDisable() {
    EventManager::Detach<LabUpdateBuyedEvent>(this, &UpdateLabButton::OnLabUpdateBuyed);
}

// Each call appends the card to the page again, so it is meant to run once per card, in panel
// order. The upgrade is kept by pointer and must outlive the card.
void UpdateLabButton::Set(SubLabController& page, const ::UpdateData& upgrade) {
    _subLabController = &page;
    _updateData = &upgrade;
    page.AddUpdate(*this);
    UpdateState();
    SetTexts();
}

// A chance of 15 with values 2 and 5 gives 15, 2, 5; a chance of 0 gives 2, 5, so the placeholders
// then start at the first value.
std::vector<float> UpdateLabButton::Arguments(const ::UpdateData& upgrade) {
    std::vector<float> arguments;
    if (upgrade.Setting.ChancePercent > 0.0f) {
        arguments.push_back(upgrade.Setting.ChancePercent);
    }
    arguments.insert(arguments.end(), upgrade.Setting.Values.begin(), upgrade.Setting.Values.end());
    return arguments;
}

void UpdateLabButton::SetTexts() {
    const UpdateSettings& setting = _updateData->Setting;
    Text& title = *_settings.Title;
    Text& description = *_settings.Description;
    if (setting.Type == AbilityTypes::NewTower) {
        title.SetText(Translated(_localization, _settings.Terms.NewTowerTitleText));
        description.GetGameObject().SetActive(false);
        if (setting.Tower) {
            _settings.UpdateIco->SetUpdate(*setting.Tower);
            // TowerStats is optional and not checked by Configure; calling an empty std::function
            // would throw.
            if (_settings.TowerStats) {
                _settings.StatsPanel->SetStats(_settings.TowerStats(*setting.Tower));
            }
        }
        return;
    }
    _settings.StatsPanel->GetGameObject().SetActive(false);
    description.GetGameObject().SetActive(true);
    _settings.UpdateIco->Set(setting.Type);
    const CardText text = TextOf(setting.Type, _settings.Terms);
    if (!text.Title) {
        return;
    }
    std::vector<float> arguments = Arguments(*_updateData);
    // With a chance of 25 and a value of 40, the list 25, 40 becomes 40. A single argument is
    // kept, as there is no index 1 to read.
    if (text.SecondArgumentOnly && arguments.size() > 1) {
        arguments = {arguments[1]};
    }
    // The number of arguments is known only at run time, so they are collected in a store instead
    // of being passed one by one.
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (float argument : arguments) {
        store.push_back(argument);
    }
    title.SetText(Translated(_localization, *text.Title));
    description.SetText(_localization ? _localization->FormatArgs(*text.Description, store)
                                      : *text.Description);
}

const std::string& UpdateLabButton::BoundSprite() const {
    return _bound->GetSprite();
}

void UpdateLabButton::UpdateState() {
    const UpdateSettings& setting = _updateData->Setting;
    Image& bound = *_bound;
    // The level is tested first, so a card below its level looks closed and locked whatever has
    // been bought. With the level reached, a closed frame without the lock means the previous
    // upgrade is still to buy.
    if (_playerManager->IsEnoughLevel(setting.MinLevel)) {
        _settings.Locked->SetActive(false);
        if (_labUpdatesManager->IsBuyed(_updateData->HashCode)) {
            bound.SetSprite(_settings.BuyedBound);
        } else if (_labUpdatesManager->IsPrevBuyed(_updateData->HashCode)) {
            bound.SetSprite(_settings.OpenedBound);
        } else {
            bound.SetSprite(_settings.ClosedBound);
        }
    } else {
        bound.SetSprite(_settings.ClosedBound);
        _settings.Locked->SetActive(true);
        _settings.MinLevelText->SetText(std::to_string(setting.MinLevel));
    }
}

void UpdateLabButton::AnimationChoosed() {
    _isAnimated = true;
    // The curve restarts only from full opacity; resetting the time in the middle of a fade would
    // make the frame jump.
    if (_boundColor.a == 1.0f) {
        _time = 0.0f;
    }
    // Only a card the player could act on counts as seen; a closed one keeps its group's mark.
    const std::string& sprite = _bound->GetSprite();
    // The state is read back from the frame's sprite, so UpdateState must have run first and
    // ClosedBound must differ from the other two names.
    if (sprite == _settings.BuyedBound || sprite == _settings.OpenedBound) {
        _labUpdatesManager->AddShowedUpdate(_updateData->HashCode);
    }
}

void UpdateLabButton::Update() {
    _time += Time::UnscaledDeltaTime();
    if (_isAnimated || _boundColor.a != 1.0f) {
        float alpha = _settings.HighlightCurve.Evaluate(_time);
        // A card that lost the choice fades on until the curve passes 0.9: 0.85 is shown as it is,
        // 0.92 becomes exactly 1. The next frame then takes the other branch and the fade ends.
        if (!_isAnimated && alpha > 0.9f) {
            alpha = 1.0f;
        }
        _boundColor.a = alpha;
    } else {
        _boundColor.a = 1.0f;
    }
    _bound->SetColor(_boundColor);
}
