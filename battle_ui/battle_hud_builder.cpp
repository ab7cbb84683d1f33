// Battle HUD layout: counters and the wave counter top left, the next-wave panel and menu buttons top right,
// speed controls bottom right.
#include "battle_ui/battle_hud_builder.h"

#include "abilities/ability_title.h"
#include "abilities/ability_title_container.h"
#include "abilities/player_abilities_manager.h"
#include "abilities/skill_button.h"
#include "abilities/support_button.h"
#include "battle/start_wave_force_button.h"
#include "battle_ui/animate_value_text.h"
#include "battle_ui/battle_keyboard_shortcuts.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/hud_canvas_fit.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_button.h"
#include "battle_ui/tower_menu.h"
#include "battle_ui/unit_next_ico.h"
#include "battle_ui/unit_next_icons_container.h"
#include "core/button_custom.h"
#include "core/button_extension.h"
#include "core/info_palette.h"
#include "menus/stat_container.h"
#include "menus/stats_panel.h"
#include "menus/toggle_switch.h"
#include "menus/update_ico.h"
#include "tutorial/tutor_point_activator.h"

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
#include "platform/ui/vertical_layout_group.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// An element hanging from one point of its parent (anchor) by its own point (pivot).
RectTransform& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                       Vector2 position, Vector2 size) {
    // Both anchors are set to the same point, so the size delta is the element's real size and
    // does not follow the parent's. The position runs from that point of the parent to the
    // element's own pivot, with y growing upwards: anchor and pivot {1, 1} with position {-10,
    // -10} put the top right corner 10 units in from the parent's right and top edges. That is why
    // offsets from a top or right edge are negative throughout the layout.
    GameObject& object = parent.CreateChild(name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Fills the parent and has no size of its own. Callers that need an inset or another pivot change
// the returned rect afterwards, as SafeArea, MakeNextWavePanel and MakeAbilities do.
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
    // The safe rectangle comes in pixels while anchors are fractions of the parent, hence the
    // division by the screen size. On a 2000 by 1000 screen with a safe x of 100 and width of
    // 1800, the anchors run from 0.05 to 0.95 across. This holds only under a parent that covers
    // the whole screen, and the fractions are worked out once, when the element is built.
    rect.SetAnchors({safe.x / screen.x, safe.y / screen.y},
                    {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y});
    return rect;
}

// Keeps the sprite's proportions by default, which suits icons and buttons. Panel backgrounds have
// to fill their box whatever its shape, so their callers switch the aspect off again on the
// returned image.
Image& AddImage(GameObject& object, const std::string& sprite) {
    Image& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    return image;
}

// One place for the look of the HUD's texts: theme colour, best fit and no raycasts, so a label
// lying over a button does not take the tap meant for it. Callers adjust the returned text where
// they differ, as the bold tower name and the paler statistic title do.
Text& AddText(GameObject& object, const BattleHudTheme& theme, int fontSize, TextAnchor alignment,
              const std::string& value) {
    Text& text = object.AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(fontSize);
    text.SetColor(theme.TextColor);
    text.SetAlignment(alignment);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // Names and titles differ in length between languages: the longest shrinks to fit its box.
    text.SetResizeTextForBestFit(true);
    // Text may shrink to half its nominal size and never grows past it. The halving is integer
    // division, so 15 gives a minimum of 7, and a size of 1 would give 0 without the lower bound
    // of 1.
    text.SetResizeTextSizes(std::max(1, fontSize / 2), fontSize);
    text.SetRaycastTarget(false);
    return text;
}

// The two parts of a counter that the panel needs later: the number to rewrite and the icon beside
// it. The member Text hides the class of the same name inside the struct, so the type has to be
// written with the global qualifier. The pointers do not own anything; the objects belong to the
// HUD's tree.
struct Counter {
    Image* Ico;
    ::Text* Text;
};

// An icon with its number to the right, hanging from the top left at x.
Counter MakeCounter(GameObject& info, const std::string& name, float x, const std::string& sprite,
                    const BattleHudTheme& theme) {
    // The icon's size is also the height of the group. With an icon of 40, spacing of 5 and text
    // width of 80, the group is 125 wide: the icon is centred at 20, the number starts at 45 and
    // ends flush with the group's right edge. BuildBattleHud repeats this sum to place the next
    // counter, so a change here must be made there too.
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

// The custom button is returned through its Button base, which is enough for wiring clicks. A
// caller that has to pass ButtonCustom settings adds the component itself instead, as the tower
// menu's close layer and the skill buttons do.
Button& MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                   Vector2 position, Vector2 size, const std::string& sprite) {
    GameObject& object = Element(parent, name, anchor, pivot, position, size).GetGameObject();
    AddImage(object, sprite);
    // A custom button, so that while the tutorial points elsewhere it does not react.
    return object.AddComponent<ButtonCustom>();
}

Toggle& MakeToggle(GameObject& parent, const std::string& name, Vector2 position,
                   const BattleHudTheme& theme) {
    // Toggles hang from the middle of the parent's right edge, so the position's x is zero or
    // negative and counts leftwards from there.
    const Vector2 size(theme.ButtonSize, theme.ButtonSize);
    GameObject& object = Element(parent, name, {1.0f, 0.5f}, {1.0f, 0.5f}, position, size).GetGameObject();
    AddImage(object, theme.ButtonSprite);
    // A switch, so that while the tutorial points elsewhere the battle's speed stays as it is.
    ToggleSwitch& toggle = object.AddComponent<ToggleSwitch>();
    ToggleSwitch::Settings settings;
    settings.IsAnimated = false;
    toggle.Configure(settings);
    return toggle;
}

Template UnitNextIcoTemplate(const BattleHudTheme& theme) {
    // The theme is captured by value because the builder function is kept inside the template and
    // can run long after BuildBattleHud has returned, when the caller's theme may be gone. The
    // other templates that read the theme capture it the same way; a reference here would dangle.
    return {"UnitNextIco", HashCode("UnitNextIco"), [theme](GameObject& root) {
                RectTransform& rect = RectTransform::Require(root);
                rect.SetSizeDelta({theme.NextIconSize, theme.NextIconSize});
                Image& image = AddImage(root, "");
                Button& button = root.AddComponent<Button>();
                const float size = theme.NextIconSize;
                // The count sits in the icon's bottom right corner, in a box 60% of its width and
                // 40% of its height. For a 50 unit icon that is 30 by 20.
                GameObject& count = Element(root, "Count", {1.0f, 0.0f}, {1.0f, 0.0f}, Vector2::Zero(),
                                            {size * 0.6f, size * 0.4f})
                                        .GetGameObject();
                Text& text = AddText(count, theme, theme.NextIconFontSize, TextAnchor::LowerRight, "");
                UnitNextIco::Settings settings;
                settings.Image = &image;
                settings.Text = &text;
                settings.Button = &button;
                root.AddComponent<UnitNextIco>().Configure(settings);
            }};
}

// A bare rectangle without a size of its own. It is handed to the icons container next to the real
// icon template, whose instances carry the picture and the button.
Template SlotTemplate() {
    return {"UnitNextIcoSlot", HashCode("UnitNextIcoSlot"),
            [](GameObject& root) { RectTransform::Require(root); }};
}

// Declared ahead because the next-wave statistics need it before its definition further down. Both
// stand in unnamed namespaces of the same source file, which are one namespace, so this names the
// same function.
Template StatContainerTemplate(const BattleHudTheme& theme);

// A tapped next-wave icon's enemy statistics pop up under the panel, two to a row.
StatsPanel& MakeNextWaveStats(GameObject& safeArea, Vector2 anchoredPosition, const BattleHudTheme& theme) {
    // The box is sized for two columns and three rows: two cells across need one gap between them
    // and one pad on either side, which makes three pads, and three rows need four. With cells of
    // 100 by 40 and a spacing of 5 it is 215 by 140. A change of the column count below has to be
    // matched in this sum.
    const float pad = theme.Spacing;
    const Vector2 cell = theme.StatSize;
    RectTransform& rect = Element(safeArea, "NextWaveStats", {1.0f, 1.0f}, {1.0f, 1.0f}, anchoredPosition,
                                  {2.0f * cell.x + 3.0f * pad, 3.0f * cell.y + 4.0f * pad});
    GameObject& object = rect.GetGameObject();
    AddImage(object, theme.TowerMenuSprite).SetPreserveAspect(false);
    GridLayoutGroup& grid = object.AddComponent<GridLayoutGroup>();
    grid.SetCellSize(cell);
    grid.SetSpacing({pad, pad});
    grid.SetPadding(
        {static_cast<int>(pad), static_cast<int>(pad), static_cast<int>(pad), static_cast<int>(pad)});
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    StatsPanel& stats = object.AddComponent<StatsPanel>();
    StatsPanel::Settings settings;
    settings.StatContainerTemplate = StatContainerTemplate(theme);
    stats.Configure(settings);
    // Starts hidden, after its settings are in place. The icons container receives the panel
    // through its own settings and so has the means to open it.
    object.SetActive(false);
    return stats;
}

UnitNextIconsContainer& MakeNextWavePanel(GameObject& safeArea, const BattleHudTheme& theme) {
    const float icon = theme.NextIconSize;
    const float columns = static_cast<float>(theme.NextWaveColumns);
    // Room for two rows of icons, with gaps between icons but none at the outer edges. Six columns
    // of 40 with a spacing of 5 give 265 by 85. The column count must be at least 1, or the gap
    // term turns negative; RequireTheme has checked that by now.
    const Vector2 size(columns * icon + (columns - 1.0f) * theme.Spacing, 2.0f * icon + theme.Spacing);
    // In the top bar, left of the menu buttons, so the icons cover no more of the field than the bar does.
    const float right = theme.Margin + 2.0f * theme.ButtonSize + 2.0f * theme.Spacing;
    GameObject& panel =
        Element(safeArea, "NextWave", {1.0f, 1.0f}, {1.0f, 1.0f}, {-right, -theme.Margin}, size)
            .GetGameObject();

    RectTransform& nextWaveState = Stretched(panel, "NextWaveState");
    // Bounces shut about its top edge, where it hangs.
    nextWaveState.SetPivot({0.5f, 1.0f});
    // Cell size and spacing repeat the values the panel's size was computed from, so a full set of
    // columns fits its width exactly. The grid itself is also passed to the container, along with
    // the same column limit.
    GridLayoutGroup& grid = nextWaveState.GetGameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({icon, icon});
    grid.SetSpacing({theme.Spacing, theme.Spacing});
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    // New icons slide in from just right of the panel and leave the same way.
    RectTransform& waitWaveState =
        Element(panel, "WaitWaveState", {1.0f, 1.0f}, {0.0f, 1.0f}, {theme.Spacing, 0.0f}, {icon, icon});

    // The container sits on the panel, above both states, and is configured last because its
    // settings point at the grid and the two state rectangles built before it. The statistics go
    // under the safe area rather than the panel. Their right edge lines up with the panel's and
    // their top lies one spacing below its bottom: margin 10, height 85 and spacing 5 give an
    // offset of -100.
    UnitNextIconsContainer& container = panel.AddComponent<UnitNextIconsContainer>();
    UnitNextIconsContainer::Settings settings;
    settings.UnitNextIcoTemplate = UnitNextIcoTemplate(theme);
    settings.IcoContainer = SlotTemplate();
    settings.NextWaveState = &nextWaveState;
    settings.WaitWaveState = &waitWaveState;
    settings.Grid = &grid;
    settings.MaxColums = theme.NextWaveColumns;
    settings.StatsPanel =
        &MakeNextWaveStats(safeArea, {-right, -(theme.Margin + size.y + theme.Spacing)}, theme);
    container.Configure(settings);
    return container;
}

BattleSpeedControler& MakeSpeedControls(GameObject& bottom, const BattleHudTheme& theme) {
    // The box is as wide as two square buttons with a gap, and as tall as the taller of those and
    // the start button, since its children are centred on its right edge. MakeWaveForce works out
    // the same width to stand beside it, so the two must be kept in step.
    const float button = theme.ButtonSize;
    GameObject& controls =
        Element(bottom, "SpeedControls", {1.0f, 0.0f}, {1.0f, 0.0f}, {-theme.Margin, theme.Margin},
                {2.0f * button + theme.Spacing, std::max(button, theme.StartWaveButtonSize.y)})
            .GetGameObject();
    // Shares its place at the right edge with the speed toggle built below. They do not cover each
    // other at first because both toggles are switched off before this function returns.
    Button& startWave = MakeButton(controls, "StartWave", {1.0f, 0.5f}, {1.0f, 0.5f}, Vector2::Zero(),
                                   theme.StartWaveButtonSize, theme.StartWaveSprite);

    Toggle& play = MakeToggle(controls, "Play", {-(button + theme.Spacing), 0.0f}, theme);
    GameObject& playIcon = Stretched(play.GetGameObject(), "Icon").GetGameObject();
    // The icon shows what a tap would do, not the present state: the toggle starts on, meaning the
    // battle runs, so it begins with the pause sprite. Both sprites are handed to the controller
    // for later changes.
    Image& playIco = AddImage(playIcon, theme.PauseSprite);
    playIco.SetRaycastTarget(false);
    // Set without notifying, so that giving the toggle its starting state is not taken for a press
    // by the player. The speed toggle below is set to off in the same way.
    play.SetIsOnWithoutNotify(true);

    Toggle& acs = MakeToggle(controls, "Acs", Vector2::Zero(), theme);
    GameObject& check = Stretched(acs.GetGameObject(), "Check").GetGameObject();
    Image& checkImage = AddImage(check, theme.AcsOnSprite);
    checkImage.SetRaycastTarget(false);
    // The check image becomes the toggle's own graphic, which ties it to the on state, while the
    // label is a separate child and stays readable either way. It is assigned before the starting
    // state is set.
    acs.SetGraphic(&checkImage);
    acs.SetIsOnWithoutNotify(false);
    GameObject& label = Stretched(acs.GetGameObject(), "Label").GetGameObject();
    AddText(label, theme, theme.CounterFontSize, TextAnchor::MiddleCenter, "x2");

    // Play and double speed come up once the first wave has been started.
    play.GetGameObject().SetActive(false);
    acs.GetGameObject().SetActive(false);

    // Added once the controls exist, since its settings point at them. It sits on their common
    // parent, which stays active while the two toggles below it are switched off.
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
    // Stands to the left of the speed controls with one spacing between. With margin 10, button 60
    // and spacing 5 the controls take 125 units, so the right edge of this button is 140 in from
    // the safe area's edge.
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
    // The fill is a child stretched over the button's face, drawn as a sweeping circle sector, and
    // it ignores raycasts so that taps still reach the button underneath.
    GameObject& fillObject = Stretched(call.GetGameObject(), "Fill").GetGameObject();
    Image& fill = AddImage(fillObject, theme.WaveForceFillSprite);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Radial360);
    fill.SetRaycastTarget(false);
    // Anchored to the top of the block with its pivot at its own bottom, so it sits above the
    // button and grows upwards. It is a sibling of the button rather than a child, which lets the
    // component move the two separately through their own transforms.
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

// Builds a row or a column by the flag and returns it through the common base, so callers can go
// on to set padding. The cast is needed because the two branches are sibling types, and the
// conditional cannot find a common one by itself.
HorizontalOrVerticalLayoutGroup& Row(GameObject& object, bool vertical, float spacing, TextAnchor alignment) {
    HorizontalOrVerticalLayoutGroup& row =
        vertical ? static_cast<HorizontalOrVerticalLayoutGroup&>(object.AddComponent<VerticalLayoutGroup>())
                 : object.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(spacing);
    row.SetChildAlignment(alignment);
    // The group only places its children. With size control and forced expansion off, they keep
    // the sizes their builders gave them, and spare room stays empty instead of being shared out
    // between them.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    return row;
}

Template LevelStarTemplate(const BattleHudTheme& theme) {
    return {"LevelStar", HashCode("LevelStar"), [theme](GameObject& root) {
                // A star is a square as high as the small font, the same measure MakeUpdateIco
                // uses for the height of the row that holds the stars.
                const float star = theme.SmallFontSize;
                RectTransform::Require(root).SetSizeDelta({star, star});
                AddImage(root, theme.LevelStarSprite).SetRaycastTarget(false);
            }};
}

} // namespace

