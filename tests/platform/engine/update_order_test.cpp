// Which components a frame's Update and LateUpdate reach when callbacks switch components during the walk.
#include "tests/platform/engine/callback_log.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A component without Update or LateUpdate of its own.
class Quiet : public Component {};

// One scenario for the components a, b and c: during a frame, the actor's Update sets the target's
// enabled state to the given value. The expected lines are the whole log of that frame, including
// the callbacks of the switch itself. The field for none must be an empty string, not null,
// because its first character is read.
struct Switch {
    const char* name;
    const char* off;   // switched off before the frame ("" for none)
    const char* actor; // whose Update acts
    const char* target;
    bool enable;
    Lines expected; // the frame's log
};

// Found by the test framework through the argument's type, so failures show the row's name.
void PrintTo(const Switch& row, std::ostream* out) {
    *out << row.name;
}

// A component is judged when the walk gets to it, not when the frame begins. If a disables c, c's
// OnDisable is logged at once, b still updates and c is passed over. If c enables a, the Update
// walk is already past a, but LateUpdate starts from the front again and reaches it.
const Switch kSwitches[] = {
    {"LaterComponentDisabledInUpdateIsSkipped",
     "",
     "a",
     "c",
     false,
     {"a.Update", "c.OnDisable", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    {"EarlierComponentDisabledInUpdateMissesLateUpdate",
     "",
     "c",
     "a",
     false,
     {"a.Update", "b.Update", "c.Update", "a.OnDisable", "b.LateUpdate", "c.LateUpdate"}},
    {"LaterComponentEnabledInUpdateRunsThisFrame",
     "c",
     "b",
     "c",
     true,
     {"a.Update", "b.Update", "c.OnEnable", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
    {"EarlierComponentEnabledInUpdateWaitsForLateUpdate",
     "a",
     "c",
     "a",
     true,
     {"b.Update", "c.Update", "a.OnEnable", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
    {"ComponentDisablingItselfInUpdateMissesLateUpdate",
     "",
     "b",
     "b",
     false,
     {"a.Update", "b.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
};

class UpdateWalk : public testing::TestWithParam<Switch> {};

TEST_P(UpdateWalk, ReachesTheComponentsRunningWhenItGetsToThem) {
    const Switch& row = GetParam();
    CallbackLog log;
    Engine engine;
    Scene& scene = engine.ProjectScene();
    std::vector<Recorder*> recorders;
    // Creation order is the update order that the table relies on: a, then b, then c.
    for (const char* id : {"a", "b", "c"}) {
        GameObject& object = scene.CreateGameObject(id);
        object.AddComponent<Quiet>(); // interleaved with the recorders, as views sit among behaviours
        recorders.push_back(&object.AddComponent<Recorder>(log, id));
    }
    // Turns the identifier's letter into an index, so "c" gives 2; the checked access throws for a
    // letter beyond the three recorders.
    auto byId = [&](const char* id) { return recorders.at(static_cast<std::size_t>(id[0] - 'a')); };
    // Takes all three through a full frame first, so that their first-frame callbacks do not mix
    // with the frame under test.
    engine.Step();
    if (*row.off) {
        byId(row.off)->SetEnabled(false);
    }
    Recorder* target = byId(row.target);
    // Registered after the warm-up step, so the switch happens in the middle of the second step's
    // Update walk.
    byId(row.actor)->On(Callback::Update, [&](Recorder& self) {
        self.On(Callback::Update, nullptr);
        target->SetEnabled(row.enable);
    });
    // Drops the lines of the first step and of the switch-off before the frame, leaving only the
    // frame under test.
    log.ClearLines();
    engine.Step();
    EXPECT_EQ(log.Lines(), row.expected);
    EXPECT_EQ(log.Violations(), Lines{});
}

// The row names become test suffixes, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Switches, UpdateWalk, testing::ValuesIn(kSwitches),
                         [](const testing::TestParamInfo<Switch>& info) { return info.param.name; });

} // namespace
