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
#include "platform/ui/rect_transform.h"

void BuildFirstScene(Scene& scene) {
    SceneContext& context = scene.CreateGameObject("SceneContext").AddComponent<SceneContext>();
    context.SetAutoRun(false); // the start-up manager runs it after its first wait
    scene.CreateGameObject("FirstSceneManager").AddComponent<FirstSceneManager>().SetSceneContext(context);
    // The tutorial loads the player's step here before the menu or the battle loads it again; a small
    // message of that step has its place under the picture, where nobody sees it, instead of nowhere.
    GameObject& messages = scene.CreateGameObject("Messages");
    RectTransform::Require(messages);
    messages.SetTag("Messages");
    const LoadingScreen picture = BuildLoadingScreen(scene.CreateGameObject("LoadingPicture"));
    picture.Canvas->SetEnabled(true);
    picture.Picture->SetAlpha(1.0f);
}
