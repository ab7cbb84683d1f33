// The language choice: one button per language, each written in its own language; choosing one switches the
// game to it and reloads the main menu, so every text is built again in the new language.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"

#include "platform/engine/template.h"

#include <optional>
#include <string>
#include <vector>

class AnalyticsManager;
class Button;
class GameObject;
class Instantiator;
class Localization;
class SceneSwitchManager;

class LanguageMenu : public Popup, public PopupSetup::Plain {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Template ButtonTemplate; // a button whose child "Text" shows a language's name
        Transform* Content = nullptr;
        Transform* Buttons = nullptr; // where the buttons go (laid out there); the content when none
        std::string LanguageTerm;     // its text in each table is that language's own name
        Button* Close = nullptr;
        Button* CloseLayer = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(Settings settings);
    void Inject(const Container& container) override;

    void Show() override;
    void Close() override;
    // The language buttons in the list's order.
    const std::vector<Button*>& LanguageButtons() const { return _buttons; }

protected:
    void Awake() override;

private:
    void Choose(const std::string& language);

    SceneSwitchManager* _sceneSwitchManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    Localization* _localization = nullptr;
    const Container* _container = nullptr;
    Settings _settings;
    std::vector<Button*> _buttons;
    bool _isChosen = false;
};
