#include "tools/autoplay/LandingForecast.h"

#include <algorithm>
#include <vector>

#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackController.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "tools/autoplay/BallMotion.h"
#include "tools/autoplay/TowerWatch.h"

namespace brelloq {

namespace {

// Slack around the predicted yaw, so a landing near a slice border counts as the worse slice.
constexpr float kYawSlackDegrees = 2;
// The next frames may be as long as the longest of late and half as long again, or as short as
// the shortest of late and half as short again.
constexpr float kLongerFrames = 1.5f;
constexpr float kShorterFrames = 0.5f;
// Per frame, how much of the longest frame of late is still remembered.
constexpr float kRemembered = 0.99f;

}  // namespace

// The pillar may also reverse before the landing: both ways of turning count.
bool LandingForecast::LandingIsDeadly(TowerWatch& tower, RingView& view, glm::vec3 ball, float yawStep) {
  // Most rings have no deadly slice: wherever the ball lands on one, the nearest slice is safe.
  const auto& slices = view.ring->stackPartControls;
  if (std::none_of(slices.begin(), slices.end(),
                   [](const StackPartController* part) { return part->IsDeadlyPart(); })) {
    return false;
  }
  if (!view.centresTaken) {
    tower.WorldSliceCentres(*view.ring, view.centres, view.pivot);
    view.centresTaken = true;
  }
  for (const float turn : {yawStep, -yawStep}) {
    for (const float slack : {0.0f, -kYawSlackDegrees, kYawSlackDegrees}) {
      if (NearestSliceIsDeadly(*view.ring, view.centres, ball - view.pivot, turn + slack)) return true;
    }
    if (yawStep == 0) break;  // no turn: both ways are the same three yaws
  }
  return false;
}

bool LandingForecast::View(TowerWatch& tower, std::size_t below) {
  RingView& view = rings_[below];
  const StackController* ring = tower.Standing(below);
  if (view.ring != ring || !ring) {
    view.ring = ring;
    view.top = ring ? ring->GetTopYAxis() : 0;
    view.centresTaken = false;
  }
  return ring != nullptr;
}

bool LandingForecast::HoldingWouldKill(engine::World& world, const PlayerController& ball, TowerWatch& tower) {
  const double now = world.time().time;
  const float dt = world.time().deltaTime;
  if (!ball.IsImmortal()) {
    immortalUntil_ = -1;
  } else if (immortalUntil_ < 0) {
    immortalUntil_ = now + ball.ImmortalModeTime();
  }
  longestFrame_ = std::max(dt, kRemembered * longestFrame_);
  shortestFrame_ = shortestFrame_ > 0 ? std::min(dt, shortestFrame_ / kRemembered) : dt;
  const float longer = kLongerFrames * longestFrame_;
  // Immortal through the second frame's update, with a frame to spare.
  if (immortalUntil_ >= 0 && now + 3 * longer < immortalUntil_) return false;
  if (dt <= 0) return false;
  ballPosition_ = ball.transform().position();
  ballHalfHeight_ = 0.5f * ball.meshRender->bounds().size().y;
  ballGravity_ = ball.fallDownVelocity;
  for (RingView& view : rings_) view.ring = nullptr;  // read afresh this frame
  // A longer frame lands sooner when falling but rises further when a hold has yet to turn a
  // bounce into a fall: every pairing of lengths counts.
  const float lengths[] = {kShorterFrames * shortestFrame_, dt, longer};
  for (const float first : lengths) {
    const FirstFrame after = PlayFirstFrame(ball, tower, first);
    if (after.kills) return true;
    if (!after.ring) continue;
    for (const float second : lengths) {
      if (SecondFrameKills(after, tower, second, tower.YawStep() * second / dt)) return true;
    }
  }
  return false;
}

LandingForecast::FirstFrame LandingForecast::PlayFirstFrame(const PlayerController& ball, TowerWatch& tower,
                                                            float first) {
  FirstFrame after;
  if (!View(tower, 0)) return after;  // only the bottom pillar is left: landing on it completes the level
  after.ring = &rings_[0];
  after.motion = BallMotion{ballPosition_.y, ball.CurrentJumpVelocity(), ball.IsTouchingScreen()};
  BallMotion& motion = after.motion;
  motion.Step(ballGravity_, first);
  if (!motion.Lands(ballHalfHeight_, after.ring->top)) return after;
  if (!motion.held) {
    motion.v = ball.jumpUpVelocity;  // a bounce on the same ring
  } else if (LandingIsDeadly(tower, *after.ring, glm::vec3(ballPosition_.x, motion.y, ballPosition_.z), 0)) {
    after.kills = true;  // already lost; letting go is all there is left to do
  } else {
    // Smashed: the ring below comes next.
    after.ring = View(tower, 1) ? &rings_[1] : nullptr;
  }
  return after;
}

bool LandingForecast::SecondFrameKills(FirstFrame after, TowerWatch& tower, float second, float yawStep) {
  BallMotion& motion = after.motion;
  motion.held = true;
  motion.Step(ballGravity_, second);
  if (!motion.Lands(ballHalfHeight_, after.ring->top)) return false;
  return LandingIsDeadly(tower, *after.ring, glm::vec3(ballPosition_.x, motion.y, ballPosition_.z), yawStep);
}

}  // namespace brelloq
