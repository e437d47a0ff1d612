#ifdef BRELLOQ_HAS_DESKTOP

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "gameplay/ball/PlayerController.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/DesktopLoop.h"
#include "platform/core/World.h"
#include "platform/render/FrameSource.h"
#include "platform/render/MeshRenderer.h"
#include "support/CoreFixture.h"
#include "tools/autoplay/Autoplayer.h"

namespace engine {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// A pixel shows the ball where the frame differs from the same frame drawn without it by more than
// this in some channel (of 255): under a veil that lets a tenth of it through, it is lost.
constexpr int kShowsBall = 24;

// The packet with or without the items `ball` asked for, runs regrouped to match.
FramePacket Filtered(const FramePacket& packet, const Component* ball, bool keepBall) {
  FramePacket out = packet;
  out.items.clear();
  const auto regroup = [&](const std::vector<MeshRun>& runs, std::vector<MeshRun>& into) {
    into.clear();
    for (const MeshRun& run : runs) {
      const std::size_t first = out.items.size();
      for (std::size_t i = run.first; i < run.first + run.count; ++i) {
        if ((packet.items[i].source == ball) == keepBall) out.items.push_back(packet.items[i]);
      }
      if (out.items.size() > first) into.push_back({first, out.items.size() - first});
    }
  };
  regroup(packet.opaqueRuns, out.opaqueRuns);
  regroup(packet.transparentRuns, out.transparentRuns);
  regroup(packet.overlayRuns, out.overlayRuns);
  return out;
}

// The ball seen in every frame of play, measured by the renderer: each frame is drawn again
// without the ball, and the ball alone over black gives the pixels it would cover unhidden; the
// ball shows where the frame and the frame without it differ.
class BallVisibilityTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; run under xvfb-run";
  }

  void TearDown() override {
    probe.reset();
    loop.reset();
    world.reset();
    backend.reset();
  }

  void Open(int level) {
    probe.reset();
    loop.reset();
    WorldOptions options = Options();
    options.fixedDeltaTime = 1.0f / 60;
    world = std::make_unique<World>(options);
    backend = std::make_unique<HeadlessBackend>(*world, TestAdNetwork::Settings{});
    loop = std::make_unique<DesktopLoop>();
    DesktopOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.multisample = Multisample::Off;
    ASSERT_EQ(loop->Open(*world, window), "");
    probe = std::make_unique<GlRenderer>(0);
    brelloq::RegisterScenes(*world, {level, nullptr});
    world->LoadSceneNow("Ingame");
  }

  std::vector<std::uint8_t> Read() {
    FrameSource& frame = loop->frameSource();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frame.Width() * frame.Height() * 3));
    EXPECT_TRUE(frame.ReadRgb(0, 0, frame.Width(), frame.Height(), rgb.data()));
    return rgb;
  }

  // The share of the ball's unhidden pixels that show in the frame just drawn; -1 while it is not
  // drawn at all (dead, or out of view).
  double VisibleShare(const MeshRenderer* ball) {
    const FramePacket& drawn = loop->renderer().lastPacket();
    const std::vector<std::uint8_t> frame = Read();
    probe->Draw(Filtered(drawn, ball, false));
    const std::vector<std::uint8_t> without = Read();
    FramePacket alone = Filtered(drawn, ball, true);
    if (alone.items.empty()) return -1;
    alone.view.hasBackdrop = false;
    alone.view.clearColor = Color::Black();
    alone.view.tint = glm::vec4(0.0f);
    alone.trails.clear();
    alone.particleBatches.clear();
    alone.interfaceLayers.clear();
    probe->Draw(alone);
    const std::vector<std::uint8_t> mask = Read();
    std::size_t covered = 0;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < mask.size(); i += 3) {
      if (mask[i] == 0 && mask[i + 1] == 0 && mask[i + 2] == 0) continue;
      ++covered;
      int largest = 0;
      for (std::size_t c = i; c < i + 3; ++c) largest = std::max(largest, std::abs(frame[c] - without[c]));
      if (largest > kShowsBall) ++shown;
    }
    return covered == 0 ? -1 : static_cast<double>(shown) / static_cast<double>(covered);
  }

  // Lets the autoplayer smash down (holding while the landing is safe) for `frames` frames after
  // a short settle, checking every frame. `chargeToImmortal` 0: the first smash sets off immortal
  // mode; a huge one keeps it off.
  void PlayAndCheck(int level, const char* run, float chargeToImmortal, int frames) {
    Open(level);
    for (int i = 0; i < 30; ++i) world->Frame(0);
    brelloq::PlayerController& player = *brelloq::PlayerController::Instance;
    player.timeCountToEnableImmortalMode = chargeToImmortal;
    brelloq::InstallAutoplayer(*world);
    int checked = 0;
    for (int frame = 1; frame <= frames; ++frame) {
      world->Frame(0);
      const double share = VisibleShare(player.meshRender);
      if (share < 0) continue;
      ++checked;
      EXPECT_GE(share, 0.5) << "level " << level << ", " << run << ": frame " << frame << " shows "
                            << static_cast<int>(share * 100) << "% of the ball";
    }
    EXPECT_GT(checked, frames / 4) << "level " << level << ", " << run << ": the ball was hardly drawn";
  }

  std::unique_ptr<HeadlessBackend> backend;  // outlives the world, which gives its voices back
  std::unique_ptr<DesktopLoop> loop;
  std::unique_ptr<GlRenderer> probe;
};

TEST_F(BallVisibilityTest, BallShowsInEveryFrameOfASmashChainAndAnImmortalPlunge) {
  for (const int level : {12, 30, 120, 480}) {
    PlayAndCheck(level, "smash chain", 1e9f, 120);
    PlayAndCheck(level, "immortal plunge", 0.0f, 150);
  }
}

}  // namespace
}  // namespace engine

#endif  // BRELLOQ_HAS_DESKTOP
