// Which tips are allowed (player level and bought upgrade kinds), and showing one of them.
#include "battle_ui/tips_controller.h"

#include "core/localization_terms.h"
#include "progression/lab_updates_manager.h"
#include "progression/player_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/clock.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <stdexcept>

// Picks the tips that the player's level and bought upgrades allow, and shows one at a time with
// its picture. Init builds the allowed list and gathers the pictures, so it has to run after
// Configure and Inject and before a tip is chosen. SetFirst, SetRandom and the next button all end
// in Set, which remembers the tip shown so that the button can find its place in the list. The
// list is not refreshed between calls to Init.
void TipsController::Configure(Settings settings) {
    if (!settings.Text || !settings.ImageContainer || !settings.Button) {
        throw std::invalid_argument("TipsController::Configure: the text, the image container and the next "
                                    "button are needed");
    }
    _tips = std::move(settings.Tips);
    _text = settings.Text;
    _imageContainer = settings.ImageContainer;
    _button = settings.Button;
    // Bound here, not on waking: under an active parent the controller wakes before it is configured.
    settings.Button->onClick.AddListener([this] { OnNext(); });
}

void TipsController::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
    _localization = container.TryResolve<Localization>();
}

void TipsController::Awake() {
    // Until this runs the generator keeps its fixed starting seed and would give the same order of
    // tips every time.
    _random.Seed(static_cast<std::uint64_t>(Clock::Wall().LocalNow().Ticks));
}

void TipsController::CreateTipList() {
    _tipsActive.clear();
    for (const TipRule& rule : _tips) {
        // The level bound is inclusive: a tip with MinLevel 5 is allowed from level 5 on. A rule
        // with no ability type skips the upgrade check.
        if (_playerManager->Level() >= rule.MinLevel &&
            (rule.AbilityType == AbilityTypes::None ||
             _labUpdatesManager->IsBuyedAbilityTypes(rule.AbilityType))) {
            _tipsActive.push_back(rule);
        }
    }
}

int TipsController::Init() {
    CreateTipList();
    // Gathered afresh, so a repeated Init does not list a picture twice. These are plain pointers,
    // so the children have to stay alive for as long as Set is used.
    _images.clear();
    if (GameObject* container = _imageContainer.Get()) {
        Transform& transform = container->GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            _images.push_back(&transform.GetChild(i).GetGameObject());
        }
    }
    return static_cast<int>(_tipsActive.size());
}

void TipsController::Set(const TipRule& rule) {
    // Every picture is switched off first, so the one from the previous tip cannot stay on beside
    // the new one.
    for (GameObject* image : _images) {
        image->SetActive(false);
    }
    _tip = rule;
    GameObject* shown = nullptr;
    for (GameObject* image : _images) {
        if (!rule.Image.empty() && image->Name() == rule.Image) {
            shown = image;
        }
    }
    // Without a matching picture the container itself is hidden as well, leaving only the text.
    if (GameObject* container = _imageContainer.Get()) {
        container->SetActive(shown != nullptr);
    }
    if (shown) {
        shown->SetActive(true);
    }
    if (::Text* text = _text.Get()) {
        // Tips made in code (tests) have no name and show their own text.
        text->SetText(_localization && !rule.Name.empty()
                          ? _localization->Translate(Terms::TipText(rule.Name))
                          : rule.Text);
    }
}

void TipsController::SetFirst() {
    if (!_tipsActive.empty()) {
        Set(_tipsActive.front());
    }
}

void TipsController::SetRandom() {
    if (_tipsActive.empty()) {
        throw std::logic_error(
            "TipsController::SetRandom: no tip is allowed; call it only after Init returned "
            "more than 0");
    }
    // The index relies on Range leaving out its upper bound: 5 tips give 0 to 4.
    Set(_tipsActive[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_tipsActive.size())))]);
    if (::Button* button = _button.Get()) {
        if (Transform* parent = button->GetGameObject().GetTransform().Parent()) {
            parent->GetGameObject().SetActive(false);
        }
    }
}

void TipsController::OnNext() {
    // The place is found by comparing whole rules, so entries in the catalogue should differ in at
    // least one field. A tip that is not in the list leads to the first one.
    const auto found = std::find(_tipsActive.begin(), _tipsActive.end(), _tip);
    std::size_t next =
        found == _tipsActive.end() ? 0 : static_cast<std::size_t>(found - _tipsActive.begin()) + 1;
    // Wraps round: from the last of 3 tips next is 3 and becomes 0. With an empty list it stays 0,
    // and the check below then shows nothing.
    if (next == _tipsActive.size()) {
        next = 0;
    }
    if (next < _tipsActive.size()) {
        Set(_tipsActive[next]);
    }
}
