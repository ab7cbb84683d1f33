// The main menu's popups: each a panel of the popup frame with its message and buttons.
#include "scenes/menu_popup_templates.h"

#include "core/localization_terms.h"
#include "menus/main_menu/authors_menu.h"
#include "menus/main_menu/exit_game_popup.h"
#include "menus/main_menu/levels_coming_soon.h"
#include "menus/popup_manager.h"
#include "menus/settings/language_menu.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/template.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"

#include <string>

namespace MenuPopups {

namespace {

using PopupLayout::Element;

std::string Tr(const Localization& localization, std::string_view term) {
    return localization.Translate(term);
}

Popup::PopupSettings Standard(const PopupFrame& frame) {
    Popup::PopupSettings settings;
    settings.Background = frame.Background;
    return settings;
}

// A message across the panel between the title ribbon and the buttons.
void Message(GameObject& content, const std::string& text, Vector2 size, float y, const PopupTheme& theme) {
    RectTransform& rect = Element(content, "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, size);
    PopupLayout::AddText(rect.GetGameObject(), text, theme.TextFontSize, theme.TextColor, theme);
}

float ButtonsY(const PopupTheme& theme) {
    return theme.Padding + theme.ButtonSize.y * 0.5f;
}

} // namespace

void BuildExitGamePopup(GameObject& root, const Localization& localization, const PopupTheme& theme) {
    const PopupFrame frame = PopupLayout::BuildFrame(root, Tr(localization, Terms::ExitTitle),
                                                     theme.LoseMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    Message(content, Tr(localization, Terms::ExitMessage), {theme.LoseMenuPanel.x - 2.0f * theme.Padding, 260.0f},
            40.0f, theme);
    ExitGamePopup::Settings settings;
    settings.Content = &frame.Content->GetTransform();
    settings.CloseLayer = &PopupLayout::CloseLayer(frame);
    settings.Close = &PopupLayout::CloseCross(frame, theme);
    const float dx = theme.ButtonSize.x * 0.5f + theme.Spacing;
    settings.Yes = &PopupLayout::LabelButton(content, "Yes", Tr(localization, Terms::ExitYes), theme.RedButtonSprite,
                                             theme.ExitIco, {0.5f, 0.0f}, {-dx, ButtonsY(theme)}, theme);
    settings.No = &PopupLayout::LabelButton(content, "No", Tr(localization, Terms::ExitNo),
                                            theme.GreenButtonSprite, theme.ContinueIco, {0.5f, 0.0f},
                                            {dx, ButtonsY(theme)}, theme);
    ExitGamePopup& popup = root.AddComponent<ExitGamePopup>();
    popup.ConfigurePopup(Standard(frame));
    popup.Configure(settings);
}

void BuildLevelsComingSoon(GameObject& root, const Localization& localization, const PopupTheme& theme) {
    const PopupFrame frame = PopupLayout::BuildFrame(root, Tr(localization, Terms::ComingSoonTitle),
                                                     theme.LoseMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    RectTransform& star =
        Element(content, "Star", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 150.0f}, {150.0f, 150.0f});
    Image& starImage = star.GetGameObject().AddComponent<Image>();
    starImage.SetSprite(theme.StarFull);
    starImage.SetPreserveAspect(true);
    starImage.SetRaycastTarget(false);
    Message(content, Tr(localization, Terms::ComingSoonMessage),
            {theme.LoseMenuPanel.x - 2.0f * theme.Padding, 200.0f}, -30.0f, theme);
    LevelsComingSoon::Settings settings;
    settings.Content = &frame.Content->GetTransform();
    settings.CloseLayer = &PopupLayout::CloseLayer(frame);
    settings.Close = &PopupLayout::CloseCross(frame, theme);
    settings.Ok = &PopupLayout::LabelButton(content, "Ok", Tr(localization, Terms::ComingSoonOk),
                                            theme.GreenButtonSprite, theme.ContinueIco, {0.5f, 0.0f},
                                            {0.0f, ButtonsY(theme)}, theme);
    LevelsComingSoon& popup = root.AddComponent<LevelsComingSoon>();
    popup.ConfigurePopup(Standard(frame));
    popup.Configure(settings);
}

void BuildAuthorsMenu(GameObject& root, const Localization& localization, const PopupTheme& theme) {
    const PopupFrame frame = PopupLayout::BuildFrame(root, Tr(localization, Terms::AuthorsTitle),
                                                     theme.WinMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    const float width = theme.WinMenuPanel.x - 2.0f * theme.Padding;
    const std::string_view lines[] = {Terms::AuthorsDesign, Terms::AuthorsSound, Terms::AuthorsFont,
                                      Terms::AuthorsThanks};
    float y = 200.0f;
    for (std::string_view term : lines) {
        RectTransform& rect = Element(content, std::string(term), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y},
                                      {width, 110.0f});
        const bool last = term == Terms::AuthorsThanks;
        PopupLayout::AddText(rect.GetGameObject(), Tr(localization, term), theme.TextFontSize,
                             last ? theme.TitleColor : theme.TextColor, theme);
        y -= last ? 0.0f : 140.0f;
    }
    AuthorsMenu::Settings settings;
    settings.Content = &frame.Content->GetTransform();
    settings.CloseLayer = &PopupLayout::CloseLayer(frame);
    settings.Close = &PopupLayout::CloseCross(frame, theme);
    AuthorsMenu& popup = root.AddComponent<AuthorsMenu>();
    popup.ConfigurePopup(Standard(frame));
    popup.Configure(settings);
}

void BuildLanguageMenu(GameObject& root, const Localization& localization, const PopupTheme& theme) {
    const PopupFrame frame = PopupLayout::BuildFrame(root, Tr(localization, Terms::LanguageMenuTitle),
                                                     theme.GameMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    // The buttons stack in a column under the title.
    RectTransform& list = Element(content, "Languages", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -30.0f},
                                  {theme.ButtonSize.x + 120.0f, theme.GameMenuPanel.y - 2.0f * theme.TitleHeight});
    VerticalLayoutGroup& column = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(theme.Spacing);
    column.SetChildAlignment(TextAnchor::MiddleCenter);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);

    LanguageMenu::Settings settings;
    const Vector2 size{theme.ButtonSize.x + 120.0f, theme.ButtonSize.y};
    settings.ButtonTemplate = Template{"LanguageButton", HashCode("LanguageButton"), [theme, size](GameObject& b) {
                                           RectTransform::Require(b).SetSizeDelta(size);
                                           b.AddComponent<Image>().SetSprite(theme.ButtonSprite);
                                           b.AddComponent<Button>();
                                           GameObject& label = b.CreateChild("Text");
                                           RectTransform& rect = RectTransform::Require(label);
                                           rect.StretchToParent();
                                           rect.SetOffsetMax({-theme.Spacing, -14.0f});
                                           rect.SetOffsetMin({theme.Spacing, 8.0f});
                                           PopupLayout::AddText(label, "", theme.ButtonFontSize,
                                                                theme.TextColor, theme);
                                       }};
    settings.Content = &frame.Content->GetTransform();
    settings.Buttons = &list.GetTransform();
    settings.LanguageTerm = Localization::LanguageTerm;
    settings.CloseLayer = &PopupLayout::CloseLayer(frame);
    settings.Close = &PopupLayout::CloseCross(frame, theme);
    LanguageMenu& popup = root.AddComponent<LanguageMenu>();
    popup.ConfigurePopup(Standard(frame));
    popup.Configure(std::move(settings));
}

void Register(PopupManager& manager, const Localization& localization, const PopupTheme& theme) {
    using Build = void (*)(GameObject&, const Localization&, const PopupTheme&);
    const auto templ = [&](std::string_view kind, Build build) {
        const std::string name(kind);
        const Localization* texts = &localization;
        manager.SetTemplate(kind, Template{name, HashCode(name), [texts, theme, build](GameObject& root) {
                                               build(root, *texts, theme);
                                           }});
    };
    templ(PopupKind::ExitGamePopup, BuildExitGamePopup);
    templ(PopupKind::LevelsComingSoon, BuildLevelsComingSoon);
    templ(PopupKind::AuthorsMenu, BuildAuthorsMenu);
    templ(PopupKind::LanguageMenu, BuildLanguageMenu);
}

} // namespace MenuPopups
