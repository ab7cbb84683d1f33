// The popup service's canvas, blocker and notice, and the registry of popup templates.
#include "scenes/popup_templates.h"

#include "core/content_pack.h"
#include "core/loading_image.h"
#include "core/localization_terms.h"
#include "menus/error_log_controller.h"
#include "menus/popup_manager.h"
#include "scenes/battle_menu_templates.h"
#include "services/sound_events.h"
#include "scenes/report_popup_template.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using PopupLayout::Element;

// Builds what the popup service keeps on screen whatever popup is open, and registers the battle
// and report popups. BuildPopupService makes the canvas under the manager's own object, fills it
// with two containers, the notice and the loading blocker, and hands pointers to all four to the
// manager. The notice and the blocker are left inactive, so they stay hidden until something
// switches them on. RegisterPopupTemplates only stores templates.
LoadingImage& BuildLoadingImage(GameObject& canvas, const PopupTheme& theme) {
    GameObject& object = canvas.CreateChild("LoadingImage");
    RectTransform::Require(object).StretchToParent();
    // Dims the screen and takes every press while an advert or the sign-in runs.
    object.AddComponent<Image>().SetColor(theme.BackgroundColor);
    RectTransform& spinner =
        Element(object, "Spinner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
    Image& spinnerImage = spinner.GetGameObject().AddComponent<Image>();
    spinnerImage.SetSprite(theme.LoadingSprite);
    // Presses on the spinner fall through to the full-screen picture behind it, which stops them.
    spinnerImage.SetRaycastTarget(false);
    LoadingImage& image = object.AddComponent<LoadingImage>();
    // The testers' way out, shown only in developer mode.
    Button& button = PopupLayout::LabelButton(object, "Close", Terms::CommonClose, theme.RedButtonSprite,
                                              theme.ExitIco, {0.5f, 0.0f}, {0.0f, theme.ButtonSize.y}, theme);
    // The listener keeps a reference to the component, which sits on the button's parent object;
    // keep the two in one tree.
    button.onClick.AddListener([&image] { image.OnButtonClick(); });
    image.SetButton(button.GetGameObject());
    // Switched off last, once everything is wired; left active, the blocker would take every press
    // from the start.
    object.SetActive(false);
    return image;
}

ErrorLogController& BuildErrorLog(GameObject& canvas, const PopupTheme& theme) {
    // Hangs from the top centre by its own top edge: with the default theme it covers the band
    // from 120 to 240 units below the screen's top.
    RectTransform& rect = Element(canvas, "ErrorLog", {0.5f, 1.0f}, {0.5f, 1.0f},
                                  {0.0f, -theme.Padding * 3.0f}, theme.NoticePanel);
    GameObject& object = rect.GetGameObject();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    // The notice appears over open popups, so neither the group nor its panel may take the presses
    // meant for them.
    group.SetBlocksRaycasts(false);
    Image& panel = object.AddComponent<Image>();
    panel.SetSprite(theme.NoticeSprite);
    panel.SetRaycastTarget(false);
    GameObject& label = object.CreateChild("Text");
    RectTransform::Require(label).StretchToParent();
    Text& text = PopupLayout::AddText(label, "", theme.TextFontSize, theme.TextColor, theme);
    ErrorLogController& notice = object.AddComponent<ErrorLogController>();
    ErrorLogController::Settings settings;
    settings.Text = &text;
    settings.CanvasGroup = &group;
    // Pairs of position and alpha: the notice fades in by 0.2, stays fully visible until 1.8 and
    // is gone at 2.3.
    settings.AlphaCurve = Curve({{0.0f, 0.0f}, {0.2f, 1.0f}, {1.8f, 1.0f}, {2.3f, 0.0f}});
    settings.Sound = SoundEvents::Error;
    notice.Configure(settings);
    object.SetActive(false);
    return notice;
}

} // namespace

void BuildPopupService(PopupManager& manager, const PopupTheme& theme) {
    GameObject& root = manager.GetGameObject().CreateChild("PopupCanvas");
    RectTransform::Require(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(theme.SortingOrder);
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(theme.ReferenceResolution);
    // Scaled by height alone, as in PopupLayout::ScreenCanvas, so the templates' units hold on
    // wide and narrow screens alike.
    canvas.SetMatchWidthOrHeight(1.0f);

    // The order of creation is the order of drawing: popups, tutorial, notice, then the loading
    // blocker, which must come last to cover the others.
    GameObject& popups = root.CreateChild("Popups");
    RectTransform::Require(popups).StretchToParent();
    GameObject& tutorial = root.CreateChild("Tutorial");
    RectTransform::Require(tutorial).StretchToParent();
    ErrorLogController& errorLog = BuildErrorLog(root, theme);
    LoadingImage& loading = BuildLoadingImage(root, theme);

    PopupManager::Settings settings;
    settings.PopupsContainer = &popups;
    settings.TutorialContainer = &tutorial;
    settings.LoadingImage = &loading;
    settings.ErrorLog = &errorLog;
    manager.Configure(settings);
}

void RegisterPopupTemplates(PopupManager& manager, const ContentPack&, const PopupTheme& theme) {
    // Other kinds are added to the same manager by the Register functions that the project context
    // template calls.
    manager.SetTemplate(PopupKind::GameMenu, MakeGameMenuTemplate(theme));
    manager.SetTemplate(PopupKind::LoseMenu, MakeLoseMenuTemplate(theme));
    manager.SetTemplate(PopupKind::WinMenu, MakeWinMenuTemplate(theme));
    manager.SetTemplate(PopupKind::ReportPopup, MakeReportPopupTemplate(theme));
}
