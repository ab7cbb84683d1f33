// The lab tab's layout: the title and the group toggles along the top, the chosen group's cards in a snapping
// list in the middle, the buy button with its tip along the bottom.
#include "scenes/lab_tab_builder.h"

#include "battle_ui/battle_hud_builder.h"
#include "core/button_custom.h"
#include "core/content_pack.h"
#include "core/localization_terms.h"
#include "menus/lab/lab_buy_button.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/lab/lab_toggle.h"
#include "menus/lab/new_update_sign.h"
#include "menus/lab/sub_lab_controller.h"
#include "menus/lab/update_lab_button.h"
#include "menus/stats_panel.h"
#include "menus/toggle_switch.h"
#include "scenes/lab_widgets.h"
#include "scenes/popup_layout.h"
#include "tutorial/tutor_point_activator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle_group.h"

namespace {

using PopupLayout::Element;

using LabWidgets::AddImage;
using LabWidgets::AddText;

// The mark in a corner of a toggle; the sign on holder shows and hides it.
NewUpdateSign& AddNewMark(GameObject& holder, float size, const LabTheme& theme) {
    // The mark's centre lies 0.3 of its size inside the holder's top right corner. At size 44 that
    // is 13.2 units in on both axes, and as half the mark is 22, it sticks out by 8.8.
    GameObject& mark =
        Element(holder, "New", {1.0f, 1.0f}, {0.5f, 0.5f}, {-size * 0.3f, -size * 0.3f}, {size, size})
            .GetGameObject();
    AddImage(mark, theme.NewSprite);
    // The sign sits on the holder and not on the mark, so hiding the mark doesn't switch off the
    // component that has to show it again.
    NewUpdateSign& sign = holder.AddComponent<NewUpdateSign>();
    sign.Configure({&mark});
    return sign;
}

// The template's function runs later, once for each toggle made from it, so it takes its own copy
// of the theme, which is a local of BuildLabTab. It builds the visuals first, then ToggleSwitch,
// then LabToggle, since each of these is given pointers to what came before.
Template LabToggleTemplate(const LabTheme& theme) {
    return {"LabToggle", HashCode("LabToggle"), [theme](GameObject& root) {
                const float size = theme.GroupToggleSize;
                RectTransform::Require(root).SetSizeDelta({size, size});
                Image& background = AddImage(root, theme.ToggleOffSprite, true);
                GameObject& closed = RectTransform::Require(root.CreateChild("Closed")).GetGameObject();
                RectTransform::Require(closed).StretchToParent();
                AddImage(closed, theme.ToggleLockedSprite);
                GameObject& icoObject = Element(root, "Ico", {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::Zero(),
                                                {size * 0.78f, size * 0.78f})
                                            .GetGameObject();
                Image& ico = AddImage(icoObject, "");
                // The level the group opens at, on the lock's body.
                GameObject& levelObject = Element(closed, "MinLevel", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                  {0.0f, -size * 0.12f}, {size * 0.5f, size * 0.34f})
                                              .GetGameObject();
                Text& level = AddText(levelObject, 34, theme.DarkTextColor);
                NewUpdateSign& sign = AddNewMark(root, size * 0.34f, theme);
                ToggleSwitch& toggle = root.AddComponent<ToggleSwitch>();
                ToggleSwitch::Settings switchSettings;
                switchSettings.Disable = &closed;
                switchSettings.Background = &background;
                switchSettings.SelectBackground = theme.ToggleOnSprite;
                switchSettings.DeselectBackground = theme.ToggleOffSprite;
                toggle.Configure(switchSettings);
                // Hidden only after the lock and its level text are in place, so a new toggle
                // starts with the look of an open group. ToggleSwitch holds the object as its
                // disabled state.
                closed.SetActive(false);
                LabToggle::Settings settings;
                settings.Toggle = &toggle;
                settings.Ico = &ico;
                settings.MinLevelText = &level;
                settings.NewUpdateSign = &sign;
                root.AddComponent<LabToggle>().Configure(settings);
            }};
}

// One page of cards for a group. The list moves the Content child inside the stretched root, and
// the cards themselves come from UpdateTemplate, not from here.
Template SubLabTemplate(const LabTheme& theme) {
    return {"SubLab", HashCode("SubLab"), [theme](GameObject& root) {
                RectTransform::Require(root).StretchToParent();
                GameObject& content = root.CreateChild("Content");
                RectTransform& contentRect = RectTransform::Require(content);
                // Content starts at the size of one card, the same size UpdateTemplate gives each
                // card, so the two must go on using theme.CardSize together.
                contentRect.SetSizeDelta(theme.CardSize);
                SnappingScrollList& scroll = root.AddComponent<SnappingScrollList>();
                scroll.SetContent(contentRect);
                scroll.SetSpacing(theme.CardSpacing);
                scroll.SetTransitionEffects(theme.SideScale, theme.SideAlpha);
                root.AddComponent<SubLabController>().Configure({&scroll});
            }};
}

// Gives the cards the localization terms for their titles and effects as strings of their own. A
// text added to UpdateLabButton::Texts needs its line here too, or its field keeps its default.
UpdateLabButton::Texts CardTexts() {
    const auto t = [](std::string_view term) { return std::string(term); };
    UpdateLabButton::Texts texts;
    texts.NewTowerTitleText = t(Terms::LabNewTower);
    texts.UpgradeTitleText = t(Terms::LabUpgrade);
    texts.NewSkillTitleText = t(Terms::LabNewSkill);
    texts.CriticalStrikeText = t(Terms::LabCriticalStrike);
    texts.ArmorPenetrationText = t(Terms::LabArmorPenetration);
    texts.BurnText = t(Terms::LabBurn);
    texts.SlowText = t(Terms::LabSlow);
    texts.TeleportationText = t(Terms::LabTeleportation);
    texts.PoisonTimeText = t(Terms::LabPoisonTime);
    texts.DamageIncText = t(Terms::LabDamageInc);
    texts.SpeedIncText = t(Terms::LabSpeedInc);
    texts.RadiusIncText = t(Terms::LabRadiusInc);
    texts.DamageAreaText = t(Terms::LabDamageArea);
    texts.SpeedAreaText = t(Terms::LabSpeedArea);
    texts.ArmorPenetrationAreaText = t(Terms::LabArmorPenetrationArea);
    texts.RadiusAreaIncText = t(Terms::LabRadiusAreaInc);
    texts.RadiusIncAreaText = t(Terms::LabRadiusIncArea);
    texts.EnergyAddText = t(Terms::LabEnergyAdd);
    texts.X2SpeedSkillText = t(Terms::LabX2SpeedSkill);
    texts.X2SpeedSkillUpdateText = t(Terms::LabX2SpeedSkillUpdate);
    texts.X2DamageSkillText = t(Terms::LabX2DamageSkill);
    texts.X2DamageSkillUpdateText = t(Terms::LabX2DamageSkillUpdate);
    texts.SupportDamageText = t(Terms::LabSupportDamage);
    texts.SupportSlowText = t(Terms::LabSupportSlow);
    return texts;
}

// Title along the top, the icon below it, then what the upgrade does or the new tower's statistics; a lock
// with the level needed covers the icon while the player's level is too low.
Template UpdateTemplate(const LabTheme& theme, const TowerGroupsDatabase& towers) {
    // The theme is copied but the towers are held by reference, so the database, which belongs to
    // the content pack, has to outlive the template and every card made from it.
    return {"UpdateLabButton", HashCode("UpdateLabButton"), [theme, &towers](GameObject& root) {
                const Vector2 size = theme.CardSize;
                RectTransform::Require(root).SetSizeDelta(size);
                Image& bound = AddImage(root, theme.CardClosedSprite, true);
                // The frame is stretched over the whole card instead of keeping the picture's own
                // proportions.
                bound.SetPreserveAspect(false);
                Button& button = root.AddComponent<Button>();
                // Leaves 20 units free at each side of the card. The title gives up another 50 on
                // each side, so it stays 70 away from both edges.
                const float inner = size.x - 40.0f;
                GameObject& titleObject = Element(root, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -22.0f},
                                                  {inner - 100.0f, 56.0f})
                                              .GetGameObject();
                // Narrower than the card, clear of the bought frame's check badge in its corner.
                Text& title = AddText(titleObject, theme.CardTitleFontSize, theme.TitleColor);
                // A HUD theme used only to make this icon. The small font is set here, so the
                // battle HUD's own setting is not touched.
                BattleHudTheme hud;
                hud.SmallFontSize = 30;
                // The icon starts 86 units below the card's top. The title above starts at 22 and
                // is 56 high, so it ends at 78 and leaves a gap of 8.
                UpdateIco& ico = MakeUpdateIco(root, {0.0f, -86.0f}, theme.CardIconSize, hud,
                                               LabWidgets::UpgradeKindSprites());
                // An upgrade kind has no target kinds; a tower's icon shows its own once set.
                ico.SetTypes({});
                // The text area begins 16 units under the icon and stops 28 above the card's
                // bottom. With an icon of 200 on a card 600 high, textTop is 302 and the area is
                // 270 high. A taller icon or title eats directly into this height.
                const float textTop = 86.0f + theme.CardIconSize + 16.0f;
                const Vector2 textSize{inner, size.y - textTop - 28.0f};
                GameObject& descriptionObject =
                    Element(root, "Description", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -textTop}, textSize)
                        .GetGameObject();
                Text& description = AddText(descriptionObject, theme.CardTextFontSize, theme.TextColor);
                description.SetFontStyle(FontStyle::Normal);
                // A long or translated description shrinks down to size 18 before it runs out of
                // its area.
                description.SetResizeTextSizes(18, theme.CardTextFontSize);
                // The statistics take exactly the same place as the description, so a card is
                // meant to show one of the two at a time; UpdateLabButton gets both.
                GameObject& statsObject =
                    Element(root, "Stats", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -textTop}, textSize)
                        .GetGameObject();
                StatsPanel& stats = LabWidgets::StatsGrid(statsObject, theme, 12.0f);
                // Same anchor, offset and size as the icon, so the lock covers it exactly. If the
                // icon's 86 changes, this one and textTop have to change with it.
                GameObject& locked = Element(root, "Locked", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -86.0f},
                                             {theme.CardIconSize, theme.CardIconSize})
                                         .GetGameObject();
                AddImage(locked, theme.LockSprite);
                // The number sits below the lock's centre by 0.14 of the icon's size. For an icon
                // of 200 that is 28 units down, in a box of 100 by 60.
                GameObject& levelObject = Element(locked, "MinLevel", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                  {0.0f, -theme.CardIconSize * 0.14f},
                                                  {theme.CardIconSize * 0.5f, theme.CardIconSize * 0.3f})
                                              .GetGameObject();
                Text& level = AddText(levelObject, 44, theme.DarkTextColor);
                locked.SetActive(false);
                UpdateLabButton::Settings settings;
                settings.UpdateIco = &ico;
                settings.StatsPanel = &stats;
                settings.Title = &title;
                settings.Description = &description;
                settings.Bound = &bound;
                // The closed frame is also the one the card was made with above, so the card looks
                // the same until its state is first set.
                settings.ClosedBound = theme.CardClosedSprite;
                settings.OpenedBound = theme.CardOpenedSprite;
                settings.BuyedBound = theme.CardBuyedSprite;
                settings.Locked = &locked;
                settings.MinLevelText = &level;
                settings.Button = &button;
                // The chosen card's frame blinks once.
                settings.HighlightCurve = Curve({{0.0f, 1.0f}, {0.25f, 0.35f}, {0.5f, 1.0f}});
                settings.Terms = CardTexts();
                // This refers to the database itself and not to the enclosing function's
                // variables, so it stays valid in the card after the build function has returned.
                settings.TowerStats = [&towers](const TowerParameters& tower) {
                    return LabWidgets::TowerStats(tower, towers);
                };
                root.AddComponent<UpdateLabButton>().Configure(std::move(settings));
            }};
}

