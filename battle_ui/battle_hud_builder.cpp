// Battle HUD layout: counters top left, wave counter and next-wave panel top centre, menu buttons top right,
// speed controls bottom right.
#include "battle_ui/battle_hud_builder.h"

#include "battle/start_wave_force_button.h"
#include "battle_ui/animate_value_text.h"
#include "battle_ui/battle_keyboard_shortcuts.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_button.h"
#include "battle_ui/tower_menu.h"
#include "battle_ui/unit_next_ico.h"
#include "battle_ui/unit_next_icons_container.h"
#include "core/button_extension.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// An element hanging from one point of its parent (anchor) by its own point (pivot).
RectTransform& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                       Vector2 position, Vector2 size) {
    GameObject& object = parent.CreateChild(name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& Stretched(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.StretchToParent();
    return rect;
}

// Covers the part of the screen clear of notches and rounded corners.
RectTransform& SafeArea(GameObject& parent, const std::string& name) {
    RectTransform& rect = Stretched(parent, name);
    const Rect safe = Screen::SafeArea();
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    rect.SetAnchors({safe.x / screen.x, safe.y / screen.y},
                    {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y});
    return rect;
}

Image& AddImage(GameObject& object, const std::string& sprite) {
    Image& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    return image;
}

Text& AddText(GameObject& object, const BattleHudTheme& theme, int fontSize, TextAnchor alignment,
              const std::string& value) {
    Text& text = object.AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(fontSize);
    text.SetColor(theme.TextColor);
    text.SetAlignment(alignment);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text.SetRaycastTarget(false);
    return text;
}

struct Counter {
    Image* Ico;
    ::Text* Text;
};

// An icon with its number to the right, hanging from the top left at x.
Counter MakeCounter(GameObject& info, const std::string& name, float x, const std::string& sprite,
                    const BattleHudTheme& theme) {
    const float icon = theme.CounterIconSize;
    RectTransform& group = Element(info, name, {0.0f, 1.0f}, {0.0f, 1.0f}, {x, -theme.Margin},
                                   {icon + theme.Spacing + theme.CounterTextWidth, icon});
    GameObject& ico =
        Element(group.GetGameObject(), "Ico", {0.0f, 0.5f}, {0.5f, 0.5f}, {icon * 0.5f, 0.0f}, {icon, icon})
            .GetGameObject();
    Image& image = AddImage(ico, sprite);
    image.SetRaycastTarget(false);
    GameObject& label = Element(group.GetGameObject(), "Text", {0.0f, 0.5f}, {0.0f, 0.5f},
                                {icon + theme.Spacing, 0.0f}, {theme.CounterTextWidth, icon})
                            .GetGameObject();
    Text& text = AddText(label, theme, theme.CounterFontSize, TextAnchor::MiddleLeft, "0");
    return {&image, &text};
}

Button& MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                   Vector2 position, Vector2 size, const std::string& sprite) {
    GameObject& object = Element(parent, name, anchor, pivot, position, size).GetGameObject();
    AddImage(object, sprite);
    return object.AddComponent<Button>();
}

Toggle& MakeToggle(GameObject& parent, const std::string& name, Vector2 position,
                   const BattleHudTheme& theme) {
    const Vector2 size(theme.ButtonSize, theme.ButtonSize);
    GameObject& object = Element(parent, name, {1.0f, 0.5f}, {1.0f, 0.5f}, position, size).GetGameObject();
    AddImage(object, theme.ButtonSprite);
    return object.AddComponent<Toggle>();
}

Template UnitNextIcoTemplate(const BattleHudTheme& theme) {
    return {"UnitNextIco", HashCode("UnitNextIco"), [theme](GameObject& root) {
                RectTransform& rect = RectTransform::Require(root);
                rect.SetSizeDelta({theme.NextIconSize, theme.NextIconSize});
                Image& image = AddImage(root, "");
                root.AddComponent<Button>();
                const float size = theme.NextIconSize;
                GameObject& count = Element(root, "Count", {1.0f, 0.0f}, {1.0f, 0.0f}, Vector2::Zero(),
                                            {size * 0.6f, size * 0.4f})
                                        .GetGameObject();
                Text& text = AddText(count, theme, theme.NextIconFontSize, TextAnchor::LowerRight, "");
                root.AddComponent<UnitNextIco>().Configure({&image, &text});
            }};
}

Template SlotTemplate() {
    return {"UnitNextIcoSlot", HashCode("UnitNextIcoSlot"),
            [](GameObject& root) { RectTransform::Require(root); }};
}

UnitNextIconsContainer& MakeNextWavePanel(GameObject& safeArea, const BattleHudTheme& theme) {
    const float icon = theme.NextIconSize;
    const float columns = static_cast<float>(theme.NextWaveColumns);
    const Vector2 size(columns * icon + (columns - 1.0f) * theme.Spacing, 2.0f * icon + theme.Spacing);
    const float top = theme.Margin + theme.WaveTextSize.y + theme.Spacing;
    GameObject& panel =
        Element(safeArea, "NextWave", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, size).GetGameObject();

    RectTransform& nextWaveState = Stretched(panel, "NextWaveState");
    // Bounces shut about its top edge, where it hangs.
    nextWaveState.SetPivot({0.5f, 1.0f});
    GridLayoutGroup& grid = nextWaveState.GetGameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({icon, icon});
    grid.SetSpacing({theme.Spacing, theme.Spacing});
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    // New icons slide in from just right of the panel and leave the same way.
    RectTransform& waitWaveState =
        Element(panel, "WaitWaveState", {1.0f, 1.0f}, {0.0f, 1.0f}, {theme.Spacing, 0.0f}, {icon, icon});

    UnitNextIconsContainer& container = panel.AddComponent<UnitNextIconsContainer>();
    UnitNextIconsContainer::Settings settings;
    settings.UnitNextIcoTemplate = UnitNextIcoTemplate(theme);
    settings.IcoContainer = SlotTemplate();
    settings.NextWaveState = &nextWaveState;
    settings.WaitWaveState = &waitWaveState;
    settings.Grid = &grid;
    settings.MaxColums = theme.NextWaveColumns;
    container.Configure(settings);
    return container;
}

BattleSpeedControler& MakeSpeedControls(GameObject& bottom, const BattleHudTheme& theme) {
    const float button = theme.ButtonSize;
    GameObject& controls =
        Element(bottom, "SpeedControls", {1.0f, 0.0f}, {1.0f, 0.0f}, {-theme.Margin, theme.Margin},
                {2.0f * button + theme.Spacing, std::max(button, theme.StartWaveButtonSize.y)})
            .GetGameObject();
    Button& startWave = MakeButton(controls, "StartWave", {1.0f, 0.5f}, {1.0f, 0.5f}, Vector2::Zero(),
                                   theme.StartWaveButtonSize, theme.StartWaveSprite);

    Toggle& play = MakeToggle(controls, "Play", {-(button + theme.Spacing), 0.0f}, theme);
    GameObject& playIcon = Stretched(play.GetGameObject(), "Icon").GetGameObject();
    Image& playIco = AddImage(playIcon, theme.PauseSprite);
    playIco.SetRaycastTarget(false);
    play.SetIsOnWithoutNotify(true);

    Toggle& acs = MakeToggle(controls, "Acs", Vector2::Zero(), theme);
    GameObject& check = Stretched(acs.GetGameObject(), "Check").GetGameObject();
    Image& checkImage = AddImage(check, theme.AcsOnSprite);
    checkImage.SetRaycastTarget(false);
    acs.SetGraphic(&checkImage);
    acs.SetIsOnWithoutNotify(false);
    GameObject& label = Stretched(acs.GetGameObject(), "Label").GetGameObject();
    AddText(label, theme, theme.CounterFontSize, TextAnchor::MiddleCenter, "x2");

    // Play and double speed come up once the first wave has been started.
    play.GetGameObject().SetActive(false);
    acs.GetGameObject().SetActive(false);

    BattleSpeedControler& speed = controls.AddComponent<BattleSpeedControler>();
    BattleSpeedControler::Settings settings;
    settings.Play = &play;
    settings.Acs = &acs;
    settings.StartWave = &startWave;
    settings.PlayIco = &playIco;
    settings.PlaySprite = theme.PlaySprite;
    settings.PauseSprite = theme.PauseSprite;
    speed.Configure(settings);
    return speed;
}

StartWaveForceButton& MakeWaveForce(GameObject& bottom, const BattleHudTheme& theme) {
    const float button = theme.WaveForceButtonSize;
    const float controlsWidth = 2.0f * theme.ButtonSize + theme.Spacing;
    GameObject& waveForce =
        Element(bottom, "WaveForce", {1.0f, 0.0f}, {1.0f, 0.0f},
                {-(theme.Margin + controlsWidth + theme.Spacing), theme.Margin}, {button, button})
            .GetGameObject();
    GameObject& callObject =
        Element(waveForce, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::Zero(), {button, button})
            .GetGameObject();
    Image& callIco = AddImage(callObject, theme.WaveForceSprite);
    // The first press arms it (its face lights up and the next wave's roads show), the second calls the
    // wave; a tap elsewhere disarms it, the end of a camera drag does not.
    ButtonExtension& call = callObject.AddComponent<ButtonExtension>();
    ButtonExtension::Settings callSettings;
    callSettings.WithConfirm = true;
    callSettings.Ico = &callIco;
    callSettings.ConfirmSprite = theme.WaveForceConfirmSprite;
    call.Configure(callSettings);
    GameObject& fillObject = Stretched(call.GetGameObject(), "Fill").GetGameObject();
    Image& fill = AddImage(fillObject, theme.WaveForceFillSprite);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Radial360);
    fill.SetRaycastTarget(false);
    GameObject& label = Element(waveForce, "Label", {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, theme.Spacing},
                                {theme.CounterTextWidth, theme.CounterIconSize})
                            .GetGameObject();
    Text& text = AddText(label, theme, theme.CounterFontSize, TextAnchor::MiddleCenter, "");

    StartWaveForceButton& component = waveForce.AddComponent<StartWaveForceButton>();
    StartWaveForceButton::Settings settings;
    settings.Button = &call;
    settings.Label = &label;
    settings.BtnTransform = &call.GetTransform();
    settings.PriceTransform = &label.GetTransform();
    settings.Fill = &fill;
    settings.Text = &text;
    component.Configure(settings);
    return component;
}

