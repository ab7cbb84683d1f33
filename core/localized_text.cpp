// Captions that follow the current language.
#include "core/localized_text.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

// Looks terms up in the current language and puts the result into the Text beside each caption.
// Add shows the raw term first; Inject then supplies the localisation and refreshes if the object
// is already enabled, while OnEnable covers the others. Refresh does nothing until both the Text
// and the localisation exist.
std::string Translated(const Localization* localization, std::string_view term) {
    return localization ? localization->Translate(term) : std::string(term);
}

LocalizedText& LocalizedText::Add(Text& text, std::string_view term) {
    text.SetText(std::string(term));
    LocalizedText& caption = text.GetGameObject().AddComponent<LocalizedText>();
    caption.Configure(term);
    return caption;
}

void LocalizedText::Inject(const Container& container) {
    _localization = container.TryResolve<Localization>();
    // Objects made outside a scene's context are injected after they woke.
    if (IsActiveAndEnabled()) {
        Refresh();
    }
}

void LocalizedText::Refresh() {
    Text* text = GetComponent<Text>();
    if (text && _localization) {
        text->SetText(_localization->Translate(_term));
    }
}
