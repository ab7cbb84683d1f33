// Layout of the settings tab.
#include "scenes/main_menu_settings_builder.h"

#include "core/localization_terms.h"
#include "menus/settings/audio_toggles_contloller.h"
#include "menus/settings/palette_toggle.h"
#include "menus/settings/settings_sub_menu.h"
#include "menus/toggle_switch.h"
#include "services/sound_events.h"

#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <string>

namespace {

using PopupLayout::Element;

// Column centres, from the page's centre; the columns are MenuButton wide.
constexpr float ColumnOffset = 320.0f;

// A row's caption: the row less the switch and the gaps round it.
float LabelWidth(const MainMenuTheme& menu, const PopupTheme& theme) {
    // With the default sizes this is 520 - 180 = 340, less one Spacing at each end of the row and
    // half a Spacing between caption and switch.
    return menu.MenuButton.x - menu.Switch.x - 2.5f * theme.Spacing;
}

// Builds the button as an image with an icon and a caption laid over it, and returns it with no
// click action attached. BuildSettingsTab later looks the caption up by its child name "Text", so
// the two must change together. The y is measured from the column's top edge, negative going down.
Button& MenuButton(GameObject& column, const std::string& name, const std::string& caption, float y,
                   const std::string& icon, const MainMenuTheme& menu, const PopupTheme& theme) {
    RectTransform& rect = Element(column, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, menu.MenuButton);
    GameObject& object = rect.GetGameObject();
    object.AddComponent<Image>().SetSprite(menu.MenuButtonSprite);
    Button& button = object.AddComponent<Button>();
    // The icon is square and scales with the button's height: 110 * 0.62 gives 68.2.
    const float ico = menu.MenuButton.y * 0.62f;
    RectTransform& icoRect =
        Element(object, "Ico", {0.0f, 0.5f}, {0.0f, 0.5f}, {theme.Spacing, 5.0f}, {ico, ico});
    Image& icoImage = icoRect.GetGameObject().AddComponent<Image>();
    icoImage.SetSprite(icon);
    icoImage.SetPreserveAspect(true);
    // Presses over the icon are left to the button's own image.
    icoImage.SetRaycastTarget(false);
    // The caption starts after the icon and half a Spacing more, and its width is whatever remains
    // up to one Spacing from the right edge.
    const float left = theme.Spacing * 1.5f + ico;
    RectTransform& label = Element(object, "Text", {0.0f, 0.5f}, {0.0f, 0.5f}, {left, 5.0f},
                                   {menu.MenuButton.x - left - theme.Spacing, menu.MenuButton.y - 30.0f});
    PopupLayout::AddText(label.GetGameObject(), caption, theme.ButtonFontSize, theme.TextColor, theme);
    return button;
}

// A labelled on/off switch row. The caption shrinks to fit, as the languages differ in length.
struct SwitchRowParts {
    GameObject* Row = nullptr;
    RectTransform* Label = nullptr;
    ToggleSwitch* Switch = nullptr;
};

// Lays out the caption at the left and the switch at the right of a tinted row as large as a menu
// button. The parts come back as plain pointers to components in the scene, so that SoundSwitchRow
// can rearrange the row; the caller doesn't own them.
SwitchRowParts SwitchRow(GameObject& column, const std::string& name, const std::string& caption, float y,
                         const MainMenuTheme& menu, const PopupTheme& theme) {
    RectTransform& row = Element(column, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, menu.MenuButton);
    row.GetGameObject().AddComponent<Image>().SetColor(menu.BarColor);
    RectTransform& label =
        Element(row.GetGameObject(), "Label", {0.0f, 0.5f}, {0.0f, 0.5f}, {theme.Spacing, 0.0f},
                {LabelWidth(menu, theme), menu.MenuButton.y - 20.0f});
    Text& text = PopupLayout::AddText(label.GetGameObject(), caption, 34, theme.TextColor, theme);
    text.SetAlignment(TextAnchor::MiddleLeft);
    // Best fit picks a size from 22 to 34, so 34 is both the normal size and the ceiling.
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextSizes(22, 34);
    // Despite its name, this rectangle is the whole switch, 180 by 84 by default, and not a moving
    // part of it.
    RectTransform& knob = Element(row.GetGameObject(), "Switch", {1.0f, 0.5f}, {1.0f, 0.5f},
                                  {-theme.Spacing, 0.0f}, menu.Switch);
    Image& background = knob.GetGameObject().AddComponent<Image>();
    background.SetSprite(menu.SwitchOff);
    ToggleSwitch& toggle = knob.GetGameObject().AddComponent<ToggleSwitch>();
    ToggleSwitch::Settings settings;
    // The toggle gets the image itself along with both sprites; the image starts with the off
    // sprite, the same one given for the deselected state.
    settings.Background = &background;
    settings.SelectBackground = menu.SwitchOn;
    settings.DeselectBackground = menu.SwitchOff;
    settings.ClickOnEffect = SoundEvents::SwitchOn;
    settings.ClickOffEffect = SoundEvents::SwitchOff;
    settings.ClickDisableEffect = SoundEvents::Disable;
    toggle.Configure(settings);
    return {&row.GetGameObject(), &label, &toggle};
}

// A sound row: the switch row with its caption raised and a volume slider under it, beside the switch.
struct SoundRow {
    ToggleSwitch* Switch = nullptr;
    Slider* Volume = nullptr;
};

// Takes the finished switch row and splits the space left of the switch between caption and
// slider. In a row 110 high the caption is 55 high and begins 6 below the top, so it ends 49 above
// the bottom. The slider covers 8 to 48 above the bottom, which leaves one unit between them; a
// taller knob or caption would make them overlap.
SoundRow SoundSwitchRow(GameObject& column, const std::string& name, const std::string& caption, float y,
                        const MainMenuTheme& menu, const PopupTheme& theme) {
    const SwitchRowParts parts = SwitchRow(column, name, caption, y, menu, theme);
    SoundRow sound;
    sound.Switch = parts.Switch;
    GameObject& row = *parts.Row;
    const float width = LabelWidth(menu, theme);
    RectTransform& label = *parts.Label;
    // SwitchRow hung the caption from the middle of the left edge. Anchors and pivot move to the
    // top left corner first, because the position set next is measured from them.
    label.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    label.SetPivot({0.0f, 1.0f});
    label.SetAnchoredPosition({theme.Spacing, -6.0f});
    label.SetSizeDelta({width, menu.MenuButton.y * 0.5f});
    // The slider's rectangle is what a press lands on, taller than the track it draws, so a finger finds it;
    // it stops half a knob short of the caption's ends, so the knob at either end stays beside the switch.
    const float knobHalf = menu.SliderKnob * 0.5f;
    RectTransform& slider =
        Element(row, "Volume", {0.0f, 0.0f}, {0.0f, 0.0f}, {theme.Spacing + knobHalf, 8.0f},
                {width - menu.SliderKnob, menu.SliderKnob});
    GameObject& sliderObject = slider.GetGameObject();
    // The image is invisible but still receives presses. The track, the fill and the knob have
    // raycasts turned off, so this rectangle is the one that takes the touch.
    sliderObject.AddComponent<Image>().SetColor(Color::Clear());
    RectTransform& track =
        Element(sliderObject, "Track", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, menu.SliderHeight});
    // With the anchors at both ends of the slider, a width of 0 means the slider's full width; the
    // height stays that of the track.
    track.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    track.SetSizeDelta({0.0f, menu.SliderHeight});
    Image& trackImage = track.GetGameObject().AddComponent<Image>();
    trackImage.SetColor(menu.SliderTrack);
    trackImage.SetRaycastTarget(false);
    RectTransform& fill =
        Element(track.GetGameObject(), "Fill", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill.StretchToParent();
    Image& fillImage = fill.GetGameObject().AddComponent<Image>();
    fillImage.SetColor(menu.SliderFill);
    // A filled image shows part of itself, so the bar can follow the volume while its rectangle
    // keeps covering the whole track.
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(FillMethod::Horizontal);
    fillImage.SetRaycastTarget(false);
    RectTransform& handle = Element(sliderObject, "Handle", {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                    {menu.SliderKnob, menu.SliderKnob});
    Image& knob = handle.GetGameObject().AddComponent<Image>();
    knob.SetSprite(menu.SliderKnobSprite);
    knob.SetRaycastTarget(false);
    sound.Volume = &sliderObject.AddComponent<Slider>();
    sound.Volume->SetFill(&fillImage);
    sound.Volume->SetHandle(&handle);
    // The slider starts full without raising its change event.
    sound.Volume->SetValueWithoutNotify(1.0f);
    return sound;
}

// The text is empty when built; BuildSettingsTab hands it to SettingsSubMenu together with the
// term of its format.
Text& Line(GameObject& page, const std::string& name, float x, float width, const PopupTheme& theme) {
    RectTransform& rect = Element(page, name, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, 20.0f}, {width, 60.0f});
    return PopupLayout::AddText(rect.GetGameObject(), "", 32, theme.TextColor, theme);
}

} // namespace

