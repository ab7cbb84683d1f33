// Test fixture for interface tests: an engine with input installed on a 1280x720 screen, and helpers that
// build canvases and elements placed in canvas units from the bottom left.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>

// Each side of a rect within a thousandth of a canvas unit.
inline void ExpectRect(Rect actual, Rect expected, const std::string& note) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << note;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << note;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << note;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << note;
}

class UiTestScene : public testing::Test {
protected:
    UiTestScene() {
        Screen::SetSize(1280, 720);
        Input::Install(engine);
    }
    ~UiTestScene() override { Screen::SetSize(1280, 720); }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = scene.CreateGameObject(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An element pinned to its parent's bottom-left corner at rect (canvas units).
    static RectTransform& MakeRect(GameObject& parent, const std::string& name, Rect rect) {
        GameObject& object = parent.CreateChild(name);
        RectTransform& transform = object.AddComponent<RectTransform>();
        transform.SetAnchors({0, 0}, {0, 0});
        transform.SetPivot({0, 0});
        transform.SetAnchoredPosition(rect.Min());
        transform.SetSizeDelta(rect.Size());
        return transform;
    }
    static Image& MakeImage(GameObject& parent, const std::string& name, Rect rect) {
        return MakeRect(parent, name, rect).GetGameObject().AddComponent<Image>();
    }
    template <class T> static T& Make(GameObject& parent, const std::string& name, Rect rect) {
        GameObject& object = MakeImage(parent, name, rect).GetGameObject();
        return object.AddComponent<T>();
    }

    EventSystem& MakeEventSystem() {
        return scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }

    // One step with these events fed before it.
    void StepWith(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) {
            Input::Feed(event);
        }
        engine.Step();
    }

    Engine engine;
    Scene& scene = engine.ProjectScene();
};
