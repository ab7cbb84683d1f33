// What a development build draws of its tools: the developer panel's template, the popup service's
// developer objects (the panel's button, the log viewer and its button, the frame meter) and the battle's
// test-save buttons. Players never see any of it: it shows only in developer mode (td play --dev).
#pragma once

#include "scenes/popup_layout.h"

class PopupManager;
class Scene;

namespace DevtoolsPopups {

// Builds the developer objects under the service's object, configures them and registers the panel's
// template. The service's object must not be awake yet.
void Register(PopupManager& manager, const PopupTheme& theme = {});

} // namespace DevtoolsPopups

// The test-save buttons of a battle scene on a canvas of their own, and their TestSaveManager.
void BuildTestSaveButtons(Scene& scene, const PopupTheme& theme = {});
