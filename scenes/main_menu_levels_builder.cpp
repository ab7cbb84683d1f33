// Layout of the level list: each panel a frame around the level's picture, with its number, its best result
// and stars, its leaderboard button and, while locked, a lock in place of the picture.
#include "scenes/main_menu_levels_builder.h"

#include "battle_ui/star_stat.h"
#include "core/button_custom.h"
#include "core/localization_terms.h"
#include "menus/levels/battle_sub_menu.h"
#include "menus/levels/level_button.h"
#include "menus/levels/play_button.h"
#include "menus/levels/sub_battle_controller.h"
#include "tutorial/tutor_point_activator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/template.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace {

using PopupLayout::Element;

// Lays out the level tab: a snapping list with its controller, the play button, and the
// BattleSubMenu that is given both. The panels are not built here; BuildLevelPanel is wrapped in a
// template that goes to BattleSubMenu and runs for each panel made from it. Both builders work the
// same way: they create the widgets, gather pointers to them in a settings struct and call
// Configure once the struct is full. Picture makes images that only decorate, so the pointer
// passes through them to the button beneath.
Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
               Vector2 position, Vector2 size) {
    RectTransform& rect = Element(parent, name, anchor, {0.5f, 0.5f}, position, size);
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// The frame's alpha while the panel is chosen: a slow breath between full and dim.
Curve FrameCurve() {
    // After the first rise the value swings between 1 and 0.45 every 0.75 seconds, with dips at
    // 1.1, 2.6 and 4.1. From 4.85 both remaining keys are 1, so the frame then stays at full.
    return Curve({{0.0f, 0.0f},
                  {0.35f, 1.0f},
                  {1.1f, 0.45f},
                  {1.85f, 1.0f},
                  {2.6f, 0.45f},
                  {3.35f, 1.0f},
                  {4.1f, 0.45f},
                  {4.85f, 1.0f},
                  {60.0f, 1.0f}});
}

void BuildLevelPanel(GameObject& root, const MainMenuTheme& menu, const PopupTheme& theme) {
    RectTransform::Require(root).SetSizeDelta(menu.LevelPanel);
    LevelButton::Settings settings;
    // The panel's click area is the panel itself; the frame draws over the picture.
    root.AddComponent<Image>().SetSprite(menu.LevelPanelSprite);
    settings.Button = &root.AddComponent<Button>();

    // The margin at the picture's sides, reused above it and below the footer. A panel 500 wide
    // with a picture 460 wide gives 20.
    const float inset = (menu.LevelPanel.x - menu.LevelPicture.x) * 0.5f;
    // The pivot is the picture's centre, so the offset from the top edge is the margin plus half
    // the picture's height.
    settings.Background = &Picture(root, "Background", "", {0.5f, 1.0f},
                                   {0.0f, -inset - menu.LevelPicture.y * 0.5f}, menu.LevelPicture);
    // Picture keeps proportions by default; a level's picture has to fill its whole box, or gaps
    // would show inside the frame.
    settings.Background->SetPreserveAspect(false);

    GameObject& frame = root.CreateChild("Bound");
    RectTransform::Require(frame).StretchToParent();
    settings.Bound = &frame.AddComponent<Image>();
    // The frame covers the entire panel, so it would otherwise take the presses meant for the
    // panel's button.
    settings.Bound->SetRaycastTarget(false);
    settings.ClosedBound = menu.FrameClosed;
    settings.OpenedBound = menu.FrameOpened;
    settings.PassedBound = menu.FramePassed;
    settings.BoundCurve = FrameCurve();

    // Centred on the same point as the picture. The setting keeps the whole object, not just its
    // Image.
    settings.Locked = &Picture(root, "Locked", menu.Lock, {0.5f, 1.0f},
                               {0.0f, -inset - menu.LevelPicture.y * 0.5f}, {150.0f, 150.0f})
                           .GetGameObject();

    // The strip left under the picture once the margin is taken at top and bottom. A panel 400
    // high with a picture of 300 and an inset of 20 leaves 60, and its texts are centred 20 + 30 =
    // 50 above the panel's bottom edge.
    const float footer = menu.LevelPanel.y - menu.LevelPicture.y - 2.0f * inset;
    RectTransform& title = Element(root, "Title", {0.0f, 0.0f}, {0.0f, 0.5f},
                                   {inset + 6.0f, inset + footer * 0.5f}, {200.0f, footer * 0.6f});
    settings.Title = &PopupLayout::AddText(title.GetGameObject(), "", 30, theme.TitleColor, theme);
    settings.Title->SetAlignment(TextAnchor::MiddleLeft);
    // This is the term, not translated text; the title itself stays empty until the button fills
    // it.
    settings.TitleFormat = std::string(Terms::LevelsLevel);

    // The best result: stars at the top left of the picture, the scores along the footer.
    RectTransform& stats = Element(root, "Stats", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, menu.LevelPanel);
    // A bare holder the size of the panel, so the scores, stars and leaderboard button can be
    // shown or hidden as one object.
    settings.StatsContainer = &stats.GetGameObject();
    RectTransform& scoresBlock = Element(stats.GetGameObject(), "Scores", {1.0f, 0.0f}, {1.0f, 0.5f},
                                         {-inset - 6.0f, inset + footer * 0.5f}, {230.0f, footer * 0.6f});
    settings.ScoresText = &PopupLayout::AddText(scoresBlock.GetGameObject(), "", 30, theme.TextColor, theme);
    settings.ScoresText->SetAlignment(TextAnchor::MiddleRight);
    settings.ScoresFormat = std::string(Terms::LevelsScores);

    const float star = 58.0f;
    // The plate fits three stars with 6 units around them: 3 * 58 + 12 = 186 wide and 70 high. The
    // slots start at 6, 64 and 122, and the last ends at 180.
    RectTransform& stars = Element(stats.GetGameObject(), "Stars", {0.0f, 1.0f}, {0.0f, 1.0f},
                                   {inset + 8.0f, -inset - 8.0f}, {3.0f * star + 12.0f, star + 12.0f});
    stars.GetGameObject().AddComponent<Image>().SetColor(Color::FromRgba(0x1f1a24b0));
    std::vector<Image*> fills;
    for (int i = 0; i < 3; ++i) {
        RectTransform& slot =
            Element(stars.GetGameObject(), "Star" + std::to_string(i), {0.0f, 0.5f}, {0.0f, 0.5f},
                    {6.0f + static_cast<float>(i) * star, 0.0f}, {star, star});
        // Pushed from left to right, so the first entry StarStat gets is the leftmost star.
        fills.push_back(&PopupLayout::StarSlot(slot.GetGameObject(), theme));
    }
    settings.StarStat = &stars.GetGameObject().AddComponent<StarStat>();
    settings.StarStat->Configure(fills);

    const float board = 76.0f;
    RectTransform& leaderboard = Element(stats.GetGameObject(), "Leaderboard", {1.0f, 1.0f}, {1.0f, 1.0f},
                                         {-inset - 6.0f, -inset - 6.0f}, {board, board});
    leaderboard.GetGameObject().AddComponent<Image>().SetSprite(theme.ButtonSprite);
    // A button inside the panel's button: it has an image of its own to catch the pointer, and it
    // comes later in the tree than the panel's face.
    settings.Leaderboard = &leaderboard.GetGameObject().AddComponent<Button>();
    Picture(leaderboard.GetGameObject(), "Ico", theme.ScoresIco, {0.5f, 0.5f}, {0.0f, 4.0f},
            {board * 0.7f, board * 0.7f});

    // Added last, because Configure takes a copy of pointers that all have to be set by then.
    root.AddComponent<LevelButton>().Configure(settings);
}

} // namespace

