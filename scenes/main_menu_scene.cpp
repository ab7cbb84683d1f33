// Main-menu scene layout: its context and installer, the screen canvas with the background, the bars and the
// pages, and the tabs' contents from their builders.
#include "scenes/main_menu_scene.h"

#include "battle_ui/animate_value_text.h"
#include "core/localization_terms.h"
#include "core/main_menu_scene_installer.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/levels/battle_sub_menu.h"
#include "menus/main_menu/main_menu_background_animation.h"
#include "menus/main_menu/main_menu_background_light.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/main_menu/player_stats_container.h"
#include "menus/settings/settings_sub_menu.h"
#include "menus/wiki/wiki_sub_menu.h"
#include "progression/daily_bonus_button.h"
#include "progression/daily_bonus_message.h"
#include "scenes/daily_bonus_builder.h"
#include "scenes/energy_panel_builder.h"
#include "scenes/lab_tab_builder.h"
#include "scenes/main_menu_levels_builder.h"
#include "scenes/main_menu_settings_builder.h"
#include "scenes/main_menu_theme.h"
#include "scenes/wiki_tab_builder.h"

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

#include <array>
#include <string>
#include <vector>

namespace {

using PopupLayout::Element;

// Where the lights sit on the background, as fractions of the screen: the windows and lamps of its skyline.
constexpr std::array<Vector2, 14> LightPlaces{{{0.06f, 0.62f},
                                               {0.13f, 0.48f},
                                               {0.2f, 0.7f},
                                               {0.27f, 0.55f},
                                               {0.34f, 0.42f},
                                               {0.41f, 0.66f},
                                               {0.48f, 0.5f},
                                               {0.55f, 0.72f},
                                               {0.62f, 0.46f},
                                               {0.69f, 0.6f},
                                               {0.76f, 0.4f},
                                               {0.83f, 0.68f},
                                               {0.9f, 0.52f},
                                               {0.96f, 0.64f}}};

// A light swells in a quarter of a second and fades over two.
Curve LightCurve() {
    // The first key has a slope of 6 against the average of 4 needed to reach 1 in 0.25 seconds,
    // so the light jumps up and then eases into full. It is still at 0.8 after 0.9 seconds and is
    // out at 2.3.
    return Curve({{0.0f, 0.0f, 6.0f, 6.0f}, {0.25f, 1.0f}, {0.9f, 0.8f}, {2.3f, 0.0f}});
}

// The child follows the parent's size by its anchors, so callers set no size and need only move
// the offsets where they want a margin.
GameObject& Stretched(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    RectTransform::Require(object).StretchToParent();
    return object;
}

void BuildBackground(GameObject& root, const MainMenuTheme& menu) {
    GameObject& background = Stretched(root, "Background");
    Image& picture = background.AddComponent<Image>();
    picture.SetSprite(menu.Background);
    picture.SetRaycastTarget(false);
    MainMenuBackgroundAnimation::Settings animation;
    for (std::size_t i = 0; i < LightPlaces.size(); ++i) {
        GameObject& light = background.CreateChild("Light" + std::to_string(i));
        RectTransform& rect = RectTransform::Require(light);
        // Both anchors are the same point, so each light keeps its place over the picture as a
        // fraction of the screen, whatever the width.
        rect.SetAnchorMin(LightPlaces[i]);
        rect.SetAnchorMax(LightPlaces[i]);
        // Sizes repeat in threes as 90, 120 and 150, so that neighbours differ; light 5 gives 5 %
        // 3 = 2 and is 150 wide.
        const float size = 90.0f + 30.0f * static_cast<float>(i % 3);
        rect.SetSizeDelta({size, size});
        Image& image = light.AddComponent<Image>();
        image.SetSprite(menu.Light);
        image.SetRaycastTarget(false);
        MainMenuBackgroundLight& component = light.AddComponent<MainMenuBackgroundLight>();
        // The component animates the image beside it, so the pointer cannot outlast its target.
        component.Configure({&image, LightCurve()});
        animation.Lights.push_back(&component);
    }
    // Added after the loop, when the list of lights is complete. The lights are children of this
    // same object and go away with it.
    background.AddComponent<MainMenuBackgroundAnimation>().Configure(animation);
}

// Builds a square picture that ignores the pointer, so an icon laid over a toggle does not take
// its presses.
Image& Icon(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
            Vector2 pivot, Vector2 position, float size) {
    RectTransform& rect = Element(parent, name, anchor, pivot, position, {size, size});
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// The money and the level on the left of the top bar; the energy panel has the right.
void BuildTopBar(GameObject& safe, const MainMenuTheme& menu, const PopupTheme& theme) {
    GameObject& bar = safe.CreateChild("TopBar");
    RectTransform& rect = RectTransform::Require(bar);
    // Pinned to the top left corner with a fixed width, so the bar does not grow on wide screens.
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({theme.Padding, -theme.Padding});
    // The width is tied to the fixed offsets below: the level's text ends at 280 + 80 + 6 + 66 =
    // 432, leaving 8 units. Wider numbers need both changed.
    rect.SetSizeDelta({440.0f, menu.TopBarHeight - 2.0f * theme.Padding + 30.0f});
    bar.AddComponent<Image>().SetColor(menu.BarColor);
    const float ico = 80.0f;
    PlayerStatsContainer::Settings settings;
    settings.MoneyIco = &Icon(bar, "MoneyIco", theme.CoinIco, {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 0.0f}, ico);
    // The coin fills 16 to 96 and the amount 106 to 276, just short of the level's icon at 280.
    RectTransform& money =
        Element(bar, "Money", {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f + ico + 10.0f, 0.0f}, {170.0f, ico});
    Text& moneyText =
        PopupLayout::AddText(money.GetGameObject(), "0", theme.TextFontSize, theme.TitleColor, theme);
    moneyText.SetAlignment(TextAnchor::MiddleLeft);
    // Added to the object that already has the Text, with the starting "0" in place.
    settings.Money = &money.GetGameObject().AddComponent<AnimateValueText>();
    settings.LevelIco =
        &Icon(bar, "LevelIco", menu.LevelIco, {0.0f, 0.5f}, {0.0f, 0.5f}, {280.0f, 0.0f}, ico);
    RectTransform& level =
        Element(bar, "Level", {0.0f, 0.5f}, {0.0f, 0.5f}, {280.0f + ico + 6.0f, 0.0f}, {66.0f, ico});
    settings.Level =
        &PopupLayout::AddText(level.GetGameObject(), "0", theme.TextFontSize, theme.TextColor, theme);
    settings.Level->SetAlignment(TextAnchor::MiddleLeft);
    bar.AddComponent<PlayerStatsContainer>().Configure(settings);
}

// Plain pointers to objects the scene owns, valid while the scene lives. The toggle's type is
// written with :: because the member of the same name hides it inside the struct.
struct Tab {
    ::Toggle* Toggle = nullptr;
    Text* Label = nullptr;
    GameObject* Page = nullptr;
};

// The tab bar along the bottom: one toggle per page, each with its icon and name.
std::vector<Tab> BuildTabs(GameObject& safe, GameObject& pages, const Localization& localization,
                           const MainMenuTheme& menu, const PopupTheme& theme) {
    GameObject& bar = safe.CreateChild("TabBar");
    RectTransform& rect = RectTransform::Require(bar);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, menu.TabBarHeight});
    bar.AddComponent<Image>().SetColor(menu.BarColor);
    ToggleGroup& group = bar.AddComponent<ToggleGroup>();

