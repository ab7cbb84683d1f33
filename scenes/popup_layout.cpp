// Popup frames, texts and buttons.
#include "scenes/popup_layout.h"

#include "core/localized_text.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <string>

namespace PopupLayout {

// Builds the parts the popups share: a frame of background, safe area, panel and title ribbon,
// then the buttons, badges, close controls and star slots placed on it. A popup starts with
// BuildFrame and hands the PopupFrame it gets to CloseLayer and CloseCross; the other builders
// work on a plain GameObject. The references and pointers given back lead into the caller's object
// tree and own nothing, so they are good only while that tree lives. Panel pictures are picked by
// size: 900 by 720 gives ui/popup/panel_900x720, fractions cut off, so a new panel size needs a
// sprite of the matching name.
std::string PanelSprite(Vector2 size) {
    return "ui/popup/panel_" + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
}

RectTransform& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                       Vector2 position, Vector2 size) {
    GameObject& object = parent.CreateChild(name);
    RectTransform& rect = RectTransform::Require(object);
    // Both anchors are one point, so the size delta set below is the element's whole size. With
    // anchors apart it would be added to the stretched size instead.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Text& AddText(GameObject& object, const std::string& value, int fontSize, Color color, const PopupTheme&) {
    Text& text = object.AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetFontStyle(FontStyle::Bold);
    text.SetResizeTextForBestFit(true);
    // Best fit may shrink a long translation to half the asked size, but not below 12: 60 can fall
    // to 30, while 20 stops at 12 rather than 10.
    text.SetResizeTextSizes(std::max(12, fontSize / 2), fontSize);
    // The text lies over buttons and pictures, and must leave the presses to them.
    text.SetRaycastTarget(false);
    return text;
}

Text& AddTerm(GameObject& object, std::string_view term, int fontSize, Color color, const PopupTheme& theme) {
    // Starts blank, with the look of a plain text; LocalizedText then supplies the words for the
    // term.
    Text& text = AddText(object, "", fontSize, color, theme);
    LocalizedText::Add(text, term);
    return text;
}