Template TowerButtonTemplate(const BattleHudTheme& theme) {
    return {"TowerButton", HashCode("TowerButton"), [theme](GameObject& root) {
                const float size = theme.TowerButtonSize;
                RectTransform::Require(root).SetSizeDelta({size, size});
                AddImage(root, theme.TowerButtonSprite);
                Button& button = root.AddComponent<Button>();
                GameObject& icoObject = Element(root, "Ico", {0.5f, 1.0f}, {0.5f, 1.0f}, Vector2::Zero(),
                                                {size * 0.75f, size * 0.75f})
                                            .GetGameObject();
                Image& ico = AddImage(icoObject, "");
                ico.SetRaycastTarget(false);
                GameObject& priceObject =
                    Element(root, "Price", {0.5f, 0.0f}, {0.5f, 0.0f}, Vector2::Zero(), {size, size * 0.25f})
                        .GetGameObject();
                Text& price =
                    AddText(priceObject, theme, theme.NextIconFontSize, TextAnchor::MiddleCenter, "");
                TowerButton::Settings settings;
                settings.Button = &button;
                settings.Ico = &ico;
                settings.Price = &price;
                settings.WarningColor = theme.PriceWarningColor;
                settings.MaxText = theme.MaxText;
                settings.ErrorSound = theme.ErrorSound;
                root.AddComponent<TowerButton>().Configure(settings);
            }};
}

