// Win menu: payment and the opening sequence, all on unscaled time.
#include "battle_ui/win_menu.h"

#include "battle_ui/star_stat.h"
#include "core/event_manager.h"
#include "core/settings_checks.h"
#include "menus/update_ico.h"
#include "progression/ad_button.h"
#include "progression/ad_database.h"
#include "progression/player_manager.h"
#include "progression/updates_database_settings.h"
#include "towers/tile_events.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

// Every check runs before anything is stored, so a rejected Settings leaves the menu as it was.
// Report is the one pointer not checked, since Awake leaves its button unwired when it is null.
// The sound names are not checked either.
void WinMenu::Configure(const Settings& settings) {
    if (!settings.Title || !settings.Stars || !settings.Money || !settings.Scores || !settings.Buttons ||
        !settings.Ad || !settings.AdTransform || !settings.CoefBonusText || !settings.Continue ||
        !settings.Restart || !settings.Next || !settings.StarStat || !settings.MoneyText ||
        !settings.ScoresText || !settings.UpdatesTitle || !settings.UpdatesContainer ||
        !settings.UpdatesObject || !settings.UpdateIcoTemplate.IsValid() ||
        std::ranges::any_of(settings.UpdatesLayout, [](const auto& place) { return !place.first; })) {
        throw std::invalid_argument("WinMenu on \"" + GetGameObject().Name() +
                                    "\": every part of the menu is needed");
    }
    const std::string where = fmt::format("WinMenu on \"{}\"", GetGameObject().Name());
    SettingsChecks::RequireSeconds(where,
                                   {{"StarFillTime", settings.StarFillTime},
                                    {"RewardsFillTime", settings.RewardsFillTime},
                                    {"ShowStarDelay", settings.ShowStarDelay},
                                    {"ShowUpdatesDelay", settings.ShowUpdatesDelay},
                                    {"ShowUpdateDelay", settings.ShowUpdateDelay},
                                    {"ShowContinueButtonDelay", settings.ShowContinueButtonDelay},
                                    {"AdditionalBonusRewardDelay", settings.AdditionalBonusRewardDelay}});
    _settings = settings;
    // The parts that are used again after the opening call are also held as ObjectRefs. The
    // count-up setters ask these for their target on every step instead of trusting a raw pointer.
    _ad = settings.Ad;
    _starStat = settings.StarStat;
    _moneyText = settings.MoneyText;
    _scoresText = settings.ScoresText;
}

// Must run before Awake, which already creates sounds through the audio manager and reads the
// advert multiplier.
void WinMenu::Inject(const Container& container) {
    Popup::Inject(container);
    _adDatabase = &container.Resolve<AdDatabase>();
    _playerManager = &container.Resolve<PlayerManager>();
    _audioManager = &container.Resolve<AudioManager>();
    // Without a lab catalogue a win unlocks nothing to show.
    _updatesDatabase = container.TryResolve<UpdatesDatabaseSettings>();
    // Kept because CreateUpdates builds an Instantiator from it later, so the container has to
    // outlive the menu's use of it.
    _container = &container;
    _actions.Inject(container);
}

