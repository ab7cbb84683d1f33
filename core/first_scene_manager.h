// The first scene's start-up: settle the device, start the services, then hand over to the tutorial.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class SceneContext;
class TutorialManager;

class FirstSceneManager : public Component {
public:
    void Inject(const Container& container) override;
    void SetSceneContext(SceneContext& sceneContext) { _sceneContext = &sceneContext; }

protected:
    void Start() override;

private:
    Routine StartUp();

    ObjectRef<SceneContext> _sceneContext;
    TutorialManager* _tutorialManager = nullptr;
    float _waitBeforeLoad = 0.5f;
    float _waitAfterLoad = 1.0f;
};
