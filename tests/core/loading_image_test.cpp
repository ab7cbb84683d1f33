// The loading blocker: shown and hidden on request, its way-out button only for testers.
#include "core/loading_image.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

// Drives the component through SetActive and OnButtonClick with a button wired by hand, and reads
// the outcome both from IsShow and from the active flags of the two objects.
TEST(LoadingImage, ButtonShowsOnlyInTestModeAndPressingItHidesTheImage) {
    Engine engine;
    GameObject& image = engine.ProjectScene().CreateGameObject("LoadingImage", nullptr, false);
    LoadingImage& loading = image.AddComponent<LoadingImage>();
    GameObject& button = image.CreateChild("Button");
    loading.SetButton(button);
    EXPECT_FALSE(loading.IsShow());

    loading.SetActive(true, false);
    EXPECT_TRUE(loading.IsShow());
    EXPECT_FALSE(button.ActiveSelf());

    loading.SetActive(true, true);
    // ActiveInHierarchy also needs the parent image to be active, so this one check covers both
    // objects.
    EXPECT_TRUE(button.ActiveInHierarchy());
    loading.OnButtonClick();
    EXPECT_FALSE(loading.IsShow());
    EXPECT_FALSE(image.ActiveSelf());
}