// Builds a tower or upgrade icon with its level stars along the bottom and the air and ground
// markers in its top corners. Unlike the helpers around it, it stands outside the unnamed
// namespace, so other source files can link to it.
UpdateIco& MakeUpdateIco(GameObject& parent, Vector2 position, float size, const BattleHudTheme& theme,
                         const UpdateIco::Settings& kindSprites) {
    GameObject& root =
        Element(parent, "UpdateIco", {0.5f, 1.0f}, {0.5f, 1.0f}, position, {size, size}).GetGameObject();
    Image& ico = AddImage(Stretched(root, "Ico").GetGameObject(), "");
    ico.SetRaycastTarget(false);
    const float star = static_cast<float>(theme.SmallFontSize);
    RectTransform& level = Element(root, "Level", {0.5f, 0.0f}, {0.5f, 0.0f}, Vector2::Zero(), {size, star});
    // The row is left empty here. The component gets it together with the star template, and the
    // row centres whatever stars are added, without gaps.
    Row(level.GetGameObject(), false, 0.0f, TextAnchor::MiddleCenter);
    const float marker = size * 0.3f;
    GameObject& air =
        Element(root, "Air", {0.0f, 1.0f}, {0.0f, 1.0f}, Vector2::Zero(), {marker, marker}).GetGameObject();
    AddImage(air, theme.AirTypeSprite).SetRaycastTarget(false);
    GameObject& ground =
        Element(root, "Ground", {1.0f, 1.0f}, {1.0f, 1.0f}, Vector2::Zero(), {marker, marker})
            .GetGameObject();
    AddImage(ground, theme.GroundTypeSprite).SetRaycastTarget(false);
    UpdateIco& component = root.AddComponent<UpdateIco>();
    // The caller's settings are copied first and the parts built here are written over them. The
    // order matters: copying afterwards would replace these pointers with the caller's values. Any
    // object pointers the caller had put in these fields are ignored.
    UpdateIco::Settings settings = kindSprites;
    settings.Ico = &ico;
    settings.LevelContainer = &level.GetTransform();
    settings.LevelStarTemplate = LevelStarTemplate(theme);
    settings.AirType = &air;
    settings.GroundType = &ground;
    component.Configure(settings);
    return component;
}