    // This list, ids and menu.TabIcons are read with one index and must keep the same order.
    // BuildMainMenuScene also picks pages by position, from 0 for the levels to 4 for the daily
    // bonus, so a tab moved here has to be moved there too.
    const std::array<std::string_view, 5> names{Terms::MenuLevels, Terms::MenuLab, Terms::MenuWiki,
                                                Terms::MenuSettings, Terms::MenuDailyBonus};
    const std::array<const char*, 5> ids{"Levels", "Lab", "Wiki", "Settings", "DailyBonus"};
    std::vector<Tab> tabs;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The middle of each tab's equal share of the bar: with five tabs 0.1, 0.3, 0.5, 0.7 and
        // 0.9.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(names.size());
        GameObject& object = bar.CreateChild(std::string(ids[i]) + "Tab");
        RectTransform& tabRect = RectTransform::Require(object);
        tabRect.SetAnchorMin({x, 0.5f});
        tabRect.SetAnchorMax({x, 0.5f});
        tabRect.SetSizeDelta(menu.TabSize);
        object.AddComponent<Image>().SetSprite(menu.Tab);
        GameObject& on = Stretched(object, "On");
        Image& onImage = on.AddComponent<Image>();
        // The lit face lies over the plain one and is the toggle's graphic, so it shows which tab
        // is on; the plain face below takes the press.
        onImage.SetSprite(menu.TabOn);
        onImage.SetRaycastTarget(false);
        Icon(object, "Ico", menu.TabIcons[i], {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, 78.0f);
        RectTransform& label = Element(object, "Label", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f},
                                       {menu.TabSize.x - 20.0f, 48.0f});
        Text& text = PopupLayout::AddText(label.GetGameObject(), localization.Translate(names[i]),
                                          menu.TabFontSize, theme.TextColor, theme);
        Toggle& toggle = object.AddComponent<Toggle>();
        toggle.SetGraphic(&onImage);
        // The shared group makes the tabs exclusive: turning one on turns the previous one off,
        // and that is what hides the previous page.
        toggle.SetGroup(&group);
        // Only the first tab starts on, and silently. The listener is added after this, so the
        // loop itself neither shows nor hides a page.
        toggle.SetIsOnWithoutNotify(i == 0);
        GameObject& page = Stretched(pages, std::string(ids[i]) + "Page");
        // Capturing page by reference is sound although it is local to the loop: it refers to the
        // object in the scene, not to a variable that ends with the iteration.
        toggle.onValueChanged.AddListener([&page](bool isOn) { page.SetActive(isOn); });
        tabs.push_back({&toggle, &text, &page});
    }
    return tabs;
}

