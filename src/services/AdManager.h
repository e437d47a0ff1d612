#pragma once

#include <atomic>
#include <vector>

#include "gameplay/manager/IngameState.h"
#include "platform/core/Component.h"
#include "services/InterstitialAdConfig.h"
#include "services/RewardedAdType.h"

namespace brelloq {

class AdmobController;

// The game's side of advertising: counts game-state entries for the interstitial rules, answers
// whether a revive video can be offered, starts it, and turns its outcome into a continue or a
// game over on the main thread. No ad is offered before level 3.
class AdManager : public engine::Component {
 public:
  // No ad is offered or shown below this level.
  static constexpr int kFirstAdLevel = 3;

  // --- authored ---
  std::vector<InterstitialAdConfig> listShowInterstitialAdConfig;
  float showingRewardedVideoAdDelay = 0.2f;  // seconds of real time before the video shows
  std::vector<RewardedAdType> listRewardedAdType;
  AdmobController* admobController = nullptr;

  // True from level 3 on when a rewarded video is loaded; asks the adapter only from level 3 on.
  bool IsRewardedVideoAdReady();
  // A level is on and still offers the revive. A rewarded video shows, and its outcome acts, only
  // then: a count that runs out or a close just after the button must not be undone by a video.
  static bool IsReviveOffered();
  void ShowRewardedVideoAd();
  // Any thread: records the outcome of a closed video for the next frame step.
  void OnRewardedVideoClosed(bool isFinishedVideo);
  void GameManager_GameStateChanged(brelloq::IngameState state);

  // One countdown per rule, same index; in memory for the run only.
  const std::vector<int>& ListShowAdCount() const { return listShowAdCount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  std::vector<int> listShowAdCount;
  // Hand-over from the SDK's thread: isRewarded is written before isCalledback (release) and
  // read after it (acquire).
  std::atomic<bool> isCalledback{false};
  std::atomic<bool> isRewarded{false};
};

}  // namespace brelloq