namespace {

// Name along the top, the tower's icon in the middle, the price along the bottom.
Template TowerButtonTemplate(const BattleHudTheme& theme) {
    return {"TowerButton", HashCode("TowerButton"), [theme](GameObject& root) {
                const Vector2 size = theme.TowerButtonSize;
                RectTransform::Require(root).SetSizeDelta(size);
                AddImage(root, theme.TowerButtonSprite).SetPreserveAspect(false);
                Button& button = root.AddComponent<ButtonCustom>();
                // A text line is one and a half times the small font's size, which leaves room
                // above and below the letters. It sets the height of both the name and the price,
                // and so what is left for the icon between them.
                const float line = static_cast<float>(theme.SmallFontSize) * 1.5f;
                GameObject& nameObject =
                    Element(root, "Name", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -6.0f}, {size.x - 8.0f, line})
                        .GetGameObject();
                Text& name = AddText(nameObject, theme, theme.SmallFontSize, TextAnchor::MiddleCenter, "");
                name.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
                name.SetResizeTextForBestFit(true);
                name.SetResizeTextSizes(theme.SmallFontSize / 2, theme.SmallFontSize);
                // The largest square that fits: 8 units free at either side, and in height what
                // the two lines leave after 12 units of gaps (6 over the name, 4 under the price,
                // 2 to spare). For a 120 by 150 button with a font of 16, a line is 24 and the
                // icon is the smaller of 104 and 90, so it spans 30 to 120 from the top, while the
                // price begins at 122.
                const float icon = std::min(size.x - 16.0f, size.y - 2.0f * line - 12.0f);
                UpdateIco& ico = MakeUpdateIco(root, {0.0f, -(line + 6.0f)}, icon, theme);
                GameObject& priceObject =
                    Element(root, "Price", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {size.x, line})
                        .GetGameObject();
                Text& price =
                    AddText(priceObject, theme, theme.NextIconFontSize, TextAnchor::MiddleCenter, "");
                TowerButton::Settings settings;
                settings.Button = &button;
                settings.UpdateIco = &ico;
                settings.Price = &price;
                settings.Name = &name;
                // Read from the palette when a button is built, not when the template is made,
                // unlike the theme values, which are fixed at the moment of capture. A button
                // already built keeps the colour it was given.
                settings.WarningColor = InfoPalette::Current().PriceTooDear;
                settings.MaxText = theme.MaxText;
                settings.ErrorSound = theme.ErrorSound;
                // Pointed at by its tower button rule only, so it names no step of its own.
                settings.TutorPointActivator = &root.AddComponent<TutorPointActivator>();
                root.AddComponent<TowerButton>().Configure(settings);
            }};
}

