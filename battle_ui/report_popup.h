// The battle report popup, opened from the win and lose menus: the towers by the damage they dealt, with
// their kills, what got through by road and kind, and the money spent by tower kind.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"

#include "platform/engine/object_ref.h"

#include <string>

class BattleReport;
class Button;
class Localization;
class Text;

class ReportPopup : public Popup, public PopupSetup::Plain {
public:
    // Towers listed by name; the rest are counted in one line.
    static constexpr int ShownTowers = 8;

    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        Button* Close = nullptr;
        Button* CloseLayer = nullptr;
        Text* Towers = nullptr;  // the left column
        Text* Outcome = nullptr; // the right column: leaks and spending
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Fills the columns from the battle of the active scene and opens.
    void Show() override;
    void Close() override;
    // The two columns' texts for a report, as Show writes them.
    static std::string TowersText(const BattleReport& report, const Localization* localization);
    static std::string OutcomeText(const BattleReport& report, const Localization* localization);

protected:
    void Awake() override;

private:
    const Localization* _localization = nullptr;
    Settings _settings;
};
