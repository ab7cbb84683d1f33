// The encyclopedia tab's layout: the title and the two page switches along the top; below them either the
// tips panel with its picture, text and next button, or the snapping list of enemy panels.
#include "scenes/wiki_tab_builder.h"

#include "battle_ui/battle_hud_builder.h"
#include "battle_ui/tips_controller.h"
#include "core/content_pack.h"
#include "core/localization_terms.h"
#include "core/localized_text.h"
#include "menus/stats_panel.h"
#include "menus/toggle_switch.h"
#include "menus/wiki/sub_wiki_controller.h"
#include "menus/wiki/unit_info_button.h"
#include "menus/wiki/wiki_sub_menu.h"
#include "scenes/lab_widgets.h"
#include "scenes/popup_layout.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle_group.h"

#include <algorithm>

namespace {

using PopupLayout::Element;

using LabWidgets::AddImage;
using LabWidgets::AddText;

// The picture and name of a met kind with its statistics below, or a lock for a kind not met yet.
Template UnitInfoTemplate(const LabTheme& theme) {
    // The theme is captured by copy: panels are built from this template after BuildWikiTab has
    // returned and its local theme is gone.
    return {
        "UnitInfoButton", HashCode("UnitInfoButton"), [theme](GameObject& root) {
            const Vector2 size = theme.EnemyPanelSize;
            RectTransform::Require(root).SetSizeDelta(size);
            // The frame starts with the closed sprite, and the settings below carry both sprites
            // so the component can swap them on this same image.
            Image& bound = AddImage(root, theme.EnemyClosedSprite, true);
            // The frame must fill the panel's exact size, even when the sprite has other
            // proportions.
            bound.SetPreserveAspect(false);
            Button& button = root.AddComponent<Button>();

            GameObject& content = RectTransform::Require(root.CreateChild("Content")).GetGameObject();
            // Content and Locked both cover the whole panel and are both left active here.
            // UnitInfoButton receives the two objects, and one of them has to be hidden for the
            // panel to read properly.
            RectTransform::Require(content).StretchToParent();
            UpdateIco& ico = MakeUpdateIco(content, {0.0f, -36.0f}, theme.EnemyIconSize, BattleHudTheme{});
            ico.SetTypes({});
            // Offsets run down from the panel's top: a margin of 36, the icon, then a gap of 8. An
            // icon size of 200 puts the name at 244.
            const float nameTop = 36.0f + theme.EnemyIconSize + 8.0f;
            GameObject& nameObject = Element(content, "Name", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -nameTop},
                                             {size.x - 40.0f, 60.0f})
                                         .GetGameObject();
            Text& name = AddText(nameObject, theme.CardTitleFontSize, theme.TitleColor);
            // The name is 60 high, so 72 leaves a gap of 12 before the statistics: 316 for an icon
            // size of 200.
            const float statsTop = nameTop + 72.0f;
            GameObject& statsObject = Element(content, "Stats", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -statsTop},
                                              {size.x - 24.0f, size.y - statsTop - 20.0f})
                                          .GetGameObject();
            StatsPanel& stats = LabWidgets::StatsGrid(statsObject, theme, 8.0f);

            GameObject& locked = RectTransform::Require(root.CreateChild("Locked")).GetGameObject();
            RectTransform::Require(locked).StretchToParent();
            // The lock and its caption are placed from the center and scale with the icon. At icon
            // size 200 the lock spans -30 to 130 and the caption -132 to -68, leaving 38 between
            // them.
            GameObject& lock = Element(locked, "Lock", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 50.0f},
                                       {theme.EnemyIconSize * 0.8f, theme.EnemyIconSize * 0.8f})
                                   .GetGameObject();
            AddImage(lock, theme.LockSprite);
            GameObject& captionObject = Element(locked, "Text", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                {0.0f, -theme.EnemyIconSize * 0.5f}, {size.x - 40.0f, 64.0f})
                                            .GetGameObject();
            LocalizedText::Add(AddText(captionObject, theme.CardTitleFontSize, theme.TextColor),
                               Terms::WikiNotMet);