// One statistic: its icon and value on a row, its title below.
Template StatContainerTemplate(const BattleHudTheme& theme) {
    return {"StatContainer", HashCode("StatContainer"), [theme](GameObject& root) {
                const Vector2 size = theme.StatSize;
                RectTransform::Require(root).SetSizeDelta(size);
                // The icon row takes 55% of the height and the title the rest. A statistic of 100
                // by 40 has a 22 unit icon, its value from 28 to the right edge, and a title 18
                // high underneath, so the two rows meet without overlapping.
                const float icon = size.y * 0.55f;
                GameObject& icoObject =
                    Element(root, "Ico", {0.0f, 1.0f}, {0.0f, 1.0f}, Vector2::Zero(), {icon, icon})
                        .GetGameObject();
                Image& ico = AddImage(icoObject, "");
                ico.SetRaycastTarget(false);
                GameObject& valueObject = Element(root, "Value", {0.0f, 1.0f}, {0.0f, 1.0f},
                                                  {icon + 6.0f, 0.0f}, {size.x - icon - 6.0f, icon})
                                              .GetGameObject();
                Text& value = AddText(valueObject, theme, theme.NextIconFontSize, TextAnchor::MiddleLeft, "");
                GameObject& titleObject = Element(root, "Title", {0.0f, 0.0f}, {0.0f, 0.0f}, Vector2::Zero(),
                                                  {size.x, size.y - icon})
                                              .GetGameObject();
                Text& title = AddText(titleObject, theme, theme.SmallFontSize, TextAnchor::MiddleLeft, "");
                // Overrides the colour AddText has just set, with the same tone at 75% opacity, so
                // that the value stands out against its title.
                title.SetColor(theme.TextColor.WithAlpha(0.75f));
                StatContainer::Settings settings;
                // Builds a sprite name from the theme's prefix and an entry of StatIcoNames. The
                // numbers below are positions in that array, so reordering it would swap icons
                // without any compile error. The reference is to the builder's own copy of the
                // theme, and the helper does not outlive this call.
                const auto id = [&theme](int i) { return theme.StatIcoPrefix + StatIcoNames[i]; };
                settings.DamageBallisticIco = id(0);
                settings.DamageEnergyIco = id(1);
                settings.DamageUniversalIco = id(2);
                settings.SpeedIco = id(3);
                settings.RadiusIco = id(4);
                settings.AuraRadiusIco = id(5);
                settings.SlowDamageIco = id(6);
                settings.EnemyBallisticArmorIco = id(7);
                settings.EnemyEnergyArmorIco = id(8);
                settings.EnemySpeedIco = id(9);
                settings.PriceIco = id(10);
                settings.EnemyTypeGroundIco = id(11);
                settings.EnemyTypeAirIco = id(12);
                settings.DamageText = Terms::StatsDamage;
                settings.SpeedText = Terms::StatsFireRate;
                settings.RadiusText = Terms::StatsRange;
                settings.AuraRadiusText = Terms::StatsAuraRange;
                settings.SlowDamageText = Terms::StatsSlow;
                settings.EnemyArmorText = Terms::StatsArmour;
                settings.EnemySpeedText = Terms::StatsSpeed;
                settings.RewardText = Terms::StatsReward;
                settings.EnemyTypeText = Terms::StatsType;
                settings.Ico = &ico;
                settings.Title = &title;
                settings.Value = &value;
                root.AddComponent<StatContainer>().Configure(settings);
            }};
}

