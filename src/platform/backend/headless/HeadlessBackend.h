#pragma once

#include <memory>

#include "platform/audio/Mixer.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/headless/HeadlessFrameSource.h"
#include "platform/backend/headless/RecordingShareSheet.h"
#include "platform/backend/headless/RecordingUrlOpener.h"
#include "platform/render/frame/FrameBuilder.h"
#include "platform/render/frame/FramePacket.h"

namespace engine {

class World;

// The backend with no window and no sound device: every service keeps its states and records
// what it was asked to do (in the trace), so tests, replays and simulation see the same game.
class HeadlessBackend {
 public:
  HeadlessBackend(World& world, const TestAdNetwork::Settings& ads);

  BackendServices& services() { return services_; }
  TestAdNetwork& adNetwork() { return services_.adNetwork(); }
  Mixer& audio() { return static_cast<Mixer&>(services_.audio()); }
  RecordingUrlOpener& urls() { return static_cast<RecordingUrlOpener&>(*services_.platform().urls); }
  RecordingShareSheet& shareSheet() { return static_cast<RecordingShareSheet&>(*services_.platform().shareSheet); }

  // From now on each rendered frame also makes its frame packet, the draws a window would make:
  // for tests and tools that count draws without a display. Off until asked, as simulation and
  // replays have no use for it.
  void BuildFramePackets();
  // The last frame's packet; empty before the first frame after BuildFramePackets.
  const FramePacket& lastPacket() const { return packet_; }

 private:
  HeadlessFrameSource frame_;  // before the services that point at it
  BackendServices services_;
  std::unique_ptr<FrameBuilder> builder_;  // null while packets are not asked for
  FramePacket packet_;
};
static_assert(Backend<HeadlessBackend>);

}  // namespace engine
