// Reading the audio table: a sound table reads whole, and each fault is named by its place in the file.
#include "platform/audio/audio_bank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Parses small audio tables written as JSON in the tests and looks at the bank that results or at
// the list of problems. Parsing does not stop a test when the table is faulty: it adds a problem
// with the JSON path of the fault and a message, and an empty list means the table was read whole.
// One test follows a good table down to single notes and parameters, the others break one thing at
// a time, and the last reads the shipped table.
std::vector<AudioBankProblem> ProblemsOf(const Json& table) {
    std::vector<AudioBankProblem> problems;
    AudioBank::Parse(table, problems);
    return problems;
}

TEST(AudioBankTest, NamedAndInlineSoundsAndLayerParametersAreRead) {
    // Covers both ways to give a sound, by the name of an entry in "sounds" and written out in
    // place, and both forms of an event, a single sound and a list of layers.
    const Json table = Json::parse(R"({
      "version": 1,
      "sounds": {"tick": {"parts": [{"wave": "sine", "freq": 1000, "duration": 0.02}]}},
      "events": {
        "event:/UI/Click": {"vca": "vca:/Effects", "volume": 0.5, "sound": "tick"},
        "event:/Music/Battle": {"vca": "vca:/Music", "fadeOut": 1.5, "layers": [
          {"sound": {"length": 2, "loop": true, "parts": [{"notes": "A2 . C3 x", "step": 0.5}]}},
          {"sound": "tick", "once": true, "volume": 0.8, "parameters": {"Win": [0, 1], "Pause": [1, 0.5]}}
        ]}
      }
    })");
    std::vector<AudioBankProblem> problems;
    const AudioBank bank = AudioBank::Parse(table, problems);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front().Path << ": " << problems.front().Message;
    const AudioEventDescription* click = bank.FindEvent("event:/UI/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Vca, AudioBank::EffectsVca);
    EXPECT_EQ(click->Volume, 0.5f);
    // An event with a single sound is stored as an event with one layer, so players of events have
    // one form to deal with.
    ASSERT_EQ(click->Layers.size(), 1u);
    EXPECT_EQ(click->Layers[0].Sound, "tick");

    const AudioEventDescription* music = bank.FindEvent("event:/Music/Battle");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->FadeOut, 1.5f);
    ASSERT_EQ(music->Layers.size(), 2u);
    // A sound written in place is stored in the bank too: the layer holds a key for it, and
    // FindSound takes that key just as it takes a name.
    const SoundDescription* loop = bank.FindSound(music->Layers[0].Sound);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->Loop);
    // The notes are split at the spaces, and a rest keeps its place as frequency 0. "A2 . C3 x"
    // therefore gives four entries, the first at 110 because A2 lies two octaves below the 440 of
    // A4.
    ASSERT_EQ(loop->Parts[0].Notes.size(), 4u);
    EXPECT_NEAR(loop->Parts[0].Notes[0], 110.0f, 0.01f);
    EXPECT_EQ(loop->Parts[0].Notes[1], 0.0f);
    // The part gives no "freq", so the 440 found here is the default pitch.
    EXPECT_EQ(loop->Parts[0].Notes[3], 440.0f) << "x is the tone's own pitch";
    const AudioLayerDescription& sting = music->Layers[1];
    EXPECT_TRUE(sting.Once);
    EXPECT_EQ(sting.Volume, 0.8f);
    ASSERT_EQ(sting.Controls.size(), 2u);
    // The JSON library keeps object keys sorted, so Pause comes before Win although the table
    // names Win first.
    EXPECT_EQ(sting.Controls[1].Parameter, "Win");
    // The pair in the table is the value with the parameter off, then with it on: [0, 1] is silent
    // until Win is set.
    EXPECT_EQ(sting.Controls[1].Off, 0.0f);
    EXPECT_EQ(sting.Controls[1].On, 1.0f);
    EXPECT_EQ(bank.FindEvent("event:/UI/Other"), nullptr);
}

