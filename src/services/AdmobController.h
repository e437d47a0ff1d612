#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/ads/InterstitialAd.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace engine {
class MobileAds;
class RewardBasedVideoAd;
}  // namespace engine

namespace brelloq {

class AdManager;

// The adapter to the AdMob SDK: initialises it, keeps one interstitial and the shared rewarded
// video loaded, shows them, and records what the SDK reports.
//
// Threads: the SDK raises its events on its own thread. The handlers only set atomic flags and
// ask for the next rewarded video (the SDK allows that from its events); the interstitial is
// replaced by this component's frame step on the main thread, so `interstitial` is only ever
// touched there.
class AdmobController : public engine::Component {
 public:
  // --- authored ---
  std::string androidAdmobAppId;
  std::string androidInterstitialId;
  std::string androidRewardedBaseVideoId;

  // Destroys the current interstitial, makes a new one and loads it.
  void RequestInterstitial();
  void RequestRewardedVideo();
  // False below level 3, with nothing requested; otherwise whether the interstitial is loaded,
  // requesting a new one when it is not.
  bool IsInterstitialReady();
  // Shows the loaded interstitial at once (the delay is not waited for), or requests one.
  void ShowInterstitial(float delay);
  // Whether the rewarded video is loaded; requests one when it is not.
  bool IsRewardedVideoReady();
  // Waits `delay` seconds of real time, then, if the revive is still offered, shows the rewarded
  // video or requests one.
  engine::Task CRShowRewardedVideoAd(float delay);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::MobileAds& Sdk() const;

  // On the SDK's thread.
  void HandleInterstitialClosed();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();

  std::unique_ptr<engine::InterstitialAd> interstitial;    // main thread only; null until the first request
  engine::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's shared one, from Awake on
  brelloq::AdManager* adManager = nullptr;                 // the registry's, from Awake on
  std::atomic<bool> isCompletedRewardedVideo{false};       // the video now showing has given its reward
  std::atomic<bool> isInterstitialClosed{false};           // the next frame step requests a new interstitial
};

}  // namespace brelloq
