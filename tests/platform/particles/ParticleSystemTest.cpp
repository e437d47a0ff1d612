/*
 * Drives particle systems through whole world frames and checks what they emit, how particles age
 * and when playing ends. Each test authors its settings inside a creation scope, starts the system
 * by Play or on waking, advances frames and then reads counts or single particles. The fixture
 * sets an empty render hook, because systems stand still in a world that nothing draws. Expected
 * numbers rest on one timing rule: a particle has age 0 at the end of the frame that emits it and
 * gains 0.1 s in each later one.
 */
#include <functional>

#include <glm/geometric.hpp>

#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"
#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

// A system that waits for Play: one burst of `count` at the cycle's start, no rate emission.
void Burst(ParticleSystem& system, int count, float lifetime = 10) {
  // Callers run this first and then change single settings, as the death burst does with
  // playOnAwake; calling it later would undo such changes and replace the burst list.
  system.main().playOnAwake = false;
  system.main().startLifetimeMultiplier = lifetime;
  system.emission().rateOverTime = 0;
  system.emission().bursts = {{0, count}};
}

// Frames last 0.1 s (WorldTest); particle systems step once per frame of a world that is drawn.
class ParticleSystemTest : public WorldTest {
 protected:
  ParticleSystemTest() {
    // The hook draws nothing; its presence alone makes the world count as drawn.
    world->SetRenderHook([](World&) {});
  }

