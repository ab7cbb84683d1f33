// The developer panel laid out in rows of plain buttons (a developer tool needs no art), the developer
// corner of the popup service and the battle's test-save buttons. The corner's marks (DEV, LOG, SAVE, LOAD)
// are the same in every language.
#include "scenes/devtools_templates.h"

#include "core/canvas_sort_order.h"
#include "core/localization_terms.h"
#include "devtools/cheat_number_field.h"
#include "devtools/cheats_popup.h"
#include "devtools/fps_meter.h"
#include "devtools/test_save_manager.h"
#include "menus/popup_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <algorithm>
#include <string>

namespace {

using PopupLayout::Element;

// Builds the developer tools' interface from flat coloured boxes and captions: the cheats popup,
// the developer corner and the test-save buttons. Small helpers place a widget from its parent's
// top left corner, and the builders put them together, collect pointers in a settings object and
// pass that to the controlling component at the end. Register makes the corner at once but leaves
// the popup as a template to be built later. The test-save buttons belong to a scene instead, and
// share the corner's button size and height so that the two sets fit together on screen.
const Color PanelColor{0.09f, 0.10f, 0.15f, 0.97f};
const Color ButtonColor{0.25f, 0.31f, 0.48f, 1.0f};
const Color GoColor{0.20f, 0.50f, 0.30f, 1.0f};
const Color StopColor{0.58f, 0.22f, 0.22f, 1.0f};
const Color FieldColor{0.04f, 0.04f, 0.07f, 1.0f};
constexpr int FontSize = 30;
constexpr float RowHeight = 64.0f;
// The distance from one row's top to the next, so rows 64 high keep 16 free between them.
constexpr float RowPitch = 80.0f;
constexpr float Gap = 12.0f;
// Hung from the top of the screen, clear of the developer corner at the bottom left.
const Vector2 PanelSize{1860.0f, 770.0f};
// Used by both the developer corner and the test-save buttons; the second row's height and the log
// viewer's are worked out from it.
const Vector2 CornerButton{150.0f, 70.0f};

int DeveloperSortingOrder() {
    return CanvasSortOrder::SortingOrderOf(CanvasSortOrder::CanvasOrder::Cheats, 0);
}

// Everything below is placed from the parent's top left corner, x to the right and y down.
RectTransform& At(GameObject& parent, const std::string& name, Vector2 topLeft, Vector2 size) {
    // Anchor and pivot are the top left corner, where y grows upwards, so y is negated: a top left
    // of {30, 100} becomes the position {30, -100}.
    return Element(parent, name, {0.0f, 1.0f}, {0.0f, 1.0f}, {topLeft.x, -topLeft.y}, size);
}

// A caption is a term shown in the current language, or, for numbers and the corner's short marks, a text.
enum class Shown { Term, Text };

// The text goes on a child named "Label", not on the object itself, so an object can carry an
// Image and a caption together. One call makes one label, so a second call on the same object
// would lay another over it.
Text& Caption(GameObject& object, std::string_view caption, TextAnchor alignment, const PopupTheme& theme,
              Shown shown = Shown::Term) {
    GameObject& label = object.CreateChild("Label");
    RectTransform::Require(label).StretchToParent();
    // The label is stretched, so a negative size delta is an inset shared by opposite sides: 6
    // left and right, 4 above and below. A button of 130 by 64 gets a label of 118 by 56.
    RectTransform::Require(label).SetSizeDelta({-12.0f, -8.0f});
    Text& text = shown == Shown::Term
                     ? PopupLayout::AddTerm(label, caption, FontSize, theme.TextColor, theme)
                     : PopupLayout::AddText(label, std::string(caption), FontSize, theme.TextColor, theme);
    text.SetAlignment(alignment);
    return text;
}

// The image gives the button its face, and the caption is made as a child. Only the button is
// returned, so a caller that needs the text has to look for it below the button.
Button& PlainButton(GameObject& parent, const std::string& name, std::string_view caption, Vector2 topLeft,
                    Vector2 size, Color color, const PopupTheme& theme, Shown shown = Shown::Term) {
    GameObject& object = At(parent, name, topLeft, size).GetGameObject();
    object.AddComponent<Image>().SetColor(color);
    Button& button = object.AddComponent<Button>();
    Caption(object, caption, TextAnchor::MiddleCenter, theme, shown);
    return button;
}

// Named after the term's last part: "Devtools/PlayerMoney" is "PlayerMoneyLabel".
void RowLabel(GameObject& parent, std::string_view caption, Vector2 topLeft, float width,
              const PopupTheme& theme) {
    // A caption without a slash is kept whole: rfind then gives npos, and adding 1 wraps it round
    // to 0.
    const std::string name = std::string(caption.substr(caption.rfind('/') + 1)) + "Label";
    GameObject& object = At(parent, name, topLeft, {width, RowHeight}).GetGameObject();
    Caption(object, caption, TextAnchor::MiddleLeft, theme);
}

// Buttons side by side from a point, each of the given width.
class ButtonRow {
public:
    // The row keeps references to the parent and the theme, so it must not outlive them. It copies
    // the start point, so changing the caller's y afterwards does not move it.
    ButtonRow(GameObject& parent, Vector2 start, float width, const PopupTheme& theme)
        : _parent(parent), _next(start), _width(width), _theme(theme) {}

