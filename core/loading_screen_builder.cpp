// Layout of the loading picture: the picture covers the screen and swallows every press; the tip sits
// bottom centre inside the safe area.
#include "core/loading_screen_builder.h"

#include "battle_ui/tips_controller.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// Builds the object tree of the loading picture, configures its tips controller and returns
// pointers to the four parts the caller drives. Picture and tip are siblings under one canvas,
// each with its own group, so fading one leaves the other's alpha alone. The controller is
// configured after the label, images and button exist, because its settings point at them.
// Everything is hidden at the end by alpha, by the inactive tip and by the disabled canvas.
LoadingScreen BuildLoadingScreen(GameObject& parent, const std::vector<TipRule>& tips,
                                 const LoadingScreenTheme& theme) {
    GameObject& root = parent.CreateChild("LoadingScreen");
    RectTransform::Require(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(theme.SortingOrder);
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(theme.ReferenceResolution);
    canvas.SetMatchWidthOrHeight(1.0f);

    GameObject& picture = root.CreateChild("Picture");
    RectTransform::Require(picture).StretchToParent();
    CanvasGroup& pictureGroup = picture.AddComponent<CanvasGroup>();
    Image& image = picture.AddComponent<Image>();
    image.SetSprite(theme.PictureSprite);
    image.SetColor(theme.PictureColor);

    GameObject& tip = root.CreateChild("Tip");
    RectTransform& tipRect = RectTransform::Require(tip);
    tipRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    tipRect.SetPivot({0.5f, 0.0f});
    // Anchors and pivot are both at the bottom centre, so this is the gap below the panel. With
    // the default theme the panel reaches from 80 to 260 units above the bottom edge.
    tipRect.SetAnchoredPosition({0.0f, theme.TipBottomMargin});
    tipRect.SetSizeDelta(theme.TipSize);
    CanvasGroup& tipGroup = tip.AddComponent<CanvasGroup>();
    tip.AddComponent<Image>().SetSprite(theme.TipPanelSprite);

    GameObject& label = tip.CreateChild("Text");
    RectTransform::Require(label).StretchToParent();
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(theme.TipFontSize);
    text.SetColor(theme.TipTextColor);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);

    // Tip pictures, one child per picture named after it; a tip without one hides the container.
    GameObject& images = tip.CreateChild("Images");
    RectTransform& imagesRect = RectTransform::Require(images);
    imagesRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // The right edge of the square is pinned to the panel's left edge, so the picture stands
    // beside the tip text, not over it: by default 180 by 180 units, just left of the panel.
    imagesRect.SetPivot({1.0f, 0.5f});
    imagesRect.SetSizeDelta({theme.TipSize.y, theme.TipSize.y});
    for (const TipRule& rule : tips) {
        if (!rule.Image.empty()) {
            GameObject& picture = images.CreateChild(rule.Image);
            RectTransform::Require(picture).StretchToParent();
            picture.AddComponent<Image>().SetSprite(rule.Image);
        }
    }
    // The loading picture has no navigation; the next button is hidden when a random tip is set.
    GameObject& navigation = tip.CreateChild("Navigation");
    RectTransform::Require(navigation).StretchToParent();
    GameObject& next = navigation.CreateChild("Next");
    // Without any size the button offers nothing to press; it exists to fill the controller's
    // Button setting.
    RectTransform::Require(next).SetSizeDelta({0.0f, 0.0f});
    Button& nextButton = next.AddComponent<Button>();
    TipsController& controller = tip.AddComponent<TipsController>();
    TipsController::Settings settings;
    settings.Tips = tips;
    settings.Text = &text;
    settings.ImageContainer = &images;
    settings.Button = &nextButton;
    controller.Configure(std::move(settings));

    pictureGroup.SetAlpha(0.0f);
    tipGroup.SetAlpha(0.0f);
    // Alpha alone will not bring the tip back: it must also be made active and the canvas enabled.
    tip.SetActive(false);
    canvas.SetEnabled(false);
    // The pointers own nothing. The objects belong to the tree under parent and must not be used
    // after it is gone.
    return {&canvas, &pictureGroup, &tipGroup, &controller};
}
