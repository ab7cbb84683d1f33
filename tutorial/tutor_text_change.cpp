// The tutorial messages' text change.
#include "tutorial/tutor_text_change.h"

#include "core/color_extensions.h"

#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace TutorTextChange {

// Builds one sequence in which the text is swapped at the moment it is fully faded out. The joined
// tweens run alongside the second fade, so a fadeTime of 0.25 makes the change last 0.5 seconds.
// The callback holds text by reference, so text must outlive it.
Sequence Play(Text& text, Image& flash, float flashStartAlpha, std::string newText, float fadeTime) {
    flash.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    flash.SetColor(ColorExtensions::GetFadeColor(flash.GetColor(), flashStartAlpha));
    Sequence change = Sequence::Create();
    change.Append(DoFade(text, 0.0f, fadeTime))
        .AppendCallback([&text, newText = std::move(newText)] { text.SetText(newText); })
        .Append(DoFade(text, 1.0f, fadeTime))
        .Join(DoScale(flash.GetTransform(), 1.0f, fadeTime))
        .Join(DoFade(flash, 0.0f, fadeTime))
        .SetUpdate(true);
    return change;
}

} // namespace TutorTextChange