// A square button with its price label along its bottom edge.
std::pair<Button*, Text*> MakePricedButton(GameObject& parent, const std::string& name, float x,
                                           const std::string& sprite, const BattleHudTheme& theme) {
    // Eight units less than the header's height, with 4 of them above the button and 4 below.
    // MakeTowerMenu computes the same value for its close button and for the steps between
    // buttons, so the two formulas must change together.
    const float size = theme.TowerMenuHeaderHeight - 8.0f;
    Button& button = MakeButton(parent, name, {1.0f, 1.0f}, {1.0f, 1.0f}, {x, -4.0f}, {size, size}, sprite);
    GameObject& price = Element(button.GetGameObject(), "Price", {0.5f, 0.0f}, {0.5f, 0.0f}, Vector2::Zero(),
                                {size, size * 0.3f})
                            .GetGameObject();
    return {&button, &AddText(price, theme, theme.SmallFontSize, TextAnchor::MiddleCenter, "")};
}

TowerMenu& MakeTowerMenu(GameObject& root, const BattleHudTheme& theme) {
    // The menu component goes on this outer object, while everything visible hangs under the
    // wrapper. The wrapper can then be switched off to close the menu without switching off the
    // component that has to open it again.
    GameObject& menuObject = Stretched(root, "TowerMenu").GetGameObject();
    GameObject& wrapper = SafeArea(menuObject, "Wrapper").GetGameObject();
    // No graphic: the menu's own raycast hits it, after the interface and the field's tiles.
    ButtonCustom& closeLayer = Stretched(wrapper, "CloseLayer").GetGameObject().AddComponent<ButtonCustom>();
    ButtonCustom::Settings closeLayerSettings;
    closeLayerSettings.IsAnimated = false; // it covers the screen; nothing of it bounces
    closeLayer.Configure(closeLayerSettings);

    const float pad = theme.Spacing;
    const Vector2 button = theme.TowerButtonSize;
    const float columns = static_cast<float>(theme.TowerMenuColumns);
    // The width inside the padding, shared by the header, the statistics and the button row. Four
    // columns of 100 with a spacing of 10 give 430 inside and 450 for the whole panel. The panel's
    // height counts the header, one row of tower buttons and three pads: above, between and below.
    const float inner = columns * button.x + (columns - 1.0f) * pad;
    const float width = inner + 2.0f * pad;
    // Until a tile is picked it waits at the bottom centre; the menu then keeps it beside the tile.
    RectTransform& panelRect = Element(wrapper, "Panel", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, theme.Margin},
                                       {width, theme.TowerMenuHeaderHeight + button.y + 3.0f * pad});
    GameObject& panel = panelRect.GetGameObject();
    AddImage(panel, theme.TowerMenuSprite).SetPreserveAspect(false);
    // The column places the panel's children from top to bottom in the order they are created, so
    // header, statistics and tower buttons must be built in that order. Padding takes whole units:
    // a fractional spacing is cut down, 7.5 becoming 7.
    Row(panel, true, pad, TextAnchor::UpperCenter)
        .SetPadding(
            {static_cast<int>(pad), static_cast<int>(pad), static_cast<int>(pad), static_cast<int>(pad)});

    // The header: the name on the left, downgrade, sell and close on the right.
    GameObject& header = Element(panel, "Header", {0.5f, 1.0f}, {0.5f, 1.0f}, Vector2::Zero(),
                                 {inner, theme.TowerMenuHeaderHeight})
                             .GetGameObject();
    // Side of the square header buttons. The title gets what three of them with their gaps leave:
    // with an inner width of 430, a header of 48 and a pad of 10, it starts at 8 and is 272 wide,
    // so it ends at 280, while the leftmost button begins at 290.
    const float small = theme.TowerMenuHeaderHeight - 8.0f;
    GameObject& titleObject = Element(header, "Title", {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f},
                                      {inner - 3.0f * (small + pad) - 8.0f, theme.TowerMenuHeaderHeight})
                                  .GetGameObject();
    Text& title = AddText(titleObject, theme, theme.TowerNameFontSize, TextAnchor::MiddleLeft, "");
    title.SetFontStyle(FontStyle::Bold);

    GameObject& statsObject =
        Element(panel, "Stats", {0.5f, 1.0f}, {0.5f, 1.0f}, Vector2::Zero(), {inner, theme.StatSize.y})
            .GetGameObject();
    Row(statsObject, false, pad, TextAnchor::MiddleLeft);
    StatsPanel& stats = statsObject.AddComponent<StatsPanel>();
    StatsPanel::Settings statsSettings;
    statsSettings.StatContainerTemplate = StatContainerTemplate(theme);
    stats.Configure(statsSettings);

    // Left empty here; the menu gets this row as the parent for its tower buttons, together with
    // the template to build them from.
    RectTransform& buttonsRect =
        Element(panel, "TowerButtons", {0.5f, 1.0f}, {0.5f, 1.0f}, Vector2::Zero(), {inner, button.y});
    Row(buttonsRect.GetGameObject(), false, pad, TextAnchor::MiddleLeft);

    // Distance from one header button to the next, counted leftwards from the header's right edge.
    // With a side of 40 and a pad of 10, close has its right edge at 0, sell at -50 and downgrade
    // at -100.
    const float step = small + pad;
    Button& close = MakeButton(header, "Close", {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -4.0f}, {small, small},
                               theme.CloseSprite);
    const auto [sell, sellPrice] = MakePricedButton(header, "Sell", -step, theme.SellSprite, theme);
    const auto [downgrade, downgradePrice] =
        MakePricedButton(header, "Downgrade", -2.0f * step, theme.DowngradeSprite, theme);
    // Closed from the start. It is switched off after its contents are complete, and the pointers
    // taken to them stay valid, since an inactive object still exists.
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
    settings.Panel = &panelRect;
    settings.Title = &title;
    settings.EmptyTitle = theme.EmptyTileTitle;
    menu.Configure(settings);
    return menu;
}