    Button& Add(const std::string& name, std::string_view caption, Color color = ButtonColor,
                Shown shown = Shown::Term) {
        Button& button =
            PlainButton(_parent, name, caption, _next, {_width, RowHeight}, color, _theme, shown);
        // The next button starts one width and one gap further on: from 340 with a width of 130
        // the buttons stand at 340, 482, 624 and 766. Nothing wraps or stops at the panel's edge,
        // so the caller must check that the row fits.
        _next.x += _width + Gap;
        return button;
    }

private:
    GameObject& _parent;
    Vector2 _next;
    float _width;
    const PopupTheme& _theme;
};

// Lays out four pieces with a gap between neighbours: minus from 0 to 60, value from 72 to 222,
// plus from 234 to 294 and step from 306 to 416. The object's width is the same sum, 416, so a
// change to one width has to be carried into the offsets after it.
CheatNumberField& NumberField(GameObject& parent, const std::string& name, Vector2 topLeft,
                              const PopupTheme& theme) {
    constexpr float small = 60.0f;
    constexpr float value = 150.0f;
    constexpr float step = 110.0f;
    GameObject& object =
        At(parent, name, topLeft, {small * 2.0f + value + step + Gap * 3.0f, RowHeight}).GetGameObject();
    CheatNumberField::Settings settings;
    settings.Minus =
        &PlainButton(object, "Minus", "-", {0.0f, 0.0f}, {small, RowHeight}, ButtonColor, theme, Shown::Text);
    GameObject& shown = At(object, "Value", {small + Gap, 0.0f}, {value, RowHeight}).GetGameObject();
    shown.AddComponent<Image>().SetColor(FieldColor);
    settings.Value = &Caption(shown, "0", TextAnchor::MiddleCenter, theme, Shown::Text);
    settings.Plus = &PlainButton(object, "Plus", "+", {small + value + Gap * 2.0f, 0.0f}, {small, RowHeight},
                                 ButtonColor, theme, Shown::Text);
    settings.Step = &PlainButton(object, "Step", "", {small * 2.0f + value + Gap * 3.0f, 0.0f},
                                 {step, RowHeight}, ButtonColor, theme, Shown::Text);
    // PlainButton hands back only the button, so its caption is fetched from the child that
    // Caption made.
    settings.StepText = settings.Step->GetGameObject().GetComponentInChildren<Text>(true);
    CheatNumberField& field = object.AddComponent<CheatNumberField>();
    field.Configure(settings);
    return field;
}

// The box is the pressed part and the mark inside it is what the toggle shows as its state. The
// mark is inset by 10 on each side, 44 in a box of 64, and ignores raycasts so that a press on it
// still reaches the box.
Toggle& Switch(GameObject& parent, const std::string& name, Vector2 topLeft) {
    GameObject& object = At(parent, name, topLeft, {RowHeight, RowHeight}).GetGameObject();
    object.AddComponent<Image>().SetColor(ButtonColor);
    GameObject& check = object.CreateChild("Check");
    RectTransform::Require(check).StretchToParent();
    RectTransform::Require(check).SetSizeDelta({-20.0f, -20.0f});
    Image& mark = check.AddComponent<Image>();
    mark.SetColor(GoColor);
    mark.SetRaycastTarget(false);
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetGraphic(&mark);
    return toggle;
}

// A panel wider than the safe area (a 4:3 screen is 1440 units wide) is shown smaller as a whole, still
// hanging from the top. The safe area is scaled, not the panel, whose scale the opening animation sets.
void FitToSafeArea(RectTransform& safe, const PopupTheme& theme) {
    const Rect area = Screen::SafeArea();
    // Turns screen pixels into canvas units by height: with a reference height of 1080, a screen
    // of 1024 by 768 has 1.40625 units to a pixel and is 1440 units wide. This agrees with the
    // canvas only while the canvas scales by height as well.
    const float unitsPerPixel = theme.ReferenceResolution.y / static_cast<float>(Screen::Height());
    // The panel keeps one Spacing free on both sides and is never enlarged. With 1440 units and a
    // Spacing of 20 the fit is 1400 / 1860, about 0.75. The screen is measured once, while the
    // popup is being built.
    const float fit = std::min(1.0f, (area.width * unitsPerPixel - 2.0f * theme.Spacing) / PanelSize.x);
    if (fit < 1.0f) {
        // Scaling works about the pivot, so it is moved to the middle of the top edge; about the
        // centre, the panel would shrink away from the top.
        safe.SetPivot({0.5f, 1.0f});
        safe.GetTransform().SetLocalScale({fit, fit, 1.0f});
    }
}

// Lays the panel out from top to bottom with one running y, which the row lambdas share by
// reference and move on. The addresses of the widgets go into s as they are made, and the popup
// gets s only once it is filled. The order of the calls is therefore the order of the rows on
// screen.
void BuildCheatsPopup(GameObject& root, const PopupTheme& theme) {
    RectTransform::Require(root).StretchToParent();
    GameObject& background = root.CreateChild("Background");
    RectTransform::Require(background).StretchToParent();
    Image& dim = background.AddComponent<Image>();
    dim.SetColor(theme.BackgroundColor);
    RectTransform& safe = PopupLayout::SafeArea(root);
    RectTransform& contentRect = Element(safe.GetGameObject(), "Content", {0.5f, 1.0f}, {0.5f, 1.0f},
                                         {0.0f, -theme.Spacing}, PanelSize);
    FitToSafeArea(safe, theme);
    GameObject& content = contentRect.GetGameObject();
    content.AddComponent<Image>().SetColor(PanelColor);

    CheatsPopup::Settings s;
    s.Content = &contentRect.GetTransform();
    GameObject& title = At(content, "Title", {30.0f, 10.0f}, {800.0f, RowHeight}).GetGameObject();
    Caption(title, Terms::DevtoolsTitle, TextAnchor::MiddleLeft, theme).SetColor(theme.TitleColor);
    // The button is 180 wide and ends 30 before the panel's right edge, so it starts at 1650.
    s.Close = &PlainButton(content, "Close", Terms::CommonClose, {PanelSize.x - 30.0f - 180.0f, 10.0f},
                           {180.0f, RowHeight}, StopColor, theme);

    // The three number rows across the whole panel.
    constexpr float labelWidth = 300.0f;
    constexpr float stepsX = 340.0f;
    constexpr float stepWidth = 130.0f;
    // Four step buttons take 4 * 142 = 568 from 340, and 20 more gives 928. The number field is
    // 416 wide and ends at 1344, which is clear of the OK button at 1428.
    constexpr float fieldX = stepsX + 4.0f * (stepWidth + Gap) + 20.0f;
    constexpr float okX = fieldX + 500.0f;
    float y = 100.0f;
    // The last four parameters are references to members of s, so the new widgets' addresses land
    // there directly. The name is put before the button names to tell the two money rows apart.
    const auto moneyRow = [&](const std::string& name, std::string_view caption,
                              CheatsPopup::StepButtons& big, CheatsPopup::StepButtons& mini,
                              CheatNumberField*& input, Button*& ok) {
        RowLabel(content, caption, {30.0f, y}, labelWidth, theme);
        ButtonRow steps(content, {stepsX, y}, stepWidth, theme);
        // The popup writes the amounts on them.
        big.Minus = &steps.Add(name + " BigMinus", "", ButtonColor, Shown::Text);
        // Buttons are placed in the order they are added, so the small steps have to come between
        // the big minus and the big plus.
        mini.Minus = &steps.Add(name + " MiniMinus", "", ButtonColor, Shown::Text);
        mini.Plus = &steps.Add(name + " MiniPlus", "", ButtonColor, Shown::Text);
        big.Plus = &steps.Add(name + " BigPlus", "", ButtonColor, Shown::Text);
        input = &NumberField(content, name + " Input", {fieldX, y}, theme);
        ok = &PlainButton(content, name + " Ok", Terms::DevtoolsAdd, {okX, y}, {110.0f, RowHeight}, GoColor,
                          theme);
        y += RowPitch;
    };
    moneyRow("Money", Terms::DevtoolsPlayerMoney, s.HardBig, s.HardMini, s.HardInput, s.HardOk);
    moneyRow("BattleMoney", Terms::DevtoolsBattleMoney, s.SoftBig, s.SoftMini, s.SoftInput, s.SoftOk);
    RowLabel(content, Terms::DevtoolsPlayerLevel, {30.0f, y}, labelWidth, theme);
    // This row has two step buttons instead of four, so it is written out rather than made by
    // moneyRow, and y is moved on after it by hand.
    ButtonRow level(content, {stepsX, y}, stepWidth, theme);
    s.LevelDown = &level.Add("LevelDown", "-1", ButtonColor, Shown::Text);
    s.LevelUp = &level.Add("LevelUp", "+1", ButtonColor, Shown::Text);
    s.LevelInput = &NumberField(content, "Level Input", {fieldX, y}, theme);
    s.LevelOk =
        &PlainButton(content, "Level Ok", Terms::DevtoolsAdd, {okX, y}, {110.0f, RowHeight}, GoColor, theme);

    // Two columns of action rows below.
    y += RowPitch + 10.0f;
    // The right column starts again from this height. The three rows above stand at 100, 180 and
    // 260, so top is 350.
    const float top = y;
    // The row is returned by value with its start point already copied, which is why y can move on
    // to the next row before any button is added.
    const auto leftRow = [&](std::string_view caption, float width = 200.0f) {
        RowLabel(content, caption, {30.0f, y}, labelWidth, theme);
        ButtonRow row(content, {stepsX, y}, width, theme);
        y += RowPitch;
        return row;
    };
    ButtonRow records = leftRow(Terms::DevtoolsLevelRecord);
    s.LevelStatDelete = &records.Add("LevelStatDelete", Terms::DevtoolsDelete, StopColor);
    s.LevelStatAdd = &records.Add("LevelStatAdd", Terms::DevtoolsAdd);
    ButtonRow lab = leftRow(Terms::DevtoolsLabUpgrades);
    s.LabUpdateDelete = &lab.Add("LabUpdateDelete", Terms::DevtoolsDeleteOne, StopColor);
    s.LabClearAll = &lab.Add("LabClearAll", Terms::DevtoolsClearAll, StopColor);
    s.ClearUpdatesShowed = &lab.Add("ClearUpdatesShowed", Terms::DevtoolsNewMarks);
    ButtonRow battle = leftRow(Terms::DevtoolsBattle);
    s.Lose = &battle.Add("Lose", Terms::DevtoolsLose, StopColor);
    s.Win = &battle.Add("Win", Terms::DevtoolsWin, GoColor);
    // A switch stands here in place of buttons, so leftRow does not fit and y has to be moved on
    // separately.
    RowLabel(content, Terms::DevtoolsNoLabUpgrades, {30.0f, y}, labelWidth, theme);
    s.OnlyTower = &Switch(content, "OnlyTower", {stepsX, y});
    y += RowPitch;
    // The widest row on the left: three buttons of 220 with two gaps run from 340 to 1024, just
    // short of the right column at 1050.
    ButtonRow timers = leftRow(Terms::DevtoolsTimers, 220.0f);
    s.ResetEnergyAdWindow = &timers.Add("ResetEnergyAdWindow", Terms::DevtoolsEnergyAds);
    s.ResetDailyBonusTimer = &timers.Add("ResetDailyBonusTimer", Terms::DevtoolsDailyBonus);
    s.DailyBonusSoon = &timers.Add("DailyBonusSoon", Terms::DevtoolsBonusSoon);

    // Both columns have five rows, at 350 to 670, so the last ends at 734 within the panel's
    // height of 770. A sixth row would start at 750 and run past the bottom.
    y = top;
    constexpr float rightX = 1050.0f;
    constexpr float rightButtonsX = rightX + 180.0f;
    // Four buttons of 140 with three gaps run from 1230 to 1826, inside the panel's 1860; a fifth
    // would not fit.
    constexpr float rightWidth = 140.0f;
    const auto rightRow = [&](std::string_view caption) {
        RowLabel(content, caption, {rightX, y}, 180.0f, theme);
        ButtonRow row(content, {rightButtonsX, y}, rightWidth, theme);
        y += RowPitch;
        return row;
    };
    ButtonRow tutorial = rightRow(Terms::DevtoolsTutorial);
    s.TutorialReset = &tutorial.Add("TutorialReset", Terms::DevtoolsReset, StopColor);
    s.TutorialGetLevelReward = &tutorial.Add("TutorialGetLevelReward", Terms::DevtoolsFirstReward);
    s.TutorialLoadLevel = &tutorial.Add("TutorialLoadLevel", Terms::DevtoolsSecondLevel);
    s.TutorialComplete = &tutorial.Add("TutorialComplete", Terms::DevtoolsComplete, GoColor);
    ButtonRow adverts = rightRow(Terms::DevtoolsAdverts);
    s.LoadInterstitial = &adverts.Add("LoadInterstitial", Terms::DevtoolsLoadInterstitial);
    s.ShowInterstitial = &adverts.Add("ShowInterstitial", Terms::DevtoolsShowInterstitial);
    s.LoadRewarded = &adverts.Add("LoadRewarded", Terms::DevtoolsLoadRewarded);
    s.ShowRewarded = &adverts.Add("ShowRewarded", Terms::DevtoolsShowRewarded);
    ButtonRow service = rightRow(Terms::DevtoolsServices);
    s.SignIn = &service.Add("SignIn", Terms::SettingsSignIn, GoColor);
    s.SignOut = &service.Add("SignOut", Terms::SettingsSignOut, StopColor);
    s.ShowLeaderboards = &service.Add("ShowLeaderboards", Terms::DevtoolsLeaderboards);
    s.ShowAchievements = &service.Add("ShowAchievements", Terms::DevtoolsAchievements);
    ButtonRow cloud = rightRow(Terms::DevtoolsCloudSave);
    s.SaveToCloud = &cloud.Add("SaveToCloud", Terms::DevtoolsSave);
    s.LoadFromCloud = &cloud.Add("LoadFromCloud", Terms::DevtoolsLoad);
    ButtonRow energy = rightRow(Terms::ResetEnergyTitle);
    s.EnergyDown = &energy.Add("EnergyDown", "-1", ButtonColor, Shown::Text);
    s.EnergyUp = &energy.Add("EnergyUp", "+1", ButtonColor, Shown::Text);

    // The base popup settings and the panel's own are handed over separately; the dimmed
    // background belongs to the base.
    CheatsPopup& popup = root.AddComponent<CheatsPopup>();
    Popup::PopupSettings popupSettings;
    popupSettings.Background = &dim;
    popup.ConfigurePopup(popupSettings);
    popup.Configure(s);
}

// The developer corner: the panel's and the log's buttons and the frame meter at the bottom left, above a
// main menu's tab bar, and the log viewer beside them.
void BuildDeveloperObjects(PopupManager& manager, const PopupTheme& theme) {
    GameObject& root = manager.GetGameObject().CreateChild("DeveloperCanvas");
    PopupLayout::ScreenCanvas(root, DeveloperSortingOrder(), theme);
    GameObject& container = root.CreateChild("CheatsContainer");
    RectTransform::Require(container).StretchToParent();
    RectTransform& safe = PopupLayout::SafeArea(root);
    GameObject& corner = safe.GetGameObject();

    // Heights here count up from the bottom of the safe area. The viewer starts two button rows
    // higher, at 354, because the row between, 272 to 342, is where BuildTestSaveButtons puts its
    // buttons.
    const float buttonsY = 190.0f;
    RectTransform& viewerRect = Element(corner, "LogViewer", {0.0f, 0.0f}, {0.0f, 0.0f},
                                        {30.0f, buttonsY + 2.0f * (CornerButton.y + Gap)}, {1100.0f, 600.0f});
    GameObject& viewer = viewerRect.GetGameObject();
    viewer.AddComponent<Image>().SetColor(PanelColor);
    Text& log = Caption(viewer, "", TextAnchor::LowerLeft, theme, Shown::Text);
    // Caption sets the text up for short labels at size 30. A log needs many lines of one steady
    // size, so fitting is turned off and a smaller size set.
    log.SetResizeTextForBestFit(false);
    log.SetFontSize(22);
    log.SetFontStyle(FontStyle::Normal);

    // The return type is written out because a lambda would otherwise deduce a plain Button and
    // return a copy instead of the component.
    const auto cornerButton = [&](const std::string& name, const std::string& caption, float x) -> Button& {
        RectTransform& rect = Element(corner, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, buttonsY}, CornerButton);
        rect.GetGameObject().AddComponent<Image>().SetColor(StopColor);
        Button& button = rect.GetGameObject().AddComponent<Button>();
        Caption(rect.GetGameObject(), caption, TextAnchor::MiddleCenter, theme, Shown::Text);
        return button;
    };
    PopupManager::DeveloperSettings settings;
    settings.Objects = &root;
    settings.CheatsContainer = &container;
    settings.CheatsButton = &cornerButton("CheatsButton", "DEV", 30.0f);
    settings.LogViewer = &viewer;
    settings.LogText = &log;
    settings.LogButton = &cornerButton("LogButton", "LOG", 30.0f + CornerButton.x + Gap);

