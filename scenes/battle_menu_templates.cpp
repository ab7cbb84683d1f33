// The battle menus' layouts: the pause menu's column of three buttons, the lose menu's message over restart
// and exit, and the win menu's stars, reward and scores over restart, next level and continue.
#include "scenes/battle_menu_templates.h"

#include "battle_ui/battle_hud_builder.h"
#include "battle_ui/game_menu.h"
#include "battle_ui/lose_menu.h"
#include "battle_ui/star_stat.h"
#include "battle_ui/win_menu.h"
#include "core/localization_terms.h"
#include "progression/ad_button.h"
#include "scenes/lab_widgets.h"
#include "services/sound_events.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <vector>

namespace {

using PopupLayout::Element;
using PopupLayout::LabelButton;

// Builds the object trees of three battle popups. Each public function returns a Template whose
// build function runs later on a root object: it makes the frame, fills the frame's content with
// widgets, adds the menu component to the root, passes it the popup settings from Standard, and
// last hands it pointers to the finished widgets through Configure. The theme is captured by
// value, so a template does not depend on the caller's theme staying alive. Of the three, only the
// pause menu closes by the back button; the lose and win menus must be left through their own
// buttons.
Popup::PopupSettings Standard(const PopupFrame& frame, bool closeByBack) {
    Popup::PopupSettings settings;
    settings.IsCloseByBackBtn = closeByBack;
    // The battle camera holds still under every battle menu.
    settings.IsLockCamera = true;
    settings.Background = frame.Background;
    return settings;
}

// An icon with a number beside it, centred in its block.
Text& IconValue(GameObject& block, const std::string& sprite, float width, const PopupTheme& theme) {
    // Also the height of the value text, so both share one middle line. With a width of 460 the
    // icon's centre is at -230 + 55 = -175 and it covers -230 to -120.
    const float icon = 110.0f;
    RectTransform& ico =
        Element(block, "Ico", {0.5f, 0.5f}, {0.5f, 0.5f}, {-width * 0.5f + icon * 0.5f, 0.0f}, {icon, icon});
    Image& image = ico.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    // The sprite keeps its proportions inside the square instead of being stretched to it.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    RectTransform& value =
        Element(block, "Value", {0.5f, 0.5f}, {0.5f, 0.5f}, {icon * 0.5f + theme.Spacing * 0.5f, 0.0f},
                {width - icon - theme.Spacing, icon});
    // Left alignment keeps the number beside the icon whatever its length. The box starts Spacing
    // to the right of the icon and ends at the block's right edge: for width 460 and a Spacing of
    // 20 it is 330 wide, centred at 65, and so covers -100 to 230.
    Text& text = PopupLayout::AddText(value.GetGameObject(), "0", 76, theme.TextColor, theme);
    text.SetAlignment(TextAnchor::MiddleLeft);
    return text;
}

// The advert offer: a wide button that the advert button shows only while an advert can be watched.
AdButton& AdOffer(GameObject& content, std::string_view captionTerm, Vector2 position,
                  const PopupTheme& theme) {
    // LabelButton takes its size and text colour from the theme it is given, so the offer passes
    // an altered copy and the caller's theme keeps its values for the other buttons.
    PopupTheme wide = theme;
    wide.ButtonSize = theme.AdButtonSize;
    wide.TextColor = theme.DarkTextColor; // dark on the gold face
    Button& button = LabelButton(content, "Ad", captionTerm, theme.AdButtonSprite, theme.AdIco, {0.5f, 0.5f},
                                 position, wide);
    // Room at the right end for the offer's own figure (the multiplier).
    RectTransform& label =
        *button.GetTransform().Find("Label")->GetGameObject().GetComponent<RectTransform>();
    // The figure added by OfferFigure is 110 wide, and the 130 taken off here makes room for it.
    // The lookup above relies on LabelButton naming its caption child "Label" and giving it a
    // RectTransform; a rename there has to be repeated here.
    label.SetSizeDelta(label.SizeDelta() - Vector2(130.0f, 0.0f));
    AdButton& ad = button.GetGameObject().AddComponent<AdButton>();
    // The component sits on the button's own object but still has to be told which button it
    // drives.
    ad.SetButton(button);
    return ad;
}

// The figure at the offer's right end: what the advert brings.
Text& OfferFigure(AdButton& ad, const PopupTheme& theme) {
    // Tied to the middle of the button's right edge and moved Spacing inward, so the figure stays
    // at that end if AdButtonSize changes.
    RectTransform& figure = Element(ad.GetGameObject(), "Figure", {1.0f, 0.5f}, {1.0f, 0.5f},
                                    {-theme.Spacing, 4.0f}, {110.0f, theme.ButtonSize.y - 30.0f});
    // Starts empty; the menus receive this text as BonusLivesText or CoefBonusText.
    return PopupLayout::AddText(figure.GetGameObject(), "", 56, theme.OfferFigureColor, theme);
}

// The battle report's button, smaller than the menu's own so it fits beside them.
Button& ReportButton(GameObject& content, Vector2 anchor, Vector2 position, const PopupTheme& theme) {
    // A copy again, because the size and the font are read from the theme. The win menu's position
    // for this button uses 150, half of the width set here, so the two change together.
    PopupTheme small = theme;
    small.ButtonSize = {300.0f, 96.0f};
    small.ButtonFontSize = 36;
    return LabelButton(content, "Report", Terms::ReportButton, theme.ButtonSprite, theme.ScoresIco, anchor,
                       position, small);
}

// One slot of the win menu's upgrade row; the icon inside it is the tower menu's.
Template WinUpdateIcoTemplate(float size) {
    return {"WinUpdateIco", HashCode("WinUpdateIco"), [size](GameObject& root) {
                // The slot must set its own size, since the win menu's row layout has child size
                // control switched off. The size is captured by value, as the template outlives
                // the call that made it.
                RectTransform::Require(root).SetSizeDelta({size, size});
                MakeUpdateIco(root, Vector2::Zero(), size, BattleHudTheme{},
                              LabWidgets::UpgradeKindSprites());
            }};
}

} // namespace

