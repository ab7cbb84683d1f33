// The local analytics client: one time-stamped JSON line per event, the device identifier kept across runs,
// and events without a project key or a folder dropped with an error rather than written somewhere else.
#include "platform/services/analytics_client.h"

#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A file that was never created leaves the stream failed, so the loop does not run and the result
// is empty. The drop cases below rely on this to show that nothing was written.
std::vector<std::string> Lines(const TempDir& folder) {
    std::vector<std::string> lines;
    std::ifstream in(folder.Path() / AnalyticsClient::FileName);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(AnalyticsClient, EachEventIsOneLineWithItsLocalTimeNameAndPropertiesInOrder) {
    TempDir folder;
    FakeClock clock;
    clock.SetWall(DateTime::FromCalendar(2026, 5, 2, 18, 30, 5));
    AnalyticsClient client;
    client.Init("project");
    client.SetFolder(folder.Path());
    AnalyticsClient::Properties properties;
    // The keys go in out of alphabetical order on purpose: a container that sorts them would write
    // Alpha, Mid, Zeta and fail the comparison.
    properties["Zeta"] = 1;
    properties["Alpha"] = "two";
    properties["Mid"] = false;
    client.LogEvent("First", properties);
    // An event without properties still carries an empty object, so each line has the same three
    // fields.
    client.LogEvent("Second");
    EXPECT_EQ(
        Lines(folder),
        (std::vector<std::string>{
            R"({"Time":"2026-05-02T18:30:05.0000000","Event":"First","Properties":{"Zeta":1,"Alpha":"two","Mid":false}})",
            R"({"Time":"2026-05-02T18:30:05.0000000","Event":"Second","Properties":{}})"}));
}

TEST(AnalyticsClient, TheDeviceIdentifierIsMadeOnceAndKeptForLaterRuns) {
    TempDir folder;
    TempDir otherPhone;
    std::string first;
    {
        // The inner scope ends this client before the next one is made, so the identifier can only
        // reach the second through the folder.
        AnalyticsClient client;
        client.SetFolder(folder.Path());
        first = client.GetDeviceId();
        EXPECT_EQ(client.GetDeviceId(), first);
    }
    AnalyticsClient restarted;
    restarted.SetFolder(folder.Path());
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(restarted.GetDeviceId(), first);
    // Changing the folder of a live client has to change its identifier too: a value remembered
    // from the earlier folder would fail here.
    restarted.SetFolder(otherPhone.Path());
    EXPECT_NE(restarted.GetDeviceId(), first);
    restarted.SetFolder({});
    EXPECT_EQ(restarted.GetDeviceId(), "") << "no folder, nothing to show";
}

struct DropCase {
    const char* name;
    const char* key;
    // When false, SetFolder is not called at all and the client stays as it was constructed.
    bool withFolder;
    // A part of the expected message, looked for in the last error logged.
    const char* error;
};

class AnalyticsClientDrop : public testing::TestWithParam<DropCase> {};

TEST_P(AnalyticsClientDrop, AnEventThatCannotBeSentIsDroppedWithAnError) {
    const DropCase& c = GetParam();
    TempDir folder;
    std::vector<std::string> errors;
    Log::SetListener([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    AnalyticsClient client;
    client.Init(c.key);
    if (c.withFolder) {
        client.SetFolder(folder.Path());
    }
    client.LogEvent("Lost");
    // The listener holds a reference to the local list of errors. It is taken off before the
    // checks because a failing ASSERT returns at once and would leave it pointing at a dead
    // object.
    Log::SetListener(nullptr);
    EXPECT_TRUE(Lines(folder).empty());
    // Must stop the test when empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(c.error), std::string::npos) << errors.back();
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsClientDrop,
    testing::Values(DropCase{"NoKey", "", true, "event 'Lost' is dropped, the client has no project key"},
                    DropCase{"NoFolder", "project", false,
                             "there is no data folder; event 'Lost' is dropped"}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

} // namespace
