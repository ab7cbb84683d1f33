// Every screen of the game at every screen shape it ships for and in every language fits: no text overflows
// its box, no two buttons overlap and every pressable widget lies in the safe area. The screens come from
// the shared openers (tests/support/screen_session.h), so a screen added there is checked here too.
#include "autoplay/layout_check.h"
#include "tests/support/screen_session.h"

#include "platform/engine/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScreenShape {
    const char* Name;
    int Width;
    int Height;
    Rect SafeArea; // empty: the whole screen
};

struct LayoutCase {
    ScreenShape Shape;
    const char* Language;
};

std::vector<LayoutCase> LayoutCases() {
    const std::vector<ScreenShape> shapes{
        {"Wide16by9", 1280, 720, {}},
        // A landscape phone: the notch on the left, rounded corners on the right, the gesture bar below.
        {"Phone19p5by9", 2340, 1080, Rect(132.0f, 63.0f, 2340.0f - 132.0f - 96.0f, 1080.0f - 63.0f)},
        {"Tablet4by3", 1024, 768, {}},
        {"Ultrawide21by9", 2560, 1080, {}},
    };
    std::vector<LayoutCase> cases;
    for (const ScreenShape& shape : shapes) {
        for (const char* language : {"en", "de", "ru"}) {
            cases.push_back({shape, language});
        }
    }
    return cases;
}

class LayoutTest : public testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        const ScreenShape& shape = GetParam().Shape;
        Screen::SetSize(shape.Width, shape.Height);
        if (shape.SafeArea.width > 0.0f) {
            Screen::SetSafeArea(shape.SafeArea);
        }
    }
    void TearDown() override { Screen::SetSize(1280, 720); }
};

TEST_P(LayoutTest, EveryScreenFitsItsTextsButtonsAndSafeArea) {
    LayoutCheck layout;
    ScreenSession session(GetParam().Language);
    std::string faults;
    for (const ScreenOpener& opener : ScreenOpeners()) {
        opener.Open(session, [&](const std::string& part, const GameObject& root) {
            for (const LayoutFinding& finding : layout.Check(root)) {
                faults += part + ": " + finding.ToString() + "\n";
            }
        });
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, testing::ValuesIn(LayoutCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.Shape.Name) + "_" + info.param.Language;
                         });

} // namespace