TEST(AudioBankTest, EachFaultIsNamedByItsPlace) {
    struct Case {
        const char* Name;
        const char* Event; // the event's JSON, under "event:/E"
        const char* Path;
    };
    // Each entry holds exactly one fault, with everything else in order. The path points at the
    // field when one is to blame, and at the whole event or sound when something is absent or only
    // the sum is wrong: four notes 10 apart, the last lasting 5, end at 35, which is too long
    // though each number is accepted.
    const std::vector<Case> cases{
        {"unknown group", R"({"vca": "vca:/Voice", "sound": "s"})", R"($.events["event:/E"].vca)"},
        {"no group", R"({"sound": "s"})", R"($.events["event:/E"].vca)"},
        {"unknown field", R"({"vca": "vca:/Effects", "sound": "s", "pitch": 2})",
         R"($.events["event:/E"].pitch)"},
        {"unknown sound", R"({"vca": "vca:/Effects", "sound": "nothing"})", R"($.events["event:/E"].sound)"},
        {"no sound", R"({"vca": "vca:/Effects"})", R"($.events["event:/E"])"},
        {"volume above 1", R"({"vca": "vca:/Effects", "volume": 2, "sound": "s"})",
         R"($.events["event:/E"].volume)"},
        {"unknown wave", R"({"vca": "vca:/Effects", "sound": {"parts": [{"wave": "organ"}]}})",
         R"($.events["event:/E"].sound.parts[0].wave)"},
        {"frequency out of range", R"({"vca": "vca:/Effects", "sound": {"parts": [{"freq": -5}]}})",
         R"($.events["event:/E"].sound.parts[0].freq)"},
        {"text for a number", R"({"vca": "vca:/Effects", "sound": {"parts": [{"duration": "long"}]}})",
         R"($.events["event:/E"].sound.parts[0].duration)"},
        {"bad note", R"({"vca": "vca:/Effects", "sound": {"parts": [{"notes": "C4 Q4"}]}})",
         R"($.events["event:/E"].sound.parts[0].notes)"},
        {"no tones", R"({"vca": "vca:/Effects", "sound": {"parts": []}})",
         R"($.events["event:/E"].sound.parts)"},
        {"loop without length", R"({"vca": "vca:/Music", "sound": {"loop": true, "parts": [{}]}})",
         R"($.events["event:/E"].sound.length)"},
        {"too long",
         R"({"vca": "vca:/Music", "sound": {"parts": [{"notes": "x x x x", "step": 10, "duration": 5}]}})",
         R"($.events["event:/E"].sound)"},
        {"parameter range",
         R"({"vca": "vca:/Music", "layers": [{"sound": "s", "parameters": {"Battle": [0]}}]})",
         R"($.events["event:/E"].layers[0].parameters.Battle)"},
        {"layer without sound", R"({"vca": "vca:/Music", "layers": [{"volume": 1}]})",
         R"($.events["event:/E"].layers[0].sound)"},
    };
    for (const Case& c : cases) {
        // The base table is free of faults, and a part without fields is valid because each field
        // has a default. The one problem found must therefore come from the event put in below.
        Json table = Json::parse(R"({"sounds": {"s": {"parts": [{}]}}, "events": {}})");
        table["events"]["event:/E"] = Json::parse(c.Event);
        const std::vector<AudioBankProblem> problems = ProblemsOf(table);
        // Collects all paths for the failure message, so that an unexpected second problem can be
        // seen by its place.
        std::string found;
        for (const AudioBankProblem& problem : problems) {
            found += " " + problem.Path;
        }
        // One fault must give one problem and no follow-up reports. The check also has to stop the
        // test here, since the next lines read the first entry.
        ASSERT_EQ(problems.size(), 1u) << c.Name << ":" << found;
        EXPECT_EQ(problems[0].Path, c.Path) << c.Name;
        EXPECT_FALSE(problems[0].Message.empty()) << c.Name;
    }
}

TEST(AudioBankTest, ATableWithoutEventsOrWithABadPathIsReported) {
    // Only the first problem is looked at. If there were none, at(0) would throw and fail the test
    // instead of reading past the end.
    EXPECT_EQ(ProblemsOf(Json::parse(R"({"sounds": {}})")).at(0).Path, "$.events");
    EXPECT_EQ(ProblemsOf(Json::array()).at(0).Path, "$");
    const auto problems = ProblemsOf(
        Json::parse(R"({"events": {"UI/Click": {"vca": "vca:/Effects", "sound": {"parts": [{}]}}}})"));
    ASSERT_EQ(problems.size(), 1u);
    // The name lacks the "event:/" start, so the path ends at the event itself; its content is in
    // order.
    EXPECT_EQ(problems[0].Path, R"($.events["UI/Click"])");
}

TEST(AudioBankTest, TheShippedTableReadsWithoutAFault) {
    std::ifstream in(std::string(TD_CONTENT_DIR) + "/audio.json");
    ASSERT_TRUE(in);
    // Text that is not JSON at all throws here, so the problem list speaks only of the table's
    // content.
    const auto problems = ProblemsOf(Json::parse(in));
    EXPECT_TRUE(problems.empty()) << problems.front().Path << ": " << problems.front().Message;
}

} // namespace