RectTransform& SafeArea(GameObject& parent) {
    RectTransform& safe = RectTransform::Require(parent.CreateChild("SafeArea"));
    const Rect area = Screen::SafeArea();
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Pixels become fractions of the screen: on a 2400 wide screen with a safe area from 100 to
    // 2300, the anchors run from about 0.042 to 0.958. They are worked out once, at build time.
    safe.SetAnchors({area.x / screen.x, area.y / screen.y},
                    {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    safe.SetSizeDelta({0.0f, 0.0f});
    return safe;
}

Canvas& ScreenCanvas(GameObject& root, int sortingOrder, const PopupTheme& theme) {
    RectTransform::Require(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(theme.ReferenceResolution);
    // Matching fully by height keeps the canvas 1080 units high with the default theme, and only
    // its width changes: a 1600 by 1200 screen gives 1440 units across.
    canvas.SetMatchWidthOrHeight(1.0f);
    return canvas;
}

PopupFrame BuildFrame(GameObject& root, std::string_view titleTerm, Vector2 panelSize,
                      const PopupTheme& theme) {
    PopupFrame frame;
    RectTransform::Require(root).StretchToParent();
    // The background comes before the safe area so that the panel is drawn over it. It hangs from
    // root, not from the safe area, so it also dims the strips beside a notch.
    GameObject& background = root.CreateChild("Background");
    RectTransform::Require(background).StretchToParent();
    frame.Background = &background.AddComponent<Image>();
    frame.Background->SetColor(theme.BackgroundColor);

    frame.Safe = &SafeArea(root);
    GameObject& safe = frame.Safe->GetGameObject();

    // The title ribbon overlaps the panel's top edge, so the panel sits a little low to keep both centred.
    frame.Content =
        &Element(safe, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -theme.TitleHeight * 0.25f}, panelSize);
    Image& panel = frame.Content->GetGameObject().AddComponent<Image>();
    panel.SetSprite(PanelSprite(panelSize));

    // A centre pivot on the panel's top edge leaves half of the ribbon above the panel. With a
    // height of 110 that is 55 units, and lowering the panel by 27.5 centres the two together.
    frame.TitleBlock = &Element(frame.Content->GetGameObject(), "Title", {0.5f, 1.0f}, {0.5f, 0.5f},
                                {0.0f, 0.0f}, theme.TitleSize);
    frame.TitleBlock->GetGameObject().AddComponent<Image>().SetSprite(theme.TitleSprite);
    GameObject& label = frame.TitleBlock->GetGameObject().CreateChild("Text");
    RectTransform::Require(label).StretchToParent();
    // On a stretched element the size delta is a margin: 720 by 110 less 80 and 24 leaves 640 by
    // 86 for the title.
    RectTransform::Require(label).SetSizeDelta({-2.0f * theme.Padding, -24.0f});
    frame.Title = &AddTerm(label, titleTerm, theme.TitleFontSize, theme.TitleColor, theme);
    return frame;
}

Button& LabelButton(GameObject& parent, const std::string& name, std::string_view captionTerm,
                    const std::string& sprite, const std::string& icon, Vector2 anchor, Vector2 position,
                    const PopupTheme& theme) {
    RectTransform& rect = Element(parent, name, anchor, {0.5f, 0.5f}, position, theme.ButtonSize);
    GameObject& object = rect.GetGameObject();
    Image& face = object.AddComponent<Image>();
    face.SetSprite(sprite);
    Button& button = object.AddComponent<Button>();
    const float iconSize = theme.ButtonSize.y * 0.7f;
    // The icon must stay the first child and the label the second, because the energy refill popup
    // finds its price text by child index.
    RectTransform& ico =
        Element(object, "Ico", {0.0f, 0.5f}, {0.0f, 0.5f}, {theme.Spacing, 6.0f}, {iconSize, iconSize});
    Image& icoImage = ico.GetGameObject().AddComponent<Image>();
    icoImage.SetSprite(icon);
    icoImage.SetPreserveAspect(true);
    icoImage.SetRaycastTarget(false);
    // With the default theme the icon is 84 wide and starts at 24, so it ends at 108; the text
    // starts at 120 and is 380 - 120 - 24 = 236 wide.
    const float textLeft = theme.Spacing * 1.5f + iconSize;
    RectTransform& label =
        Element(object, "Label", {0.0f, 0.5f}, {0.0f, 0.5f}, {textLeft, 6.0f},
                {theme.ButtonSize.x - textLeft - theme.Spacing, theme.ButtonSize.y - 30.0f});
    // A caption without a term gets no LocalizedText, so what the popup writes there is not tied
    // to a translation.
    if (captionTerm.empty()) {
        AddText(label.GetGameObject(), "", theme.ButtonFontSize, theme.TextColor, theme);
    } else {
        AddTerm(label.GetGameObject(), captionTerm, theme.ButtonFontSize, theme.TextColor, theme);
    }
    return button;
}

GameObject& EnergyBadge(GameObject& button, const PopupTheme& theme) {
    const float size = theme.ButtonSize.y * 0.55f;
    // The badge's centre lies a fifth of its size inside the button's corner. At 66 units that is
    // 13.2 in, so it sticks out 19.8 past both edges.
    RectTransform& badge =
        Element(button, "Energy", {1.0f, 1.0f}, {0.5f, 0.5f}, {-size * 0.2f, -size * 0.2f}, {size, size});
    Image& image = badge.GetGameObject().AddComponent<Image>();
    image.SetSprite(theme.EnergyIco);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return badge.GetGameObject();
}

Button& CloseLayer(const PopupFrame& frame) {
    // The button goes on the same object as the dimming picture, so call this once per frame.
    return frame.Background->GetGameObject().AddComponent<Button>();
}

Button& CloseCross(const PopupFrame& frame, const PopupTheme& theme) {
    const float size = theme.IconButtonSize * 0.7f;
    // The cross is 105 units wide by default, its centre 36.75 inside the corner, so it reaches
    // 15.75 past the panel's edges.
    RectTransform& rect = Element(frame.Content->GetGameObject(), "Close", {1.0f, 1.0f}, {0.5f, 0.5f},
                                  {-size * 0.35f, -size * 0.35f}, {size, size});
    rect.GetGameObject().AddComponent<Image>().SetSprite(theme.RedButtonSprite);
    RectTransform& ico = Element(rect.GetGameObject(), "Ico", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {size * 0.6f, size * 0.6f});
    Image& icoImage = ico.GetGameObject().AddComponent<Image>();
    icoImage.SetSprite(theme.ExitIco);
    // A press on the icon has to reach the red picture under it, which belongs to the button.
    icoImage.SetRaycastTarget(false);
    return rect.GetGameObject().AddComponent<Button>();
}

Image& StarSlot(GameObject& slot, const PopupTheme& theme) {
    Image& empty = slot.AddComponent<Image>();
    empty.SetSprite(theme.StarEmpty);
    empty.SetRaycastTarget(false);
    // The fill is a stretched child, so it covers the empty star exactly at whatever size the slot
    // has.
    GameObject& fillObject = slot.CreateChild("Fill");
    RectTransform::Require(fillObject).StretchToParent();
    Image& fill = fillObject.AddComponent<Image>();
    fill.SetSprite(theme.StarFull);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    // Starts empty; the caller raises the amount through the returned image, 0.5 showing the left
    // half of the gold star.
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    return fill;
}

} // namespace PopupLayout
