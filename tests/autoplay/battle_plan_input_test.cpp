// Battle plans built from any bytes: inputs the fuzzer once crashed the reader with are refused with the
// plan's own error.
#include "autoplay/battle_plan.h"
#include "tests/support/fuzz_regressions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(BattlePlanInput, KeptFuzzInputsReadOrFailWithThePlansError) {
    for (const FuzzRegression& input : FuzzRegressions("plan_script")) {
        try {
            (void)BattlePlan::Parse(input.Bytes, input.Name);
        } catch (const std::invalid_argument&) {
        }
    }
}

TEST(BattlePlanInput, ANumberBeyondADoubleIsNotJson) {
    try {
        (void)BattlePlan::Parse(R"([{"wave": 1e400, "callWave": true}])", "big.json");
        ADD_FAILURE() << "the plan must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("plan big.json: not JSON: "), std::string::npos) << e.what();
    }
}

} // namespace
