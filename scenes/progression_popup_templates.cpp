// The energy refill popup (money display at the top, the price on the buy button, the advert offer beside it)
// and the return-reward popup (the amount and one button).
#include "scenes/progression_popup_templates.h"

#include "core/localization_terms.h"

#include "battle_ui/animate_value_text.h"
#include "menus/popup_manager.h"
#include "progression/ad_button.h"
#include "progression/push_reward_popup.h"
#include "progression/reset_energy_popup.h"
#include "services/sound_events.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ProgressionPopups {

namespace {

using PopupLayout::CloseCross;
using PopupLayout::CloseLayer;
using PopupLayout::Element;

// Builds the energy refill and return reward popups and registers them with the popup service.
// Each builder makes a frame, fills its panel, collects pointers to the parts its popup component
// drives, and only then adds that component to root and configures it. Base gives both the same
// common settings, the frame's background and a locked camera, which the reward popup then
// changes. Register wraps the builders into templates, so no objects are made until a template is
// run on a root.
Popup::PopupSettings Base(const PopupFrame& frame) {
    Popup::PopupSettings settings;
    settings.IsLockCamera = true;
    settings.Background = frame.Background;
    return settings;
}

} // namespace

void BuildResetEnergyPopup(GameObject& root, const PopupTheme& theme) {
    const PopupFrame frame =
        PopupLayout::BuildFrame(root, Terms::ResetEnergyTitle, theme.LoseMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    ResetEnergyPopup::Settings settings;
    settings.Content = &frame.Content->GetTransform();
    // The popup gets two ways to close without buying: a press beside the panel and the red cross.
    settings.CloseLayer = &CloseLayer(frame);
    settings.Close = &CloseCross(frame, theme);

    // The player's money, on a strip under the title.
    RectTransform& money = Element(content, "Money", {0.5f, 1.0f}, {0.5f, 1.0f},
                                   {0.0f, -theme.TitleHeight * 0.75f}, {420.0f, 90.0f});
    settings.MoneyDisplay = &money.GetGameObject();
    RectTransform& moneyIco =
        Element(money.GetGameObject(), "Ico", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    settings.MoneyIco = &moneyIco.GetGameObject().AddComponent<Image>();
    settings.MoneyIco->SetSprite(theme.CoinIco);
    settings.MoneyIco->SetPreserveAspect(true);
    // The icon takes 80 units and a gap 20, so the text starts at 100 and its 320 units end
    // exactly at the strip's width of 420.
    RectTransform& moneyText =
        Element(money.GetGameObject(), "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {100.0f, 0.0f}, {320.0f, 80.0f});
    PopupLayout::AddText(moneyText.GetGameObject(), "0", theme.TextFontSize, theme.TitleColor, theme);
    settings.Money = &moneyText.GetGameObject().AddComponent<AnimateValueText>();

    // What the refill gives, in words and as the energy icon.
    RectTransform& energy =
        Element(content, "EnergyIco", {0.5f, 0.5f}, {0.5f, 0.5f}, {-260.0f, 20.0f}, {150.0f, 150.0f});
    Image& energyImage = energy.GetGameObject().AddComponent<Image>();
    energyImage.SetSprite(theme.EnergyIco);
    energyImage.SetPreserveAspect(true);
    energyImage.SetRaycastTarget(false);
    RectTransform& message =
        Element(content, "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {90.0f, 20.0f}, {520.0f, 170.0f});
    PopupLayout::AddTerm(message.GetGameObject(), Terms::ResetEnergyMessage, theme.TextFontSize,
                         theme.TextColor, theme);

    // Buttons are placed by their centre, so half the height is added to keep the lower edge one
    // padding above the panel's bottom: 40 + 60 = 100.
    const float buttonsY = theme.Padding + theme.ButtonSize.y * 0.5f;
    // The two buttons lie either side of the centre line: this one spans -404 to -24 and the
    // advert button 24 to 404, inside a panel that reaches 450 each way. The caption has no term
    // because it shows the price.
    Button& buy =
        PopupLayout::LabelButton(content, "Buy", "", theme.GreenButtonSprite, theme.CoinIco, {0.5f, 0.0f},
                                 {-theme.ButtonSize.x * 0.5f - theme.Spacing, buttonsY}, theme);
    settings.Buy = &buy;
    // Child 1 is the label, since LabelButton creates the icon first. Changing that order there
    // would make this look for a Text on the icon.
    settings.Price = buy.GetGameObject().GetTransform().GetChild(1).GetGameObject().GetComponent<Text>();
    Button& ad =
        PopupLayout::LabelButton(content, "Ad", Terms::ResetEnergyWatch, theme.ButtonSprite, theme.AdIco,
                                 {0.5f, 0.0f}, {theme.ButtonSize.x * 0.5f + theme.Spacing, buttonsY}, theme);
    // The component sits on the panel rather than on the button it drives, so hiding the button's
    // object does not switch the component off as well.
    AdButton& adButton = content.AddComponent<AdButton>();
    adButton.SetButton(ad);
    settings.Ad = &adButton;
    settings.ClickEffect = SoundEvents::Buy;
    settings.ClickDisableEffect = SoundEvents::Disable;

    // Added once the whole tree stands, as the settings point to objects in it.
    ResetEnergyPopup& popup = root.AddComponent<ResetEnergyPopup>();
    popup.ConfigurePopup(Base(frame));
    popup.Configure(settings);
}

// Offers no close cross and no pressable background: the button that takes the reward is the one
// control built here.
void BuildPushRewardPopup(GameObject& root, const PopupTheme& theme) {
    const PopupFrame frame =
        PopupLayout::BuildFrame(root, Terms::PushRewardTitle, theme.GameMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    PushRewardPopup::Settings settings;
    settings.Content = &frame.Content->GetTransform();
    RectTransform& ico =
        Element(content, "Ico", {0.5f, 0.5f}, {0.5f, 0.5f}, {-150.0f, 40.0f}, {130.0f, 130.0f});
    Image& icoImage = ico.GetGameObject().AddComponent<Image>();
    icoImage.SetSprite(theme.CoinIco);
    icoImage.SetPreserveAspect(true);
    icoImage.SetRaycastTarget(false);
    // The coin spans -215 to -85 and the amount -70 to 230, so the pair sits close to the panel's
    // middle.
    RectTransform& amount =
        Element(content, "Amount", {0.5f, 0.5f}, {0.5f, 0.5f}, {80.0f, 40.0f}, {300.0f, 130.0f});
    // A plain text, not a term, because a number needs no translation.
    settings.Text =
        &PopupLayout::AddText(amount.GetGameObject(), "0", theme.TitleFontSize, theme.TitleColor, theme);
    settings.Yes = &PopupLayout::LabelButton(content, "Yes", Terms::PushRewardTake, theme.GreenButtonSprite,
                                             theme.NextIco, {0.5f, 0.0f},
                                             {0.0f, theme.Padding + theme.ButtonSize.y * 0.5f}, theme);
    PushRewardPopup& popup = root.AddComponent<PushRewardPopup>();
    Popup::PopupSettings base = Base(frame);
    // Base locks the camera, and this popup leaves it free; the change has to come before
    // ConfigurePopup.
    base.IsLockCamera = false;
    popup.ConfigurePopup(base);
    popup.Configure(settings);
}

void Register(PopupManager& manager, const PopupTheme& theme) {
    const auto templ = [&theme](std::string_view kind, void (*build)(GameObject&, const PopupTheme&)) {
        const std::string name(kind);
        // The theme is captured by copy, which matters: the default argument of Register is a
        // temporary that is gone once Register returns, while the template may run much later. The
        // name is copied from the view for the same reason.
        return Template{name, HashCode(name), [theme, build](GameObject& root) { build(root, theme); }};
    };
    manager.SetTemplate(PopupKind::ResetEnergyPopup,
                        templ(PopupKind::ResetEnergyPopup, BuildResetEnergyPopup));
    manager.SetTemplate(PopupKind::PushRewardPopup, templ(PopupKind::PushRewardPopup, BuildPushRewardPopup));
}

} // namespace ProgressionPopups
