// First scene layout.
#include "scenes/first_scene.h"

#include "core/first_scene_manager.h"

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

void BuildFirstScene(Scene& scene) {
    SceneContext& context = scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
    context.SetAutoRun(false); // the start-up manager runs it after its first wait
    scene.CreateGameObject("FirstSceneManager").AddComponent<FirstSceneManager>().SetSceneContext(context);
}
