// A bonus menu row: buying for player money, or taking the row's advert once.
#include "abilities/bonus_menu_item.h"

#include "progression/ad_button.h"
#include "progression/player_manager.h"
#include "services/google_play_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <stdexcept>
#include <string>

// Shows one bonus and gives it either for player money or for an advert. Set stores the action,
// and both paths run it with the row itself: OnClickBuy after taking the price, the advert's
// callback without payment. UpdateValues has to follow Set before the row is used, because
// OnClickBuy charges the price it last stored.
void BonusMenuItem::Configure(const Settings& settings) {
    if (!settings.Ico || !settings.Description || !settings.Count || !settings.CountObject ||
        !settings.PriceText || !settings.Buy || !settings.Ad) {
        throw std::invalid_argument("BonusMenuItem on \"" + GetGameObject().Name() +
                                    "\": the icon, texts, count, buy button and advert offer are needed");
    }
    _ico = settings.Ico;
    _description = settings.Description;
    _count = settings.Count;
    _countObject = settings.CountObject;
    _priceText = settings.PriceText;
    _buy = settings.Buy;
    _ad = settings.Ad;
    _buyAchievementId = settings.BuyAchievementId;
}

void BonusMenuItem::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
}

void BonusMenuItem::Awake() {
    if (!_buy) {
        throw std::logic_error("BonusMenuItem on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _buy->onClick.AddListener([this] { OnClickBuy(); });
}

const std::string& BonusMenuItem::Description() const {
    return _description->GetText();
}

// The advert's reward is the row's bonus without payment.
void BonusMenuItem::Set(const std::string& sprite, const std::string& description, BuyAction onBuy,
                        ::AdType adType) {
    _ico->SetSprite(sprite);
    _description->SetText(description);
    _onBuy = std::move(onBuy);
    _adType = adType;
    // The advert may end after the row is destroyed, so its callback holds an ObjectRef and looks
    // the row up again, then runs the action stored at that moment.
    const ObjectRef<BonusMenuItem> self(this);
    _ad->Init(
        [self] {
            if (BonusMenuItem* item = self.Get(); item && item->_onBuy) {
                item->_onBuy(item);
            }
        },
        true, adType);
}

void BonusMenuItem::UpdateValues(int bonusNum, int price, int count) {
    _price = price;
    _priceText->SetText(std::to_string(price));
    // Only -1 hides the count; 0 is shown as "0".
    _countObject->SetActive(count != -1);
    if (count != -1) {
        _count->SetText(std::to_string(count));
    }
    _ad->SetActive(bonusNum == 0);
    _buy->GetGameObject().SetActive(true);
}

// With too little money the player manager is told and nothing is given. Otherwise the payment is
// booked before the bonus is handed out.
void BonusMenuItem::OnClickBuy() {
    const std::string name(AdTypeName(_adType));
    if (!_playerManager->IsEnoughMoney(_price)) {
        _playerManager->NoEnoughMoneyEvent(_price, name);
        return;
    }
    _playerManager->OnBonusMenuItemBuyed(_price, name);
    if (_onBuy) {
        _onBuy(this);
    }
    // Only a paid purchase gets here, as the advert runs the action directly. Members are read
    // after the action, so the action must not delete the row.
    _googlePlayManager->UnlockAchievement(_buyAchievementId);
}