void WinMenu::Awake() {
    Popup::Awake();
    // Title stands in for the whole set: Configure stores settings only when every required part
    // is present, so one null pointer shows that it never succeeded.
    if (!_settings.Title) {
        throw std::logic_error("WinMenu on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _starsSoundInstance = _audioManager->CreateInstance(_settings.StarsSound, {});
    _moneySoundInstance = _audioManager->CreateInstance(_settings.MoneySound, {});
    _scoresSoundInstance = _audioManager->CreateInstance(_settings.ScoresSound, {});
    _settings.Continue->onClick.AddListener([this] { CloseWith(&BattleMenuActions::LoadMainMenu); });
    // Restart takes an extra argument ahead of the closing callback, so it does not fit the member
    // pointer that CloseWith accepts and is called directly.
    _settings.Restart->onClick.AddListener([this] { _actions.Restart(nullptr, CloseWhenDone()); });
    _settings.Next->onClick.AddListener([this] { CloseWith(&BattleMenuActions::LoadNextLevel); });
    if (_settings.Report) {
        _settings.Report->onClick.AddListener([this] { _actions.ShowReport(); });
    }
    // An advert can finish after the menu is gone. The callback therefore holds an ObjectRef
    // instead of this, and does nothing once the reference comes back null.
    const ObjectRef<WinMenu> self(this);
    _ad->Init(
        [self] {
            if (WinMenu* menu = self.Get()) {
                menu->OnAdComplete();
            }
        },
        true, AdType::WinMenu);
    _settings.CoefBonusText->SetText(fmt::format("x{}", _adDatabase->CoefBonusReward()));
}

// The bonus brings the paid total to the share times the multiplier; this count-up runs on game time.
void WinMenu::OnAdComplete() {
    // With a share of 50 and a multiplier of 2 the bonus is 50 * 2 - 50 = 50, which makes 100 paid
    // in all.
    const int bonus = _moneyReward * _adDatabase->CoefBonusReward() - _moneyReward;
    // The profile is paid before the count-up starts, so the money does not depend on the
    // animation reaching its end.
    _playerManager->OnBattleWinAdComplete(bonus);
    _bonusCount.Kill();
    // Has to come before _moneyReward grows, because the old value is where the count starts: 50
    // up to 100 in the example above.
    _bonusCount = MoneyRewardTween(_moneyReward, _moneyReward + bonus, _settings.AdditionalBonusRewardDelay);
    _moneyReward += bonus;
    _ad->SetActive(false);
}

// Lets the buttons share one path: the chosen action receives the callback that closes the menu
// and decides itself when to call it.
void WinMenu::CloseWith(void (BattleMenuActions::*action)(BattleMenuActions::Close)) {
    (_actions.*action)(CloseWhenDone());
}

// The sounds are released here as well as at the end of each fill, because a menu disabled in
// mid-count may not reach the callbacks that end its fills.
void WinMenu::OnDisable() {
    Popup::OnDisable();
    _bonusCount.Kill();
    _starsSoundInstance.Release();
    _moneySoundInstance.Release();
    _scoresSoundInstance.Release();
}

void WinMenu::Close() {
    DestroyPopup();
}

// Pays first, then makes the upgrade icons, then builds the opening sequence. The order matters:
// the sequence needs the final _moneyReward and the finished _updates list. The share is an
// integer division, so it rounds down, and the multiplier must not be 0 while the offer is up.
void WinMenu::Set(const LevelStatsData& stats) {
    _stats = stats;
    _isNewLevel = stats.IsNewLevel;
    // Every block that pops later starts at zero scale, so none is visible before its turn.
    for (Transform* block :
         {_settings.Title, _settings.Stars, _settings.Money, _settings.Scores, _settings.UpdatesTitle,
          _settings.Buttons, &_settings.AdTransform->GetTransform()}) {
        block->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    // With the advert offer up, the win pays a share at once and the advert the rest.
    _moneyReward = _settings.AdTransform->ActiveSelf() ? stats.MoneyReward / _adDatabase->CoefBonusReward()
                                                       : stats.MoneyReward;
    _playerManager->OnBattleWin(_moneyReward, stats.IsNewLevel);
    // The level is read after OnBattleWin, so a level gained through this very win counts when the
    // unlocked upgrades are picked.
    CreateUpdates(_playerManager->Level());
    _settings.Next->GetGameObject().SetActive(_actions.NextLevel() != nullptr);

    // The counters are reset now, since their blocks pop before their fills start and would
    // otherwise show old values.
    _starStat->SetFill(0.0f);
    _moneyText->SetText("0");
    _scoresText->SetText("0");
    // An opening still playing would go on animating the same blocks against the new one.
    _open.Kill();
    Graphic* background = _background.Get();
    if (background) {
        background->SetColor(background->GetColor().WithAlpha(0.0f));
    }
    _open = Sequence::Create();
    _open.Append(Pop(*_settings.Title));
    if (background) {
        // Joined to the title's pop, not appended, so both start together. The fade lasts half the
        // two tween times added up: 0.2 and 0.1 would give 0.15 seconds.
        _open.Join(DoFade(*background, _backgroundAlpha, (_timeTweenWithoutBloop + _timeTweenBloop) * 0.5f));
    }
    // The fills are built here but play in their turn. The star amount is the share of lives left,
    // so 15 of 20 gives 0.75 before ClampAmount; the max keeps a LivesTotal of 0 from dividing by
    // zero.
    _open.AppendInterval(_settings.ShowStarDelay)
        .Append(Pop(*_settings.Stars))
        .Append(StarsFill(_starStat->ClampAmount(static_cast<float>(stats.Lives) /
                                                 static_cast<float>(std::max(1, stats.LivesTotal)))))
        .Append(Pop(*_settings.Money))
        .Append(MoneyRewardTween(0, _moneyReward, 0.0f))
        .Append(Pop(*_settings.Scores))
        .Append(ScoresFill(stats.Scores));
    // Without new upgrades both the title and its delay are left out, so the sequence goes
    // straight on from the scores.
    if (!_updates.empty()) {
        _open.Append(Pop(*_settings.UpdatesTitle)).AppendInterval(_settings.ShowUpdatesDelay);
        for (const ObjectRef<UpdateIco>& update : _updates) {
            Transform& icon = update->GetTransform();
            if (!_settings.UpgradeNewSound.empty()) {
                // Placed ahead of the icon's pop, so the sound starts with it and not after it.
                _open.AppendCallback([this] { _audioManager->PlayOneShot(_settings.UpgradeNewSound); });
            }
            _open.Append(Pop(icon)).AppendInterval(_settings.ShowUpdateDelay);
        }
    }
    // The same test that chose between share and full reward, so the offer pops when only a share
    // was paid.
    if (_settings.AdTransform->ActiveSelf()) {
        _open.Append(Pop(_settings.AdTransform->GetTransform()))
            .AppendInterval(_settings.ShowContinueButtonDelay);
    }
    _open.Append(Pop(*_settings.Buttons)).SetUpdate(true);
    EventManager::Send(TileSelectedEvent(nullptr));
}

// Makes nothing on a repeated win or without a catalogue. Set relies on _updates being filled here
// before it builds the sequence.
void WinMenu::CreateUpdates(int playerLevel) {
    if (_isNewLevel && _updatesDatabase) {
        const Instantiator instantiator(*_container);
        for (const UpdateDatabaseSettings& group : _updatesDatabase->Updates) {
            for (const std::shared_ptr<UpdateData>& update : group.Updates) {
                // The match is exact: at level 3 only upgrades with MinLevel 3 appear, not those
                // of level 2 that were open before.
                if (update->Setting.MinLevel != playerLevel) {
                    continue;
                }
                GameObject& copy =
                    instantiator.Instantiate(_settings.UpdateIcoTemplate, _settings.UpdatesContainer);
                // The search includes inactive children, so a template may keep its icon switched
                // off.
                UpdateIco* icon = copy.GetComponentInChildren<UpdateIco>(true);
                if (!icon) {
                    throw std::logic_error("WinMenu on \"" + GetGameObject().Name() +
                                           "\": the upgrade icon template makes no UpdateIco");
                }
                // The icon itself pops; the copy's root keeps its place in the row.
                icon->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
                if (update->Setting.Tower) {
                    icon->SetTowerWithoutPrice(*update->Setting.Tower);
                } else {
                    icon->Set(update->Setting.Type);
                    icon->SetTypes({}); // target kinds belong to towers only
                }
                _updates.emplace_back(icon);
            }
        }
    }
    const bool shown = !_updates.empty();
    _settings.UpdatesObject->SetActive(shown);
    if (shown) {
        // Blocks move only when there are icons to make room for; otherwise they stay where they
        // are.
        for (const auto& [block, position] : _settings.UpdatesLayout) {
            block->SetAnchoredPosition(position);
        }
    }
}

// The current value lives in a shared float that the tween's getter and setter both hold, so it
// lasts as long as the tween does, well after this method has returned.
Sequence WinMenu::StarsFill(float amount) {
    auto shown = std::make_shared<float>(0.0f);
    const ObjectRef<::StarStat> stars = _starStat;
    Sequence fill = Sequence::Create();
    fill.AppendCallback([this] { _starsSoundInstance.Start(); })
        .Append(Tween::To([shown] { return *shown; },
                          [shown, stars](float value) {
                              *shown = value;
                              if (::StarStat* row = stars.Get()) {
                                  row->SetFill(value);
                              }
                          },
                          amount, _settings.StarFillTime))
        .AppendCallback([this] {
            _starsSoundInstance.Stop(AudioStopMode::AllowFadeout);
            _starsSoundInstance.Release();
        });
    return fill;
}

// Serves both the opening count from 0 and the advert bonus. The label is set at the call, not
// when the sequence plays, so the bonus shows the sum already paid while its delay runs.
Sequence WinMenu::MoneyRewardTween(int rewardStart, int moneyReward, float additionalDelay) {
    _moneyText->SetText(std::to_string(rewardStart));
    auto shown = std::make_shared<float>(static_cast<float>(rewardStart));
    const ObjectRef<Text> text = _moneyText;
    Sequence count = Sequence::Create();
    count.AppendInterval(additionalDelay)
        .AppendCallback([this] { _moneySoundInstance.Start(); })
        .Append(Tween::To([shown] { return *shown; },
                          [shown, text](float value) {
                              *shown = value;
                              if (Text* label = text.Get()) {
                                  // The tween moves through fractions, and rounding keeps the
                                  // label whole: 62.4 shows as 62.
                                  label->SetText(std::to_string(Mathf::RoundToInt(value)));
                              }
                          },
                          static_cast<float>(moneyReward), _settings.RewardsFillTime))
        .AppendCallback([this] {
            _moneySoundInstance.Stop(AudioStopMode::AllowFadeout);
            _moneySoundInstance.Release();
        });
    return count;
}

// The duration is fixed, so larger scores count faster: with one second, 500 points run ten times
// as fast as 50.
Sequence WinMenu::ScoresFill(int scores) {
    auto shown = std::make_shared<float>(0.0f);
    const ObjectRef<Text> text = _scoresText;
    Sequence count = Sequence::Create();
    count.AppendCallback([this] { _scoresSoundInstance.Start(); })
        .Append(Tween::To([shown] { return *shown; },
                          [shown, text](float value) {
                              *shown = value;
                              if (Text* label = text.Get()) {
                                  label->SetText(std::to_string(Mathf::RoundToInt(value)));
                              }
                          },
                          static_cast<float>(scores), _settings.RewardsFillTime))
        .AppendCallback([this] {
            _scoresSoundInstance.Stop(AudioStopMode::AllowFadeout);
            _scoresSoundInstance.Release();
        });
    return count;
}
