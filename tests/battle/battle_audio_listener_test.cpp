// The battle's audio listener: the point of the ground plane under the camera, updated when the camera moves.
#include "battle/battle_audio_listener.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleAudioListenerTest, FollowsTheCameraOntoTheGroundPlaneOfItsField) {
    Engine engine;
    GameObject& camera = engine.ProjectScene().CreateGameObject("Camera");
    GameObject& field = engine.ProjectScene().CreateGameObject("Field");
    field.GetTransform().SetLocalPosition({100.0f, 50.0f, 0.0f});
    field.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& listenerObject = field.CreateChild("Listener");
    listenerObject.AddComponent<BattleAudioListener>().SetCamera(camera.GetTransform());

    // The camera position is taken as a direction: the field's scale applies, its offset does not.
    camera.GetTransform().SetPosition({8.0f, 6.0f, 0.8165f});
    engine.Step();
    const Vector3 heard = listenerObject.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(heard.x, 3.0f);
    EXPECT_FLOAT_EQ(heard.y, 2.0f);
    EXPECT_EQ(heard.z, 0.0f);

    // Moved by hand while the camera rests: nothing recomputes it until the camera moves again.
    listenerObject.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    engine.Step();
    EXPECT_EQ(listenerObject.GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 0.0f));
    camera.GetTransform().SetPosition({4.0f, 4.0f, 0.0f});
    engine.Step();
    EXPECT_EQ(listenerObject.GetTransform().LocalPosition(), Vector3(2.0f, 2.0f, 0.0f));
}

} // namespace
