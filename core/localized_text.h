// A caption in the player's language: the Text on the same object shows the term's text of the current
// language each time the object is enabled, so a screen built once reads right after the language changes.
#pragma once

#include "platform/engine/component.h"

#include <string>
#include <string_view>

class Localization;
class Text;

// The term's text in the current language; the term itself where no localisation is bound (bare tests).
std::string Translated(const Localization* localization, std::string_view term);

class LocalizedText : public Component {
public:
    // Adds the caption to the Text's object; the Text shows the term itself until a localisation is injected.
    static LocalizedText& Add(Text& text, std::string_view term);

    void Configure(std::string_view term) { _term = term; }
    const std::string& Term() const { return _term; }
    void Inject(const Container& container) override;
    // Shows the term again in the current language.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    std::string _term;
    const Localization* _localization = nullptr;
};
