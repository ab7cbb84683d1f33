// The tutorial's big message, small message and pointer, built in code.
#include "scenes/tutorial_templates.h"

#include "core/localization_terms.h"
#include "core/localized_text.h"
#include "menus/popup_manager.h"
#include "scenes/popup_layout.h"
#include "tutorial/tutor_big_message.h"
#include "tutorial/tutor_message.h"
#include "tutorial/tutor_point.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using PopupLayout::Element;

Image& Picture(GameObject& object, const std::string& sprite) {
    Image& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    // Pictures made here are decoration, so they must not take presses meant for the button or
    // control they cover.
    image.SetRaycastTarget(false);
    return image;
}

Text& Label(GameObject& object, int fontSize, Color color, TextAnchor alignment) {
    // The text starts empty, to be filled later through the settings pointer or a LocalizedText.
    // Only the explicit size and color come from the tutorial's theme; the rest is the default
    // PopupTheme.
    Text& text = PopupLayout::AddText(object, "", fontSize, color, PopupTheme{});
    text.SetAlignment(alignment);
    return text;
}

// The flash behind a text block, stretched over it.
Image& Flash(GameObject& block, const TutorialTheme& theme) {
    // Callers add the flash before the "Text" child, so it comes first among the siblings and the
    // text is drawn over it.
    GameObject& flash = block.CreateChild("TextEffect");
    RectTransform::Require(flash).StretchToParent();
    Image& image = Picture(flash, theme.FlashSprite);
    image.SetColor(Color::White().WithAlpha(0.8f));
    return image;
}

void BuildBigMessage(GameObject& root, const TutorialTheme& theme) {
    RectTransform::Require(root).StretchToParent();
    TutorBigMessage::Settings settings;

    // A press anywhere is a tap on the message.
    Image& dim = root.AddComponent<Image>();
    // This image is added directly rather than through Picture, which would turn off its raycasts
    // and leave the full-screen button with nothing to catch presses.
    dim.SetColor(theme.Dim);
    settings.Close = &root.AddComponent<Button>();

    GameObject& safe = PopupLayout::SafeArea(root).GetGameObject();
    // Built one presenter width left of the safe area's corner, so she is out of view before the
    // slide starts.
    RectTransform& girl = Element(safe, "Girl", {0.0f, 0.0f}, {0.0f, 0.0f}, {-theme.PresenterSize.x, 0.0f},
                                  theme.PresenterSize);
    Picture(girl.GetGameObject(), theme.PresenterSprite).SetPreserveAspect(true);
    settings.Girl = &girl;
    // With the default width of 460 she slides from x -500 to x 10, which puts her right edge at
    // 470.
    settings.GirlStartPosX = -theme.PresenterSize.x - 40.0f;
    settings.GirlEndPosX = 10.0f;

    // The panel stretches between the presenter and the right edge, so it fits every screen shape; it
    // swells out from the presenter's side.
    GameObject& panel = safe.CreateChild("Message");
    RectTransform& message = RectTransform::Require(panel);
    // Both anchors sit on the bottom edge, so the offsets fix the height while the width follows
    // the parent. By default the panel spans y 40 to 370, and x 430 to 1880 in a safe area 1920
    // wide. Its left edge lies 40 units under the presenter's final right edge, so they overlap.
    message.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    message.SetPivot({0.0f, 0.5f});
    message.SetOffsetMin({theme.PresenterSize.x - 30.0f, 40.0f});
    message.SetOffsetMax({-40.0f, 40.0f + theme.SpeechHeight});
    Picture(panel, theme.SpeechSprite);
    settings.Message = &message;

    GameObject& block = panel.CreateChild("TextBlock");
    RectTransform& blockRect = RectTransform::Require(block);
    blockRect.StretchToParent();
    // The insets keep the text inside the bubble's border. The bottom 60 also clears the tap line,
    // which starts at 14 and is 44 high, ending at 58.
    blockRect.SetOffsetMin({90.0f, 60.0f});
    blockRect.SetOffsetMax({-50.0f, -36.0f});
    // The group covers the text and its flash but not the tap line, which is a child of the panel,
    // so the two can fade separately.
    settings.TextCanvasGroup = &block.AddComponent<CanvasGroup>();
    settings.TextEffect = &Flash(block, theme);
    GameObject& text = block.CreateChild("Text");
    RectTransform::Require(text).StretchToParent();
    settings.Text = &Label(text, theme.TextFontSize, theme.TextColor, TextAnchor::MiddleLeft);

    RectTransform& tap =
        Element(panel, "TapText", {1.0f, 0.0f}, {1.0f, 0.0f}, {-50.0f, 14.0f}, {560.0f, 44.0f});
    settings.TapText =
        &Label(tap.GetGameObject(), theme.TapFontSize, theme.TapColor, TextAnchor::MiddleRight);
    LocalizedText::Add(*settings.TapText, Terms::TutorialTapToContinue);

    TutorBigMessage& popup = root.AddComponent<TutorBigMessage>();
    Popup::PopupSettings base;
    base.IsLockCamera = true;
    popup.ConfigurePopup(base);
    // Configured last, once the settings point at finished objects. Those are children of this
    // root or components on it, so they share the popup's lifetime.
    popup.Configure(settings);
}