  ParticleSystem& System(const char* name, const std::function<void(ParticleSystem&)>& setup,
                         GameObject* parent = nullptr) {
    // The scope closes when this function returns, so the object wakes after setup has run and
    // playOnAwake is read with its authored value.
    World::CreationScope scope(*world);  // authored settings are in place before it wakes
    ParticleSystem& system = world->CreateGameObject(name, parent).AddComponent<ParticleSystem>();
    setup(system);
    return system;
  }
};

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeRunsOut) {
  struct Case {
    const char* name;
    MinMax<float> factor;
    float multiplier;
  };
  // A life is the factor times the multiplier: exactly 0.8 s in the first case, between 1 s and 2
  // s in the second.
  const Case cases[] = {{"constant", {1, 1}, 0.8f}, {"random factor", {0.5f, 1}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& dust = System(c.name, [&](ParticleSystem& s) {
      Burst(s, 20, c.multiplier);
      s.main().startLifetime = c.factor;
      s.main().looping = false;
      // The cycle is one frame long and does not loop, so emission is over after the first frame
      // while the particles live on.
      s.main().duration = 0.1f;
    });
    dust.Play();
    Frames(1);
    ASSERT_EQ(dust.particleCount(), 20u);
    EXPECT_FALSE(dust.isEmitting());
    for (const Particle& p : dust.particles()) {
      EXPECT_GE(p.lifetime, c.factor.min * c.multiplier);
      EXPECT_LE(p.lifetime, c.factor.max * c.multiplier);
    }
    // The game waits startLifetimeMultiplier seconds for the dust, then frees it.
    EXPECT_EQ(dust.main().startLifetimeMultiplier, c.multiplier);
    // Adding a half rounds to the nearest frame; a plain cast could turn a quotient just under 8
    // into 7.
    const auto frames = [](float seconds) { return static_cast<int>(seconds / kStep + 0.5f); };
    const float shortest = c.factor.min * c.multiplier;
    const float longest = c.factor.max * c.multiplier;
    Frames(frames(shortest) - 1);  // every particle 0.1 s short of the shortest life
    EXPECT_EQ(dust.particleCount(), 20u);
    EXPECT_TRUE(dust.isPlaying());
    // For lives of 1 s to 2 s this is 10 + 2 frames after the 9 above, an age of 2.1 s, past the
    // longest life. The system stops playing once its last particle is gone.
    Frames(frames(longest - shortest) + 2);
    EXPECT_EQ(dust.particleCount(), 0u);
    EXPECT_FALSE(dust.isPlaying());
  }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeAndAgainEachLoop) {
  struct Case {
    const char* name;
    bool looping;
    int maxParticles;
    std::vector<std::size_t> countAfterEachFrame;
  };
  // Bursts of 30 at 0 s and 10 at 0.25 s, a 0.5 s cycle; frame n covers [0.1 (n - 1), 0.1 n).
  const Case cases[] = {
      {"looping", true, 1000, {30, 30, 40, 40, 40, 70, 70, 80}},
      {"once", false, 1000, {30, 30, 40, 40, 40, 40, 40, 40}},
      {"capped", true, 35, {30, 30, 35, 35, 35, 35, 35, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& system = System(c.name, [&](ParticleSystem& s) {
      Burst(s, 30);
      // At 0.25 s the second burst falls in frame 3. When looping, frame 6 starts the next cycle
      // at 0.5 s, giving 40 + 30 = 70, and frame 8 holds 0.75 s, giving 80. The 10 s life keeps
      // deaths out of these counts.
      s.emission().bursts.push_back({0.25f, 10});
      s.main().duration = 0.5f;
      s.main().looping = c.looping;
      // With room for 35, the burst of 10 is cut to 5 and later ones add nothing.
      s.main().maxParticles = c.maxParticles;
    });
    system.Play();
    std::vector<std::size_t> counts;
    for (std::size_t frame = 0; frame < c.countAfterEachFrame.size(); ++frame) {
      Frames(1);
      counts.push_back(system.particleCount());
    }
    EXPECT_EQ(counts, c.countAfterEachFrame);
    // A full system that loops still counts as emitting; one that does not loop has ended its
    // cycle.
    EXPECT_EQ(system.isEmitting(), c.looping);
  }
}

TEST_F(ParticleSystemTest, RateAndStartDelayPaceTheEmission) {
  ParticleSystem& system = System("flame", [](ParticleSystem& s) {
    Burst(s, 5);
    s.emission().rateOverTime = 25;  // 2.5 per 0.1 s frame
    // The delay shifts the whole cycle, so the burst set for 0 s fires at 0.25 s.
    s.main().startDelay = 0.25f;
  });
  system.Play();
  Frames(2);
  EXPECT_EQ(system.particleCount(), 0u);
  EXPECT_TRUE(system.isPlaying());  // waiting out the delay counts as playing
  Frames(1);                        // [0.2, 0.3): the first 0.05 s past the delay
  // The burst of 5, plus 0.05 s x 25 = 1.25 particles, of which one is whole.
  EXPECT_EQ(system.particleCount(), 5u + 1u);
  Frames(4);  // 0.45 s of emission in all: 11.25 particles' worth
  // Fractions carry over between frames: dropping them each frame would give 1 + 4 x 2 = 9 instead
  // of 11.
  EXPECT_EQ(system.particleCount(), 5u + 11u);
}

TEST_F(ParticleSystemTest, PlayAndStopReachEveryActiveSystemBelow) {
  const auto flame = [](ParticleSystem& s) {
    // No burst, only the rate: 20 per second is 2 per frame, hence 6 after three frames.
    Burst(s, 0, 0.5f);
    s.emission().rateOverTime = 20;
  };
  ParticleSystem& fire = System("fire", flame);
  ParticleSystem& sparks = System("sparks", flame, &fire.gameObject());
  // A grandchild of fire, so Play and Stop must pass on through sparks and not end at direct
  // children.
  ParticleSystem& embers = System("embers", flame, &sparks.gameObject());
  ParticleSystem& off = System("off", flame, &fire.gameObject());
  off.gameObject().SetActive(false);

  fire.Play();
  Frames(3);
  for (ParticleSystem* s : {&fire, &sparks, &embers}) {
    EXPECT_TRUE(s->isEmitting()) << s->gameObject().name();
    EXPECT_EQ(s->particleCount(), 6u) << s->gameObject().name();
  }
  EXPECT_FALSE(off.isPlaying());

  // Stop emitting: nothing new, and what is alive runs out within its 0.5 s life.
  fire.Stop(StopBehavior::StopEmitting);
  Frames(1);
  for (ParticleSystem* s : {&fire, &sparks, &embers}) {
    EXPECT_FALSE(s->isEmitting());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LE(s->particleCount(), 6u);
  }
  // Six frames after the stop make 0.6 s, longer than any particle's 0.5 s life.
  Frames(5);
  for (ParticleSystem* s : {&fire, &sparks, &embers}) EXPECT_FALSE(s->isPlaying()) << s->gameObject().name();

  // Played again, then stopped with clearing: gone at once.
  fire.Play();
  Frames(1);
  // Just the 2 of this frame: nothing is left from the first run.
  EXPECT_EQ(embers.particleCount(), 2u);
  fire.Stop(StopBehavior::StopEmittingAndClear);
  // No frame runs in between, so clearing takes effect within the call.
  EXPECT_FALSE(embers.isPlaying());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndActivationPlaysOnAwakeAgain) {
  ParticleSystem& burst = System("death burst", [](ParticleSystem& s) {
    Burst(s, 12);
    s.main().playOnAwake = true;
  });
  // True before any frame has run: waking at the end of System already started it.
  EXPECT_TRUE(burst.isEmitting());
  Frames(1);
  EXPECT_EQ(burst.particleCount(), 12u);

  burst.gameObject().SetActive(false);
  // Deactivating empties the system at once, without waiting for a frame.
  EXPECT_EQ(burst.particleCount(), 0u);
  EXPECT_FALSE(burst.isPlaying());
  burst.Play();  // an inactive system does not play
  EXPECT_FALSE(burst.isPlaying());
  Frames(1);

  burst.gameObject().SetActive(true);
  Frames(1);
  // Exactly one new burst: neither the old 12 nor the refused Play adds to it.
  EXPECT_EQ(burst.particleCount(), 12u);
  // Switching off and on again must leave the system registered once, not twice.
  EXPECT_EQ(world->System<ParticleSimulation>().systems().size(), 1u);
}

TEST_F(ParticleSystemTest, ColourSizeAndGravityFollowTheParticlesAge) {
  ParticleSystem& system = System("puff", [](ParticleSystem& s) {
    // A life of 1 s makes age in seconds equal to the share of life the curves are read at.
    Burst(s, 4, 1);
    s.main().startSpeed = {0, 0};
    s.main().startSize = {2, 2};
    s.main().startColor = {Color(1, 0.5f, 0, 1), Color(1, 0.5f, 0, 1)};
    s.main().gravityModifier = 1;
    s.overLifetime().color.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    s.overLifetime().size.keys = {{0, 1}, {0.5f, 0.5f}, {1, 0.5f}};
  });
  system.Play();
  Frames(4);  // the burst, then 0.3 s of age
  ASSERT_EQ(system.particleCount(), 4u);
  for (const Particle& p : system.particles()) {
    EXPECT_NEAR(p.age, 0.3f, 1e-5f);
    // Curves scale the starting values. At 0.3 alpha has gone from 1 to 0.7, and size is 0.7 of
    // the way-point curve, times the start size 2, so 1.4.
    EXPECT_NEAR(p.color.a, 0.7f, 1e-5f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(p.size, 2 * 0.7f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.3f, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, LocalParticlesRideWithTheObjectWorldOnesStayBehind) {
  const auto still = [](SimulationSpace space) {
    return [space](ParticleSystem& s) {
      Burst(s, 3);
      s.main().startSpeed = {0, 0};
      s.main().simulationSpace = space;
      // With no radius and no speed a particle stays exactly at the emitter's origin, which allows
      // the exact comparisons below.
      s.shape().radius = 0;
    };
  };
  ParticleSystem& local = System("local", still(SimulationSpace::Local));
  ParticleSystem& inWorld = System("world", still(SimulationSpace::World));
  for (ParticleSystem* s : {&local, &inWorld}) {
    s->transform().SetPosition({1, 2, 3});
    s->Play();
  }
  Frames(1);
  // Moved only after the burst, so the particles were born at (1, 2, 3) in both systems.
  for (ParticleSystem* s : {&local, &inWorld}) s->transform().SetPosition({5, 0, 0});
  Frames(1);

  const auto worldOf = [](const ParticleSystem& s) {
    // The w of 1 lets the matrix apply its translation. Local particles keep their offset and
    // follow the object's matrix, while world ones already hold world coordinates.
    return glm::vec3(s.simulationToWorld() * glm::vec4(s.particles().front().position, 1));
  };
  EXPECT_EQ(worldOf(local), glm::vec3(5, 0, 0));
  EXPECT_EQ(worldOf(inWorld), glm::vec3(1, 2, 3));
}

TEST_F(ParticleSystemTest, ShapesEmitFromInsideThemInTheirDirection) {
  struct Case {
    ParticleShape shape;
    std::function<bool(const Particle&)> holds;
  };
  // Radius 2, cone angle 30 degrees, box 2 x 4 x 6, start speed 1, so velocity = direction.
  const Case cases[] = {
      {ParticleShape::Sphere,
       [](const Particle& p) {
         // A cross product near zero together with a dot product that is not negative means the
         // velocity points straight out from the centre.
         return glm::length(p.position) <= 2.0001f && glm::length(glm::cross(p.position, p.velocity)) < 1e-4f &&
                glm::dot(p.position, p.velocity) >= 0;
       }},
      {ParticleShape::Hemisphere,
       [](const Particle& p) { return glm::length(p.position) <= 2.0001f && p.velocity.y >= 0; }},
      {ParticleShape::Cone,
       [](const Particle& p) {
         // Cone particles start on the flat base disc and lean at most 30 degrees from straight
         // up, so at speed 1 the upward part is at least cos 30, about 0.866.
         return glm::length(p.position) <= 2.0001f && p.position.y == 0 &&
                p.velocity.y >= std::cos(glm::radians(30.0f)) - 1e-5f;
       }},
      {ParticleShape::Circle,
       [](const Particle& p) { return glm::length(p.position) <= 2.0001f && p.position.y == 0 && p.velocity.y == 0; }},
      {ParticleShape::Box,
       [](const Particle& p) {
         // Positions are measured from the centre, so the limits are half of each side.
         return std::abs(p.position.x) <= 1 && std::abs(p.position.y) <= 2 && std::abs(p.position.z) <= 3 &&
                p.velocity == glm::vec3(0, 1, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    ParticleSystem& system = System("shape", [&](ParticleSystem& s) {
      Burst(s, 200);
      s.main().startSpeed = {1, 1};
      s.shape().shape = c.shape;
      s.shape().radius = 2;
      s.shape().angle = 30;
      s.shape().boxSize = {2, 4, 6};
    });
    system.Play();
    // One frame only: particles of age 0 have not moved, so their positions are still the ones
    // they were emitted at.
    Frames(1);
    ASSERT_EQ(system.particleCount(), 200u);
    int outside = 0;
    for (const Particle& p : system.particles()) {
      EXPECT_NEAR(glm::length(p.velocity), 1, 1e-5f);
      // Counted and checked once, so a wrong shape reports one number and not up to 200 failures.
      outside += c.holds(p) ? 0 : 1;
    }
    EXPECT_EQ(outside, 0);
    world->Destroy(system.gameObject());
  }
}

// The particles of one scene, built in a fresh world with the given seed.
std::vector<glm::vec3> BuildAndPlay(const WorldOptions& options, std::uint32_t* nextSharedWord) {
  World world(options);
  world.SetRenderHook([](World&) {});
  std::vector<ParticleSystem*> systems;
  for (const char* name : {"dust", "dust", "confetti"}) {
    World::CreationScope scope(world);
    ParticleSystem& s = world.CreateGameObject(name).AddComponent<ParticleSystem>();
    Burst(s, 5);
    s.main().startSpeed = {1, 4};
    s.shape().shape = ParticleShape::Sphere;
    systems.push_back(&s);
  }
  for (ParticleSystem* s : systems) s->Play();
  // A single frame is enough, since the bursts are due at 0 s.
  world.Frame(0);
  std::vector<glm::vec3> positions;
  for (const ParticleSystem* s : systems) {
    // The sum brings a difference in either the starting point or the velocity into the one value
    // compared.
    for (const Particle& p : s->particles()) positions.push_back(p.position + p.velocity);
  }
  *nextSharedWord = world.random().NextWord();
  return positions;
}

TEST_F(ParticleSystemTest, ParticlesRepeatRunToRunAndLeaveTheSharedRandomSourceAlone) {
  std::uint32_t firstWord = 0;
  std::uint32_t secondWord = 0;
  const std::vector<glm::vec3> first = BuildAndPlay(Options(), &firstWord);
  const std::vector<glm::vec3> second = BuildAndPlay(Options(), &secondWord);
  ASSERT_EQ(first.size(), 15u);
  EXPECT_EQ(first, second);
  // Two systems of the same name still differ.
  EXPECT_NE(first[0], first[5]);
  // If emission had drawn from the world's own source, its next word would no longer be the first
  // one of a fresh source with the same seed.
  Random untouched(Options().seed);
  EXPECT_EQ(firstWord, untouched.NextWord());
}

TEST_F(ParticleSystemTest, AWorldNothingDrawsLeavesItsParticlesAloneUntilItIsDrawn) {
  // An empty function takes the fixture's hook away again.
  world->SetRenderHook({});
  ParticleSystem& system = System("dust", [](ParticleSystem& s) { Burst(s, 5); });
  system.Play();
  Frames(3);
  EXPECT_TRUE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 0u);
  world->SetRenderHook([](World&) {});
  Frames(1);
  // The burst due at 0 s still fires in the first drawn frame, so the undrawn frames did not use
  // it up.
  EXPECT_EQ(system.particleCount(), 5u);
}

}  // namespace
}  // namespace engine::testing
