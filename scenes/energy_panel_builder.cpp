// Layout of the energy panel; its icons are made by the panel itself, one per unit of capacity.
#include "scenes/energy_panel_builder.h"

#include "battle_ui/energy_ico.h"
#include "progression/energy_stats.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

constexpr float IcoSize = 72.0f;
constexpr int MaxIcons = 7; // the capacity the panel is laid out for
constexpr float TimerWidth = 170.0f;

} // namespace

EnergyStats& BuildEnergyPanel(Scene& scene, const PopupTheme& theme) {
    GameObject& root = scene.CreateGameObject("EnergyCanvas");
    PopupLayout::ScreenCanvas(root, 20, theme);
    GameObject& safe = PopupLayout::SafeArea(root).GetGameObject();

    // From left to right the panel holds 7 icons of 72 (504 units), the timer of 170 and the
    // refill button, with two paddings shared out between the gaps. The icons end at 504 plus half
    // a padding and the timer starts at 504 plus one and a half, so one whole padding parts them.
    // A change to MaxIcons or IcoSize moves the sum by itself.
    const float width = MaxIcons * IcoSize + TimerWidth + theme.IconButtonSize + 2.0f * theme.Padding;
    RectTransform& panel = PopupLayout::Element(safe, "EnergyStats", {1.0f, 1.0f}, {1.0f, 1.0f},
                                                {-theme.Padding, -theme.Padding}, {width, IcoSize + 40.0f});
    GameObject& panelObject = panel.GetGameObject();
    panelObject.AddComponent<Image>().SetColor(theme.BackgroundColor);

    // The row is anchored at the panel's left edge and aligned left, so a capacity below 7 leaves
    // its free room beside the timer.
    RectTransform& icons = PopupLayout::Element(panelObject, "Icons", {0.0f, 0.5f}, {0.0f, 0.5f},
                                                {theme.Padding * 0.5f, 0.0f}, {MaxIcons * IcoSize, IcoSize});
    HorizontalLayoutGroup& row = icons.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetChildAlignment(TextAnchor::MiddleLeft);
    // The row only places its children and leaves their size alone, which is why the icon template
    // below has to set 72 by 72 itself.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);

    RectTransform& timer =
        PopupLayout::Element(panelObject, "Timer", {1.0f, 0.5f}, {1.0f, 0.5f},
                             {-theme.IconButtonSize - theme.Padding * 0.5f, 0.0f}, {TimerWidth, IcoSize});
    Text& timerText =
        PopupLayout::AddText(timer.GetGameObject(), "", theme.TextFontSize, theme.TitleColor, theme);

    RectTransform& refill =
        PopupLayout::Element(panelObject, "Refill", {1.0f, 0.5f}, {1.0f, 0.5f},
                             {-theme.Padding * 0.25f, 0.0f}, {IcoSize + 20.0f, IcoSize + 20.0f});
    refill.GetGameObject().AddComponent<Image>().SetSprite(theme.GreenButtonSprite);
    Button& refillButton = refill.GetGameObject().AddComponent<Button>();
    RectTransform& plus = PopupLayout::Element(refill.GetGameObject(), "Plus", {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.0f, 4.0f}, {IcoSize, IcoSize});
    PopupLayout::AddText(plus.GetGameObject(), "+", theme.TitleFontSize, theme.TextColor, theme);

    EnergyStats::Settings settings;
    settings.EnergyContainer = &icons.GetGameObject();
    // The theme is captured by copy because the panel calls this after the function has returned,
    // when a defaulted theme argument no longer exists.
    settings.EnergyIcoTemplate = [theme](GameObject& container) -> EnergyIco& {
        GameObject& slot = container.CreateChild("EnergyIco");
        RectTransform::Require(slot).SetSizeDelta({IcoSize, IcoSize});
        GameObject& picture = slot.CreateChild("Ico");
        RectTransform::Require(picture).StretchToParent();
        Image& image = picture.AddComponent<Image>();
        image.SetSprite(theme.EnergyIco);
        image.SetPreserveAspect(true);
        // The picture takes no pointer hits, so it can't catch a press meant for something else.
        image.SetRaycastTarget(false);
        EnergyIco& ico = slot.AddComponent<EnergyIco>();
        ico.Configure({&image});
        return ico;
    };
    settings.TimerText = &timerText;
    settings.TimerButton = &refillButton;
    settings.TimerObject = &timer.GetGameObject();
    settings.IsNeedShowMoneyAtResetPopup = false;
    // The settings carry pointers into the objects built above, so the panel is configured last
    // and on the object that holds them all.
    EnergyStats& stats = panelObject.AddComponent<EnergyStats>();
    stats.Configure(std::move(settings));
    return stats;
}
