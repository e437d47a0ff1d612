#include "tools/autoplay/LandingForecast.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackController.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "tools/autoplay/TowerWatch.h"

namespace brelloq {

namespace {

constexpr float kLandingMargin = 0.1f;  // the ball's own landing test
// Slack around the predicted yaw, so a landing near a slice border counts as the worse slice.
constexpr float kYawSlackDegrees = 2;

// The ball's vertical state as its frame sees it.
struct Motion {
  float y;  // centre, world units
  float v;  // units per second, up
  bool held;
};

// The ball's move and speed steps for one frame.
void Step(Motion& motion, float g, float dt) {
  motion.y += motion.v * dt + 0.5f * g * dt * dt;
  if (motion.held) {
    if (motion.v > 0.25f * g) motion.v = 0.25f * g;
    motion.v += g * dt;
  } else if (motion.v < g) {
    motion.v = g;
  } else {
    motion.v += g * dt;
  }
}

bool Lands(const Motion& motion, float halfHeight, float top) {
  return motion.v < 0 && motion.y - halfHeight - top <= kLandingMargin;
}

// Whether the slice nearest to the ball is deadly once the ring has turned `extraYaw` degrees
// more. `centres` are the slices' box centres now, relative to the ring's pivot; turning the
// ring about the pillar is turning the ball the other way, which keeps every distance.
bool NearestSliceIsDeadly(const StackController& ring, const std::vector<glm::vec3>& centres, glm::vec3 ball,
                          float extraYaw) {
  const glm::vec3 turnedBall = glm::angleAxis(glm::radians(-extraYaw), glm::vec3(0, 1, 0)) * ball;
  std::size_t nearest = 0;
  float best = 0;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const glm::vec3 offset = centres[i] - turnedBall;
    const float distance2 = glm::dot(offset, offset);
    if (i == 0 || distance2 < best) {
      nearest = i;
      best = distance2;
    }
  }
  return !centres.empty() && ring.stackPartControls[nearest]->IsDeadlyPart();
}

}  // namespace

// The pillar may also reverse before the landing: both ways of turning count.
bool LandingForecast::LandingIsDeadly(TowerWatch& tower, const StackController& ring, glm::vec3 ball,
                                      float yawStep) {
  const glm::mat4 ringToWorld = ring.transform().localToWorldMatrix();
  const glm::vec3 pivot(ringToWorld[3]);
  const glm::mat3 ringTurn(ringToWorld);
  centres_.clear();
  for (const glm::vec3 local : tower.SliceCentres(ring)) centres_.push_back(ringTurn * local);
  for (const float turn : {yawStep, -yawStep}) {
    for (const float slack : {0.0f, -kYawSlackDegrees, kYawSlackDegrees}) {
      if (NearestSliceIsDeadly(ring, centres_, ball - pivot, turn + slack)) return true;
    }
  }
  return false;
}

bool LandingForecast::HoldingWouldKill(engine::World& world, const PlayerController& ball, TowerWatch& tower) {
  const double now = world.time().time;
  const float dt = world.time().deltaTime;
  if (!ball.IsImmortal()) {
    immortalUntil_ = -1;
  } else if (immortalUntil_ < 0) {
    immortalUntil_ = now + ball.ImmortalModeTime();
  }
  // Immortal through the second frame's update, with a frame to spare.
  if (immortalUntil_ >= 0 && now + 3 * dt < immortalUntil_) return false;

  const StackController* ring = tower.Top();
  if (!ring) return false;  // only the bottom pillar is left: landing on it completes the level
  const float g = ball.fallDownVelocity;
  const float halfHeight = 0.5f * ball.meshRender->bounds().size().y;
  const glm::vec3 position = ball.transform().position();

  // Next frame, steered by the hold the ball already has.
  Motion motion{position.y, ball.CurrentJumpVelocity(), ball.IsTouchingScreen()};
  Step(motion, g, dt);
  if (Lands(motion, halfHeight, ring->GetTopYAxis())) {
    if (!motion.held) {
      motion.v = ball.jumpUpVelocity;  // a bounce on the same ring
    } else if (LandingIsDeadly(tower, *ring, glm::vec3(position.x, motion.y, position.z), 0)) {
      return true;  // already lost; letting go is all there is left to do
    } else {
      ring = tower.BelowTop();  // smashed: the ring below comes next
      if (!ring) return false;
    }
  }

  // The frame after, held.
  motion.held = true;
  Step(motion, g, dt);
  if (!Lands(motion, halfHeight, ring->GetTopYAxis())) return false;
  return LandingIsDeadly(tower, *ring, glm::vec3(position.x, motion.y, position.z), tower.YawStep());
}

}  // namespace brelloq
