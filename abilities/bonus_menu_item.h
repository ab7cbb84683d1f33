// One row of the battle bonus menu: the bonus's icon and text, the uses held, its price in player money with
// a buy button, and the one advert that gives it free before it was first taken in the battle.
#pragma once

#include "progression/ad_type.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <functional>
#include <string>

class AdButton;
class Button;
class GameObject;
class GooglePlayManager;
class Image;
class PlayerManager;
class Text;

class BonusMenuItem : public Component {
public:
    using BuyAction = std::function<void(BonusMenuItem*)>;

    // Editor values; set before the object wakes.
    struct Settings {
        Image* Ico = nullptr;
        Text* Description = nullptr;
        Text* Count = nullptr;
        GameObject* CountObject = nullptr;
        Text* PriceText = nullptr;
        Button* Buy = nullptr;
        AdButton* Ad = nullptr;
        std::string BuyAchievementId; // may be empty
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Set(const std::string& sprite, const std::string& description, BuyAction onBuy, AdType adType);
    // count -1 hides the uses held; the advert is offered only while bonusNum is 0.
    void UpdateValues(int bonusNum, int price, int count);

    int Price() const { return _price; }
    ::AdType AdType() const { return _adType; }
    const std::string& Description() const;
    Button& Buy() const { return *_buy; }
    AdButton& Ad() const { return *_ad; }

protected:
    void Awake() override;

private:
    void OnClickBuy();

    PlayerManager* _playerManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;
    ObjectRef<Image> _ico;
    ObjectRef<Text> _description;
    ObjectRef<Text> _count;
    ObjectRef<GameObject> _countObject;
    ObjectRef<Text> _priceText;
    ObjectRef<Button> _buy;
    ObjectRef<AdButton> _ad;
    std::string _buyAchievementId;
    BuyAction _onBuy;
    int _price = 0;
    ::AdType _adType = ::AdType::BonusMenuMoney;
};