// A button with its price label along its bottom edge.
std::pair<Button*, Text*> MakePricedButton(GameObject& parent, const std::string& name, float x,
                                           const std::string& sprite, const BattleHudTheme& theme) {
    const float size = theme.TowerButtonSize;
    Button& button =
        MakeButton(parent, name, {1.0f, 0.0f}, {1.0f, 0.0f}, {x, theme.Spacing}, {size, size}, sprite);
    GameObject& price = Element(button.GetGameObject(), "Price", {0.5f, 0.0f}, {0.5f, 0.0f}, Vector2::Zero(),
                                {size, size * 0.25f})
                            .GetGameObject();
    return {&button, &AddText(price, theme, theme.NextIconFontSize, TextAnchor::MiddleCenter, "")};
}

TowerMenu& MakeTowerMenu(GameObject& root, const BattleHudTheme& theme) {
    GameObject& menuObject = Stretched(root, "TowerMenu").GetGameObject();
    GameObject& wrapper = SafeArea(menuObject, "Wrapper").GetGameObject();
    // No graphic: the menu's own raycast hits it, after the interface and the field's tiles.
    Button& closeLayer = Stretched(wrapper, "CloseLayer").GetGameObject().AddComponent<Button>();

    const float size = theme.TowerButtonSize;
    const float columns = static_cast<float>(theme.TowerMenuColumns);
    const float width = columns * size + (columns + 1.0f) * theme.Spacing;
    // Above the bottom row and the early call's bonus label, so all of them can be up at once.
    const float bottom = theme.Margin + std::max(theme.ButtonSize, theme.WaveForceButtonSize) +
                         theme.CounterIconSize + 2.0f * theme.Spacing;
    GameObject& panel = Element(wrapper, "Panel", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, bottom},
                                {width, 2.0f * size + 3.0f * theme.Spacing})
                            .GetGameObject();
    AddImage(panel, theme.TowerMenuSprite).SetPreserveAspect(false);

    RectTransform& buttonsRect = Element(panel, "TowerButtons", {0.5f, 1.0f}, {0.5f, 1.0f},
                                         {0.0f, -theme.Spacing}, {width - 2.0f * theme.Spacing, size});
    HorizontalLayoutGroup& row = buttonsRect.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(theme.Spacing);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);

    GameObject& stats = Element(panel, "Stats", {0.0f, 0.0f}, {0.0f, 0.0f}, {theme.Spacing, theme.Spacing},
                                {width - 5.0f * theme.Spacing - 3.0f * size, size})
                            .GetGameObject();
    const float step = size + theme.Spacing;
    Button& close = MakeButton(panel, "Close", {1.0f, 0.0f}, {1.0f, 0.0f}, {-theme.Spacing, theme.Spacing},
                               {size, size}, theme.CloseSprite);
    const auto [sell, sellPrice] =
        MakePricedButton(panel, "Sell", -theme.Spacing - step, theme.SellSprite, theme);
    const auto [downgrade, downgradePrice] =
        MakePricedButton(panel, "Downgrade", -theme.Spacing - 2.0f * step, theme.DowngradeSprite, theme);
    wrapper.SetActive(false);

    TowerMenu& menu = menuObject.AddComponent<TowerMenu>();
    TowerMenu::Settings settings;
    settings.TowerButtonTemplate = TowerButtonTemplate(theme);
    settings.Wrapper = &wrapper;
    settings.TowerButtons = &buttonsRect.GetTransform();
    settings.StatsPanel = &stats;
    settings.Sell = sell;
    settings.Downgrade = downgrade;
    settings.SellPrice = sellPrice;
    settings.DowngradePrice = downgradePrice;
    settings.Close = &close;
    settings.CloseLayer = &closeLayer;
    menu.Configure(settings);
    return menu;
}

