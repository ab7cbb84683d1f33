// Hit testing: layer order across canvases, hierarchy order within one, and what does not count as a hit.
#include "platform/ui/canvas_group.h"
#include "ui_test_scene.h"

#include <string>
#include <vector>

namespace {

// Turns a ray cast into a list of names, topmost first, so a test can compare the whole stacking
// order at once.
class Raycasts : public UiTestScene {
protected:
    std::vector<std::string> Hits(Vector2 point) {
        // RaycastAll replaces what the vector held: the tests reuse it, and a later call with one
        // hit gives one name. The results stay in the member, so a test can look at their sorting
        // orders after the call.
        system.RaycastAll(point, results);
        std::vector<std::string> names;
        for (const RaycastResult& result : results) {
            names.push_back(result.Object->Name());
        }
        return names;
    }
    using Names = std::vector<std::string>;

    EventSystem& system = MakeEventSystem();
    std::vector<RaycastResult> results;
};

// All four images cover (200, 200), while (600, 600) lies beyond PopupPanel, which ends at 500,
// and beyond Front and BackChild. Within one canvas the order is the reverse of drawing: later
// siblings first, and a child before its parent.
TEST_F(Raycasts, HigherLayersFirstThenLaterInHierarchyFirst) {
    // Made in this order on purpose: the popup layer exists before the base one.
    Canvas& popup = MakeCanvas("Popup", 100);
    Canvas& base = MakeCanvas("Base", 0);
    MakeImage(popup.GetGameObject(), "PopupPanel", {100, 100, 400, 400});
    Image& back = MakeImage(base.GetGameObject(), "Back", {0, 0, 1280, 720});
    MakeImage(back.GetGameObject(), "BackChild", {150, 150, 100, 100});
    MakeImage(base.GetGameObject(), "Front", {120, 120, 200, 200});

    EXPECT_EQ(Hits({200, 200}), (Names{"PopupPanel", "Front", "BackChild", "Back"}));
    EXPECT_EQ(Hits({600, 600}), (Names{"Back"}));
    EXPECT_EQ(results.front().SortingOrder, 0);
    // Casts again at the first point because results still holds the hits of (600, 600), and the
    // next line reads the popup's order from it.
    EXPECT_EQ(Hits({200, 200}).size(), 4u);
    EXPECT_EQ(results.front().SortingOrder, 100);

    // Sort order, not creation, decides: lowering the popup puts it under the base canvas.
    popup.SetSortingOrder(-1);
    EXPECT_EQ(Hits({200, 200}), (Names{"Front", "BackChild", "Back", "PopupPanel"}));
    // Equal orders fall back to hierarchy order: the later root canvas is on top.
    popup.SetSortingOrder(0);
    // The popup was made first, so at equal orders it is the earlier root and stays underneath,
    // until it is moved to the end below.
    EXPECT_EQ(Hits({200, 200}), (Names{"Front", "BackChild", "Back", "PopupPanel"}));
    popup.GetTransform().SetAsLastSibling();
    EXPECT_EQ(Hits({200, 200}).front(), "PopupPanel");
    // Moving a sibling to the end brings it to the top.
    back.GetTransform().SetAsLastSibling();
    // The child moves along with Back, so both now come before Front, and BackChild is still ahead
    // of its own parent.
    EXPECT_EQ(Hits({200, 200}), (Names{"PopupPanel", "BackChild", "Back", "Front"}));
}

// Without the override the nested canvas takes its place in the base by hierarchy, so BaseImage, a
// later sibling, is above InnerImage. With the override its order of 5 lies between 0 and 10 and
// lifts it over BaseImage, but not over TopImage.
TEST_F(Raycasts, ANestedCanvasThatOverridesSortingIsItsOwnLayer) {
    Canvas& base = MakeCanvas("Base", 0);
    // An empty canvas with the same order as Top2: it must add no hits of its own.
    MakeCanvas("Top", 10).GetGameObject();
    MakeImage(MakeCanvas("Top2", 10).GetGameObject(), "TopImage", {0, 0, 50, 50});
    GameObject& inner = MakeRect(base.GetGameObject(), "Inner", {0, 0, 100, 100}).GetGameObject();
    Canvas& innerCanvas = inner.AddComponent<Canvas>();
    MakeImage(inner, "InnerImage", {0, 0, 100, 100});
    MakeImage(base.GetGameObject(), "BaseImage", {0, 0, 100, 100});

    EXPECT_EQ(Hits({10, 10}), (Names{"TopImage", "BaseImage", "InnerImage"}));
    innerCanvas.SetOverrideSorting(true);
    innerCanvas.SetSortingOrder(5);
    EXPECT_EQ(Hits({10, 10}), (Names{"TopImage", "InnerImage", "BaseImage"}));
    // The hit reports the order of the nested canvas, not the 0 of the base around it.
    EXPECT_EQ(results[1].SortingOrder, 5);
    // A disabled canvas hides its content from pointers.
    innerCanvas.SetOverrideSorting(false);
    innerCanvas.SetEnabled(false);
    EXPECT_EQ(Hits({10, 10}), (Names{"TopImage", "BaseImage"}));
}

// Each case switches off one condition and puts it back before the next, so an empty result has a
// single cause. The rectangle includes its lower and left edges and excludes the right one: 100 is
// a hit, 200 is not.
TEST_F(Raycasts, OnlyActiveEnabledRaycastTargetsInsideTheirRectangle) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& target = MakeImage(canvas.GetGameObject(), "Target", {100, 100, 100, 100});
    Image& caption = MakeImage(canvas.GetGameObject(), "Caption", {100, 100, 100, 100});
    // Caption covers the same rectangle and lies on top, so Target is found only if Caption is
    // passed over.
    caption.SetRaycastTarget(false);
    EXPECT_EQ(Hits({150, 150}), (Names{"Target"}));
    EXPECT_EQ(Hits({100, 100}), (Names{"Target"})) << "the lower-left edge is inside";
    EXPECT_TRUE(Hits({200, 150}).empty()) << "the right edge is outside";