// Builds two columns of four row slots under the notice band and two lines along the bottom,
// collecting the controls in one settings structure on the way. The localization is used during
// this call and isn't kept by the code here.
SettingsSubMenu& BuildSettingsTab(GameObject& page, const Localization& localization,
                                  const MainMenuTheme& menu, const PopupTheme& theme) {
    const auto tr = [&localization](std::string_view term) { return localization.Translate(term); };
    // Row n sits at -n * step from the column's top. The last row begins at -3 * step and ends one
    // Spacing above the column's lower edge.
    const float step = menu.MenuButton.y + theme.Spacing;
    const float top = -menu.NoticeBand;
    const Vector2 columnSize{menu.MenuButton.x, 4.0f * step};

    // The columns are 520 wide and centred 320 either side of the middle, so their inner edges are
    // 60 from it, with a gap of 120 between them.
    GameObject& left = Element(page, "Account", {0.5f, 1.0f}, {0.5f, 1.0f}, {-ColumnOffset, top}, columnSize)
                           .GetGameObject();
    SettingsSubMenu::SettingsTab settings;
    settings.Social =
        &MenuButton(left, "Social", tr(Terms::SettingsSignIn), 0.0f, theme.ScoresIco, menu, theme);
    settings.SocialText = settings.Social->GetTransform().Find("Text")->GetGameObject().GetComponent<Text>();
    // The nickname takes the second slot, where a button would otherwise stand, and ends 30 units
    // above the language button.
    RectTransform& nickname = Element(left, "Nickname", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -step + 10.0f},
                                      {menu.MenuButton.x, step - 20.0f});
    settings.NicknameText =
        &PopupLayout::AddText(nickname.GetGameObject(), "", theme.TextFontSize, theme.TitleColor, theme);
    // The language and credits buttons borrow the settings and encyclopedia icons by index, so
    // reordering TabIcons changes them too.
    settings.Language = &MenuButton(left, "Language", tr(Terms::SettingsLanguage), -2.0f * step,
                                    menu.TabIcons[3], menu, theme);
    settings.Authors =
        &MenuButton(left, "Authors", tr(Terms::SettingsCredits), -3.0f * step, menu.TabIcons[2], menu, theme);
    // These go over as terms, not as translated text like the captions, and so do the two formats
    // below.
    settings.LogIn = std::string(Terms::SettingsSignIn);
    settings.LogOut = std::string(Terms::SettingsSignOut);

    GameObject& right =
        Element(page, "Sound", {0.5f, 1.0f}, {0.5f, 1.0f}, {ColumnOffset, top}, columnSize).GetGameObject();
    const SoundRow effects = SoundSwitchRow(right, "Effects", tr(Terms::SettingsEffects), 0.0f, menu, theme);
    const SoundRow music = SoundSwitchRow(right, "Music", tr(Terms::SettingsMusic), -step, menu, theme);
    AudioTogglesContloller& audio = right.AddComponent<AudioTogglesContloller>();
    // Both arguments have the same type, so the compiler won't notice a swap: effects come first,
    // then music, here and for the volumes.
    audio.Configure(*effects.Switch, *music.Switch);
    audio.ConfigureVolumes(*effects.Volume, *music.Volume);
    const SwitchRowParts colourBlind =
        SwitchRow(right, "ColourBlind", tr(Terms::SettingsColourBlind), -2.0f * step, menu, theme);
    right.AddComponent<PaletteToggle>().Configure(*colourBlind.Switch);
    // The game service's achievements; the main menu binds it.
    MenuButton(right, "Achievements", tr(Terms::SettingsAchievements), -3.0f * step, theme.ScoresIco, menu,
               theme);

    settings.PlayerIdText = &Line(page, "PlayerId", -ColumnOffset, menu.MenuButton.x, theme);
    settings.PlayerIdFormat = std::string(Terms::SettingsPlayerId);
    settings.AppVerText = &Line(page, "AppVersion", ColumnOffset, menu.MenuButton.x, theme);
    settings.AppVerFormat = std::string(Terms::SettingsVersion);

    // The component is added last, when the controls that the settings point to already exist.
    SettingsSubMenu& tab = page.AddComponent<SettingsSubMenu>();
    tab.ConfigureSettings(settings);
    return tab;
}