            UnitInfoButton::Settings settings;
            settings.UpdateIco = &ico;
            settings.StatsPanel = &stats;
            settings.Bound = &bound;
            settings.ClosedBound = theme.EnemyClosedSprite;
            settings.OpenedBound = theme.EnemyOpenedSprite;
            settings.Content = &content;
            settings.Locked = &locked;
            settings.Button = &button;
            settings.Name = &name;
            // The component comes last because its settings point at the objects built above, all
            // within the same panel.
            root.AddComponent<UnitInfoButton>().Configure(settings);
        }};
}

// The tip panel: its picture at the left, its text beside it, the next button at the bottom right.
TipsController& MakeTipsPage(GameObject& page, const std::vector<TipRule>& tips, const LabTheme& theme) {
    const Vector2 size = theme.TipPanelSize;
    GameObject& panel =
        Element(page, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::Zero(), size).GetGameObject();
    AddImage(panel, theme.TipPanelSprite).SetPreserveAspect(false);
    // The picture is a square whose side is the panel height less two margins of 60 and the next
    // button. A panel 600 high with a button 100 high gives 380.
    const float picture = size.y - 2.0f * 60.0f - theme.NextTipSize.y;
    GameObject& images =
        Element(panel, "Images", {0.0f, 1.0f}, {0.0f, 1.0f}, {60.0f, -60.0f}, {picture, picture})
            .GetGameObject();
    for (const TipRule& rule : tips) {
        if (!rule.Image.empty() && !images.GetTransform().Find(rule.Image)) {
            // The child is named after the sprite it shows, which ties a tip to its picture inside
            // the container. Tips without an image add no child.
            GameObject& image = images.CreateChild(rule.Image);
            RectTransform::Require(image).StretchToParent();
            AddImage(image, rule.Image);
        }
    }
    // Without any picture in the catalogue the text takes the whole panel.
    const bool pictures =
        std::any_of(tips.begin(), tips.end(), [](const TipRule& rule) { return !rule.Image.empty(); });
    // The 180 is three gaps of 60: left of the picture, between picture and text, and right of the
    // text. A panel 1200 wide with a picture of 380 gives 640 for the text, from x 500 to 1140;
    // without pictures it gets 1080.
    const float textWidth = pictures ? size.x - picture - 180.0f : size.x - 120.0f;
    GameObject& textObject =
        Element(panel, "Text", {1.0f, 1.0f}, {1.0f, 1.0f}, {-60.0f, -50.0f}, {textWidth, picture + 20.0f})
            .GetGameObject();
    Text& text = AddText(textObject, theme.TipTextFontSize, theme.TextColor);
    text.SetFontStyle(FontStyle::Normal);
    // Long tips shrink to fit, down to size 22, so the theme's tip font size should not be below
    // that.
    text.SetResizeTextSizes(22, theme.TipTextFontSize);
    GameObject& navigation = RectTransform::Require(panel.CreateChild("Navigation")).GetGameObject();
    RectTransform::Require(navigation).StretchToParent();
    GameObject& next =
        Element(navigation, "Next", {1.0f, 0.0f}, {1.0f, 0.0f}, {-50.0f, 44.0f}, theme.NextTipSize)
            .GetGameObject();
    AddImage(next, theme.NextSprite, true).SetPreserveAspect(false);
    Button& button = next.AddComponent<Button>();
    GameObject& captionObject = RectTransform::Require(next.CreateChild("Text")).GetGameObject();
    RectTransform::Require(captionObject).StretchToParent();
    // Insets keep the caption off the button's edges: 20 at the sides, 10 above and below.
    RectTransform::Require(captionObject).SetOffsetMin({20.0f, 10.0f});
    RectTransform::Require(captionObject).SetOffsetMax({-20.0f, -10.0f});
    LocalizedText::Add(AddText(captionObject, theme.ButtonFontSize - 6, theme.DarkTextColor),
                       Terms::WikiNext);

    TipsController& controller = panel.AddComponent<TipsController>();
    TipsController::Settings settings;
    settings.Tips = tips;
    settings.Text = &text;
    // The controller gets the container rather than single pictures, so its children must all
    // exist by now.
    settings.ImageContainer = &images;
    settings.Button = &button;
    controller.Configure(std::move(settings));
    return controller;
}

} // namespace

