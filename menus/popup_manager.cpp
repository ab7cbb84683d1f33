// The popup service: popups from templates, the stack and the back key, the blocker and the went-wrong
// notice, the in-app review prompt and the developer log.
#include "menus/popup_manager.h"

#include "core/event_manager.h"
#include "core/loading_image.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "core/time_manager.h"
#include "menus/error_log_controller.h"
#include "menus/popup.h"
#include "menus/popup_events.h"
#include "menus/popup_setups.h"
#include "progression/game_database.h"
#include "progression/player_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/services/review_service.h"

#include <algorithm>

// Opens popups by kind name and hands each one its arguments. A Show call with arguments goes
// through CreateWith to Create, which copies the stored template, and then calls the copy's set-up
// interface; a Close call looks up the newest copy of the kind. The list of open popups is
// separate from that record: PopupEnabled and PopupDisabled change it, and Update reads its last
// entry for the back key. Inject must run before the first Show, Update or review call, and a
// template must be set before the Show that needs it. The review prompt works from a saved time
// and two flags.
void PopupManager::Configure(const Settings& settings) {
    _popupsContainer = settings.PopupsContainer;
    _tutorialContainer = settings.TutorialContainer;
    _loadingImage = settings.LoadingImage;
    _errorLog = settings.ErrorLog;
}

// Create uses the instantiator, and Update and the review methods use the services, without a null
// check, so nothing else here may run before this.
void PopupManager::Inject(const Container& container) {
    _gameDatabase = &container.Resolve<GameDatabase>();
    _playerManager = &container.Resolve<PlayerManager>();
    _timeManager = &container.Resolve<TimeManager>();
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
    _instantiator.emplace(container);
}

// The kind is copied into the map's own string, so the caller's view need not outlive the call.
void PopupManager::SetTemplate(std::string_view kind, Template templ) {
    _templates.insert_or_assign(std::string(kind), std::move(templ));
}

// The map compares with std::less<>, so a string_view is looked up without building a std::string.
bool PopupManager::HasTemplate(std::string_view kind) const {
    return _templates.find(kind) != _templates.end();
}

std::vector<std::string> PopupManager::TemplateKinds() const {
    std::vector<std::string> kinds;
    for (const auto& [kind, templ] : _templates) {
        kinds.push_back(kind);
    }
    return kinds;
}

Transform* PopupManager::TutorialContainer() const {
    GameObject* container = _tutorialContainer.Get();
    return container ? &container->GetTransform() : nullptr;
}

// The kind's record is written after both checks, so a failed call leaves the earlier instance of
// the kind as the one LastPopup returns.
Popup* PopupManager::Create(std::string_view kind, GameObject* parent) {
    const auto templ = _templates.find(kind);
    if (templ == _templates.end()) {
        Log::Error("PopupManager: no template is registered for the popup \"{}\"; nothing opens", kind);
        return nullptr;
    }
    GameObject& copy = _instantiator->Instantiate(templ->second, parent ? &parent->GetTransform() : nullptr);
    Popup* popup = copy.GetComponent<Popup>();
    if (!popup) {
        Log::Error("PopupManager: the template \"{}\" has no Popup component; it is destroyed", kind);
        GameObject::Destroy(copy);
        return nullptr;
    }
    // One instance per kind is remembered. If a kind is opened twice, CloseLast reaches the
    // second, and the first is found only through the list of open popups.
    _lastPopups.insert_or_assign(std::string(kind), ObjectRef<Popup>(popup));
    return popup;
}

// Popup and the set-up interfaces are unrelated types, so the cast goes sideways through the
// object's real class and gives null when that class does not implement Setup.
template <class Setup> Setup* PopupManager::CreateWith(std::string_view kind, GameObject* parent) {
    Popup* popup = Create(kind, parent);
    if (!popup) {
        return nullptr;
    }
    if (auto* setup = dynamic_cast<Setup*>(popup)) {
        return setup;
    }
    Log::Error("PopupManager: the popup \"{}\" cannot take the set-up its Show operation gives; it is closed",
               kind);
    // The copy already exists at this point, and returning null alone would leave a popup without
    // its data that the caller has no pointer to.
    popup->Close();
    return nullptr;
}

// A kind keeps its entry after its popup is destroyed; the reference then gives null, so callers
// see the same result as for a kind never opened.
Popup* PopupManager::LastPopup(std::string_view kind) const {
    const auto found = _lastPopups.find(kind);
    return found == _lastPopups.end() ? nullptr : found->second.Get();
}

// Every close is a no-op without an open instance: a button pressed twice in one frame, or a scene switch
// that already took the popup with it, must not crash the game.
void PopupManager::CloseLast(std::string_view kind) {
    if (Popup* popup = LastPopup(kind)) {
        popup->Close();
    }
}