BattleSubMenu& BuildLevelsTab(GameObject& page, const Localization& localization, const MainMenuTheme& menu,
                              const PopupTheme& theme) {
    // The list fills the page's width between the note band at the top and the play button.
    GameObject& listObject = page.CreateChild("LevelList");
    RectTransform& list = RectTransform::Require(listObject);
    // The anchors span the page's top edge, so a width of 0 in SetSizeDelta below means exactly as
    // wide as the page, while the height is a fixed number of units.
    list.SetAnchorMin({0.0f, 1.0f});
    list.SetAnchorMax({1.0f, 1.0f});
    list.SetPivot({0.5f, 1.0f});
    list.SetAnchoredPosition({0.0f, -menu.NoticeBand});
    list.SetSizeDelta({0.0f, menu.LevelPanel.y + 40.0f});
    // A clear surface under the panels, so a drag that starts between two panels still moves the list.
    listObject.AddComponent<Image>().SetColor(Color::Clear());
    GameObject& contentObject = listObject.CreateChild("Content");
    RectTransform& content = RectTransform::Require(contentObject);
    // The content starts at the size of a single panel; the scroll list is given it to arrange.
    content.SetSizeDelta(menu.LevelPanel);
    SnappingScrollList& scroll = listObject.AddComponent<SnappingScrollList>();
    scroll.SetContent(content);
    scroll.SetSpacing(menu.LevelSpacing);
    // The same numbers as SideScale and SideAlpha in LabTheme, but written out again here, so a
    // change to that theme does not reach this list.
    scroll.SetTransitionEffects(0.82f, 0.55f);
    SubBattleController& controller = listObject.AddComponent<SubBattleController>();
    controller.SetScroll(scroll);

    // The play button, centred under the list.
    RectTransform& playRect =
        Element(page, "Play", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, menu.PlayButton);
    GameObject& playObject = playRect.GetGameObject();
    Image& face = playObject.AddComponent<Image>();
    face.SetSprite(theme.GreenButtonSprite);
    ButtonCustom& playButton = playObject.AddComponent<ButtonCustom>();
    // Leaves room for the energy badge while keeping the caption centred: an IconButtonSize of 100
    // takes 120 off the width, 60 on each side.
    RectTransform& caption = Element(playObject, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 6.0f},
                                     menu.PlayButton - Vector2(2.0f * theme.IconButtonSize * 0.6f, 30.0f));
    // Translated once for the first display; PlayButton gets the terms themselves for its normal
    // and closed states.
    Text& captionText =
        PopupLayout::AddText(caption.GetGameObject(), localization.Translate(Terms::LevelsPlay),
                             theme.ButtonFontSize, theme.TextColor, theme);
    ButtonCustom::Settings custom;
    custom.Background = &face;
    custom.NormalBackground = theme.GreenButtonSprite;
    custom.CloseBackground = menu.GreyButtonSprite;
    // ButtonCustom and PlayButton are both given this same text, so a change made by either is
    // seen on the one caption.
    custom.Text = &captionText;
    custom.ClickEffect = "event:/UI/Click";
    custom.ClickDisableEffect = "event:/UI/Disable";
    playButton.Configure(custom);
    PlayButton::Settings play;
    play.Button = &playButton;
    play.Text = &captionText;
    play.Ico = &PopupLayout::EnergyBadge(playObject, theme);
    play.NormalText = std::string(Terms::LevelsPlay);
    play.ClosedText = std::string(Terms::LevelsLocked);
    play.TutorPointActivator = &playObject.AddComponent<TutorPointActivator>();
    PlayButton& playComponent = playObject.AddComponent<PlayButton>();
    // PlayButton refers to the ButtonCustom beside it, which is already configured at this point.
    playComponent.Configure(play);

    BattleSubMenu& menuTab = page.AddComponent<BattleSubMenu>();
    BattleSubMenu::BattleSettings battle;
    // Menu and theme are copied into the lambda, since both parameters are references and panels
    // may be built after this call has returned.
    battle.LevelButtonTemplate =
        Template{"LevelButton", HashCode("LevelButton"),
                 [menu, theme](GameObject& root) { BuildLevelPanel(root, menu, theme); }};
    battle.SubBattleController = &controller;
    battle.Play = &playComponent;
    // The settings are moved away here, so battle must not be read afterwards. The tab's label and
    // name are set separately, by BuildMainMenuScene through Configure.
    menuTab.ConfigureBattle(std::move(battle));
    return menuTab;
}
