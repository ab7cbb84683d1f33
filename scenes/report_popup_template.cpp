// The battle report's layout: the win menu's panel with two columns of lines under the title, the towers on
// the left, what got through and the money spent on the right, and the close cross.
#include "scenes/report_popup_template.h"

#include "battle_ui/report_popup.h"
#include "core/localization_terms.h"
#include "menus/popup_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// A column of lines that shrinks its font to fit however many there are.
Text& Column(GameObject& content, const std::string& name, float x, Vector2 size, const PopupTheme& theme) {
    RectTransform& rect = PopupLayout::Element(content, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -30.0f}, size);
    Text& text = PopupLayout::AddText(rect.GetGameObject(), "", 36, theme.TextColor, theme);
    text.SetAlignment(TextAnchor::UpperLeft);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextSizes(20, 36);
    return text;
}

} // namespace

Template MakeReportPopupTemplate(const PopupTheme& theme) {
    const std::string name(PopupKind::ReportPopup);
    return {name, HashCode(name), [theme](GameObject& root) {
                const Vector2 panel = theme.WinMenuPanel;
                const PopupFrame frame = PopupLayout::BuildFrame(root, Terms::ReportTitle, panel, theme);
                GameObject& content = frame.Content->GetGameObject();
                const float width = (panel.x - 2.0f * theme.Padding - theme.Spacing) * 0.5f;
                const Vector2 size{width, panel.y - 2.0f * theme.TitleHeight - theme.Padding};
                const float x = (width + theme.Spacing) * 0.5f;
                ReportPopup::Settings settings;
                settings.Content = &frame.Content->GetTransform();
                settings.CloseLayer = &PopupLayout::CloseLayer(frame);
                settings.Close = &PopupLayout::CloseCross(frame, theme);
                settings.Towers = &Column(content, "Towers", -x, size, theme);
                settings.Outcome = &Column(content, "Outcome", x, size, theme);
                ReportPopup& popup = root.AddComponent<ReportPopup>();
                Popup::PopupSettings popupSettings;
                popupSettings.IsLockCamera = true;
                popupSettings.Background = frame.Background;
                popup.ConfigurePopup(popupSettings);
                popup.Configure(settings);
            }};
}