// One skill or support button: its face, the charge fill over it, the kind's icon and the uses held in a
// badge on its top right corner.
struct AbilityFace {
    // Handles to the pieces of one button, shared by the skill and support buttons, which add
    // different components to the same face. The struct owns none of them; the objects live in the
    // row's tree.
    GameObject* Root;
    Image* Face;
    Image* Fill;
    Image* Ico;
    ::Text* Count;
    GameObject* CountObject;
};

AbilityFace MakeAbilityFace(GameObject& row, const std::string& name, float x, const std::string& icon,
                            const BattleHudTheme& theme) {
    const float size = theme.ButtonSize;
    GameObject& root =
        Element(row, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, 0.0f}, {size, size}).GetGameObject();
    Image& face = AddImage(root, theme.AbilityButtonSprite);
    // The pieces are created from back to front: face, charge fill, icon, badge. The fill
    // therefore tints the face but not the icon. Fill, icon and badge ignore raycasts, which
    // leaves the face as the one image here that takes the tap.
    Image& fill = AddImage(Stretched(root, "Fill").GetGameObject(), theme.AbilityFillSprite);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Vertical);
    fill.SetRaycastTarget(false);
    GameObject& icoObject =
        Element(root, "Ico", {0.5f, 0.5f}, {0.5f, 0.5f}, Vector2::Zero(), {size * 0.7f, size * 0.7f})
            .GetGameObject();
    Image& ico = AddImage(icoObject, icon);
    ico.SetRaycastTarget(false);
    // The badge is centred slightly inside the button's corner and hangs over its edges. On a
    // button of 100 it is 42 wide with its centre 12.6 in from the top and right, so 8.4 units
    // stick out on both sides.
    const float badge = size * 0.42f;
    GameObject& countObject =
        Element(root, "Count", {1.0f, 1.0f}, {0.5f, 0.5f}, {-badge * 0.3f, -badge * 0.3f}, {badge, badge})
            .GetGameObject();
    AddImage(countObject, theme.AbilityCountSprite).SetRaycastTarget(false);
    Text& count = AddText(Stretched(countObject, "Text").GetGameObject(), theme, theme.SmallFontSize,
                          TextAnchor::MiddleCenter, "0");
    // The badge starts hidden, and its object is returned apart from the text, so that the button
    // can hide the background together with the number.
    countObject.SetActive(false);
    return {&root, &face, &fill, &ico, &count, &countObject};
}

void MakeSkillButton(GameObject& row, const std::string& name, float x, AbilityTypes type,
                     const std::string& icon, const std::string& title, const BattleHudTheme& theme) {
    // The face is built with the plain sprite, which is also the one used for the closed state
    // below, so the button looks right before anything has set its state.
    const AbilityFace face = MakeAbilityFace(row, name, x, icon, theme);
    // Charging it shows its plain face and a tap says so; ready, it lights up.
    ButtonCustom& button = face.Root->AddComponent<ButtonCustom>();
    ButtonCustom::Settings buttonSettings;
    buttonSettings.Background = face.Face;
    buttonSettings.NormalBackground = theme.AbilityButtonReadySprite;
    buttonSettings.CloseBackground = theme.AbilityButtonSprite;
    button.Configure(buttonSettings);
    SkillButton::Settings settings;
    settings.Type = type;
    settings.Fill = face.Fill;
    settings.Ico = face.Ico;
    settings.Button = &button;
    settings.CountText = face.Count;
    settings.CountTextObject = face.CountObject;
    settings.SkillText = title;
    settings.ActiveSkill = theme.ActiveSkillSound;
    settings.DisableSkill = theme.DisableSkillSound;
    face.Root->AddComponent<SkillButton>().Configure(settings);
}

