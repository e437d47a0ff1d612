#include "tools/autoplay/ModelledPlayer.h"

#include <algorithm>
#include <cmath>

#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackController.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "tools/autoplay/BallMotion.h"
#include "tools/autoplay/TowerWatch.h"

namespace brelloq {

namespace {

constexpr double kLookAheadSeconds = 3;  // further than any person plans a move
constexpr int kMostFramesAhead = 1000;   // keeps the look short at tiny frame times
// A turning speed that differs by more than this, degrees per second, is a change to notice.
constexpr double kSpeedChangeToNotice = 0.5;
// A slow reaction, in standard deviations of the logarithm: nine in ten are quicker.
constexpr double kSlowReaction = 1.2816;
// Reaction times beyond this many medians are lapses of attention, not reactions.
constexpr double kLongestReaction = 3;

}  // namespace

ModelledPlayer::ModelledPlayer(const PlayerProfile& profile, std::uint64_t seed) : profile_(profile), random_(seed) {}

void ModelledPlayer::StartLevel() {
  held_ = false;
  pending_.reset();
  believedSpeed_ = seenSpeed_ = speedNoticedAt_ = 0;
  immortalUntil_ = -1;
}

bool ModelledPlayer::Play(const engine::World& world, const PlayerController& ball, TowerWatch& tower) {
  const double now = world.time().time;
  const double dt = world.time().deltaTime;
  if (dt <= 0) return held_;
  WatchPillar(now, tower.YawStep() / dt);
  // The meter shows the flame's time running out: the person knows when it ends.
  if (!ball.IsImmortal()) {
    immortalUntil_ = -1;
  } else if (immortalUntil_ < 0) {
    immortalUntil_ = now + ball.ImmortalModeTime();
  }

  const double miss = pending_ ? pending_->miss : 0;
  const Outlook outlook = Look(world, ball, tower, miss);
  // A move aimed at nothing comes as soon as the reaction allows: its spread is the reaction's.
  // Timing noise shifts only a move aimed at a landing; added to "now" it would put the aim out
  // of reach for as long as the need lasted.
  double aim = -kNever;
  const bool wanted = held_ ? WantsRelease(outlook, now, dt, aim) : WantsPress(outlook, now, dt);
  if (!wanted) {
    pending_.reset();  // the need passed before the finger moved
    return held_;
  }
  if (!pending_) pending_ = NewPending(now);
  if (now >= pending_->readyAt && now >= aim + pending_->miss) {
    held_ = !held_;
    pending_.reset();
  }
  return held_;
}

ModelledPlayer::Pending ModelledPlayer::NewPending(double now) {
  const double reaction = std::min(random_.LogNormal(profile_.reactionMedian, profile_.reactionSpread),
                                   kLongestReaction * profile_.reactionMedian);
  return {now + reaction, profile_.timingNoise * random_.Normal()};
}

void ModelledPlayer::WatchPillar(double now, double speed) {
  if (std::abs(speed - seenSpeed_) > kSpeedChangeToNotice) {
    seenSpeed_ = speed;
    speedNoticedAt_ = now + std::min(random_.LogNormal(profile_.reactionMedian, profile_.reactionSpread),
                                     kLongestReaction * profile_.reactionMedian);
  }
  if (now >= speedNoticedAt_) believedSpeed_ = seenSpeed_;
}

// The ball reads the finger a frame late and lands on what it read a frame before that.
double ModelledPlayer::CoverSeconds(double dt) const {
  return profile_.reactionMedian * std::exp(kSlowReaction * profile_.reactionSpread) + profile_.leadSeconds + 2 * dt;
}

bool ModelledPlayer::WantsRelease(const Outlook& outlook, double now, double dt, double& aim) const {
  if (outlook.danger < kNever) {
    aim = outlook.danger - 2 * dt - profile_.leadSeconds;
    return true;
  }
  aim = -kNever;
  return outlook.unread - now < (1 - profile_.greed) * CoverSeconds(dt);
}

bool ModelledPlayer::WantsPress(const Outlook& outlook, double now, double dt) const {
  if (!outlook.firstHeldSafe) return false;
  const double cover = CoverSeconds(dt);
  if (outlook.unread - now < (1 - profile_.greed) * cover) return false;  // would have to let go at once
  return outlook.danger - now >= cover;
}

// The person's picture of the landings to come: the ball as it moves in the next frame, then
// with the screen held from the frame after (a press now, or the finger kept down); the pillar
// turning at the believed speed; the person's timing off by `miss` seconds.
ModelledPlayer::Outlook ModelledPlayer::Look(const engine::World& world, const PlayerController& ball,
                                             TowerWatch& tower, double miss) {
  Outlook outlook;
  const double now = world.time().time;
  const float dt = world.time().deltaTime;
  const float g = ball.fallDownVelocity;
  const float halfHeight = 0.5f * ball.meshRender->bounds().size().y;
  const glm::vec3 position = ball.transform().position();
  const float bottomY = IngameManager::Instance->BottomPillarTrans()->position().y;
  BallMotion motion{position.y, ball.CurrentJumpVelocity(), ball.IsTouchingScreen()};
  std::size_t ring = 0;  // standing rings under the top one that the ball has smashed in the look
  const int frames = std::min(kMostFramesAhead, static_cast<int>(kLookAheadSeconds / dt));
  const double cover = CoverSeconds(dt);
  for (int frame = 1; frame <= frames; ++frame) {
    if (frame == 2) motion.held = true;
    motion.Step(g, dt);
    const StackController* platform = tower.Standing(ring);
    if (!motion.Lands(halfHeight, platform ? platform->GetTopYAxis() : bottomY)) continue;
    if (!platform) break;  // the bottom pillar: the level is done
    if (!motion.held) {
      motion.v = ball.jumpUpVelocity;
      continue;
    }
    const double at = now + frame * dt;
    if (ring >= static_cast<std::size_t>(profile_.readAhead)) {
      outlook.unread = at;
      break;
    }
    const bool immortal = immortalUntil_ >= 0 && at < immortalUntil_ - profile_.leadSeconds;
    const glm::vec3 landing(position.x, motion.y, position.z);
    const double ahead = at - now + miss;
    bool safe = immortal || !NearDeadly(tower, *platform, landing, believedSpeed_ * ahead);
    if (safe && !immortal && profile_.prudence > 0 && at - now <= cover) {
      safe = !NearDeadly(tower, *platform, landing, believedSpeed_ * ahead * (1 - 2 * profile_.prudence));
    }
    if (outlook.firstHeld == kNever) {
      outlook.firstHeld = at;
      outlook.firstHeldSafe = safe;
    }
    if (!safe) {
      outlook.danger = at;
      break;
    }
    ++ring;
  }
  return outlook;
}

// Whether a deadly slice lies within the person's safety clearance of where the ball lands.
bool ModelledPlayer::NearDeadly(TowerWatch& tower, const StackController& ring, glm::vec3 ball, double extraYaw) {
  glm::vec3 pivot;
  tower.WorldSliceCentres(ring, centres_, pivot);
  const float clearance = static_cast<float>(profile_.safetyDegrees);
  for (const float offset : {0.0f, -0.5f * clearance, 0.5f * clearance, -clearance, clearance}) {
    if (NearestSliceIsDeadly(ring, centres_, ball - pivot, static_cast<float>(extraYaw) + offset)) return true;
  }
  return false;
}

}  // namespace brelloq