void PopupManager::ShowGameMenu(InterfacePanel* panel, BattleManager* battle) {
    if (auto* menu = CreateWith<PopupSetup::WithBattle>(PopupKind::GameMenu, _popupsContainer.Get())) {
        menu->Show(panel, battle);
    }
}

void PopupManager::CloseGameMenu() {
    CloseLast(PopupKind::GameMenu);
}

void PopupManager::ShowWinMenu(const LevelStatsData& stats) {
    if (auto* menu = CreateWith<PopupSetup::WithStats>(PopupKind::WinMenu, _popupsContainer.Get())) {
        menu->Set(stats);
    }
}

void PopupManager::ShowLoseMenu(InterfacePanel* panel, BattleManager* battle) {
    if (auto* menu = CreateWith<PopupSetup::WithBattle>(PopupKind::LoseMenu, _popupsContainer.Get())) {
        menu->Show(panel, battle);
    }
}

void PopupManager::CloseLoseMenu() {
    CloseLast(PopupKind::LoseMenu);
}

void PopupManager::ShowBonusMenu(InterfacePanel* panel, BattleManager* battle) {
    if (auto* menu = CreateWith<PopupSetup::WithBattle>(PopupKind::BonusMenu, _popupsContainer.Get())) {
        menu->Show(panel, battle);
    }
}

void PopupManager::CloseBonusMenu() {
    CloseLast(PopupKind::BonusMenu);
}

void PopupManager::ShowResetEnergyPopup(bool showMoney) {
    if (auto* popup = CreateWith<PopupSetup::WithFlag>(PopupKind::ResetEnergyPopup, _popupsContainer.Get())) {
        popup->Show(showMoney);
    }
}

void PopupManager::CloseResetEnergyPopup() {
    CloseLast(PopupKind::ResetEnergyPopup);
}

void PopupManager::ShowPushReward(int reward) {
    if (auto* popup =
            CreateWith<PopupSetup::WithAmount>(PopupKind::PushRewardPopup, _popupsContainer.Get())) {
        popup->Set(reward);
    }
}

void PopupManager::ClosePushReward() {
    CloseLast(PopupKind::PushRewardPopup);
}

// The action is moved into the popup only when one was created; otherwise it is dropped without
// being run.
void PopupManager::ShowCloudSaveLoadPopup(int level, int money, std::function<void()> action) {
    if (auto* popup =
            CreateWith<PopupSetup::WithCloudSave>(PopupKind::CloudSaveLoadPopup, _popupsContainer.Get())) {
        popup->Set(level, money, std::move(action));
    }
}

void PopupManager::CloseCloudSaveLoadPopup() {
    CloseLast(PopupKind::CloudSaveLoadPopup);
}

// This popup takes no arguments, so Create is enough and no set-up interface is asked for.
void PopupManager::ShowExitGamePopup() {
    Create(PopupKind::ExitGamePopup, _popupsContainer.Get());
}

void PopupManager::CloseExitGamePopup() {
    CloseLast(PopupKind::ExitGamePopup);
}

void PopupManager::ShowLevelsComingSoon() {
    Create(PopupKind::LevelsComingSoon, _popupsContainer.Get());
}

void PopupManager::CloseLevelsComingSoon() {
    CloseLast(PopupKind::LevelsComingSoon);
}

void PopupManager::ShowAuthorsMenu() {
    if (auto* popup = CreateWith<PopupSetup::Plain>(PopupKind::AuthorsMenu, _popupsContainer.Get())) {
        popup->Show();
    }
}

void PopupManager::CloseAuthorsMenu() {
    CloseLast(PopupKind::AuthorsMenu);
}

void PopupManager::ShowLanguageMenu() {
    if (auto* popup = CreateWith<PopupSetup::Plain>(PopupKind::LanguageMenu, _popupsContainer.Get())) {
        popup->Show();
    }
}

void PopupManager::CloseLanguageMenu() {
    CloseLast(PopupKind::LanguageMenu);
}

void PopupManager::ShowTutorialBigMessage(const std::string& text) {
    // A message folding away at the end of its close is gone already: the next text gets a fresh one.
    Popup* last = LastPopup(PopupKind::TutorBigMessage);
    auto* message =
        last && !last->GetGameObject().IsDestroying() ? dynamic_cast<PopupSetup::WithText*>(last) : nullptr;
    // Reached when there is no earlier message, when it is being destroyed, or when its class
    // lacks WithText. CreateWith records the new one, so two calls in a row make one popup and
    // call Show on it twice.
    if (!message) {
        message = CreateWith<PopupSetup::WithText>(PopupKind::TutorBigMessage, _tutorialContainer.Get());
    }
    if (message) {
        message->Show(text);
    }
}