WikiSubMenu& BuildWikiTab(GameObject& page, const ContentPack& content) {
    // This theme lives only until the function returns, so anything that runs later has to hold
    // its own copy.
    const LabTheme theme;
    RectTransform::Require(page);
    Text& title = LabWidgets::PageTitle(page, theme);

    GameObject& switches = RectTransform::Require(page.CreateChild("Switches")).GetGameObject();
    RectTransform::Require(switches).StretchToParent();
    ToggleGroup& group = switches.AddComponent<ToggleGroup>();
    // Half of the row's spare height goes above the switches, centering them: a row of 120 with
    // switches of 80 gives -20.
    const float y = -(theme.TopRowHeight - theme.SwitchSize.y) * 0.5f;
    // The switches sit at -x and x, so their centers are one width plus one margin apart and the
    // gap equals the margin. A width of 300 and a margin of 40 give x 170.
    const float x = (theme.SwitchSize.x + theme.Margin) * 0.5f;
    ToggleSwitch& toggleTip = LabWidgets::Switch(switches, "Tips", Terms::WikiTips, {-x, y}, theme);
    ToggleSwitch& toggleEnemies = LabWidgets::Switch(switches, "Enemies", Terms::WikiEnemies, {x, y}, theme);
    // Both switches join one group, so turning one on turns the other off and the two pages do not
    // show together.
    toggleTip.SetGroup(&group);
    toggleEnemies.SetGroup(&group);

    // The tips and enemies pages take the same band with the same insets, so they lie on top of
    // each other and rely on the switches to show one at a time.
    GameObject& tipsPage =
        LabWidgets::Band(page, "TipsPage", theme.TopRowHeight, theme.Margin).GetGameObject();
    TipsController& tips = MakeTipsPage(tipsPage, content.TipsCatalogue, theme);

    GameObject& enemiesPage =
        LabWidgets::Band(page, "EnemiesPage", theme.TopRowHeight, theme.Margin).GetGameObject();
    RectTransform& list = RectTransform::Require(enemiesPage.CreateChild("Content"));
    // The list's content is the size of a single enemy panel and starts empty; the panels come
    // from the template handed to the menu below.
    list.SetSizeDelta(theme.EnemyPanelSize);
    SnappingScrollList& scroll = enemiesPage.AddComponent<SnappingScrollList>();
    scroll.SetContent(list);
    scroll.SetSpacing(theme.CardSpacing);
    scroll.SetTransitionEffects(theme.SideScale, theme.SideAlpha);
    SubWikiController& enemies = enemiesPage.AddComponent<SubWikiController>();
    enemies.Configure({&scroll});

    // Each switch shows its page while on.
    toggleTip.onValueChanged.AddListener([&tipsPage](bool isOn) { tipsPage.SetActive(isOn); });
    toggleEnemies.onValueChanged.AddListener([&enemiesPage](bool isOn) { enemiesPage.SetActive(isOn); });
    // Both pages start hidden, after their contents are built and configured, and a page appears
    // when its switch changes to on.
    tipsPage.SetActive(false);
    enemiesPage.SetActive(false);

    WikiSubMenu& menu = page.AddComponent<WikiSubMenu>();
    WikiSubMenu::WikiSettings settings;
    settings.TipsController = &tips;
    // The menu gets the recipe for enemy panels, not finished ones, along with the controller of
    // the list they belong to.
    settings.UnitInfoTemplate = UnitInfoTemplate(theme);
    settings.SubWikiEnemies = &enemies;
    settings.ToggleTip = &toggleTip;
    settings.ToggleEnemies = &toggleEnemies;
    // Configured last, when both pages, their controllers and the switches' listeners are in
    // place, so a switch the menu turns on already reaches its page.
    menu.Configure({&title, std::string(Terms::WikiTitle)}, settings);
    return menu;
}