Template MakeGameMenuTemplate(const PopupTheme& theme) {
    return {"GameMenu", HashCode("GameMenu"), [theme](GameObject& root) {
                const PopupFrame frame =
                    PopupLayout::BuildFrame(root, Terms::GameMenuTitle, theme.GameMenuPanel, theme);
                GameObject& content = frame.Content->GetGameObject();
                // Counting from one button's centre to the next, this leaves a gap of 40 whatever
                // the button height. A height of 120 gives a step of 160, and centres at 110, -50
                // and -210.
                const float step = theme.ButtonSize.y + 40.0f;
                const float top = 110.0f;
                Button& resume =
                    LabelButton(content, "Continue", Terms::CommonContinue, theme.GreenButtonSprite,
                                theme.ContinueIco, {0.5f, 0.5f}, {0.0f, top}, theme);
                Button& restart = LabelButton(content, "Restart", Terms::CommonRestart, theme.ButtonSprite,
                                              theme.RestartIco, {0.5f, 0.5f}, {0.0f, top - step}, theme);
                Button& exit = LabelButton(content, "Exit", Terms::CommonExit, theme.RedButtonSprite,
                                           theme.ExitIco, {0.5f, 0.5f}, {0.0f, top - 2.0f * step}, theme);
                GameMenu& menu = root.AddComponent<GameMenu>();
                // True lets the back button close the pause menu.
                menu.ConfigurePopup(Standard(frame, true));
                GameMenu::Settings settings;
                settings.Content = &frame.Content->GetTransform();
                settings.Continue = &resume;
                settings.Restart = &restart;
                settings.Exit = &exit;
                // Badges go on restart and exit but not on continue, and the list keeps that
                // order: restart's first, then exit's.
                settings.EnergyIcons = {&PopupLayout::EnergyBadge(restart.GetGameObject(), theme),
                                        &PopupLayout::EnergyBadge(exit.GetGameObject(), theme)};
                // The game-service sign-in, a round trophy button in the panel's lower left corner.
                const float social = theme.IconButtonSize * 0.7f;
                // Both the inset from the corner and the size come from the theme, so the button
                // stays in the corner when the panel is resized.
                RectTransform& socialRect = Element(content, "Social", {0.0f, 0.0f}, {0.0f, 0.0f},
                                                    {theme.Padding, theme.Padding}, {social, social});
                socialRect.GetGameObject().AddComponent<Image>().SetSprite(theme.ButtonSprite);
                Image& trophy = Element(socialRect.GetGameObject(), "Ico", {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0.0f, 4.0f}, {social * 0.7f, social * 0.7f})
                                    .GetGameObject()
                                    .AddComponent<Image>();
                trophy.SetSprite(theme.ScoresIco);
                trophy.SetPreserveAspect(true);
                // The picture takes no pointer hits of its own, which leaves them to the social
                // button it lies on.
                trophy.SetRaycastTarget(false);
                settings.Social = &socialRect.GetGameObject().AddComponent<Button>();
                // Comes last because it passes the complete set of pointers; a field assigned to
                // the local settings after this call would not be part of what the menu was given.
                menu.Configure(settings);
            }};
}

