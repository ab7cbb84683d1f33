// The scene switcher's loading picture: a full-screen canvas above everything, with one canvas group for the
// picture and one for the gameplay tip, built hidden.
#pragma once

#include "battle_ui/tips.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"

#include <string>
#include <vector>

class Canvas;
class CanvasGroup;
class GameObject;
class TipsController;

struct LoadingScreenTheme {
    // Above the battle interface and every popup.
    int SortingOrder = 1000;
    Vector2 ReferenceResolution{1920.0f, 1080.0f};
    std::string PictureSprite = "ui/loading/picture";
    Color PictureColor = Color::White();
    std::string TipPanelSprite = "ui/loading/tip_panel";
    Vector2 TipSize{1400.0f, 180.0f};
    float TipBottomMargin = 80.0f;
    int TipFontSize = 40;
    Color TipTextColor = Color::White();
};

// What the switcher drives. The tip's object is the tip group's object.
struct LoadingScreen {
    ::Canvas* Canvas = nullptr;
    CanvasGroup* Picture = nullptr;
    CanvasGroup* Tip = nullptr;
    TipsController* Tips = nullptr; // on the tip's object
};

// Builds the loading picture under parent (the switcher's own object, so it outlives every scene): the canvas
// disabled and both groups at alpha 0.
LoadingScreen BuildLoadingScreen(GameObject& parent, const std::vector<TipRule>& tips = {},
                                 const LoadingScreenTheme& theme = {});
