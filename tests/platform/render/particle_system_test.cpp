// Particle state: emission over time and in bursts, live count running out after stop, clear.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

namespace {

// Steps a particle system by engine frames and watches its live count and emitting state. The
// object starts inactive, so that a test can set rate, burst and duration before SetActive(true)
// starts the emission.
class ParticleSystemTest : public testing::Test {
protected:
    Engine engine;
    GameObject& object = engine.ProjectScene().CreateGameObject("Smoke", nullptr, false);
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, EmitsWhileOnAndRunsOutAfterStop) {
    particles.SetRateOverTime(60.0f); // one a frame
    particles.SetBurst(5);
    particles.SetStartLifetime(0.5f, 0.5f);
    object.SetActive(true);
    EXPECT_TRUE(particles.IsEmitting());
    // The burst is there as soon as the object is activated, before a frame has run.
    EXPECT_EQ(particles.ParticleCount(), 5);
    engine.RunFrames(10);
    // Five from the burst and about one for each of ten frames; the slack of 1 allows for rounding
    // in the frame times.
    EXPECT_NEAR(particles.ParticleCount(), 15, 1);
    particles.Stop();
    EXPECT_FALSE(particles.IsEmitting());
    EXPECT_TRUE(particles.IsAlive());
    // Half a second is 30 frames at 60 a second, so the 31st is past the end.
    engine.RunFrames(31); // past the longest lifetime
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_FALSE(particles.IsAlive());
}

TEST_F(ParticleSystemTest, StopWithClearDropsLiveParticles) {
    particles.SetBurst(3);
    object.SetActive(true);
    particles.Stop(true);
    EXPECT_EQ(particles.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DurationEndsEmission) {
    particles.SetDuration(0.1f);
    object.SetActive(true);
    // 0.1 seconds is 6 frames.
    engine.RunFrames(7);
    EXPECT_FALSE(particles.IsEmitting());
}

TEST_F(ParticleSystemTest, LongestStartLifetimeAndBadRanges) {
    particles.SetStartLifetime(0.2f, 1.5f);
    EXPECT_FLOAT_EQ(particles.StartLifetimeMax(), 1.5f);
    EXPECT_THROW(particles.SetStartLifetime(1.0f, 0.5f), std::invalid_argument);
    EXPECT_THROW(particles.SetStartLifetime(0.0f, 1.0f), std::invalid_argument);
    // Both refused ranges, one reversed and one starting at zero, leave the earlier range in
    // force.
    EXPECT_FLOAT_EQ(particles.StartLifetimeMax(), 1.5f);
}

} // namespace