Template MakeLoseMenuTemplate(const PopupTheme& theme) {
    return {"LoseMenu", HashCode("LoseMenu"), [theme](GameObject& root) {
                const PopupFrame frame =
                    PopupLayout::BuildFrame(root, Terms::LoseMenuTitle, theme.LoseMenuPanel, theme);
                GameObject& content = frame.Content->GetGameObject();
                RectTransform& message =
                    Element(content, "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 150.0f},
                            {theme.LoseMenuPanel.x - 2.0f * theme.Padding, 120.0f});
                PopupLayout::AddTerm(message.GetGameObject(), Terms::LoseMenuMessage, theme.TextFontSize,
                                     theme.TextColor, theme);
                // Half a button plus Spacing on either side of the centre leaves 2 * Spacing
                // between the two. Buttons 300 wide with a Spacing of 20 stand at -170 and 170,
                // with their inner edges at -20 and 20.
                const float x = theme.ButtonSize.x * 0.5f + theme.Spacing;
                const float y =
                    -theme.LoseMenuPanel.y * 0.5f + theme.Padding + theme.ButtonSize.y * 0.5f + 20.0f;
                // The same y serves both buttons. It is counted up from the panel's bottom edge,
                // -LoseMenuPanel.y / 2, and leaves Padding + 20 below them.
                Button& restart = LabelButton(content, "Restart", Terms::CommonRestart, theme.ButtonSprite,
                                              theme.RestartIco, {0.5f, 0.5f}, {-x, y}, theme);
                Button& exit = LabelButton(content, "Exit", Terms::CommonExit, theme.RedButtonSprite,
                                           theme.ExitIco, {0.5f, 0.5f}, {x, y}, theme);
                // The 10 in this position is used again below to find the offer's bottom edge, so
                // moving the offer means changing both.
                AdButton& ad = AdOffer(content, Terms::LoseMenuAdLives, {0.0f, 10.0f}, theme);
                Text& bonusLives = OfferFigure(ad, theme);
                LoseMenu& menu = root.AddComponent<LoseMenu>();
                // False: the back button does not close this menu, so the player has to choose one
                // of its buttons.
                menu.ConfigurePopup(Standard(frame, false));
                LoseMenu::Settings settings;
                settings.Content = &frame.Content->GetTransform();
                settings.Ad = &ad;
                settings.BonusLivesText = &bonusLives;
                settings.Restart = &restart;
                settings.Exit = &exit;
                // Midway between the advert offer's bottom and the top of the two buttons.
                const float adBottom = 10.0f - theme.AdButtonSize.y * 0.5f;
                const float buttonsTop = y + theme.ButtonSize.y * 0.5f;
                // The average of the two edges is the centre of the free space. With the offer
                // ending at -50 and the buttons starting at -150 the report stands at -100, and
                // its height of 96 just fits that gap of 100.
                settings.Report =
                    &ReportButton(content, {0.5f, 0.5f}, {0.0f, (adBottom + buttonsTop) * 0.5f}, theme);
                settings.EnergyIcons = {&PopupLayout::EnergyBadge(restart.GetGameObject(), theme),
                                        &PopupLayout::EnergyBadge(exit.GetGameObject(), theme)};
                menu.Configure(settings);
            }};
}