// The daily bonus keeps its own canvas (its note shows over every tab); its button moves onto the bonus page.
DailyBonusWidgets PlaceDailyBonus(Scene& scene, GameObject& page, const Localization& localization,
                                  const MainMenuTheme& menu, const PopupTheme& theme) {
    // A separate scene object rather than a child of the page, so switching the page off does not
    // take the note with it.
    const DailyBonusWidgets widgets = BuildDailyBonus(scene.CreateGameObject("DailyBonus"), theme);
    RectTransform& text =
        Element(page, "Text", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -menu.NoticeBand}, {1100.0f, 120.0f});
    PopupLayout::AddText(text.GetGameObject(), localization.Translate(Terms::MenuDailyBonusText),
                         theme.TextFontSize, theme.TextColor, theme);
    Transform& holder = widgets.Button->GetTransform();
    // False keeps the button's local values instead of its place on the old canvas; the anchors,
    // pivot and position that follow then centre it on the page.
    holder.SetParent(&page.GetTransform(), false);
    RectTransform& button = *holder.GetGameObject().GetComponent<RectTransform>();
    button.SetAnchorMin({0.5f, 0.5f});
    button.SetAnchorMax({0.5f, 0.5f});
    button.SetPivot({0.5f, 0.5f});
    button.SetAnchoredPosition({0.0f, 0.0f});
    // The note hangs in the band under the top bar that every page keeps free.
    RectTransform& banner = *widgets.Message->GetGameObject().GetComponent<RectTransform>();
    // Centres the note in the band: below the top bar, plus half of what the band has to spare. A
    // band of 140 and a note 100 high put it 20 units under the bar.
    banner.SetAnchoredPosition({0.0f, -menu.TopBarHeight - (menu.NoticeBand - theme.NoticePanel.y) * 0.5f});
    return widgets;
}

} // namespace

