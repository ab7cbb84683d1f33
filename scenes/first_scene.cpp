// First scene layout: the start-up manager over the loading picture, which shows from the game's first frame
// until the scene switcher's own picture has faded in over it.
#include "scenes/first_scene.h"

#include "battle_ui/tips.h"
#include "core/first_scene_manager.h"
#include "core/loading_screen_builder.h"

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

void BuildFirstScene(Scene& scene) {
    SceneContext& context = scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
    context.SetAutoRun(false); // the start-up manager runs it after its first wait
    scene.CreateGameObject("FirstSceneManager").AddComponent<FirstSceneManager>().SetSceneContext(context);
    const LoadingScreen picture = BuildLoadingScreen(scene.CreateGameObject("LoadingPicture"));
    picture.Canvas->SetEnabled(true);
    picture.Picture->SetAlpha(1.0f);
}
