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
#include <utility>

namespace MenuPopups {

namespace {

using PopupLayout::Element;

// Used for message bodies and credit lines; titles and button labels are passed to PopupLayout as
// terms instead.
std::string Tr(const Localization& localization, std::string_view term) {
    return localization.Translate(term);
}

// Sets the background alone and leaves the other popup settings at their defaults.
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

// The parts every popup of the menu has: its panel and the two ways to close it.
template <class Settings> Settings Closable(const PopupFrame& frame, const PopupTheme& theme) {
    // Works with any settings type that has these three members. The builder adds its own buttons
    // to the result before passing it to AddPopup.
    Settings settings;
    settings.Content = &frame.Content->GetTransform();
    settings.CloseLayer = &PopupLayout::CloseLayer(frame);
    settings.Close = &PopupLayout::CloseCross(frame, theme);
    return settings;
}

// The popup component on the template's root, configured.
template <class P, class Settings>
void AddPopup(GameObject& root, const PopupFrame& frame, Settings settings) {
    P& popup = root.AddComponent<P>();
    // The settings shared by the popups go in before the popup's own.
    popup.ConfigurePopup(Standard(frame));
    popup.Configure(std::move(settings));
}

// Height of a button's centre above the panel's bottom that leaves Padding under its lower edge. A
// padding of 40 and a button 100 high would give 90.
float ButtonsY(const PopupTheme& theme) {
    return theme.Padding + theme.ButtonSize.y * 0.5f;
}

} // namespace

// Builds the frame, the message and the two answers, then adds the component that receives
// pointers to them. The other builders follow the same order, since the settings need the controls
// to exist first.
void BuildExitGamePopup(GameObject& root, const Localization& localization, const PopupTheme& theme) {
    const PopupFrame frame =
        PopupLayout::BuildFrame(root, Terms::ExitTitle, theme.LoseMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    Message(content, Tr(localization, Terms::ExitMessage),
            {theme.LoseMenuPanel.x - 2.0f * theme.Padding, 260.0f}, 40.0f, theme);
    auto settings = Closable<ExitGamePopup::Settings>(frame, theme);
    // Half a button plus one Spacing to either side of the middle leaves two Spacings between the
    // buttons.
    const float dx = theme.ButtonSize.x * 0.5f + theme.Spacing;
    settings.Yes =
        &PopupLayout::LabelButton(content, "Yes", Terms::ExitYes, theme.RedButtonSprite,
                                  theme.ExitIco, {0.5f, 0.0f}, {-dx, ButtonsY(theme)}, theme);
    settings.No =
        &PopupLayout::LabelButton(content, "No", Terms::ExitNo, theme.GreenButtonSprite,
                                  theme.ContinueIco, {0.5f, 0.0f}, {dx, ButtonsY(theme)}, theme);
    AddPopup<ExitGamePopup>(root, frame, settings);
}

void BuildLevelsComingSoon(GameObject& root, const Localization& localization, const PopupTheme& theme) {
    const PopupFrame frame =
        PopupLayout::BuildFrame(root, Terms::ComingSoonTitle, theme.LoseMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    // The star spans 75 to 225 above the panel's centre and the message below it -130 to 70, so
    // they stay 5 units apart. Enlarging either means moving the other.
    RectTransform& star =
        Element(content, "Star", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 150.0f}, {150.0f, 150.0f});
    Image& starImage = star.GetGameObject().AddComponent<Image>();
    starImage.SetSprite(theme.StarFull);
    starImage.SetPreserveAspect(true);
    starImage.SetRaycastTarget(false);
    Message(content, Tr(localization, Terms::ComingSoonMessage),
            {theme.LoseMenuPanel.x - 2.0f * theme.Padding, 200.0f}, -30.0f, theme);
    auto settings = Closable<LevelsComingSoon::Settings>(frame, theme);
    settings.Ok = &PopupLayout::LabelButton(content, "Ok", Terms::ComingSoonOk,
                                            theme.GreenButtonSprite, theme.ContinueIco, {0.5f, 0.0f},
                                            {0.0f, ButtonsY(theme)}, theme);
    AddPopup<LevelsComingSoon>(root, frame, settings);
}

void BuildAuthorsMenu(GameObject& root, const Localization& localization, const PopupTheme& theme) {
    const PopupFrame frame =
        PopupLayout::BuildFrame(root, Terms::AuthorsTitle, theme.WinMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    const float width = theme.WinMenuPanel.x - 2.0f * theme.Padding;
    // The lines stand at 200, 60, -80 and -220; being 110 high, they have 30 units between them.
    const std::string_view lines[] = {Terms::AuthorsDesign, Terms::AuthorsSound, Terms::AuthorsFont,
                                      Terms::AuthorsThanks};
    float y = 200.0f;
    for (std::string_view term : lines) {
        RectTransform& rect =
            Element(content, std::string(term), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {width, 110.0f});
        // The thanks line is recognised by its term, not by its position. It takes the title
        // colour and doesn't move y on, so a line placed after it would land on top of it.
        const bool last = term == Terms::AuthorsThanks;
        PopupLayout::AddText(rect.GetGameObject(), Tr(localization, term), theme.TextFontSize,
                             last ? theme.TitleColor : theme.TextColor, theme);
        y -= last ? 0.0f : 140.0f;
    }
    auto settings = Closable<AuthorsMenu::Settings>(frame, theme);
    AddPopup<AuthorsMenu>(root, frame, settings);
}

// The localization has no name because nothing is translated here: the title goes over as a term
// and the button labels start empty. The parameter stays so that the function fits the Build type
// in Register.
void BuildLanguageMenu(GameObject& root, const Localization&, const PopupTheme& theme) {
    const PopupFrame frame =
        PopupLayout::BuildFrame(root, Terms::LanguageMenuTitle, theme.GameMenuPanel, theme);
    GameObject& content = frame.Content->GetGameObject();
    // The buttons stack in a column under the title.
    RectTransform& list =
        Element(content, "Languages", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -30.0f},
                {theme.ButtonSize.x + 120.0f, theme.GameMenuPanel.y - 2.0f * theme.TitleHeight});
    VerticalLayoutGroup& column = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(theme.Spacing);
    column.SetChildAlignment(TextAnchor::MiddleCenter);
    // The group places the buttons but doesn't resize or stretch them, so they keep the size their
    // template sets.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);

    auto settings = Closable<LanguageMenu::Settings>(frame, theme);
    const Vector2 size{theme.ButtonSize.x + 120.0f, theme.ButtonSize.y};
    // The template's function can run after this builder has returned, so it holds its own copies
    // of the theme and the size. The buttons are as wide as the list, 120 more than a standard
    // button.
    settings.ButtonTemplate =
        Template{"LanguageButton", HashCode("LanguageButton"), [theme, size](GameObject& b) {
                     RectTransform::Require(b).SetSizeDelta(size);
                     b.AddComponent<Image>().SetSprite(theme.ButtonSprite);
                     b.AddComponent<Button>();
                     GameObject& label = b.CreateChild("Text");
                     RectTransform& rect = RectTransform::Require(label);
                     // Stretched first, the label then takes its offsets from the button's edges:
                     // one Spacing at the sides, 14 at the top and 8 at the bottom, which puts its
                     // centre 3 units below the button's.
                     rect.StretchToParent();
                     rect.SetOffsetMax({-theme.Spacing, -14.0f});
                     rect.SetOffsetMin({theme.Spacing, 8.0f});
                     PopupLayout::AddText(label, "", theme.ButtonFontSize, theme.TextColor, theme);
                 }};
    // The parent for the language buttons is the object with the layout group; under another
    // parent they wouldn't be stacked.
    settings.Buttons = &list.GetTransform();
    settings.LanguageTerm = Localization::LanguageTerm;
    AddPopup<LanguageMenu>(root, frame, std::move(settings));
}

// Hands the manager one template for each of the four kinds and builds no popup itself; a builder
// runs when its template's function is called. A new popup needs a builder with this same
// signature and a line at the end.
void Register(PopupManager& manager, const Localization& localization, const PopupTheme& theme) {
    using Build = void (*)(GameObject&, const Localization&, const PopupTheme&);
    const auto templ = [&](std::string_view kind, Build build) {
        const std::string name(kind);
        // The templates keep a pointer to the localization, which must therefore outlive them,
        // while the theme is copied into each. Later changes to the caller's theme don't reach
        // popups registered here.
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
