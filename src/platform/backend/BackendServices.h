#pragma once

#include <memory>

#include "platform/ads/MobileAds.h"
#include "platform/ads/network/TestAdNetwork.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/PlatformServices.h"
#include "platform/system/ShareSheet.h"
#include "platform/system/UrlOpener.h"

namespace engine {

class FrameSource;
class World;

// The services every backend hands the game: the clip library, the local test ad network behind
// the advertising SDK, and the backend's own audio device, web-address opener and share sheet.
// It registers itself as the world's platform services; it must outlive the world's objects.
class BackendServices {
 public:
  struct Devices {
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<ShareSheet> shareSheet;
    FrameSource* frameSource = nullptr;  // owned by the backend: the finished frame
  };

  BackendServices(World& world, Devices devices, const TestAdNetwork::Settings& ads);

  PlatformServices& services() { return services_; }
  TestAdNetwork& adNetwork() { return adNetwork_; }
  AudioDevice& audio() { return *devices_.audio; }
  void SetFrameSource(FrameSource& frameSource) { services_.frameSource = &frameSource; }

  // Between frames: brings the audio and the ad network to `realSeconds` since the start.
  // Returns false while a full-screen ad covers the game (as on a phone, the game then pauses).
  bool BeforeFrame(double realSeconds);

 private:
  Devices devices_;
  AudioClips clips_;
  TestAdNetwork adNetwork_;
  MobileAds ads_;
  PlatformServices services_;
  double lastRealSeconds_ = 0;
};

}  // namespace engine
