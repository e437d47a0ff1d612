#pragma once

namespace engine {

class AudioClips;
class AudioDevice;
class FrameSource;
class MobileAds;
class ShareSheet;
class UrlOpener;

// The backend's services that game code reaches through World::platform(). The app fills one
// with the headless or the desktop implementations; they live as long as the run.
struct PlatformServices {
  AudioDevice* audio = nullptr;
  AudioClips* clips = nullptr;
  UrlOpener* urls = nullptr;
  ShareSheet* shareSheet = nullptr;
  FrameSource* frameSource = nullptr;  // the finished frame, for screen capture
  MobileAds* ads = nullptr;            // the advertising SDK (a local test network on desktop)
};

}  // namespace engine