void RequireTheme(const BattleHudTheme& theme) {
    const bool sizes =
        theme.ReferenceResolution.x > 0.0f && theme.ReferenceResolution.y > 0.0f &&
        theme.CounterIconSize > 0.0f && theme.CounterTextWidth > 0.0f && theme.WaveTextSize.x > 0.0f &&
        theme.WaveTextSize.y > 0.0f && theme.ButtonSize > 0.0f && theme.StartWaveButtonSize.x > 0.0f &&
        theme.StartWaveButtonSize.y > 0.0f && theme.NextIconSize > 0.0f && theme.WaveForceButtonSize > 0.0f &&
        theme.TowerButtonSize > 0.0f && theme.Margin >= 0.0f && theme.Spacing >= 0.0f;
    if (!sizes) {
        throw std::invalid_argument(
            "BuildBattleHud: every size of the theme must be positive, and the margin and "
            "spacing at least 0");
    }
    if (theme.TowerMenuColumns < 1) {
        throw std::invalid_argument("BuildBattleHud: the tower menu needs at least 1 column, got " +
                                    std::to_string(theme.TowerMenuColumns));
    }
    if (theme.NextWaveColumns < 1) {
        throw std::invalid_argument("BuildBattleHud: the next-wave panel needs at least 1 column, got " +
                                    std::to_string(theme.NextWaveColumns));
    }
}

} // namespace

