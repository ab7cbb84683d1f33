// SubMenu: the tab's title in the current language.
#include "menus/sub_menu.h"

#include "platform/di/container.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

// Keeps the tab's title widget and name, and writes the name, translated when a localization
// service was found, each time the tab is enabled.
void SubMenu::Configure(const Settings& settings) {
    _title = settings.Title;
    _name = settings.Name;
}

void SubMenu::Inject(const Container& container) {
    _localization = container.TryResolve<Localization>();
}

void SubMenu::OnEnable() {
    Text* title = _title.Get();
    if (title && !_name.empty()) {
        title->SetText(_localization ? _localization->Translate(_name) : _name);
    }
}
