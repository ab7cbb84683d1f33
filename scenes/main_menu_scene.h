// The main-menu scene: the animated background, the player's money and level, one page per tab between the
// top bar and the tab bar, the energy panel and the daily bonus.
#pragma once

class ContentPack;
class Localization;
class Scene;

// Texts are built in the current language; a change of language reloads the scene.
void BuildMainMenuScene(Scene& scene, const ContentPack& content, const Localization& localization);
