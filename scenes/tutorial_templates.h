// Templates of the tutorial's on-screen helpers: the big message popup with its presenter, the small
// message panel and the pointer, laid out in the popups' canvas units (1080 high).
#pragma once

#include "tutorial/tutorial_manager.h"

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"

#include <string>

class PopupManager;

struct TutorialTheme {
    std::string PresenterSprite = "ui/tutorial/presenter";
    std::string SpeechSprite = "ui/tutorial/speech";
    std::string MiniPanelSprite = "ui/tutorial/mini_panel";
    std::string FlashSprite = "ui/tutorial/flash";
    std::string CircleSprite = "ui/tutorial/circle";
    std::string CircleBigSprite = "ui/tutorial/circle_big";
    Vector2 PresenterSize{460.0f, 640.0f};
    float SpeechHeight = 330.0f;
    Vector2 MiniPanelSize{660.0f, 190.0f};
    float CircleSize = 150.0f;
    float CircleBigSize = 240.0f;
    int TextFontSize = 46;
    int MiniTextFontSize = 36;
    int TapFontSize = 30;
    Color TextColor = Color::FromRgba(0x1f1a24ff);
    Color TapColor = Color::FromRgba(0x5b4a2eff);
    Color Dim{0.05f, 0.04f, 0.08f, 0.35f};
};

namespace TutorialTemplates {

// The small message panel and the pointer, made under the parent the tutorial service gives.
TutorialManager::Templates Make(const TutorialTheme& theme = {});
// The big message's popup template, under its popup kind.
void Register(PopupManager& manager, const TutorialTheme& theme = {});

} // namespace TutorialTemplates
