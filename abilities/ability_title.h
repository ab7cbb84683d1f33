// The small animated title that names a running skill, or says a button is still charging.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

#include <string>

class Localization;
class Text;

class AbilityTitle : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Text* Title = nullptr;
        Transform* TitleTransform = nullptr; // the part that scales
        std::string WaitText;                // term shown by ShowWait
        float ScaleBigTween = 1.1f;
        float TimeToBigTween = 0.2f;
        float TimeToNormalTween = 0.14f;
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Swells in with the term's text in the current language, inside the given slot.
    void Show(const std::string& title, Transform* parent);
    // The waiting text, closed again after `time` seconds of real time.
    void ShowWait(Transform* parent, float time);
    void Close();

    const std::string& Text() const;

protected:
    void OnDisable() override;

private:
    void Open(const std::string& title, Transform* parent);

    const Localization* _localization = nullptr;
    ObjectRef<::Text> _title;
    Transform* _titleTransform = nullptr;
    std::string _waitText;
    // The term and language the title text was last translated for.
    std::string _shownTerm;
    std::string _shownLanguage;
    float _scaleBigTween = 1.1f;
    float _timeToBigTween = 0.2f;
    float _timeToNormalTween = 0.14f;
    Sequence _showTween;
    Sequence _closeTween;
};
