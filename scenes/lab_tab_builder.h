// The lab tab's page of the main menu and the new-upgrade mark of its tab toggle.
#pragma once

class ContentPack;
class GameObject;
class LabSubMenu;

// Fills page (a stretched interface object the main menu made for the tab) with the lab and returns its
// LabSubMenu, which lives on page.
LabSubMenu& BuildLabTab(GameObject& page, const ContentPack& content);
// Hangs the lab's new-upgrade mark (shown while any group has an upgrade the player has not looked at) on the
// lab tab's toggle.
void AddLabNewMark(GameObject& labTabToggle);
