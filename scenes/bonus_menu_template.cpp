// The bonus menu popup: two columns of cards under the title and the money strip.
#include "scenes/bonus_menu_template.h"

#include "abilities/bonus_menu.h"
#include "abilities/bonus_menu_item.h"
#include "battle_ui/animate_value_text.h"
#include "battle_ui/battle_hud_builder.h"
#include "core/localization_terms.h"
#include "core/localized_text.h"
#include "menus/popup_manager.h"
#include "progression/ad_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <string>

namespace BonusMenuPopups {

namespace {

using PopupLayout::Element;

// Builds the battle's bonus menu popup in code and hands it to the popup manager as a template.
// Register stores a builder; when that runs on a root, BuildBonusMenu makes the frame, the close
// cross, the money strip and an empty grid, and gathers pointers to them in one settings object.
// The cards are not made there: ItemTemplate describes a single card, and the menu receives that
// template together with the grid as its container. Widgets are created first and Configure comes
// last, since the settings point at components that must already exist.
constexpr int Columns = 2;
constexpr int Rows = 3;
constexpr Vector2 SmallButton{210.0f, 72.0f};

// Raycasts are off so that a picture laid over a button leaves the press to the button, and the
// aspect is kept so that a box of another shape does not stretch it.
Image& Picture(GameObject& object, const std::string& sprite) {
    Image& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// A small button on the card's right: its face, an icon at its left and a caption.
Button& CardButton(GameObject& card, const std::string& name, Vector2 position, const std::string& sprite,
                   const std::string& icon, const std::string& caption, Text** label,
                   const PopupTheme& theme) {
    // Anchor and pivot are both the middle of the card's right edge, so a negative x moves the
    // button inwards and y counts up from the card's centre line.
    RectTransform& rect = Element(card, name, {1.0f, 0.5f}, {1.0f, 0.5f}, position, SmallButton);
    GameObject& object = rect.GetGameObject();
    object.AddComponent<Image>().SetSprite(sprite);
    Button& button = object.AddComponent<Button>();
    const float iconSize = SmallButton.y * 0.7f;
    Picture(Element(object, "Ico", {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 4.0f}, {iconSize, iconSize})
                .GetGameObject(),
            icon);
    // The label starts 18 past the icon's width and stops 10 short of the button's right edge: a
    // height of 72 gives an icon of 50.4, so the label runs from 68.4 for 131.6 and ends at 200 of
    // 210.
    RectTransform& text = Element(object, "Label", {0.0f, 0.5f}, {0.0f, 0.5f}, {iconSize + 18.0f, 4.0f},
                                  {SmallButton.x - iconSize - 28.0f, SmallButton.y - 16.0f});
    Text& value = PopupLayout::AddText(text.GetGameObject(), caption, theme.TextFontSize * 3 / 4,
                                       theme.TextColor, theme);
    // A caller that has to reach the caption afterwards passes a pointer to fill; null skips this.
    if (label) {
        *label = &value;
    }
    return button;
}

// The builder runs after this function has returned, so it keeps its own copy of the theme rather
// than a reference. The card takes its size from BonusMenuCardSize, as the grid's cells do, and
// the offsets inside it are worked out from that size; the two must stay equal.
Template ItemTemplate(const PopupTheme& theme) {
    return {
        "BonusMenuItem", HashCode("BonusMenuItem"), [theme](GameObject& root) {
            const Vector2 card = theme.BonusMenuCardSize;
            RectTransform::Require(root).SetSizeDelta(card);
            Image& back = root.AddComponent<Image>();
            back.SetSprite(theme.BonusMenuCardSprite);
            back.SetRaycastTarget(false);
            const float ico = card.y - 40.0f;
            GameObject& icoObject =
                Element(root, "Ico", {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 2.0f}, {ico, ico}).GetGameObject();
            BonusMenuItem::Settings settings;
            settings.Ico = &Picture(icoObject, "");
            const float badge = ico * 0.38f;
            // The badge is centred a fifth of its size inside the icon's top right corner, so
            // three tenths of it stick out past the icon on both sides of that corner.
            GameObject& count = Element(icoObject, "Count", {1.0f, 1.0f}, {0.5f, 0.5f},
                                        {-badge * 0.2f, -badge * 0.2f}, {badge, badge})
                                    .GetGameObject();
            Picture(count, BattleHudTheme{}.AbilityCountSprite);
            settings.CountObject = &count;
            settings.Count = &PopupLayout::AddText(
                Element(count, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::Zero(), {badge, badge})
                    .GetGameObject(),
                "0", theme.TextFontSize / 2, theme.TextColor, theme);
            // The icon ends at ico + 20, which leaves 16 before the text. The text's width then
            // stops it 246 short of the card's right edge, 18 before the buttons, which begin 228
            // from that edge.
            const float textLeft = ico + 36.0f;
            RectTransform& description =
                Element(root, "Description", {0.0f, 0.5f}, {0.0f, 0.5f}, {textLeft, 0.0f},
                        {card.x - textLeft - SmallButton.x - 36.0f, card.y - 30.0f});
            settings.Description = &PopupLayout::AddText(description.GetGameObject(), "",
                                                         theme.TextFontSize * 2 / 3, theme.TextColor, theme);
            // The two buttons sit one above the other about the centre line: with a height of 72
            // their centres are at +40 and -40, so a gap of 8 stays between them.
            settings.Buy =
                &CardButton(root, "Buy", {-18.0f, SmallButton.y * 0.5f + 4.0f}, theme.GreenButtonSprite,
                            theme.CoinIco, "0", &settings.PriceText, theme);
            // CardButton must be given this pointer, because the localized term is attached to the
            // caption it returns.
            Text* free = nullptr;
            Button& ad = CardButton(root, "Ad", {-18.0f, -SmallButton.y * 0.5f - 4.0f}, theme.AdButtonSprite,
                                    theme.AdIco, "", &free, theme);
            LocalizedText::Add(*free, Terms::BonusMenuFree);
            AdButton& adButton = root.AddComponent<AdButton>();
            adButton.SetButton(ad);
            settings.Ad = &adButton;
            root.AddComponent<BonusMenuItem>().Configure(settings);
        }};
}

} // namespace

void BuildBonusMenu(GameObject& root, const PopupTheme& theme) {
    const PopupFrame frame =
        PopupLayout::BuildFrame(root, Terms::BonusMenuTitle, theme.BonusMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    const BattleHudTheme hud;
    BonusMenu::Settings settings;
    settings.Content = &frame.Content->GetTransform();

    const float size = theme.IconButtonSize * 0.6f;
    // The cross is centred 0.4 of its size in from the panel's top right corner, so a tenth of it
    // hangs over the panel's edges.
    RectTransform& close =
        Element(content, "Close", {1.0f, 1.0f}, {0.5f, 0.5f}, {-size * 0.4f, -size * 0.4f}, {size, size});
    close.GetGameObject().AddComponent<Image>().SetSprite(theme.RedButtonSprite);
    Picture(Element(close.GetGameObject(), "Ico", {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::Zero(),
                    {size * 0.6f, size * 0.6f})
                .GetGameObject(),
            theme.ExitIco);
    settings.Close = &close.GetGameObject().AddComponent<Button>();

    // The player's own money, which the bonuses cost, under the title.
    RectTransform& money = Element(content, "Money", {0.5f, 1.0f}, {0.5f, 1.0f},
                                   {0.0f, -theme.TitleHeight * 0.8f}, {420.0f, 80.0f});
    settings.MoneyIco = &Picture(
        Element(money.GetGameObject(), "Ico", {0.0f, 0.5f}, {0.0f, 0.5f}, Vector2::Zero(), {72.0f, 72.0f})
            .GetGameObject(),
        theme.CoinIco);
    RectTransform& moneyText =
        Element(money.GetGameObject(), "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {90.0f, 0.0f}, {330.0f, 72.0f});
    PopupLayout::AddText(moneyText.GetGameObject(), "0", theme.TextFontSize, theme.TitleColor, theme);
    settings.Money = &moneyText.GetGameObject().AddComponent<AnimateValueText>();

    const Vector2 card = theme.BonusMenuCardSize;
    // Room for the cards and only the gaps between them, none outside: cards 600 wide with a
    // spacing of 20 need 2 * 600 + 20 = 1220. Two columns of three rows hold six cards, one for
    // each bonus picture set below.
    const Vector2 grid{Columns * card.x + (Columns - 1) * theme.Spacing,
                       Rows * card.y + (Rows - 1) * theme.Spacing};
    RectTransform& items =
        Element(content, "Items", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, theme.Padding + 8.0f}, grid);
    GridLayoutGroup& layout = items.GetGameObject().AddComponent<GridLayoutGroup>();
    layout.SetCellSize(card);
    layout.SetSpacing({theme.Spacing, theme.Spacing});
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    settings.BonusMenuItemsContainer = &items.GetTransform();
    settings.BonusMenuItemTemplate = ItemTemplate(theme);

    settings.MoneyBonusSprite = theme.CoinIco;
    settings.LivesBonusSprite = theme.LivesIco;
    // These four pictures come from a default BattleHudTheme, so they match the default battle HUD
    // and a theme passed to this popup does not change them.
    settings.DamageX2BonusSprite = hud.DamageX2Sprite;
    settings.SpeedX2BonusSprite = hud.SpeedX2Sprite;
    settings.SupportDamageBonusSprite = hud.SupportDamageSprite;
    settings.SupportSlowBonusSprite = hud.SupportSlowSprite;
    settings.MoneyBonusFormat = Terms::BonusMenuMoney;
    settings.LivesBonusFormat = Terms::BonusMenuLives;
    settings.DamageX2BonusDesc = Terms::BonusMenuDamageX2;
    settings.SpeedX2BonusDesc = Terms::BonusMenuSpeedX2;
    settings.SupportDamageBonusDesc = Terms::BonusMenuSupportDamage;
    settings.SupportSlowBonusDesc = Terms::BonusMenuSupportSlow;

    BonusMenu& menu = root.AddComponent<BonusMenu>();
    Popup::PopupSettings base;
    base.IsLockCamera = true;
    base.Background = frame.Background;
    menu.ConfigurePopup(base);
    menu.Configure(settings);
}

// The default theme is a temporary that ends with the call, so the stored builder has to hold a
// copy.
void Register(PopupManager& manager, const PopupTheme& theme) {
    const std::string name(PopupKind::BonusMenu);
    manager.SetTemplate(PopupKind::BonusMenu, Template{name, HashCode(name), [theme](GameObject& root) {
                                                           BuildBonusMenu(root, theme);
                                                       }});
}

} // namespace BonusMenuPopups
