// The main menu's background lights: a light follows its curve and goes out by itself, and the animation
// lights only dark lights, waiting while every one is lit.
#include "menus/main_menu/main_menu_background_animation.h"
#include "menus/main_menu/main_menu_background_light.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BackgroundLightsTest : public testing::Test {
protected:
    // Up over a quarter second, out after one second.
    static Curve Pulse() { return Curve({{0.0f, 0.0f, 8.0f, 8.0f}, {0.25f, 1.0f}, {1.0f, 0.0f}}); }

    void Build(int count, float minTime, float maxTime) {
        GameObject& root = scene.CreateGameObject("Background", nullptr, false);
        MainMenuBackgroundAnimation::Settings settings{{}, minTime, maxTime};
        for (int i = 0; i < count; ++i) {
            GameObject& object = root.CreateChild("Light" + std::to_string(i));
            Image& image = object.AddComponent<Image>();
            images.push_back(&image);
            auto& light = object.AddComponent<MainMenuBackgroundLight>();
            light.Configure({&image, Pulse()});
            settings.Lights.push_back(&light);
            lights.push_back(&object);
        }
        root.AddComponent<MainMenuBackgroundAnimation>().Configure(settings);
        root.SetActive(true);
    }
    int Lit() const {
        int lit = 0;
        for (const GameObject* light : lights) {
            lit += light->ActiveSelf() ? 1 : 0;
        }
        return lit;
    }

    Engine engine;
    Scene& scene = engine.ProjectScene();
    std::vector<GameObject*> lights;
    std::vector<Image*> images;
};

TEST_F(BackgroundLightsTest, ALitLightFollowsItsCurveAndGoesOutByItself) {
    Build(1, 5.0f, 5.0f);
    EXPECT_EQ(Lit(), 0) << "lights start dark";
    EXPECT_EQ(images[0]->GetColor().a, 0.0f);
    engine.Step(); // the first frame lights the only light
    ASSERT_EQ(Lit(), 1);
    engine.RunFrames(14); // a quarter second after it was lit
    EXPECT_NEAR(images[0]->GetColor().a, 1.0f, 0.05f);
    engine.RunFrames(50);
    EXPECT_EQ(Lit(), 0) << "out once the curve is back at 0, long before the next light is due";
}

// A light is due every 0.05 s, but each stays lit for a second: over two seconds the three lights are lit
// at the start and again as each goes out, not forty times.
TEST_F(BackgroundLightsTest, WithEveryLightLitNoneStartsUntilOneHasGoneOut) {
    Build(3, 0.05f, 0.05f);
    std::vector<bool> was(lights.size(), false);
    int lightings = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step();
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const bool lit = lights[i]->ActiveSelf();
            lightings += lit && !was[i] ? 1 : 0;
            was[i] = lit;
        }
        if (frame == 30) {
            EXPECT_EQ(Lit(), 3);
        }
    }
    EXPECT_GE(lightings, 3);
    EXPECT_LE(lightings, 9);
}

TEST_F(BackgroundLightsTest, ABadIntervalIsRefused) {
    auto& animation =
        scene.CreateGameObject("Background", nullptr, false).AddComponent<MainMenuBackgroundAnimation>();
    EXPECT_THROW(animation.Configure({{}, 2.0f, 1.0f}), std::invalid_argument);
    EXPECT_THROW(animation.Configure({{}, -1.0f, 1.0f}), std::invalid_argument);
    EXPECT_THROW(animation.Configure({{nullptr}, 0.0f, 1.0f}), std::invalid_argument);
}

} // namespace