    // Third in the bottom row: the two buttons stand at 30 and 192, and the meter follows at 354.
    RectTransform& meterRect =
        Element(corner, "FpsMeter", {0.0f, 0.0f}, {0.0f, 0.0f},
                {30.0f + 2.0f * (CornerButton.x + Gap), buttonsY}, {170.0f, CornerButton.y});
    meterRect.GetGameObject().AddComponent<Image>().SetColor(FieldColor);
    // "FPS" alone until the first interval has been measured.
    FpsMeter::Settings meter;
    meter.Text = &Caption(meterRect.GetGameObject(), "FPS", TextAnchor::MiddleCenter, theme, Shown::Text);
    meterRect.GetGameObject().AddComponent<FpsMeter>().Configure(meter);
    // The manager is given the finished corner. The meter is not among the settings, since it has
    // its own component.
    manager.ConfigureDeveloper(settings);
}

} // namespace

namespace DevtoolsPopups {

// The corner is built straight away under the manager's object, and each call builds another, so
// call this once for a manager. The popup's builder runs later and keeps its own copy of the
// theme, which may be a temporary here.
void Register(PopupManager& manager, const PopupTheme& theme) {
    BuildDeveloperObjects(manager, theme);
    const std::string name(PopupKind::CheatsPopup);
    manager.SetTemplate(PopupKind::CheatsPopup, Template{name, HashCode(name), [theme](GameObject& root) {
                                                             BuildCheatsPopup(root, theme);
                                                         }});
}

} // namespace DevtoolsPopups