void PopupManager::CloseTutorialBigMessage() {
    // The message closes through ClosePopup of its own interface, not through CloseLast. The cast
    // accepts null, so with no message nothing happens.
    if (auto* message = dynamic_cast<PopupSetup::WithText*>(LastPopup(PopupKind::TutorBigMessage))) {
        message->ClosePopup();
    }
}

// The list holds raw pointers, so a popup must be reported to PopupDisabled before it is
// destroyed, or Update would read a dead object.
void PopupManager::PopupEnabled(Popup& popup) {
    _activePopups.push_back(&popup);
}

void PopupManager::PopupDisabled(Popup& popup) {
    // Removal is by pointer, wherever the popup stands, so popups may close in any order; one that
    // is not in the list changes nothing.
    std::erase(_activePopups, &popup);
}

// The back key: never during a scene switch or under the blocker; with nothing open the screen's own answer,
// otherwise the top popup closes when it allows it and swallows the key when it does not.
void PopupManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) {
        return;
    }
    if (_sceneSwitchManager->IsSwitchProcess()) {
        return;
    }
    // The leading :: is needed because the member function LoadingImage hides the class of the
    // same name.
    if (const ::LoadingImage* loading = _loadingImage.Get(); loading && loading->IsShow()) {
        return;
    }
    if (_activePopups.empty()) {
        EventManager::Send(ShowDefaultPopupEvent());
        return;
    }
    // One press acts on one popup at most: with two open, the key goes to the later one and the
    // earlier one is left alone.
    Popup* top = _activePopups.back();
    if (top->IsCloseByBackBtn()) {
        top->Close();
    }
}

void PopupManager::ShowLoading() {
    if (::LoadingImage* loading = _loadingImage.Get()) {
        loading->SetActive(true, _isTestMode);
    }
}

void PopupManager::CloseLoading() {
    if (::LoadingImage* loading = _loadingImage.Get()) {
        loading->SetActive(false, _isTestMode);
    }
}

void PopupManager::ShowErrorLogSomethingWrong() {
    if (ErrorLogController* notice = _errorLog.Get()) {
        notice->ShowWentWrong();
    } else {
        Log::Warning("PopupManager: something went wrong, and there is no notice to tell the player");
    }
}

void PopupManager::SetCanShowAppReview() {
    // Cleared first, so an early return or an interval still running leaves the prompt not due,
    // even if an earlier call had allowed it.
    _canShowAppReview = false;
    // The minimum level itself passes: with a minimum of 5, level 4 stops here and level 5 goes on
    // to the time check.
    if (_playerManager->Level() < _gameDatabase->AppReviewMinPlayerLevel()) {
        return;
    }
    const TimeAndTicks last = Saver::Load<TimeAndTicks>(Saver::TIMER_APP_REVIEW);
    if (_timeManager->GetTimeRemaining(last) == 0) {
        _canShowAppReview = true;
    }
}

void PopupManager::ShowInAppReview() {
    if (_canShowAppReview) {
        InAppReview();
    }
}

void PopupManager::InAppReview() {
    if (_inGameReviewProcess) {
        return;
    }
    // The saved value is the moment the next prompt is allowed, not the moment of this one. With
    // an interval of 86400 seconds, SetCanShowAppReview finds time remaining until a day has
    // passed.
    TimeAndTicks next = _timeManager->GetCurrentTime();
    next.AddSeconds(static_cast<float>(_gameDatabase->AppReviewTimeRequest()),
                    _timeManager->GetCurrentElapsedTime());
    // Saved before the request goes out, so the interval holds even if the game quits before the
    // service answers.
    Saver::Save(Saver::TIMER_APP_REVIEW, next);
    _canShowAppReview = false;
    _inGameReviewProcess = true;
    // Whatever the outcome, the next prompt waits its full interval; a failed request ends the review
    // quietly.
    const ObjectRef<PopupManager> self(this);
    // The callback holds an ObjectRef instead of this, because the answer may come after the
    // manager has been destroyed.
    ReviewService::Get().RequestReviewFlow([self](bool ok) {
        PopupManager* manager = self.Get();
        if (!manager) {
            return;
        }
        if (!ok) {
            manager->_inGameReviewProcess = false;
            return;
        }
        // The process flag stays set across both stages, so further InAppReview calls return at
        // once until the request fails or the launched flow ends.
        ReviewService::Get().LaunchReviewFlow([self] {
            if (PopupManager* done = self.Get()) {
                done->_inGameReviewProcess = false;
            }
        });
    });
}

// Outside test mode the text is dropped. In test mode a blank line follows each entry: "A" then
// "B" gives "A\n\nB\n\n".
void PopupManager::AddLog(const std::string& text) {
    if (_isTestMode) {
        _logText += text;
        _logText += "\n\n";
    }
}
