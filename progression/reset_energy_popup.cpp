// The refill popup's price, its buy and advert refills, the advert window bookkeeping and its analytics.
#include "progression/reset_energy_popup.h"

#include "battle_ui/animate_value_text.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/time_manager.h"
#include "menus/popup_manager.h"
#include "progression/ad_button.h"
#include "progression/ad_database.h"
#include "progression/game_database.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The red tint that the money icon fades to when a purchase is refused; the pulse then returns the
// icon to plain white.
constexpr Color PulseColor{1.0f, 0.25f, 0.25f, 1.0f};

} // namespace

void ResetEnergyPopup::Configure(const Settings& settings) {
    // All parts are checked before any is stored, so a throwing call leaves the earlier
    // configuration untouched.
    if (!settings.Content || !settings.Close || !settings.CloseLayer || !settings.MoneyDisplay ||
        !settings.Money || !settings.MoneyIco || !settings.Buy || !settings.Ad || !settings.Price) {
        throw std::invalid_argument("ResetEnergyPopup::Configure: every part of the popup is needed");
    }
    _settings = settings;
    _content = settings.Content;
    _moneyDisplay = settings.MoneyDisplay;
    _money = settings.Money;
    _moneyIco = settings.MoneyIco;
    _priceText = settings.Price;
    _ad = settings.Ad;
}

void ResetEnergyPopup::Inject(const Container& container) {
    Popup::Inject(container);
    _adDatabase = &container.Resolve<AdDatabase>();
    _gameDatabase = &container.Resolve<GameDatabase>();
    _playerManager = &container.Resolve<PlayerManager>();
    _timeManager = &container.Resolve<TimeManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    // Sound is optional, so both click effects test this pointer before playing.
    _audioManager = container.TryResolve<AudioManager>();
}

void ResetEnergyPopup::Awake() {
    Popup::Awake();
    // Only Configure sets the content, so this tells whether it ran. The check must precede the
    // listeners below, which dereference the configured buttons.
    if (!_content) {
        throw std::logic_error("ResetEnergyPopup on \"" + GetGameObject().Name() + "\" was not configured");
    }
    // The close button and the layer both go through OnClose, which reports the refusal to
    // analytics before closing. The advert button is wired in Show instead, together with its
    // availability.
    _settings.Close->onClick.AddListener([this] { OnClose(); });
    _settings.CloseLayer->onClick.AddListener([this] { OnClose(); });
    _settings.Buy->onClick.AddListener([this] { OnBuy(); });
}

// Starts the popup's work: until this has run, Update does nothing and no price has been
// calculated. The money events are followed only when the balance is displayed.
void ResetEnergyPopup::Show(bool showMoney) {
    _moneyDisplay->SetActive(showMoney);
    if (showMoney) {
        _money->SetValue(_playerManager->Money());
        EventManager::Attach<ChangePlayerMoneyEvent>(this, &ResetEnergyPopup::OnChangePlayerMoney);
        EventManager::Attach<NotEnoughPlayerMoneyEvent>(this, &ResetEnergyPopup::OnNotEnoughPlayerMoney);
    }
    // Asking IsAdActive is more than a query: it may refill the stored advert count and delete an
    // ended window.
    _ad->Init([this] { OnAd(); }, IsAdActive(), AdType::ResetEnergy);
    Recalculate();
    // The first check comes on the first frame.
    _time = _settings.TimeToUpdate;
    _isShown = true;
    PlayOpen(*_content);
}

// The price covers just the missing units: with 2 of 5 energy and 100 per unit it is 300. The
// energy it was based on is remembered, so Update can tell when the price is out of date.
void ResetEnergyPopup::Recalculate() {
    _energyCurrentTemp = _playerManager->Energy();
    _price = (_playerManager->EnergyTotal() - _energyCurrentTemp) * _gameDatabase->PriceForOneEnergy();
    _priceText->SetText(std::to_string(_price));
}

void ResetEnergyPopup::Update() {
    if (!_isShown || _isClosed) {
        return;
    }
    // Unscaled time keeps the checks running while the game's time scale is 0.
    _time += Time::UnscaledDeltaTime();
    if (_time < _settings.TimeToUpdate) {
        return;
    }
    _time = 0.0f;
    const int energy = _playerManager->Energy();
    // Energy has refilled by waiting, so there is nothing left to sell. Calling Close directly,
    // not OnClose, keeps this from being reported as the player's refusal.
    if (energy == _playerManager->EnergyTotal()) {
        Close();
    } else if (energy != _energyCurrentTemp) {
        Recalculate();
    }
}

void ResetEnergyPopup::OnClose() {
    _analyticsManager->ResetEnergyPopup(false, _price, false);
    Close();
}

void ResetEnergyPopup::OnBuy() {
    // The charge is the price last shown, which may be up to one update interval old.
    if (_playerManager->IsEnoughMoney(_price)) {
        _analyticsManager->ResetEnergyPopup(true, _price, false);
        _playerManager->ResetEnergy();
        // The lines after this still use the component's members, so DestroyPopup must not free
        // the object immediately. The same holds in OnAd.
        Close();
        _playerManager->OnResetEnergyBuyed(_price);
        if (_audioManager && !_settings.ClickEffect.empty()) {
            _audioManager->PlayOneShot(_settings.ClickEffect);
        }
        return;
    }
    // The popup stays open after a refusal. When the balance is shown, the event sent from here
    // returns to OnNotEnoughPlayerMoney and pulses the icon.
    _playerManager->NoEnoughMoneyEvent(_price, GetGameObject().Name());
    if (_audioManager && !_settings.ClickDisableEffect.empty()) {
        _audioManager->PlayOneShot(_settings.ClickDisableEffect);
    }
}