InterfacePanel& BuildBattleHud(GameObject& parent, const BattleHudTheme& theme) {
    if (parent.ActiveInHierarchy() && parent.GetScene().IsRunning()) {
        throw std::invalid_argument("BuildBattleHud: the parent \"" + parent.Name() +
                                    "\" is awake; build under an inactive object or in a scene being built, "
                                    "inject, then activate");
    }
    RequireTheme(theme);

    GameObject& root = parent.CreateChild("BattleHud");
    RectTransform::Require(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(theme.SortingOrder);
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(theme.ReferenceResolution);
    // Height kept: wider screens get more room between the corners, never smaller buttons.
    canvas.SetMatchWidthOrHeight(1.0f);

    GameObject& safeArea = SafeArea(root, "SafeArea").GetGameObject();
    CanvasGroup& safeAreaGroup = safeArea.AddComponent<CanvasGroup>();
    GameObject& info = Stretched(safeArea, "Info").GetGameObject();
    Canvas& infoCanvas = info.AddComponent<Canvas>();
    infoCanvas.SetSortingOrder(theme.InfoCanvasSortingOrder);

    const Counter lives = MakeCounter(info, "Lives", theme.Margin, theme.LivesIcoSprite, theme);
    const float moneyX = theme.Margin + theme.CounterIconSize + theme.CounterTextWidth + 2.0f * theme.Spacing;
    const Counter money = MakeCounter(info, "Money", moneyX, theme.MoneyIcoSprite, theme);
    AnimateValueText& moneyValue = money.Text->GetGameObject().AddComponent<AnimateValueText>();
    GameObject& wave =
        Element(info, "Wave", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -theme.Margin}, theme.WaveTextSize)
            .GetGameObject();
    Text& waveText = AddText(wave, theme, theme.CounterFontSize, TextAnchor::MiddleCenter, "0/0");

    const float button = theme.ButtonSize;
    GameObject& menuButtons = Element(safeArea, "MenuButtons", {1.0f, 1.0f}, {1.0f, 1.0f},
                                      {-theme.Margin, -theme.Margin}, {2.0f * button + theme.Spacing, button})
                                  .GetGameObject();
    Button& menu = MakeButton(menuButtons, "Menu", {1.0f, 0.5f}, {1.0f, 0.5f}, Vector2::Zero(),
                              {button, button}, theme.MenuSprite);
    Button& bonusMenu =
        MakeButton(menuButtons, "BonusMenu", {1.0f, 0.5f}, {1.0f, 0.5f}, {-(button + theme.Spacing), 0.0f},
                   {button, button}, theme.BonusMenuSprite);

    UnitNextIconsContainer& nextWave = MakeNextWavePanel(safeArea, theme);

    GameObject& bottom = SafeArea(root, "Bottom").GetGameObject();
    CanvasGroup& bottomGroup = bottom.AddComponent<CanvasGroup>();
    BattleSpeedControler& speed = MakeSpeedControls(bottom, theme);
    StartWaveForceButton& waveForce = MakeWaveForce(bottom, theme);
    TowerMenu& towerMenu = MakeTowerMenu(root, theme);

    InterfacePanel& panel = root.AddComponent<InterfacePanel>();
    InterfacePanel::Settings settings;
    settings.MenuButtons = &menuButtons;
    settings.Menu = &menu;
    settings.BonusMenu = &bonusMenu;
    settings.InfoCanvas = &infoCanvas;
    settings.Live = lives.Text;
    settings.Wave = &waveText;
    settings.Money = &moneyValue;
    settings.LiveIco = lives.Ico;
    settings.MoneyIco = money.Ico;
    settings.BattleSpeedControler = &speed;
    settings.UnitNextIconsContainer = &nextWave;
    settings.StartWaveForceButton = &waveForce;
    settings.TowerMenu = &towerMenu;
    settings.CanvasGroupSafeArea = &safeAreaGroup;
    settings.CanvasGroupBottom = &bottomGroup;
    panel.Configure(settings);
    root.AddComponent<BattleKeyboardShortcuts>().Configure(BattleKeyboardShortcuts::FromHud(root));
    return panel;
}
