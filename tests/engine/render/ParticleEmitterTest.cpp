/*
 * Steps a particle emitter by hand and checks emission, ageing, stopping, looping and launch
 * velocity. The fixture starts each test with a playing one-shot at 10 particles per second, and
 * Run advances it in 0.1 s steps, so one particle is due per step and the expected counts follow
 * from the number of steps. Runs within a test add up, since they act on the same emitter.
 */
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    ParticleEmitterTest() {
        world.CreateScene("Test");
        object = &world.CreateObject("Spray");
        emitter = &object->AddComponent<ParticleEmitter>();
        emitter->SetRate(10.0f);
        emitter->SetDuration(2.0f);
        emitter->SetStartLifetime(0.95f);  // clear of the step boundaries
        emitter->SetLooping(false);
        emitter->Play();
    }

    void Run(float seconds, float step = 0.1f) {
        // The 1e-4 margin absorbs rounding in the summed t: 0.5 s gives five steps, not a sixth
        // when t lands just under 0.5.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) {
            emitter->Simulate(step);
        }
    }

    World world;
    GameObject* object = nullptr;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateAndEachParticleLivesItsStartLifetime) {
    Run(0.5f);
    EXPECT_EQ(emitter->Particles().size(), 5u);
    Run(1.0f);
    // Only those born in the last 0.95 s are left.
    EXPECT_EQ(emitter->Particles().size(), 10u);
    for (const auto& particle : emitter->Particles()) {
        EXPECT_LT(particle.age, 0.95f);
    }
}

TEST_F(ParticleEmitterTest, AOneShotStopsEmittingAfterItsDurationAndThenDiesOut) {
    // Gives 21 steps, because t = 2.0 is still below 2.05, so the emitter has passed its 2 s
    // duration while its last particles are younger than 0.95 s.
    Run(2.05f);
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_TRUE(emitter->IsAlive());
    Run(1.0f);
    EXPECT_FALSE(emitter->IsAlive());
    EXPECT_TRUE(emitter->Particles().empty());
}

TEST_F(ParticleEmitterTest, StopLetsLiveParticlesFinishAndPlayStartsAgain) {
    Run(0.5f);
    emitter->Stop();
    Run(0.3f);
    EXPECT_EQ(emitter->Particles().size(), 5u);
    emitter->Play();
    EXPECT_FLOAT_EQ(emitter->Time(), 0.0f);
    Run(0.2f);
    // Play resets the time but keeps the five live particles, and two more steps add two.
    EXPECT_EQ(emitter->Particles().size(), 7u);
}

TEST_F(ParticleEmitterTest, ANewStartColourReachesOnlyParticlesEmittedAfterIt) {
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    emitter->SetStartColor(red);
    Run(0.2f);
    emitter->SetStartColor(blue);
    Run(0.2f);
    ASSERT_EQ(emitter->Particles().size(), 4u);
    // Particles are listed oldest first, two from each run.
    EXPECT_EQ(emitter->Particles()[0].color, red);
    EXPECT_EQ(emitter->Particles()[1].color, red);
    EXPECT_EQ(emitter->Particles()[2].color, blue);
    EXPECT_EQ(emitter->Particles()[3].color, blue);
}

TEST_F(ParticleEmitterTest, ALoopingEmitterKeepsGoingAndDisablingClearsIt) {
    emitter->SetLooping(true);
    Run(5.0f);
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_EQ(emitter->Particles().size(), 10u);
    object->SetActive(false);
    EXPECT_FALSE(emitter->IsAlive());
    // Enabled again (a pooled copy handed out anew), it plays from the start by itself.
    object->SetActive(true);
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_FLOAT_EQ(emitter->Time(), 0.0f);
}

TEST_F(ParticleEmitterTest, ParticlesLeaveAlongTheObjectsForwardAtTheStartSpeed) {
    object->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward becomes +x
    // With no spread the velocity is forward times speed, here (4, 0, 0).
    emitter->SetConeAngle(0.0f);
    emitter->SetStartSpeed(4.0f);
    Run(0.1f);
    ASSERT_FALSE(emitter->Particles().empty());
    const auto& particle = emitter->Particles().front();
    EXPECT_NEAR(particle.velocity.x, 4.0f, 1e-3f);
    EXPECT_NEAR(particle.velocity.z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