Template MakeWinMenuTemplate(const PopupTheme& theme) {
    return {
        "WinMenu", HashCode("WinMenu"), [theme](GameObject& root) {
            const Vector2 panel = theme.WinMenuPanel;
            const PopupFrame frame = PopupLayout::BuildFrame(root, Terms::WinMenuTitle, panel, theme);
            GameObject& content = frame.Content->GetGameObject();

            const float star = 170.0f;
            // The width holds three stars of 170 and two gaps of 20, 550 in all. The side stars
            // are smaller than their places, so they stay inside it.
            RectTransform& stars = Element(content, "Stars", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 235.0f},
                                           {3.0f * star + 40.0f, star});
            std::vector<Image*> fills;
            for (int i = 0; i < 3; ++i) {
                // The middle star stands a little higher and larger.
                const float size = i == 1 ? star : star * 0.85f;
                RectTransform& slot = Element(
                    stars.GetGameObject(), "Star" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                    {static_cast<float>(i - 1) * (star + 20.0f), i == 1 ? 14.0f : 0.0f}, {size, size});
                // Slots are made from left to right, at x -190, 0 and 190 with sizes 144.5, 170
                // and 144.5, so the index in this list is the star's place in the row.
                fills.push_back(&PopupLayout::StarSlot(slot.GetGameObject(), theme));
            }
            StarStat& starStat = stars.GetGameObject().AddComponent<StarStat>();
            // Called after the loop because it needs all three fill images.
            starStat.Configure(fills);

            const float valueWidth = 460.0f;
            // Covers y 25 to 145, just under the star row, whose lower edge is at 235 - 85 = 150.
            RectTransform& money =
                Element(content, "Money", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 85.0f}, {valueWidth, 120.0f});
            Text& moneyText = IconValue(money.GetGameObject(), theme.CoinIco, valueWidth, theme);
            RectTransform& scores =
                Element(content, "Scores", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -45.0f}, {valueWidth, 120.0f});
            Text& scoresText = IconValue(scores.GetGameObject(), theme.ScoresIco, valueWidth, theme);

            // The upgrades a first win unlocks take the scores' row, the money and scores moving side
            // by side above it.
            const float titleHeight = 40.0f;
            const float icon = 90.0f;
            // Placed at the same y as the scores, so the two cannot be shown together unless the
            // scores move away; UpdatesLayout below holds the places for that.
            RectTransform& updates = Element(content, "Updates", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -45.0f},
                                             {panel.x - 2.0f * theme.Padding, titleHeight + icon});
            GameObject& updatesObject = updates.GetGameObject();
            // The title hangs from the block's top and the icon row stands on its bottom. The
            // block is exactly titleHeight + icon = 130 high, so the two meet without overlapping.
            RectTransform& updatesTitle = Element(updatesObject, "Title", {0.5f, 1.0f}, {0.5f, 1.0f},
                                                  Vector2::Zero(), {panel.x * 0.6f, titleHeight});
            PopupLayout::AddTerm(updatesTitle.GetGameObject(), Terms::WinMenuNewUpgrades, 34,
                                 theme.TitleColor, theme);
            RectTransform& row = Element(updatesObject, "Row", {0.5f, 0.0f}, {0.5f, 0.0f}, Vector2::Zero(),
                                         {panel.x - 2.0f * theme.Padding, icon});
            HorizontalLayoutGroup& rowLayout = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
            rowLayout.SetSpacing(theme.Spacing);
            rowLayout.SetChildAlignment(TextAnchor::MiddleCenter);
            // With control and forced expansion off in both directions the slots keep the size
            // their template sets, and the row only spaces and centres them. One slot or five
            // therefore look alike, with no stretching to fill the width.
            rowLayout.SetChildControlWidth(false);
            rowLayout.SetChildControlHeight(false);
            rowLayout.SetChildForceExpandWidth(false);
            rowLayout.SetChildForceExpandHeight(false);
            // Hidden from the start, so a win without new upgrades shows the plain layout. The
            // menu gets this object as UpdatesObject and can switch it on.
            updatesObject.SetActive(false);

            AdButton& ad = AdOffer(content, Terms::WinMenuAdBonus, {0.0f, -175.0f}, theme);
            Text& coefText = OfferFigure(ad, theme);

            const float y = -panel.y * 0.5f + theme.Padding + theme.ButtonSize.y * 0.5f + 10.0f;
            // The three buttons share a parent so the menu can handle them as one through
            // settings.Buttons.
            RectTransform& buttons =
                Element(content, "Buttons", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y},
                        {3.0f * theme.ButtonSize.x + 2.0f * theme.Spacing, theme.ButtonSize.y});
            // Matches the row's width: for buttons 300 wide and a Spacing of 20 the row is 940 and
            // the step 320, so the outer buttons end at -470 and 470, exactly on its edges.
            const float step = theme.ButtonSize.x + theme.Spacing;
            GameObject& buttonRow = buttons.GetGameObject();
            Button& restart = LabelButton(buttonRow, "Restart", Terms::CommonRestart, theme.ButtonSprite,
                                          theme.RestartIco, {0.5f, 0.5f}, {-step, 0.0f}, theme);
            Button& next = LabelButton(buttonRow, "Next", Terms::WinMenuNextLevel, theme.ButtonSprite,
                                       theme.NextIco, {0.5f, 0.5f}, {0.0f, 0.0f}, theme);
            Button& resume =
                LabelButton(buttonRow, "Continue", Terms::CommonContinue, theme.GreenButtonSprite,
                            theme.ContinueIco, {0.5f, 0.5f}, {step, 0.0f}, theme);

            WinMenu& menu = root.AddComponent<WinMenu>();
            menu.ConfigurePopup(Standard(frame, false));
            WinMenu::Settings settings;
            // A frame can come without a title block, and the menu then gets null here.
            settings.Title = frame.TitleBlock ? &frame.TitleBlock->GetTransform() : nullptr;
            settings.Stars = &stars.GetTransform();
            settings.Money = &money.GetTransform();
            settings.Scores = &scores.GetTransform();
            settings.Buttons = &buttons.GetTransform();
            settings.Ad = &ad;
            settings.AdTransform = &ad.GetGameObject();
            settings.CoefBonusText = &coefText;
            settings.Continue = &resume;
            settings.Restart = &restart;
            settings.Next = &next;
            // In the panel's top left corner, beside the title ribbon and above the stars.
            settings.Report =
                &ReportButton(content, {0.0f, 1.0f}, {theme.Padding + 150.0f, -theme.Padding - 98.0f}, theme);
            settings.StarStat = &starStat;
            settings.MoneyText = &moneyText;
            settings.ScoresText = &scoresText;
            settings.StarsSound = SoundEvents::WinStars;
            settings.MoneySound = SoundEvents::WinMoney;
            settings.ScoresSound = SoundEvents::WinScores;
            settings.UpdatesTitle = &updatesTitle.GetTransform();
            settings.UpdatesContainer = &row.GetTransform();
            settings.UpdatesObject = &updatesObject;
            // The slot size is the same icon value that sets the row's height, so a slot fills the
            // row from top to bottom.
            settings.UpdateIcoTemplate = WinUpdateIcoTemplate(icon);
            // Half a block plus half of Spacing. With 460 and a Spacing of 20 this is 240: the
            // money covers -470 to -10 and the scores 10 to 470.
            const float besides = (valueWidth + theme.Spacing) * 0.5f;
            // Both go to y 85, the money's usual height, where their lower edge at 25 clears the
            // upgrades block, whose top is at -45 + 65 = 20.
            settings.UpdatesLayout = {{&money, {-besides, 85.0f}}, {&scores, {besides, 85.0f}}};
            settings.UpgradeNewSound = SoundEvents::WinUpgrade;
            menu.Configure(settings);
        }};
}
