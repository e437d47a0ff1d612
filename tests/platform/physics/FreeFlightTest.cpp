#include <cstdint>
#include <limits>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/physics/FreeFlight.h"

namespace engine {
namespace {

constexpr float kDt = Time::kFixedStepSeconds;

FreeFlight Launch(float drag, float angularDrag, float spinCap, bool gravity, glm::vec3 spin) {
  FreeFlight flight;
  flight.center = {0.3f, 120, -2};
  flight.rotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.2f, 1, 0.1f)));
  flight.velocity = {11, 6, -3};
  flight.spin = spin;
  flight.TakeFactors(drag, angularDrag, spinCap, gravity ? glm::vec3(0, -9.81f, 0) : glm::vec3(0), kDt);
  return flight;
}

// The closed form against the steps it stands for, over a slice's second of flight and well
// beyond: a thrown slice, no drag at all, a heavy drag, a spin over the cap at the first step,
// and no spin.
TEST(FreeFlightTest, ClosedFormMatchesStepByStepFlight) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    FreeFlight flight;
  } cases[] = {
      {"slice", Launch(0.2f, 0.05f, 7, true, {-6.5f, 1.2f, 0.4f})},
      {"no drag", Launch(0, 0, inf, true, {0, 3, 0})},
      {"heavy drag", Launch(5, 8, inf, false, {2, -1, 4})},
      {"over the cap", Launch(0.2f, 0.05f, 7, true, {-30, 0, 10})},
      {"no spin", Launch(0.2f, 0.05f, 7, true, {0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreeFlight stepped = c.flight;
    std::int64_t done = 0;
    for (const std::int64_t steps : {0, 1, 2, 13, 50, 400}) {
      for (; done < steps; ++done) stepped.Step();
      SCOPED_TRACE(steps);
      const FreeFlight computed = c.flight.After(steps);
      EXPECT_NEAR(glm::distance(computed.center, stepped.center), 0, 2e-3f);
      EXPECT_NEAR(glm::distance(computed.velocity, stepped.velocity), 0, 1e-3f);
      EXPECT_NEAR(glm::distance(computed.spin, stepped.spin), 0, 1e-4f);
      EXPECT_NEAR(std::abs(glm::dot(computed.rotation, stepped.rotation)), 1, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace engine
