// Layout of the daily bonus button and note.
#include "scenes/daily_bonus_builder.h"

#include "core/localization_terms.h"
#include "progression/daily_bonus_button.h"
#include "progression/daily_bonus_message.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using PopupLayout::Element;

// Builds the daily bonus widgets on a canvas of their own and returns their two controllers. The
// button, its two texts and the reward display hang under one holder, which carries the
// DailyBonusButton that is given pointers to them all. The note is a separate banner with its own
// button, and pressing it only forwards to the bonus button, so both take the same path. The
// pieces must exist before the Configure calls, which receive their addresses.
DailyBonusWidgets BuildDailyBonus(GameObject& parent, const PopupTheme& theme) {
    GameObject& root = parent.CreateChild("DailyBonusCanvas");
    PopupLayout::ScreenCanvas(root, 20, theme);
    GameObject& safe = PopupLayout::SafeArea(root).GetGameObject();

    // The button: a gift picture, the title ("ready" or the countdown's caption) and the countdown.
    const Vector2 buttonSize{420.0f, 190.0f};
    // The holder keeps the button and the reward display as siblings, so the reward is not part of
    // the button. The note below is placed from buttonSize too: with a Padding of 30 the holder
    // spans 30 to 220 from the top and the note starts at 250.
    RectTransform& holder =
        Element(safe, "DailyBonus", {0.0f, 1.0f}, {0.0f, 1.0f}, {theme.Padding, -theme.Padding}, buttonSize);
    GameObject& buttonObject = holder.GetGameObject().CreateChild("Button");
    RectTransform::Require(buttonObject).StretchToParent();
    buttonObject.AddComponent<Image>().SetSprite(theme.GreenButtonSprite);
    Button& button = buttonObject.AddComponent<Button>();
    RectTransform& gift =
        Element(buttonObject, "Ico", {0.0f, 0.5f}, {0.0f, 0.5f}, {theme.Spacing, 0.0f}, {130.0f, 130.0f});
    Image& giftImage = gift.GetGameObject().AddComponent<Image>();
    giftImage.SetSprite(theme.CoinIco);
    giftImage.SetPreserveAspect(true);
    giftImage.SetRaycastTarget(false);
    // Title and gift share 420 units: 130 and 240 leave 50, so a Spacing above 25 would make them
    // overlap.
    RectTransform& title =
        Element(buttonObject, "Title", {1.0f, 1.0f}, {1.0f, 1.0f}, {-theme.Spacing, -20.0f}, {240.0f, 80.0f});
    Text& titleText =
        PopupLayout::AddText(title.GetGameObject(), "", theme.ButtonFontSize, theme.TextColor, theme);
    // Measured from the top, the title covers 20 to 100 and this text 100 to 170, so they meet
    // without overlapping; making either taller needs a taller button.
    RectTransform& time =
        Element(buttonObject, "Time", {1.0f, 0.0f}, {1.0f, 0.0f}, {-theme.Spacing, 20.0f}, {240.0f, 70.0f});
    Text& timeText =
        PopupLayout::AddText(time.GetGameObject(), "", theme.ButtonFontSize, theme.TitleColor, theme);

    // The reward display the animation swells: the amount paid, under the button.
    RectTransform& reward = Element(holder.GetGameObject(), "Reward", {0.5f, 0.0f}, {0.5f, 1.0f},
                                    {0.0f, -theme.Spacing}, {360.0f, 110.0f});
    CanvasGroup& rewardGroup = reward.GetGameObject().AddComponent<CanvasGroup>();
    // The reward display is only for show and must not take presses meant for what lies under it.
    rewardGroup.SetBlocksRaycasts(false);
    reward.GetGameObject().AddComponent<Image>().SetColor(theme.BackgroundColor);
    RectTransform& rewardLabel =
        Element(reward.GetGameObject(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 90.0f});
    Text& rewardText =
        PopupLayout::AddText(rewardLabel.GetGameObject(), "", theme.TitleFontSize, theme.TitleColor, theme);

    DailyBonusButton::Settings settings;
    settings.Button = &button;
    settings.Reward = &reward.GetGameObject();
    settings.RewardText = &rewardText;
    settings.RewardCanvasGroup = &rewardGroup;
    // The reward's icon is the gift picture on the button itself; the reward display has only a
    // text.
    settings.RewardIco = &giftImage;
    settings.TimerTitleText = &titleText;
    settings.TimerTimeText = &timeText;
    DailyBonusButton& dailyButton = holder.GetGameObject().AddComponent<DailyBonusButton>();
    dailyButton.Configure(settings);

    // The note: a banner across the top centre, under the bonus button and the energy panel, while the bonus
    // is ready.
    RectTransform& note = Element(safe, "DailyBonusMessage", {0.5f, 1.0f}, {0.5f, 1.0f},
                                  {0.0f, -(2.0f * theme.Padding + buttonSize.y)}, theme.NoticePanel);
    GameObject& noteButtonObject = note.GetGameObject().CreateChild("Button");
    RectTransform::Require(noteButtonObject).StretchToParent();
    noteButtonObject.AddComponent<Image>().SetSprite(theme.NoticeSprite);
    Button& noteButton = noteButtonObject.AddComponent<Button>();
    GameObject& noteLabel = noteButtonObject.CreateChild("Text");
    RectTransform::Require(noteLabel).StretchToParent();
    PopupLayout::AddTerm(noteLabel, Terms::DailyBonusNote, theme.TextFontSize, theme.TitleColor, theme);
    DailyBonusMessage& message = note.GetGameObject().AddComponent<DailyBonusMessage>();
    // The bonus button is always on screen beside the note: pressing the note takes the bonus.
    message.Configure(noteButton, [&button] { button.Press(); });
    // The pointers are borrowed: the components belong to the objects built under parent and must
    // not be used after those are destroyed.
    return {&dailyButton, &message};
}
