// The encyclopedia tab's page of the main menu.
#pragma once

class ContentPack;
class GameObject;
class WikiSubMenu;

// Fills page (a stretched interface object the main menu made for the tab) with the tips and enemies pages
// and returns its WikiSubMenu, which lives on page.
WikiSubMenu& BuildWikiTab(GameObject& page, const ContentPack& content);
