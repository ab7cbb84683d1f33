// A battle-HUD-like screen runs its frames without touching the heap once it is built and warmed up:
// hit testing, hover, presses, clicks, drags, toggles, layouts, placement and the draw list.
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "ui_test_scene.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Runs a scripted battle HUD under counting allocation operators and expects no heap use after
// warm-up. The fixture builds a row of buttons, a toggle group and a draggable grid on one canvas;
// each round feeds the same input through the event system and then collects the draw list. Two
// uncounted rounds come first, then the counter is zeroed and the counting flag is raised for five
// more. Counters raised by the handlers show that the input really reached the elements.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Every plain form is replaced, so new and delete always pair up (the sanitizer checks they do).
void* Allocate(std::size_t size) noexcept {
    // The flag keeps scene building and warm-up out of the count. The two atomics order no other
    // data, so relaxed access is enough.
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which the throwing form would take for a failure; asking for one
    // byte keeps a zero-sized new valid.
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Goes through the single-object form, so an array is counted once and fails with the same
    // exception.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
// The size is not needed: free finds the block by its address, as in the unsized form.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

class ListDragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Counts drags begun, not moves, so a press followed by four moves still adds one.
    void OnBeginDrag(PointerEventData&) override { ++drags; }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}
    int drags = 0;
};

class SteadyFrames : public UiTestScene {
protected:
    SteadyFrames() {
        Canvas& canvas = MakeCanvas("Hud");
        canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        GameObject& root = canvas.GetGameObject();
        GameObject& topBar = MakeImage(root, "TopBar", {0, 980, 1920, 100}).GetGameObject();
        HorizontalLayoutGroup& row = topBar.AddComponent<HorizontalLayoutGroup>();
        row.SetSpacing(10);
        row.SetPadding({10, 10, 10, 10});
        for (int i = 0; i < 5; ++i) {
            Button& button = Make<Button>(topBar, "Skill" + std::to_string(i), {0, 0, 160, 80});
            button.onClick.AddListener([this] { ++clicks; });
            Make<Text>(button.GetGameObject(), "Label", {0, 0, 160, 30}).SetText("x2");
        }
        GameObject& tabs = MakeRect(root, "Tabs", {0, 0, 600, 100}).GetGameObject();
        ToggleGroup& group = tabs.AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // Tab1 spans 200 to 400 canvas units, so the press at (300, 50) in Round lands in its
            // middle.
            Toggle& toggle = Make<Toggle>(tabs, "Tab" + std::to_string(i), {200.0f * i, 0, 200, 100});
            toggle.SetGroup(&group);
            toggle.onValueChanged.AddListener([this](bool) { ++toggles; });
        }
        GameObject& list = MakeImage(root, "List", {1200, 100, 600, 700}).GetGameObject();
        dragger = &list.AddComponent<ListDragger>();
        GridLayoutGroup& grid = list.AddComponent<GridLayoutGroup>();
        grid.SetCellSize({180, 180});
        grid.SetConstraint(GridConstraint::FixedColumnCount);
        grid.SetConstraintCount(3);
        for (int i = 0; i < 9; ++i) {
            Make<Button>(list, "Cell" + std::to_string(i), {0, 0, 10, 10});
        }
        list.AddComponent<CanvasGroup>().SetAlpha(0.8f);
    }

    // One round of play: hover, click a skill, switch tab, drag the list, scroll. Screen pixels.
    void Round() {
        const Vector2 skill = Screen(95, 1030);
        const Vector2 tab = Screen(300, 50);
        StepWith({InputEvent::PointerMove(skill)});
        StepWith({InputEvent::PointerDown(skill)});
        StepWith({InputEvent::PointerUp(skill)});
        StepWith({InputEvent::PointerDown(tab)});
        StepWith({InputEvent::PointerUp(tab)});
        const Vector2 start = Screen(1300, 600);
        StepWith({InputEvent::PointerDown(start)});
        // Four moves of 20 pixels each end 80 above the press, at the point where the button is
        // released.
        for (int i = 1; i <= 4; ++i) {
            StepWith({InputEvent::PointerMove(start + Vector2(0, 20.0f * i))});
        }
        StepWith({InputEvent::PointerUp(start + Vector2(0, 80)), InputEvent::WheelScroll({0, 1})});
        StepWith({InputEvent::KeyDown(KeyCode::Escape), InputEvent::KeyUp(KeyCode::Escape)});
        engine.Step();
        // The list is a member so that its capacity lasts from round to round; a local vector
        // would allocate again every time.
        Canvas::CollectDrawList(drawList);
    }
    // Canvas positions here assume a width of 1920 and the screen is 1280 wide, hence 2/3: (300,
    // 50) becomes (200, 33.3).
    static Vector2 Screen(float x, float y) { return Vector2(x, y) * (2.0f / 3.0f); }

    // Members are initialised before the constructor body, so the event system exists before the
    // canvas is built.
    EventSystem& system = MakeEventSystem();
    ListDragger* dragger = nullptr;
    std::vector<CanvasDrawItem> drawList;
    int clicks = 0;
    int toggles = 0;
};

TEST_F(SteadyFrames, HudFramesAllocateNothingOnceWarm) {
    Round();
    Round();
    const int clicksBefore = clicks;
    const int dragsBefore = dragger->drags;
    allocations = 0;
    counting = true;
    for (int i = 0; i < 5; ++i) {
        Round();
    }
    // Counting ends before the checks, because the test framework may allocate for itself.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(clicks - clicksBefore, 5) << "the rounds really clicked";
    EXPECT_EQ(dragger->drags - dragsBefore, 5) << "and really dragged";
    // Compared with zero and not with a value from before the counted rounds: once Tab1 is on, its
    // group keeps it on and later clicks change nothing.
    EXPECT_GT(toggles, 0);
    // The bar, five buttons with an image and a label each, three tabs, the list and nine cells
    // make 24 items.
    EXPECT_EQ(drawList.size(), 1u + 5u * 2u + 3u + 1u + 9u);
}

} // namespace
