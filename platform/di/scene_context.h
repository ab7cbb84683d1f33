// The context of one scene: its installers bind the scene's controllers into a container that falls back to
// the project container, then every component of the scene is injected.
#pragma once

#include "platform/di/container.h"
#include "platform/engine/component.h"

#include <memory>

class Scene;

class SceneContext : public Component {
public:
    // Started in Awake, unless the scene starts it by hand (the first scene waits before it does).
    void SetAutoRun(bool autoRun) { _autoRun = autoRun; }
    void Run();
    bool IsRun() const { return _container != nullptr; }
    Container* GetContainer() const { return _container.get(); }

    // The container of the running scene context of the object's scene, else the project container.
    static const Container* ContainerFor(const GameObject& object);
    // The container of the scene's running scene context; none while it has none.
    static const Container* ForScene(const Scene& scene);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _autoRun = true;
    std::unique_ptr<Container> _container;
};