// Builds from the outside in: context, canvas, bars and empty pages first, then each page's
// contents, and last the manager that ties them together. The manager comes late because it needs
// the finished tabs, and the installer is given the manager only after that.
void BuildMainMenuScene(Scene& scene, const ContentPack& content, const Localization& localization) {
    const PopupTheme theme;
    const MainMenuTheme menu;
    GameObject& context = scene.CreateGameObject("SceneContext");
    // Kept in a reference because its Configure call has to wait until the menu manager exists,
    // near the end of this function.
    auto& installer = context.AddComponent<Installers::MainMenuSceneInstaller>();
    context.AddComponent<SceneContext>();

    GameObject& root = scene.CreateGameObject("MainMenuCanvas");
    PopupLayout::ScreenCanvas(root, 0, theme);
    // Goes on the canvas itself, not in the safe area, so the picture reaches the screen's edges
    // while the bars and pages keep inside.
    BuildBackground(root, menu);
    GameObject& safe = PopupLayout::SafeArea(root).GetGameObject();
    GameObject& pages = safe.CreateChild("Pages");
    RectTransform& pagesRect = RectTransform::Require(pages);
    pagesRect.StretchToParent();
    // The pages stop where the bars begin, so no page has to allow for the bars' heights itself.
    pagesRect.SetOffsetMin({0.0f, menu.TabBarHeight});
    pagesRect.SetOffsetMax({0.0f, -menu.TopBarHeight});
    BuildTopBar(safe, menu, theme);
    // Creates the empty pages as well as the toggles, so it must run before the tab builders
    // below, which fill them.
    const std::vector<Tab> tabs = BuildTabs(safe, pages, localization, menu, theme);

    BattleSubMenu& battle = BuildLevelsTab(*tabs[0].Page, localization, menu, theme);
    LabSubMenu& lab = BuildLabTab(*tabs[1].Page, content);
    // The mark sits on the tab's toggle, not on the page, so it can be seen while another tab is
    // open.
    AddLabNewMark(tabs[1].Toggle->GetGameObject());
    WikiSubMenu& wiki = BuildWikiTab(*tabs[2].Page, content);
    SettingsSubMenu& settings = BuildSettingsTab(*tabs[3].Page, localization, menu, theme);
    // Each tab's name is its label in the tab bar.
    const std::array<SubMenu*, 4> subMenus{&battle, &lab, &wiki, &settings};
    const std::array<std::string_view, 4> names{Terms::MenuLevels, Terms::MenuLab, Terms::MenuWiki,
                                                Terms::MenuSettings};
    for (std::size_t i = 0; i < subMenus.size(); ++i) {
        subMenus[i]->Configure({tabs[i].Label, std::string(names[i])});
    }
    const DailyBonusWidgets daily = PlaceDailyBonus(scene, *tabs[4].Page, localization, menu, theme);
    // The lab's and the encyclopedia's top rows (group toggles, page switches) fill the band the note hangs
    // in, so the note keeps out of sight on those two tabs and comes back on the others.
    CanvasGroup& note = daily.Message->GetTransform().Root().GetGameObject().AddComponent<CanvasGroup>();
    // Ignores the value passed in and reads both toggles. Going from the lab to the encyclopedia
    // raises two events, and whichever comes last sees the final state. The toggles are copied as
    // pointers; note refers to the component in the scene, so the listener can outlive this
    // function.
    const auto showNote = [&note, lab = tabs[1].Toggle, wiki = tabs[2].Toggle](bool) {
        const bool hidden = lab->IsOn() || wiki->IsOn();
        note.SetAlpha(hidden ? 0.0f : 1.0f);
        // Alpha alone would leave an unseen note catching presses meant for the group toggles
        // beneath it.
        note.SetBlocksRaycasts(!hidden);
    };
    // Each tab needs the listener, so that leaving the lab for any page brings the note back.
    for (const Tab& tab : tabs) {
        tab.Toggle->onValueChanged.AddListener(showNote);
    }
    BuildEnergyPanel(scene, theme);
    // The tutorial's small messages, above the pages.
    GameObject& messages = safe.CreateChild("Messages");
    RectTransform::Require(messages).StretchToParent();
    messages.SetTag("Messages");

    MainMenuManager::Settings manager;
    // Stops one short of the end: with five tabs it adds 0 to 3, and the daily bonus toggle is
    // handed over in its own field.
    for (std::size_t i = 0; i + 1 < tabs.size(); ++i) {
        manager.Toggles.push_back(tabs[i].Toggle);
    }
    manager.DailyBonusToggle = tabs[4].Toggle;
    manager.Achievements =
        settings.GetTransform().Find("Sound/Achievements")->GetGameObject().GetComponent<Button>();
    manager.BattleMenu = &battle;
    manager.LabMenu = &lab;
    manager.WikiMenu = &wiki;
    manager.Music = "event:/Music/MainMenu";
    MainMenuManager& mainMenu = root.AddComponent<MainMenuManager>();
    // Has to follow the tab builders, as the struct now holds pointers to their menus and toggles.
    mainMenu.Configure(manager);
    installer.Configure(mainMenu);
    // The note's click brings up the bonus tab, where the player takes the bonus.
    if (Transform* note = daily.Message->GetTransform().Find("Button")) {
        // The callback refers to the manager on the menu's canvas, so it relies on the note and
        // the manager sharing the scene's lifetime.
        daily.Message->Configure(*note->GetGameObject().GetComponent<Button>(),
                                 [&mainMenu] { mainMenu.ShowDailyReward(); });
    }
}
