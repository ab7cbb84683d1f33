// The layout check on a small screen of its own: a text too long for its box, two overlapping buttons and a
// button past the notch are each reported with the object's path; a screen that fits, a backdrop under its
// buttons and a hidden button are not.
#include "autoplay/layout_check.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Builds small screens out of buttons and texts at exact pixel rectangles, runs the layout check
// over their root and compares the findings by kind and object path. Every test starts from an
// empty root with a canvas on a 1280x720 screen, so a path is the root's name, a slash and the
// widget's name. One test provokes the faults; the other two hold near misses that must stay
// silent.
class LayoutCheckTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        root = &engine.ProjectScene().CreateGameObject("Screen");
        RectTransform::Require(*root);
        root->AddComponent<Canvas>();
    }
    // The screen's state is shared by all tests, and one of them cuts 132 pixels off the safe
    // area. Other tests put buttons at x = 100, which that cut would report if it lasted.
    void TearDown() override { Screen::SetSize(1280, 720); }

    // A rectangle at (x, y) from the screen's bottom left, in pixels.
    GameObject& Element(const std::string& name, Rect area) {
        GameObject& object = root->CreateChild(name);
        RectTransform& rect = RectTransform::Require(object);
        // With both anchors and the pivot in the bottom left corner, the anchored position is the
        // rectangle's corner and the size delta its full size: {100, 100, 200, 80} covers x 100 to
        // 300 and y 100 to 180.
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition({area.x, area.y});
        rect.SetSizeDelta({area.width, area.height});
        return object;
    }
    Button& MakeButton(const std::string& name, Rect area) {
        GameObject& object = Element(name, area);
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }
    Text& MakeText(const std::string& name, Rect area, const std::string& value, int size) {
        Text& text = Element(name, area).AddComponent<Text>();
        text.SetText(value);
        text.SetFontSize(size);
        return text;
    }
    std::vector<LayoutFinding> Check() { return layout.Check(*root); }
    static bool Has(const std::vector<LayoutFinding>& findings, LayoutFinding::Kind kind,
                    const std::string& path) {
        return std::any_of(findings.begin(), findings.end(), [&](const LayoutFinding& finding) {
            return finding.Problem == kind && finding.Path == path;
        });
    }
    static std::string Describe(const std::vector<LayoutFinding>& findings) {
        std::string text;
        for (const LayoutFinding& finding : findings) {
            text += finding.ToString() + "\n";
        }
        return text;
    }

    Engine engine;
    // Owned by the engine's project scene, so it is valid only as long as the engine above.
    GameObject* root = nullptr;
    LayoutCheck layout;
};

TEST_F(LayoutCheckTest, AScreenThatFitsHasNoFinding) {
    MakeButton("Backdrop", {0.0f, 0.0f, 1280.0f, 720.0f}); // under everything, on purpose
    // Both lie wholly on the backdrop, which must not count as an overlap; between them 20 pixels
    // stay free, from x 300 to 320.
    MakeButton("Left", {100.0f, 100.0f, 200.0f, 80.0f});
    MakeButton("Right", {320.0f, 100.0f, 200.0f, 80.0f});
    MakeText("Title", {100.0f, 300.0f, 400.0f, 60.0f}, "Victory!", 40);
    Text& wrapped =
        MakeText("Message", {100.0f, 400.0f, 300.0f, 120.0f}, "The enemy broke through the line!", 30);
    wrapped.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    const auto findings = Check();
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST_F(LayoutCheckTest, ReportsEachFaultWithItsPath) {
    MakeText("Title", {100.0f, 300.0f, 120.0f, 60.0f}, "Maschinengewehr", 40);
    // Wrapping keeps the lines within the width of 300, so the fault here is the height: at size
    // 30 the text needs more than one line, and 40 pixels hold no second one.
    Text& tall =
        MakeText("Message", {100.0f, 400.0f, 300.0f, 40.0f}, "one two three four five six seven", 30);
    tall.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    MakeButton("Restart", {100.0f, 100.0f, 200.0f, 80.0f});
    // Shares x 250 to 300 and y 120 to 180 with Restart.
    MakeButton("Exit", {250.0f, 120.0f, 200.0f, 80.0f});
    // The safe area now begins at x = 132: Restart starts at 100 and sticks out, Exit starts at
    // 250 and does not.
    Screen::SetSafeArea({132.0f, 0.0f, 1280.0f - 132.0f, 720.0f});
    const auto findings = Check();
    EXPECT_TRUE(Has(findings, LayoutFinding::Kind::TextOverflow, "Screen/Title")) << Describe(findings);
    EXPECT_TRUE(Has(findings, LayoutFinding::Kind::TextOverflow, "Screen/Message")) << Describe(findings);
    EXPECT_TRUE(Has(findings, LayoutFinding::Kind::ButtonsOverlap, "Screen/Restart")) << Describe(findings);
    EXPECT_TRUE(Has(findings, LayoutFinding::Kind::OutsideSafeArea, "Screen/Restart")) << Describe(findings);
    EXPECT_FALSE(Has(findings, LayoutFinding::Kind::OutsideSafeArea, "Screen/Exit")) << Describe(findings);
    // Two texts, one overlap and one button outside. The overlapping pair is reported once, under
    // Restart, and the texts at x = 100 are not held to the safe area.
    EXPECT_EQ(findings.size(), 4u) << Describe(findings);
}

TEST_F(LayoutCheckTest, BestFitTextsThatShrinkToTheirBoxAndHiddenWidgetsAreNoFault) {
    Text& title = MakeText("Title", {100.0f, 300.0f, 120.0f, 60.0f}, "Maschinengewehr", 40);
    // The same word and box overflow at a fixed size 40 in the test above; here the size may go
    // down to 8.
    title.SetResizeTextForBestFit(true);
    title.SetResizeTextSizes(8, 40);
    MakeButton("Restart", {100.0f, 100.0f, 200.0f, 80.0f});
    // This button and the next cover x 150 to 300 of Restart and lie exactly on each other, so the
    // test fails if an inactive or a non-interactable button is still compared.
    MakeButton("Hidden", {150.0f, 100.0f, 200.0f, 80.0f}).GetGameObject().SetActive(false);
    MakeButton("Off", {150.0f, 100.0f, 200.0f, 80.0f}).SetInteractable(false);
    const auto findings = Check();
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

} // namespace