// Builds the button and its tip in the page's bottom row. The button stands on the bottom edge and
// y is the gap under it, which centres it in the row: a row of 200 and a button of 120 give 40.
// The tip uses the same y, so their lower edges line up.
LabBuyButton& MakeBuyButton(GameObject& page, const LabTheme& theme) {
    const float y = (theme.BottomRowHeight - theme.BuyButtonSize.y) * 0.5f;
    GameObject& object =
        Element(page, "Buy", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, y}, theme.BuyButtonSize).GetGameObject();
    Image& background = AddImage(object, theme.BuySprite, true);
    background.SetPreserveAspect(false);
    // The coin's left edge stays at 28 whatever its size, since its centre is put at 28 plus half
    // of it. On a button of 400 by 100 the coin is 56 wide and spans 28 to 84, while the label
    // spans 96 to 304. That leaves 12 units between them and keeps the label centred.
    const float coin = theme.BuyButtonSize.y * 0.56f;
    GameObject& ico =
        Element(object, "Ico", {0.0f, 0.5f}, {0.5f, 0.5f}, {28.0f + coin * 0.5f, 4.0f}, {coin, coin})
            .GetGameObject();
    AddImage(ico, theme.MoneySprite);
    // Centred and clear of the coin on both sides, so a state word without the coin stays in the middle.
    GameObject& label =
        Element(object, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 4.0f},
                {theme.BuyButtonSize.x - 2.0f * (coin + 40.0f), theme.BuyButtonSize.y - 30.0f})
            .GetGameObject();
    // The same text goes to both ButtonCustom and LabBuyButton below, so a change to how one of
    // them sets it can show through the other.
    Text& text = AddText(label, theme.ButtonFontSize, theme.DarkTextColor);
    ButtonCustom& button = object.AddComponent<ButtonCustom>();
    ButtonCustom::Settings buttonSettings;
    buttonSettings.Background = &background;
    buttonSettings.NormalBackground = theme.BuySprite;
    buttonSettings.CloseBackground = theme.BuyClosedSprite;
    buttonSettings.Text = &text;
    // A purchase sounds through the lab's own effects; only a press of the unusable button sounds here.
    buttonSettings.ClickDisableEffect = "event:/UI/Disable";
    button.Configure(buttonSettings);

    // The tip stands right of the button, so the cards above stay clear.
    GameObject& tip = Element(page, "Tip", {0.5f, 0.0f}, {0.0f, 0.0f},
                              {theme.BuyButtonSize.x * 0.5f + theme.Margin, y}, theme.TipSize)
                          .GetGameObject();
    AddImage(tip, theme.TipSprite).SetPreserveAspect(false);
    GameObject& tipLabel = RectTransform::Require(tip.CreateChild("Text")).GetGameObject();
    RectTransform::Require(tipLabel).StretchToParent();
    // The label is stretched first and then pulled in from the tip's edges, 24 units at the sides
    // and 12 at top and bottom. A tip of 300 by 80 leaves 252 by 56 for the text.
    RectTransform::Require(tipLabel).SetOffsetMin({24.0f, 12.0f});
    RectTransform::Require(tipLabel).SetOffsetMax({-24.0f, -12.0f});
    Text& tipText = AddText(tipLabel, theme.TipFontSize, theme.TextColor);
    tipText.SetResizeTextSizes(16, theme.TipFontSize);
    // The tip starts hidden. It is a child of the page and not of the button, so switching the
    // button's object off would not hide it.
    tip.SetActive(false);

    LabBuyButton& buy = object.AddComponent<LabBuyButton>();
    LabBuyButton::Settings settings;
    settings.Button = &button;
    settings.Text = &text;
    settings.Ico = &ico;
    settings.TipText = &tipText;
    settings.Tip = &tip;
    settings.BuyedText = Terms::LabBought;
    settings.ClosedText = Terms::LabLocked;
    settings.NoUnlockPrevText = Terms::LabNoUnlockPrev;
    settings.NoEnoughLevelText = Terms::LabNoEnoughLevel;
    settings.TutorPointActivator = &object.AddComponent<TutorPointActivator>();
    settings.UnlockEffect = "event:/UI/Buy";
    settings.NoUnlockEffect = "event:/UI/Error";
    buy.Configure(settings);
    return buy;
}

} // namespace

