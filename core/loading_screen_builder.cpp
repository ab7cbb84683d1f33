// Layout of the loading picture: the picture covers the screen and swallows every press; the tip sits
// bottom centre inside the safe area.
#include "core/loading_screen_builder.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

LoadingScreen BuildLoadingScreen(GameObject& parent, const LoadingScreenTheme& theme) {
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

    pictureGroup.SetAlpha(0.0f);
    tipGroup.SetAlpha(0.0f);
    tip.SetActive(false);
    canvas.SetEnabled(false);
    return {&canvas, &pictureGroup, &tipGroup};
}