// These buttons get a root of their own in the given scene, not under the popup manager. They use
// the developer corner's sorting order, so the two must not cover each other.
void BuildTestSaveButtons(Scene& scene, const PopupTheme& theme) {
    GameObject& root = scene.CreateGameObject("TestSave");
    PopupLayout::ScreenCanvas(root, DeveloperSortingOrder(), theme);
    RectTransform& safe = PopupLayout::SafeArea(root);
    // A parent for the two buttons alone, so both can be shown or hidden together while the root,
    // which carries the TestSaveManager, stays active.
    GameObject& buttons = safe.GetGameObject().CreateChild("Buttons");
    RectTransform::Require(buttons).StretchToParent();
    // One row above the developer corner's buttons: 190 + 70 + 12 = 272. The 190 repeats buttonsY
    // in BuildDeveloperObjects, and the two must change together.
    const float y = 190.0f + CornerButton.y + Gap;
    const auto button = [&](const std::string& name, const std::string& caption, float x) -> Button& {
        RectTransform& rect = Element(buttons, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, CornerButton);
        rect.GetGameObject().AddComponent<Image>().SetColor(ButtonColor);
        Button& pressed = rect.GetGameObject().AddComponent<Button>();
        Caption(rect.GetGameObject(), caption, TextAnchor::MiddleCenter, theme, Shown::Text);
        return pressed;
    };
    TestSaveManager::Settings settings;
    settings.Buttons = &buttons;
    settings.Save = &button("Save", "SAVE", 30.0f);
    settings.Load = &button("Load", "LOAD", 30.0f + CornerButton.x + Gap);
    // Comes last because the settings hold the addresses of the buttons made above.
    root.AddComponent<TestSaveManager>().Configure(settings);
}
