// A control's claim on the tutorial's pointer.
#include "tutorial/tutor_point_activator.h"

#include "core/event_manager.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"

void TutorPointActivator::Inject(const Container& container) {
    _tutorialManager = &container.Resolve<TutorialManager>();
}

void TutorPointActivator::Configure(std::vector<TutorialStep> tutorialSteps) {
    _tutorialSteps = std::move(tutorialSteps);
}

void TutorPointActivator::Show() {
    _tutorialManager->ShowTutorPoint(*this);
}

void TutorPointActivator::OnEnable() {
    EventManager::Attach<TutorialStepComplite>(this, &TutorPointActivator::OnTutorialStepComplite);
}

void TutorPointActivator::OnDisable() {
    EventManager::Detach<TutorialStepComplite>(this, &TutorPointActivator::OnTutorialStepComplite);
}

// A control enabled while its step is already current waits for Show or the next step change.
void TutorPointActivator::OnTutorialStepComplite() {
    if (_tutorialManager->IsCurrentStepAt(_tutorialSteps)) {
        Show();
    }
}
