// Shared setup for the tween tests: a clean manager per test and small recorders for values and events.
#pragma once

#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Tweens::KillAll(); }
    void TearDown() override { Tweens::KillAll(); }

    // A float the tweens animate, with the getter/setter pair the API wants.
    struct Box {
        float Value = 0.0f;
        std::function<float()> Get() {
            return [this] { return Value; };
        }
        std::function<void(float)> Set() {
            return [this](float v) { Value = v; };
        }
    };

    // Appends name to the log, so tests can check the order callbacks fired in.
    std::function<void()> Note(std::string name) {
        return [this, name = std::move(name)] { Log.push_back(name); };
    }

    // Steps the scaled and unscaled clocks together.
    static void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Tweens::Update(seconds, seconds);
        }
    }

    std::vector<std::string> Log;
};