    target.SetEnabled(false);
    EXPECT_TRUE(Hits({150, 150}).empty());
    target.SetEnabled(true);
    target.GetGameObject().SetActive(false);
    EXPECT_TRUE(Hits({150, 150}).empty());
    target.GetGameObject().SetActive(true);
    // Alpha plays no part in hit testing; a fully clear image still catches the pointer.
    target.SetColor(Color::Clear());
    EXPECT_EQ(Hits({150, 150}), (Names{"Target"})) << "an invisible blocker still blocks";
    target.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_TRUE(Hits({150, 150}).empty()) << "scaled to nothing, it is not there";
    canvas.GetGameObject().SetActive(false);
    // The scale is put back so that the last empty result can come only from the inactive canvas.
    target.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Hits({150, 150}).empty());
}

// The group on Curtain also governs Button, its child, so turning its blocking off lets the
// pointer through both, down to Below.
TEST_F(Raycasts, CanvasGroupsThatDoNotBlockLetPointersThrough) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage(canvas.GetGameObject(), "Below", {0, 0, 400, 400});
    Image& curtain = MakeImage(canvas.GetGameObject(), "Curtain", {0, 0, 400, 400});
    Image& button = MakeImage(curtain.GetGameObject(), "Button", {0, 0, 100, 100});
    CanvasGroup& group = curtain.GetGameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(Hits({50, 50}), (Names{"Button", "Curtain", "Below"}));

    group.SetBlocksRaycasts(false);
    EXPECT_EQ(Hits({50, 50}), (Names{"Below"}));
    // A group that ignores its parents decides for itself.
    CanvasGroup& own = button.GetGameObject().AddComponent<CanvasGroup>();
    // Blocks on its own terms now: Button is hit again while Curtain, still under the first group,
    // is not.
    own.SetIgnoreParentGroups(true);
    EXPECT_EQ(Hits({50, 50}), (Names{"Button", "Below"}));
    // A disabled group no longer counts, not even its request to ignore parents, so Button falls
    // back under Curtain's group.
    own.SetEnabled(false);
    EXPECT_EQ(Hits({50, 50}), (Names{"Below"}));
    group.SetEnabled(false);
    EXPECT_EQ(Hits({50, 50}), (Names{"Button", "Curtain", "Below"}));
}

// Hud covers only the top strip, y 620 to 720. The move to y = 700 puts pointer 0 over it, and
// pointer 1 goes down at y = 300, where nothing is.
TEST_F(Raycasts, PointerIsOverTheInterfaceOnlyWhereAnElementIs) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage(canvas.GetGameObject(), "Hud", {0, 620, 1280, 100});
    EXPECT_FALSE(system.IsPointerOverGameObject(0)) << "no pointer yet";
    StepWith({InputEvent::PointerMove({640, 700})});
    EXPECT_TRUE(system.IsPointerOverGameObject(0));
    StepWith({InputEvent::PointerDown({640, 300}, 1)});
    EXPECT_FALSE(system.IsPointerOverGameObject(1));
    // Pointer 2 has sent no event, and an unknown pointer counts as being over nothing.
    EXPECT_FALSE(system.IsPointerOverGameObject(2));
}

} // namespace
