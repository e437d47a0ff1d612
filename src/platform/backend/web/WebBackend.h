#pragma once

#include <memory>
#include <string>

#include <emscripten/html5.h>

#include "platform/ads/MobileAds.h"
#include "platform/ads/network/AdCardOverlay.h"
#include "platform/ads/network/TestAdNetwork.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/LongFrameWatch.h"
#include "platform/backend/gl/GlFrameSource.h"
#include "platform/backend/web/AdPlacementNetwork.h"
#include "platform/backend/web/WebAudioGate.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/backend/web/WebPointer.h"

namespace engine {

class AudioDevice;
class GlRenderer;
class World;

// The browser's services around one world: the canvas with the GL renderer drawing into it, the
// primary pointer, the sound device it is handed (Emscripten's OpenAL, or silence when the
// browser has no Web Audio) behind the page's audio gate, web addresses in new tabs, the Web
// Share sheet, the finished frame for screen capture, and the ads: the local test ad network with
// its card drawn in the canvas, or, when the page is served with a publisher id, the web's Ad
// Placement API (AdPlacementNetwork), whose ads cover the page and pause and mute the game. The
// preferences live in localStorage (LocalStoragePrefs, given to the world's options) and the data
// folder in memory.
//
// The renderer's shader programs are checked at their first use (the first frame's before it
// draws): one the browser cannot build stops the drawing with a line for the player.
//
// Frames that run long (a modest phone GPU at 2 drawing pixels per CSS pixel) drop the
// multisampling for the rest of the visit, so the frame rate holds.
//
// A browser may take the WebGL context away (a phone short of memory, a GPU reset); when it gives
// it back, a new renderer uploads everything again, since the old one's GL objects are gone.
class WebBackend {
 public:
  WebBackend(World& world, std::unique_ptr<AudioDevice> audio, const TestAdNetwork::Settings& ads);
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;
  ~WebBackend();

  // Opens the canvas's WebGL2 context and takes over drawing the world. Empty on success, else one
  // line for the player; nothing below may be called then.
  std::string Open();

  BackendServices& services() { return services_; }
  // Once per frame, first: the screen follows the canvas's size.
  void SyncScreen();
  void SetHidden(bool hidden) { audioGate_.SetHidden(hidden); }
  // True while an ad of the Ad Placement API covers the game.
  bool AdCoversGame() const { return adCovers_; }
  // True when the game's ads are the Ad Placement API's (the page has a publisher id).
  bool AdsFromThePlacementApi() const { return adPlacement_ != nullptr; }

 private:
  static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
  static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);
  void MakeRenderer();
  // Draws the world's frame, or, when a shader program cannot be made (checked at its first use),
  // stops drawing and says why.
  void DrawFrame(World& world);
  // After each drawn frame.
  void WatchFrameTimes();

  World& world_;
  WebCanvas canvas_;
  std::unique_ptr<GlRenderer> renderer_;
  int wantedSamples_;
  LongFrameWatch frameWatch_;
  GlFrameSource frameSource_;  // before the services that point at it
  BackendServices services_;
  AdCardOverlay adCard_;
  WebAudioGate audioGate_;
  WebPointer pointer_;
  // With a publisher id only: the game's ads go there instead of the test network.
  std::unique_ptr<AdPlacementNetwork> adPlacement_;
  std::unique_ptr<MobileAds> adPlacementAds_;
  bool adCovers_ = false;
};
static_assert(Backend<WebBackend>);

}  // namespace engine