void MakeSupportButton(GameObject& row, const std::string& name, float x, AbilityTypes type,
                       const std::string& icon, const Template& area, const BattleHudTheme& theme) {
    // No button component is added here, unlike for the skills: SupportButton gets the face's
    // parts and the area template, but no button in its settings.
    const AbilityFace face = MakeAbilityFace(row, name, x, icon, theme);
    SupportButton::Settings settings;
    settings.SupportAreaTemplate = area;
    settings.Type = type;
    settings.Fill = face.Fill;
    settings.Ico = face.Ico;
    settings.CountText = face.Count;
    settings.CountTextObject = face.CountObject;
    settings.ClickEffect = theme.SupportClickSound;
    settings.ClickDisableEffect = theme.SupportDisableSound;
    settings.CallSupportEffect = theme.CallSupportSound;
    face.Root->AddComponent<SupportButton>().Configure(settings);
}

Template AbilityTitleTemplate(const BattleHudTheme& theme) {
    return {"AbilityTitle", HashCode("AbilityTitle"), [theme](GameObject& root) {
                RectTransform::Require(root).SetSizeDelta(theme.AbilityTitleSize);
                GameObject& panel = Stretched(root, "Panel").GetGameObject();
                AddImage(panel, theme.AbilityTitleSprite).SetPreserveAspect(false);
                panel.GetComponent<Image>()->SetRaycastTarget(false);
                // Three quarters of the counter font, multiplied before dividing because integer 3
                // / 4 alone would be 0. A size of 30 gives 22, as the result is cut to a whole
                // number. The text hangs under the panel, not the root, so it moves along when the
                // component animates the panel's transform.
                Text& text = AddText(Stretched(panel, "Text").GetGameObject(), theme,
                                     theme.CounterFontSize * 3 / 4, TextAnchor::MiddleCenter, "");
                AbilityTitle::Settings settings;
                settings.Title = &text;
                settings.TitleTransform = &panel.GetTransform();
                settings.WaitText = theme.AbilityWaitText;
                root.AddComponent<AbilityTitle>().Configure(settings);
            }};
}

Template AbilityTitleSlotTemplate(const BattleHudTheme& theme) {
    // An empty place of exactly a title's size. The column does not size its children, so the size
    // has to be set here for a slot to keep its room in the layout.
    return {"AbilityTitleSlot", HashCode("AbilityTitleSlot"),
            [theme](GameObject& root) { RectTransform::Require(root).SetSizeDelta(theme.AbilityTitleSize); }};
}

// The skill and support buttons bottom left, their titles in a column under the next wave's icons, and the
// rectangle between the bars where air support may be called; the battle's skill flags live on the HUD's
// root.
void MakeAbilities(GameObject& root, GameObject& safeArea, GameObject& bottom, const BattleHudTheme& theme) {
    const float button = theme.ButtonSize;
    // The row is always four buttons wide and its places are fixed. With a button of 60 and a
    // spacing of 5 they start at 0, 65, 130 and 195.
    GameObject& row = Element(bottom, "Abilities", {0.0f, 0.0f}, {0.0f, 0.0f}, {theme.Margin, theme.Margin},
                              {4.0f * button + 3.0f * theme.Spacing, button})
                          .GetGameObject();
    const float step = button + theme.Spacing;
    MakeSkillButton(row, "DamageX2", 0.0f, AbilityTypes::X2DamageSkill, theme.DamageX2Sprite,
                    theme.DamageX2Title, theme);
    MakeSkillButton(row, "SpeedX2", step, AbilityTypes::X2SpeedSkill, theme.SpeedX2Sprite, theme.SpeedX2Title,
                    theme);
    // A support button is built only if the theme supplies the area it places on the field. The
    // other buttons do not move up to close the gap: without the damage support, the slowing one
    // still stands in the fourth place.
    if (theme.SupportDamageAreaTemplate.IsValid()) {
        MakeSupportButton(row, "SupportDamage", 2.0f * step, AbilityTypes::SupportDamage,
                          theme.SupportDamageSprite, theme.SupportDamageAreaTemplate, theme);
    }
    if (theme.SupportSlowAreaTemplate.IsValid()) {
        MakeSupportButton(row, "SupportSlow", 3.0f * step, AbilityTypes::SupportSlow, theme.SupportSlowSprite,
                          theme.SupportSlowAreaTemplate, theme);
    }

    const Vector2 title = theme.AbilityTitleSize;
    // The column hangs one spacing below the next-wave icons: their two rows end at margin + 2
    // icons + 1 spacing, and this starts one spacing further down. It has room for four titles
    // with three gaps between them.
    RectTransform& titles =
        Element(safeArea, "AbilityTitles", {0.5f, 1.0f}, {0.5f, 1.0f},
                {0.0f, -(theme.Margin + 2.0f * theme.NextIconSize + 2.0f * theme.Spacing)},
                {title.x, 4.0f * title.y + 3.0f * theme.Spacing});
    Row(titles.GetGameObject(), true, theme.Spacing, TextAnchor::UpperCenter);
    AbilityTitleContainer& container = titles.GetGameObject().AddComponent<AbilityTitleContainer>();
    // The title comes first and the slot second. Both are of the same type, so swapping them would
    // compile and go unnoticed until the titles appeared.
    container.Configure({AbilityTitleTemplate(theme), AbilityTitleSlotTemplate(theme)});

    // Clear of the top bar and of the bottom one, where a release cancels the strike.
    RectTransform& bounds = Stretched(safeArea, "SupportBounds");
    // The height kept free at top and bottom: the margin, one button and one spacing. With 10, 60
    // and 5, the bounds begin 75 units in from either edge of the safe area. The upper offset is
    // negative because it is measured from the top edge upwards.
    const float bar = theme.Margin + button + theme.Spacing;
    bounds.SetOffsetMin({0.0f, bar});
    bounds.SetOffsetMax({0.0f, -bar});
    root.AddComponent<PlayerAbilitiesManager>().Configure({&container, &bounds});
}

