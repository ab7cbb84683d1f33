// Marks a control the tutorial may point at: for each step of its list, the tutorial's pointer appears over
// this control and, while it is shown, only this control reacts to presses.
#pragma once

#include "tutorial/tutorial_step.h"

#include "platform/engine/component.h"

#include <vector>

class TutorialManager;

class TutorPointActivator : public Component {
public:
    void Inject(const Container& container) override;
    // Editor value: the steps for which this control is the one to press.
    void Configure(std::vector<TutorialStep> tutorialSteps);
    const std::vector<TutorialStep>& TutorialSteps() const { return _tutorialSteps; }

    // Points at this control now, whatever the step; for controls that appear while their step is current.
    void Show();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTutorialStepComplite();

    TutorialManager* _tutorialManager = nullptr;
    std::vector<TutorialStep> _tutorialSteps;
};
