// The column of slots the skill titles show in: a title that is already up keeps its slot, a new one takes
// the first free slot, and none shows while every slot is busy.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/template.h"

#include <optional>
#include <string>

class AbilityTitle;
class Instantiator;

class AbilityTitleContainer : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Template AbilityTitleTemplate;        // makes an AbilityTitle
        Template AbilityTitleWrapperTemplate; // one slot
    };
    // Throws std::invalid_argument for a missing template.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // A new slot under the container with a hidden title inside it.
    AbilityTitle& AddAbilityTitle();
    void Show(AbilityTitle& title, const std::string& text);
    // How long every button shows the waiting text: one rhythm for all of them.
    static constexpr float WaitSeconds = 1.0f;
    // Always the waiting text for WaitSeconds, whatever `time` says.
    void ShowWait(AbilityTitle& title, float time);

private:
    Transform* FindTitleParent(const AbilityTitle& title) const;

    const Container* _container = nullptr;
    Template _abilityTitleTemplate;
    Template _abilityTitleWrapperTemplate;
};