void ResetEnergyPopup::OnAd() {
    _analyticsManager->ResetEnergyPopup(true, _price, true);
    _playerManager->ResetEnergy();
    Close();
    const int count = Saver::Load<int>(Saver::AD_COUNT_RESET_ENERGY);
    // Without a stored window the current moment stands in; its remaining time is 0, so the check
    // below opens a new window from now. While a window is running its end is left alone, and
    // further adverts do not prolong it.
    TimeAndTicks window = Saver::KeyExists(Saver::TIMER_AD_RESET_ENERGY_COUNT)
                              ? Saver::Load<TimeAndTicks>(Saver::TIMER_AD_RESET_ENERGY_COUNT)
                              : _timeManager->GetCurrentTime();
    // A new window starts at the first advert after the last one ended.
    if (_timeManager->GetTimeRemaining(window) == 0) {
        window.AddSeconds(static_cast<float>(_adDatabase->TimeResetAdCountForResetEnergy()),
                          _timeManager->GetCurrentElapsedTime());
        Saver::Save(Saver::TIMER_AD_RESET_ENERGY_COUNT, window);
    }
    _popupManager->AddLog("Time remaining: " + std::to_string(_timeManager->GetTimeRemaining(window)));
    // Uses up one advert, for example 3 becomes 2. The reduced count lasts only while the window
    // key exists, because IsAdActive restores the full allowance when the key is missing.
    Saver::Save(Saver::AD_COUNT_RESET_ENERGY, count - 1);
}

// With a running window the stored count decides; with no window, or one that has ended, the
// allowance is refilled and saved first. With an allowance of 3 and two adverts watched in the
// running window, 1 is left and the button is active.
bool ResetEnergyPopup::IsAdActive() {
    int count = Saver::Load<int>(Saver::AD_COUNT_RESET_ENERGY);
    if (Saver::KeyExists(Saver::TIMER_AD_RESET_ENERGY_COUNT)) {
        const std::int64_t remaining =
            _timeManager->GetTimeRemaining(Saver::Load<TimeAndTicks>(Saver::TIMER_AD_RESET_ENERGY_COUNT));
        _popupManager->AddLog("Time remaining: " + std::to_string(remaining));
        if (remaining == 0) {
            count = _adDatabase->ResetEnergyAdCount();
            Saver::Save(Saver::AD_COUNT_RESET_ENERGY, count);
            // Removing the ended window lets the next advert start a fresh one from its own
            // moment.
            Saver::DeleteKey(Saver::TIMER_AD_RESET_ENERGY_COUNT);
        }
    } else {
        count = _adDatabase->ResetEnergyAdCount();
        Saver::Save(Saver::AD_COUNT_RESET_ENERGY, count);
    }
    _popupManager->AddLog("Ad count remaining: " + std::to_string(count));
    return count > 0;
}

void ResetEnergyPopup::OnChangePlayerMoney(const ChangePlayerMoneyEvent& evt) {
    // The text object may already be gone when the event arrives.
    if (AnimateValueText* money = _money.Get()) {
        money->SetValue(evt.NewValue());
    }
}

void ResetEnergyPopup::OnNotEnoughPlayerMoney(const NotEnoughPlayerMoneyEvent&) {
    Image* ico = _moneyIco.Get();
    if (!ico) {
        return;
    }
    // Repeated refusals would otherwise leave two sequences driving the same scale and colour.
    _moneySequence.Kill();
    Transform& transform = ico->GetGameObject().GetTransform();
    // The current scale is read after the kill and may be part way through a pulse. With a setting
    // of 1.2, a scale of 1.0 or more grows to 1.2, while 0.9 grows only to 1.08, so repeated
    // clicks never exceed the setting.
    const float scale = std::min(_settings.IcoTweenScale, _settings.IcoTweenScale * transform.LocalScale().x);
    _moneySequence = Sequence::Create();
    _moneySequence.Append(DoScale(transform, scale, _settings.IcoTweenGrowTime))
        .Join(DoColor(*ico, PulseColor, _settings.IcoTweenGrowTime))
        .Append(DoScale(transform, 1.0f, _settings.IcoTweenNormalTime))
        .Join(DoColor(*ico, Color::White(), _settings.IcoTweenNormalTime))
        .SetUpdate(true);
}

void ResetEnergyPopup::OnDisable() {
    // Detaching is done even when Show attached nothing, so this relies on a detach without a
    // subscription being harmless.
    EventManager::Detach<ChangePlayerMoneyEvent>(this, &ResetEnergyPopup::OnChangePlayerMoney);
    EventManager::Detach<NotEnoughPlayerMoneyEvent>(this, &ResetEnergyPopup::OnNotEnoughPlayerMoney);
    _moneySequence.Kill();
    Popup::OnDisable();
}

void ResetEnergyPopup::Close() {
    // The buttons, the advert and the timed check can each ask to close; the flag lets
    // DestroyPopup run once and also stops further checks in Update.
    if (_isClosed) {
        return;
    }
    _isClosed = true;
    DestroyPopup();
}
