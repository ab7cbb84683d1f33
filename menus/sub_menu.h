// A tab of the main menu. When it is shown, its title shows the tab's name in the player's language; a tab
// that overrides OnEnable calls this one first.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <string>

class Container;
class Localization;
class Text;

class SubMenu : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Text* Title = nullptr;
        std::string Name; // localisation term of the tab's name
    };
    void Configure(const Settings& settings);
    // Tabs that take more collaborators call this one too.
    void Inject(const Container& container) override;

protected:
    void OnEnable() override;

    Localization* _localization = nullptr;

private:
    ObjectRef<Text> _title;
    std::string _name;
};
