// Slots of the skill titles.
#include "abilities/ability_title_container.h"

#include "abilities/ability_title.h"

#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"

#include <stdexcept>

// Keeps the slots that skill titles appear in. AddAbilityTitle builds one slot and one title per
// call, but the pair does not stay together: Show and ShowWait ask FindTitleParent for a slot and
// the title moves there. Inject has to come before AddAbilityTitle, which instantiates through the
// container.
void AbilityTitleContainer::Configure(const Settings& settings) {
    if (!settings.AbilityTitleTemplate.IsValid() || !settings.AbilityTitleWrapperTemplate.IsValid()) {
        throw std::invalid_argument("AbilityTitleContainer on \"" + GetGameObject().Name() +
                                    "\": the title and slot templates are needed");
    }
    _abilityTitleTemplate = settings.AbilityTitleTemplate;
    _abilityTitleWrapperTemplate = settings.AbilityTitleWrapperTemplate;
}

void AbilityTitleContainer::Inject(const Container& container) {
    _container = &container;
}

AbilityTitle& AbilityTitleContainer::AddAbilityTitle() {
    const Instantiator instantiator(*_container);
    GameObject& slot = instantiator.Instantiate(_abilityTitleWrapperTemplate, &GetTransform());
    // The copy is made inactive, so the new slot counts as free until a title shows in it.
    GameObject& copy = instantiator.Instantiate(_abilityTitleTemplate, &slot.GetTransform(), false);
    AbilityTitle* title = copy.GetComponent<AbilityTitle>();
    if (!title) {
        throw std::invalid_argument("AbilityTitleContainer: template \"" + _abilityTitleTemplate.Name +
                                    "\" has no AbilityTitle");
    }
    return *title;
}

// A title that is still active, even while it shrinks away, stays where it is. Otherwise the slots
// are tried in child order, and null means all are busy.
Transform* AbilityTitleContainer::FindTitleParent(const AbilityTitle& title) const {
    if (title.GetGameObject().ActiveSelf()) {
        return title.GetTransform().Parent();
    }
    for (Transform* slot : GetTransform().Children()) {
        bool busy = false;
        // Titles move between slots, so one slot may hold several hidden titles or none.
        for (const Transform* child : slot->Children()) {
            busy = busy || child->GetGameObject().ActiveSelf();
        }
        if (!busy) {
            return slot;
        }
    }
    return nullptr;
}

void AbilityTitleContainer::Show(AbilityTitle& title, const std::string& text) {
    if (Transform* slot = FindTitleParent(title)) {
        title.Show(text, slot);
    }
}

void AbilityTitleContainer::ShowWait(AbilityTitle& title, float) {
    if (Transform* slot = FindTitleParent(title)) {
        title.ShowWait(slot, WaitSeconds);
    }
}
