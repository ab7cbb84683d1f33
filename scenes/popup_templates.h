// The popup service's template: its canvas with the popups' and the tutorial's containers, the loading
// blocker and the went-wrong notice, and the template of every popup the game opens.
#pragma once

#include "scenes/popup_layout.h"

class ContentPack;
class PopupManager;

// Builds the service's objects under its own object (so they outlive every scene) and configures it. The
// service's object must not be awake yet.
void BuildPopupService(PopupManager& manager, const PopupTheme& theme = {});
// Registers the template of every popup kind the game has, built from the content.
void RegisterPopupTemplates(PopupManager& manager, const ContentPack& content, const PopupTheme& theme = {});
