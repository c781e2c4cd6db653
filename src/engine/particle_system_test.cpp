/*
 * Steps effects by tenths of a second and checks particle counts, the end of play, and how Play,
 * Stop and Clear reach a child system.
 */
#include "engine/particle_system.h"

#include <gtest/gtest.h>

#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

using ParticleSystemTest = testing::EngineFixture;

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
  GameObject* effect = engine.CreateObject("effect");
  // Kept inactive during setup, so that play on awake starts with these settings in place.
  effect->SetActive(false);
  auto* p = effect->AddComponent<ParticleSystem>();
  p->SetEmissionRate(10.0);
  p->SetStartLifetime(1.0);
  p->SetDuration(2.0);
  p->SetLoop(false);
  effect->SetActive(true);
  EXPECT_TRUE(p->IsPlaying()) << "plays on awake";

  StepSeconds(1.0, 0.1);
  // One particle is born per step, and the first has aged only nine steps by now.
  EXPECT_EQ(p->ParticleCount(), 10);
  StepSeconds(1.0, 0.1);
  EXPECT_EQ(p->ParticleCount(), 10) << "as many born as died";
  EXPECT_FALSE(p->IsEmitting());
  // Emission ended at 2 seconds and a lifetime is 1 second, so nothing is left by 3.
  StepSeconds(1.0, 0.1);
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_FALSE(p->IsAlive());

  p->SetMaxParticles(3);
  p->Emit(5);
  EXPECT_EQ(p->ParticleCount(), 3);
  effect->SetActive(false);
  EXPECT_EQ(p->ParticleCount(), 0) << "cleared when hidden";
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEffectsBelow) {
  GameObject* trail = engine.CreateObject("trail");
  auto* root = trail->AddComponent<ParticleSystem>();
  // With no particles of its own, the root can only count as alive below through its child.
  root->SetEmissionRate(0.0);
  auto* spark = engine.CreateObject("spark", trail)->AddComponent<ParticleSystem>();
  root->Stop();
  EXPECT_FALSE(spark->IsPlaying());
  EXPECT_FALSE(root->IsAlive());

  root->Play();
  EXPECT_TRUE(spark->IsPlaying());
  StepSeconds(0.5, 0.1);
  root->Stop();
  EXPECT_FALSE(spark->IsPlaying());
  // The spark keeps the default rate of 10 per second and lifetime of 5 seconds, so those born in
  // this half second are still there.
  EXPECT_GT(spark->ParticleCount(), 0) << "stopping lets the living ones live";
  EXPECT_TRUE(root->IsAlive());
  EXPECT_FALSE(root->IsAlive(false));
  root->Clear();
  EXPECT_EQ(spark->ParticleCount(), 0);
}

}  // namespace
}  // namespace dobon::engine
