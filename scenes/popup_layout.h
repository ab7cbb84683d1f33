// The common frame of every popup template: a dimming background over the whole screen that takes every
// press, and a panel inside the safe area with its title ribbon, texts and buttons, laid out in the popups'
// canvas units (1080 high, like the battle HUD). Panels are at most 1200 wide so they fit 4:3 screens.
#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"

#include <string>
#include <string_view>

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;

struct PopupTheme {
    Vector2 ReferenceResolution{1920.0f, 1080.0f};
    // Above the battle HUD (10), below the counters the bonus menu lifts (110) and the loading picture.
    int SortingOrder = 100;
    Color BackgroundColor{0.05f, 0.04f, 0.08f, 0.72f};
    float Padding = 40.0f;
    float Spacing = 24.0f;
    float TitleHeight = 110.0f;
    Vector2 TitleSize{720.0f, 110.0f};
    // The panels the game's popups use; each has a sprite painted at its proportions.
    Vector2 GameMenuPanel{860.0f, 760.0f};
    Vector2 LoseMenuPanel{900.0f, 720.0f};
    Vector2 WinMenuPanel{1240.0f, 860.0f};
    Vector2 NoticePanel{900.0f, 120.0f};
    // The battle bonus menu: a wide panel of up to six cards in two columns.
    Vector2 BonusMenuPanel{1384.0f, 840.0f};
    Vector2 BonusMenuCardSize{640.0f, 170.0f};
    std::string BonusMenuCardSprite = "ui/popup/bonus_card";
    int TitleFontSize = 60;
    int TextFontSize = 44;
    int ButtonFontSize = 42;
    Vector2 ButtonSize{380.0f, 120.0f};
    Vector2 AdButtonSize{640.0f, 120.0f};
    float IconButtonSize = 150.0f;
    Color TextColor = Color::White();
    Color DarkTextColor = Color::FromRgba(0x1f1a24ff);
    Color OfferFigureColor = Color::FromRgba(0x7a2a2aff);
    Color TitleColor = Color::FromRgba(0xfde68aff);

    std::string TitleSprite = "ui/popup/title";
    std::string ButtonSprite = "ui/popup/button";
    std::string GreenButtonSprite = "ui/popup/button_green";
    std::string RedButtonSprite = "ui/popup/button_red";
    std::string AdButtonSprite = "ui/popup/button_ad";
    std::string ContinueIco = "ui/popup/ico_continue";
    std::string RestartIco = "ui/popup/ico_restart";
    std::string ExitIco = "ui/popup/ico_exit";
    std::string NextIco = "ui/popup/ico_next";
    std::string AdIco = "ui/popup/ico_ad";
    std::string EnergyIco = "ui/popup/ico_energy";
    std::string StarEmpty = "ui/popup/star_empty";
    std::string StarFull = "ui/popup/star_full";
    std::string CoinIco = "ui/hud/money";
    std::string ScoresIco = "ui/popup/ico_scores";
    std::string LivesIco = "ui/hud/lives";
    std::string NoticeSprite = "ui/popup/notice";
    std::string LoadingSprite = "ui/popup/loading";
};

// The frame of one popup under its template root.
struct PopupFrame {
    Image* Background = nullptr;      // the dimming picture; the popup fades it in
    RectTransform* Safe = nullptr;    // the safe area, for blocks that hang from the screen's edges
    RectTransform* Content = nullptr; // the panel, which the popup bounces open
    Text* Title = nullptr;
    RectTransform* TitleBlock = nullptr;
};

namespace PopupLayout {

// The sprite of a panel of this size (sprites are not sliced, so every panel shape has its own).
std::string PanelSprite(Vector2 size);

// A child "SafeArea" anchored to the screen's safe area, for blocks that hang from the screen's edges.
RectTransform& SafeArea(GameObject& parent);
// A screen canvas of its own on `root`, drawn at `sortingOrder`, scaled from the theme's reference size.
Canvas& ScreenCanvas(GameObject& root, int sortingOrder, const PopupTheme& theme);
// A panel of the given size centred in the safe area, its title ribbon across its top edge showing the
// term's text in the current language.
PopupFrame BuildFrame(GameObject& root, std::string_view titleTerm, Vector2 panelSize,
                      const PopupTheme& theme);
// An element hanging from one point of its parent (anchor) by its own point (pivot).
RectTransform& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                       Vector2 position, Vector2 size);
Text& AddText(GameObject& object, const std::string& value, int fontSize, Color color,
              const PopupTheme& theme);
// A text showing the term's text in the current language (see core/localized_text.h).
Text& AddTerm(GameObject& object, std::string_view term, int fontSize, Color color, const PopupTheme& theme);
// A wide button with an icon at its left and the term's text beside it; with no term the caption is left
// empty for the popup to fill (a price).
Button& LabelButton(GameObject& parent, const std::string& name, std::string_view captionTerm,
                    const std::string& sprite, const std::string& icon, Vector2 anchor, Vector2 position,
                    const PopupTheme& theme);
// The small energy badge a button carries when pressing it costs energy; returns the badge's object.
GameObject& EnergyBadge(GameObject& button, const PopupTheme& theme);
// The dimming background as a button: a press beside the panel closes the popup.
Button& CloseLayer(const PopupFrame& frame);
// The red close cross on the panel's top right corner.
Button& CloseCross(const PopupFrame& frame, const PopupTheme& theme);
// An empty star on slot with its gold fill over it, filled from the left; returns the fill (at 0).
Image& StarSlot(GameObject& slot, const PopupTheme& theme);

} // namespace PopupLayout
