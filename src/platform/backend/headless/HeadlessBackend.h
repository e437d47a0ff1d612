#pragma once

#include <memory>

#include "platform/AudioClips.h"
#include "platform/MobileAds.h"
#include "platform/PlatformServices.h"
#include "platform/TestAdNetwork.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/headless/HeadlessFrameSource.h"
#include "platform/backend/headless/RecordingShareSheet.h"
#include "platform/backend/headless/RecordingUrlOpener.h"

namespace engine {

class World;

// The backend with no window and no sound device: every service keeps its states and records
// what it was asked to do (in the trace), so tests, replays and simulation see the same game.
class HeadlessBackend {
 public:
  HeadlessBackend(World& world, const TestAdNetwork::Settings& ads);

  PlatformServices& services() { return services_; }
  TestAdNetwork& adNetwork() { return adNetwork_; }
  HeadlessAudioDevice& audio() { return audio_; }
  RecordingUrlOpener& urls() { return urls_; }
  RecordingShareSheet& shareSheet() { return shareSheet_; }

  // Between frames: brings the ad network and the audio to `realSeconds` since the start.
  // Returns false while a full-screen ad covers the game (as on a phone, the game then pauses).
  bool BeforeFrame(double realSeconds);

 private:
  World& world_;
  HeadlessAudioDevice audio_;
  AudioClips clips_;
  RecordingUrlOpener urls_;
  RecordingShareSheet shareSheet_;
  HeadlessFrameSource frameSource_;
  TestAdNetwork adNetwork_;
  MobileAds ads_;
  PlatformServices services_;
  double lastRealSeconds_ = 0;
};

}  // namespace engine