TutorMessage& BuildMessage(Transform& parent, const TutorialTheme& theme) {
    // Created inactive so that the component can be added and configured before it starts running;
    // the root is switched on just before returning.
    GameObject& root = parent.GetGameObject().CreateChild("TutorMessage", false);
    RectTransform::Require(root).StretchToParent();
    TutorMessage::Settings settings;

    // Hangs from the left edge below the top bar, clear of the field's middle where the pointer works.
    RectTransform& panel = Element(root, "Message", {0.0f, 1.0f}, {0.0f, 1.0f},
                                   {-theme.MiniPanelSize.x, -170.0f}, theme.MiniPanelSize);
    GameObject& panelObject = panel.GetGameObject();
    Picture(panelObject, theme.MiniPanelSprite);
    settings.Message = &panel;
    settings.CanvasGroup = &panelObject.AddComponent<CanvasGroup>();
    // The whole panel lets presses through, so it cannot cover a control the player is asked to
    // use.
    settings.CanvasGroup->SetBlocksRaycasts(false);
    // By default the panel travels from x -680, fully off screen, to 24, where it covers 24 to
    // 684.
    settings.MessageStartPosX = -theme.MiniPanelSize.x - 20.0f;
    settings.MessageEndPosX = 24.0f;

    GameObject& block = panelObject.CreateChild("TextBlock");
    RectTransform& blockRect = RectTransform::Require(block);
    blockRect.StretchToParent();
    // The wide left inset and the smaller others leave 522 by 142 units for text in the default
    // 660 by 190 panel.
    blockRect.SetOffsetMin({110.0f, 24.0f});
    blockRect.SetOffsetMax({-28.0f, -24.0f});
    settings.TextEffect = &Flash(block, theme);
    GameObject& text = block.CreateChild("Text");
    RectTransform::Require(text).StretchToParent();
    settings.Text = &Label(text, theme.MiniTextFontSize, theme.TextColor, TextAnchor::MiddleLeft);

    TutorMessage& message = root.AddComponent<TutorMessage>();
    message.Configure(settings);
    root.SetActive(true);
    return message;
}

TutorPoint& BuildPoint(Transform& parent, const TutorialTheme& theme) {
    // Also created inactive, but returned that way: unlike BuildMessage, this builder leaves
    // switching it on to the caller.
    GameObject& root = parent.GetGameObject().CreateChild("TutorPoint", false);
    RectTransform& rect = RectTransform::Require(root);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The root is as large as the big circle, and both circles are centered in it, so moving the
    // root moves the whole pointer around one center.
    rect.SetSizeDelta({theme.CircleBigSize, theme.CircleBigSize});
    TutorPoint::Settings settings;
    RectTransform& big = Element(root, "CircleBig", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {theme.CircleBigSize, theme.CircleBigSize});
    settings.CircleBigImage = &Picture(big.GetGameObject(), theme.CircleBigSprite);
    settings.CircleBigTransform = &big.GetTransform();
    RectTransform& small = Element(root, "Circle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                   {theme.CircleSize, theme.CircleSize});
    settings.CircleImage = &Picture(small.GetGameObject(), theme.CircleSprite);
    settings.CircleTransform = &small.GetTransform();
    // The small ring pops in and keeps breathing; the big one ripples out from it now and then.
    settings.AlphaCurve = Curve({{0.0f, 0.0f}, {0.25f, 1.0f}});
    // The size overshoots to 1.15 at 0.2 and settles at 1 by 0.35, which makes the pop; the alpha
    // above is full by 0.25.
    settings.SizeCurve = Curve({{0.0f, 0.0f}, {0.2f, 1.15f}, {0.35f, 1.0f}});
    // Alpha is 0 at both ends, so the jump in size from 1.2 back to 0.4 between ripples is not
    // seen.
    settings.AlphaBigCurve = Curve({{0.0f, 0.0f}, {0.15f, 0.9f}, {1.0f, 0.0f}});
    settings.SizeBigCurve = Curve({{0.0f, 0.4f}, {1.0f, 1.2f}});
    settings.AnimationTime = 1.0f;
    // Equal to the last key of both big curves, so the ripple ends just as it has faded out. Keep
    // them in step when changing either.
    settings.AnimationBigTime = 1.0f;
    settings.WaitAnimationBig = 1.8f;
    settings.AnimationBigDelta = 0.5f;
    TutorPoint& point = root.AddComponent<TutorPoint>();
    point.Configure(settings);
    return point;
}

} // namespace

namespace TutorialTemplates {

TutorialManager::Templates Make(const TutorialTheme& theme) {
    TutorialManager::Templates templates;
    // The theme is captured by copy because the factories outlive this call and the argument may
    // be a temporary default. The explicit reference return type is needed too; without it the
    // lambda would return the component by value.
    templates.Message = [theme](Transform& parent) -> TutorMessage& { return BuildMessage(parent, theme); };
    templates.Point = [theme](Transform& parent) -> TutorPoint& { return BuildPoint(parent, theme); };
    return templates;
}

void Register(PopupManager& manager, const TutorialTheme& theme) {
    const std::string name(PopupKind::TutorBigMessage);
    // The template's name and its hash come from the same string as the popup kind, so they cannot
    // drift apart. The theme is copied in, as the builder runs later.
    manager.SetTemplate(PopupKind::TutorBigMessage, Template{name, HashCode(name), [theme](GameObject& root) {
                                                                 BuildBigMessage(root, theme);
                                                             }});
}

} // namespace TutorialTemplates
