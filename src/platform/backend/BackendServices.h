#pragma once

#include <cstdint>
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

  // The ad network draws from a source of its own, so ads never shift the game's random draws.
  static std::uint32_t AdNetworkSeed(std::uint32_t worldSeed) { return worldSeed ^ 0x9e3779b9u; }

  BackendServices(World& world, Devices devices, const TestAdNetwork::Settings& ads);

  PlatformServices& platform() { return services_; }
  TestAdNetwork& adNetwork() { return adNetwork_; }
  AudioDevice& audio() { return *devices_.audio; }
  void SetFrameSource(FrameSource& frameSource) { services_.frameSource = &frameSource; }

  // The before-frame work, run by the frame driver: brings the audio and the ad network to
  // `realSeconds` of running time. False while a full-screen ad covers the game (as on a phone,
  // the game then pauses).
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