// Builds the fixed parts of the page and hands the menu three templates for the rest: group
// toggles, group pages and cards. The local theme may end with this function because the templates
// hold copies, but content must outlive the page, as the cards refer to its towers.
LabSubMenu& BuildLabTab(GameObject& page, const ContentPack& content) {
    const LabTheme theme;
    RectTransform::Require(page);
    Text& title = LabWidgets::PageTitle(page, theme);

    // The row is as wide as its toggles and the gaps between them. Four toggles of 100 with a
    // spacing of 10 give 430. With no groups the gap count would be -1, so max holds it at 0 and
    // the width is 0.
    const float groups = static_cast<float>(content.Updates.Updates.size());
    const float rowWidth =
        groups * theme.GroupToggleSize + std::max(0.0f, groups - 1.0f) * theme.GroupToggleSpacing;
    // Hung from the top and moved down by half the free height, which centres the toggles in the
    // top row. A row of 160 with toggles of 120 starts them 20 down.
    GameObject& toggles = Element(page, "Groups", {0.5f, 1.0f}, {0.5f, 1.0f},
                                  {0.0f, -(theme.TopRowHeight - theme.GroupToggleSize) * 0.5f},
                                  {rowWidth, theme.GroupToggleSize})
                              .GetGameObject();
    HorizontalLayoutGroup& row = toggles.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(theme.GroupToggleSpacing);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    // With size control and forced expansion both off, the toggles keep the size their template
    // sets and stay together in the middle.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    // The group is on the same object as the row, so the one container given to the menu both
    // lines the toggles up and ties them together.
    ToggleGroup& group = toggles.AddComponent<ToggleGroup>();

    // The group pages get what the top and bottom rows leave, so cards stay clear of the toggles
    // and the buy button.
    RectTransform& pages = LabWidgets::Band(page, "SubLabs", theme.TopRowHeight, theme.BottomRowHeight);
    // Made before the menu, because the menu's settings need its address.
    LabBuyButton& buy = MakeBuyButton(page, theme);

    LabSubMenu& menu = page.AddComponent<LabSubMenu>();
    LabSubMenu::LabSettings settings;
    settings.LabToggleTemplate = LabToggleTemplate(theme);
    settings.SubLabTemplate = SubLabTemplate(theme);
    settings.UpdateTemplate = UpdateTemplate(theme, content.Towers);
    settings.TogglesContainer = &group;
    settings.SubLabsContainer = &pages.GetTransform();
    settings.BuyButton = &buy;
    menu.Configure({&title, std::string(Terms::LabTitle)}, settings);
    return menu;
}

// Adds a holder of its own that fills the toggle, so the sign is not put on the toggle's object
// itself.
void AddLabNewMark(GameObject& labTabToggle) {
    const LabTheme theme;
    GameObject& holder = RectTransform::Require(labTabToggle.CreateChild("LabNew")).GetGameObject();
    RectTransform::Require(holder).StretchToParent();
    // No single group is given, because this mark speaks for the whole lab, unlike the marks on
    // the group toggles.
    AddNewMark(holder, 44.0f, theme).SetGroup(nullptr);
}
