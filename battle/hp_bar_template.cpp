// Health-bar templates.
#include "battle/hp_bar_template.h"

#include "battle/hp_bar_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"

// Packs a name, its hash and a builder that wires a controller to a new child. The builder keeps
// its own gradient and copies it into the controller, so it can run repeatedly.
Template MakeHpBarTemplate(const std::string& name, Gradient gradient) {
    return Template{name, HashCode(name), [gradient = std::move(gradient)](GameObject& root) {
                        GameObject& bar = root.CreateChild("Bar");
                        HpBarController& controller = root.AddComponent<HpBarController>();
                        controller.SetBar(bar.GetTransform());
                        controller.SetGradient(gradient);
                    }};
}