// Checks the measures the layout is computed from, before any object is created. The comparisons
// are written so that NaN fails them as well, since a comparison with NaN is false. Margin and
// spacing may be 0, which simply sets elements edge to edge.
void RequireTheme(const BattleHudTheme& theme) {
    const bool sizes = theme.ReferenceResolution.x > 0.0f && theme.ReferenceResolution.y > 0.0f &&
                       theme.CounterIconSize > 0.0f && theme.CounterTextWidth > 0.0f &&
                       theme.WaveTextSize.x > 0.0f && theme.WaveTextSize.y > 0.0f &&
                       theme.ButtonSize > 0.0f && theme.StartWaveButtonSize.x > 0.0f &&
                       theme.StartWaveButtonSize.y > 0.0f && theme.NextIconSize > 0.0f &&
                       theme.WaveForceButtonSize > 0.0f && theme.TowerButtonSize.x > 0.0f &&
                       theme.TowerButtonSize.y > 0.0f && theme.StatSize.x > 0.0f && theme.StatSize.y > 0.0f &&
                       theme.TowerMenuHeaderHeight > 0.0f && theme.Margin >= 0.0f && theme.Spacing >= 0.0f;
    if (!sizes) {
        throw std::invalid_argument(
            "BuildBattleHud: every size of the theme must be positive, and the margin and "
            "spacing at least 0");
    }
    // With no columns, the gap term (columns - 1) * spacing would be negative and the panel's
    // inner width would come out below zero. The next-wave panel uses the same formula and has the
    // same limit.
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
    // Components are added first and configured afterwards, so none of them may wake in between.
    // Under an inactive parent, or in a scene that is not running yet, they wait until the whole
    // HUD is wired and injected. Both this check and the theme's come before the first child is
    // created, so a refused call leaves the parent unchanged.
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
    // Height kept: wider screens get more room between the corners, never smaller buttons; a screen too
    // narrow for the layout (a portrait window) gets the layout at its minimum width across.
    root.AddComponent<HudCanvasFit>().Configure(canvas, theme.MinLayoutWidth);

    // The HUD is split into two groups that can be faded or blocked separately: this one for the
    // counters, menu buttons and next-wave panel, and the bottom one for the battle controls. The
    // tower menu and the messages hang directly from the root and belong to neither.
    GameObject& safeArea = SafeArea(root, "SafeArea").GetGameObject();
    CanvasGroup& safeAreaGroup = safeArea.AddComponent<CanvasGroup>();
    GameObject& info = Stretched(safeArea, "Info").GetGameObject();
    // The counters get a canvas of their own, so that their sorting order can be changed apart
    // from the rest of the HUD. InterfacePanel receives it for that reason among its settings.
    Canvas& infoCanvas = info.AddComponent<Canvas>();
    infoCanvas.SetSortingOrder(theme.InfoCanvasSortingOrder);

    const Counter lives = MakeCounter(info, "Lives", theme.Margin, theme.LivesIcoSprite, theme);
    // The previous counter ends at margin + icon + spacing + text width, and the second spacing is
    // the gap between the two. With 10, 40, 5 and 80, lives ends at 135 and money starts at 140.
    // The wave text follows by the same rule, at 270.
    const float moneyX = theme.Margin + theme.CounterIconSize + theme.CounterTextWidth + 2.0f * theme.Spacing;
    const Counter money = MakeCounter(info, "Money", moneyX, theme.MoneyIcoSprite, theme);
    // Sits on the same object as the number it animates. The panel is later given this component
    // rather than the text, so changes of money go through the counting, while lives and the wave
    // are written to their texts directly.
    AnimateValueText& moneyValue = money.Text->GetGameObject().AddComponent<AnimateValueText>();
    // The battle's first money is shown without a sound; every later change ticks while it counts.
    moneyValue.SetSound(theme.MoneyCounterSound, true);
    GameObject& wave =
        Element(
            info, "Wave", {0.0f, 1.0f}, {0.0f, 1.0f},
            {moneyX + theme.CounterIconSize + theme.CounterTextWidth + 2.0f * theme.Spacing, -theme.Margin},
            theme.WaveTextSize)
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

    // Built after the menu buttons but not measured from them: MakeNextWavePanel works out their
    // width again from the theme. Adding a third menu button means widening that sum as well.
    UnitNextIconsContainer& nextWave = MakeNextWavePanel(safeArea, theme);

    GameObject& bottom = SafeArea(root, "Bottom").GetGameObject();
    CanvasGroup& bottomGroup = bottom.AddComponent<CanvasGroup>();
    BattleSpeedControler& speed = MakeSpeedControls(bottom, theme);
    StartWaveForceButton& waveForce = MakeWaveForce(bottom, theme);
    // Needs both groups to exist: the buttons go into the bottom one, the titles and the support
    // bounds into the safe area, and the manager onto the root.
    MakeAbilities(root, safeArea, bottom, theme);
    TowerMenu& towerMenu = MakeTowerMenu(root, theme);
    // The tutorial's small messages, above the rest and apart from the groups the tutorial hides.
    SafeArea(root, "Messages").GetGameObject().SetTag("Messages");

    // The panel ties the parts together and is the one handle the caller gets back. Its settings
    // hold plain pointers into the tree under the root, so they stay valid as long as the HUD's
    // objects do, and destroying the HUD's root ends them all together.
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
    settings.LoseLifeSound = theme.LoseLifeSound;
    settings.StartWaveSound = theme.StartWaveSound;
    panel.Configure(settings);
    // Comes last because the shortcuts are worked out from the root alone: whatever is looked up
    // in the tree must already be built and configured by now.
    root.AddComponent<BattleKeyboardShortcuts>().Configure(BattleKeyboardShortcuts::FromHud(root));
    return panel;
}
