// What the lab tab and the encyclopedia tab share: their sizes and sprite names, the statistic box of their
// panels, a page's title, an on/off switch with its caption, and the icon sprite of every upgrade kind (the
// win menu shows those too).
#pragma once

#include "menus/stat_container.h"
#include "menus/update_ico.h"
#include "progression/ability_types.h"

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/template.h"

#include <string>
#include <string_view>

class GameObject;
class Image;
class RectTransform;
class StatsPanel;
class Text;
class ToggleSwitch;
class TowerGroupsDatabase;
struct TowerParameters;

struct LabTheme {
    // The tab pages are laid out in the popups' canvas units, for widths from 1440 (4:3) to 2520 (21:9).
    float Margin = 24.0f;
    float TopRowHeight = 132.0f;    // the group toggles, the page switches and the title
    float BottomRowHeight = 150.0f; // the buy button and its tip
    Vector2 TitleSize{300.0f, 96.0f};
    int TitleFontSize = 50;
    float GroupToggleSize = 116.0f;
    float GroupToggleSpacing = 12.0f;
    Vector2 CardSize{420.0f, 400.0f};
    float CardSpacing = 36.0f;
    float CardIconSize = 130.0f;
    int CardTitleFontSize = 38;
    int CardTextFontSize = 30;
    Vector2 StatSize{184.0f, 65.0f};
    float SideScale = 0.82f; // cards and panels off the centre
    float SideAlpha = 0.55f;
    Vector2 BuyButtonSize{440.0f, 116.0f};
    Vector2 TipSize{440.0f, 116.0f};
    int ButtonFontSize = 44;
    int TipFontSize = 28;
    Vector2 SwitchSize{320.0f, 96.0f};
    Vector2 TipPanelSize{1180.0f, 520.0f};
    int TipTextFontSize = 38;
    Vector2 NextTipSize{360.0f, 96.0f};
    Vector2 EnemyPanelSize{400.0f, 600.0f};
    float EnemyIconSize = 190.0f;
    Color TextColor = Color::White();
    Color DarkTextColor = Color::FromRgba(0x1f1a24ff);
    Color TitleColor = Color::FromRgba(0xfde68aff);

    std::string ToggleOnSprite = "ui/lab/toggle_on";
    std::string ToggleOffSprite = "ui/lab/toggle_off";
    std::string ToggleLockedSprite = "ui/lab/toggle_locked";
    std::string CardClosedSprite = "ui/lab/card_closed";
    std::string CardOpenedSprite = "ui/lab/card_opened";
    std::string CardBuyedSprite = "ui/lab/card_buyed";
    std::string LockSprite = "ui/lab/lock";
    std::string BuySprite = "ui/lab/buy";
    std::string BuyClosedSprite = "ui/lab/buy_closed";
    std::string TipSprite = "ui/lab/tip";
    std::string NewSprite = "ui/lab/new";
    std::string MoneySprite = "ui/hud/money";
    std::string SwitchOnSprite = "ui/wiki/switch_on";
    std::string SwitchOffSprite = "ui/wiki/switch_off";
    std::string TipPanelSprite = "ui/wiki/tip_panel";
    std::string NextSprite = "ui/wiki/next";
    std::string EnemyOpenedSprite = "ui/wiki/panel_opened";
    std::string EnemyClosedSprite = "ui/wiki/panel_closed";
};

namespace LabWidgets {

// "ui/upgrade/<type name>", the icon of an upgrade kind.
std::string UpgradeIcoSprite(AbilityTypes type);
// Every upgrade kind's icon sprite; the widgets are left for the caller.
UpdateIco::Settings UpgradeKindSprites();

// One statistic: its icon and value on a row, its title below.
Template StatContainerTemplate(const LabTheme& theme);
// A statistics panel on object, its statistics in two columns of the theme's cells, columnSpacing apart.
StatsPanel& StatsGrid(GameObject& object, const LabTheme& theme, float columnSpacing);
// A picture keeping its proportions; pointers pass through unless raycast.
Image& AddImage(GameObject& object, const std::string& sprite, bool raycast = false);
// A bold caption, centred, shrinking to fit its box.
Text& AddText(GameObject& object, int fontSize, Color color);
// The tab's title in its top left corner.
Text& PageTitle(GameObject& page, const LabTheme& theme);
// A stretched child kept clear of the top and bottom rows by the given offsets.
RectTransform& Band(GameObject& parent, const std::string& name, float top, float bottom);
// An on/off switch with its caption (a localisation term), hanging from the parent's top edge.
ToggleSwitch& Switch(GameObject& parent, const std::string& name, std::string_view caption, Vector2 position,
                     const LabTheme& theme);

// What a lab card shows for a tower it unlocks: the tower's own statistics, before any upgrade.
StatContainer::Stats TowerStats(const TowerParameters& tower, const TowerGroupsDatabase& towers);

} // namespace LabWidgets
