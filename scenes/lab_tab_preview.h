// The lab or encyclopedia tab on a screen canvas of its own, framed as the main menu frames its pages (the
// top bar above, the tab bar below), in the running scene: for pictures of the tabs and for tests that tap
// them without the rest of the menu.
#pragma once

class Container;
class ContentPack;
class GameObject;
class LabSubMenu;
class WikiSubMenu;

struct LabTabPreview {
    GameObject* Root = nullptr;
    GameObject* Page = nullptr;
    LabSubMenu* Lab = nullptr;   // set for the lab
    WikiSubMenu* Wiki = nullptr; // set for the encyclopedia
};

// The encyclopedia opens on its tips when it has any; WikiEnemies switches to the enemies after Init.
enum class LabPreviewTab { Lab, Wiki, WikiEnemies };

// Builds the tab through the scene context's instantiator (so its parts are injected) and calls its Init.
LabTabPreview BuildLabTabPreview(const Container& scene, const ContentPack& content, LabPreviewTab tab);
