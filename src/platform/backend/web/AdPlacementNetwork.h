#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace engine {

class Trace;

// The web's own ads for games, the Ad Placement API (`adConfig`, `adBreak`), behind the SDK
// surface the game uses; the page loads the API's script when it is served with a publisher id.
//
//   - an interstitial is loaded at once (the API decides at the break whether it has an ad); its
//     show is an `adBreak` of type "next", and it closes when the break is done;
//   - a rewarded video's load is an `adBreak` of type "reward": it is loaded when the API offers
//     an ad through `beforeReward(showAdFn)`, and stays unloaded when the break ends without one;
//     its show calls `showAdFn`; `adViewed` rewards it; it closes at `adDismissed`, or at
//     `afterAd` once viewed (or when the break is done, should neither come);
//   - between `beforeAd` and `afterAd` the ad covers the game: `onCover(true)`, then `(false)`.
//
// The API calls back between frames, and sometimes inside our own call (a break with no ad may
// be done at once); the slots' events are raised a moment later, on their own turn, never inside
// a call from the game. Trace `ad` {"op", "unit"} as the test network's: "init", "load_...",
// "show_...", "rewarded", "closed".
class AdPlacementNetwork final : public AdNetwork {
 public:
  // The page's API callbacks, as brelloq_ad_callback hands them in.
  enum class Callback { BeforeAd = 0, AfterAd, BeforeReward, AdViewed, AdDismissed, AdBreakDone };

  AdPlacementNetwork(Trace* trace, std::function<void(bool covered)> onCover);
  ~AdPlacementNetwork() override;
  AdPlacementNetwork(const AdPlacementNetwork&) = delete;
  AdPlacementNetwork& operator=(const AdPlacementNetwork&) = delete;

  void Initialize(const std::string& appId) override;
  void Load(const std::shared_ptr<AdSlot>& slot, const std::string& adUnitId) override;
  bool IsLoaded(const AdSlot& slot) const override;
  void Show(const std::shared_ptr<AdSlot>& slot) override;
  void Destroy(const std::shared_ptr<AdSlot>& slot) override;

  // From the page: `what` happened to the break `breakId`.
  void OnCallback(int breakId, Callback what);

 private:
  struct Break {
    std::shared_ptr<AdSlot> slot;
    bool viewed = false;
  };

  static void DeliverPending(void* self);
  // Opens a break of the API for `slot`; its id.
  int StartBreak(const std::shared_ptr<AdSlot>& slot);
  // Ends the break: its slot's closed event, and nothing more from the API about it.
  void Close(std::map<int, Break>::iterator it);
  // Raises `event` of `slot` on a turn of its own.
  void Post(const std::shared_ptr<AdSlot>& slot, AdEvent AdSlot::*event, std::string_view op);
  void Record(std::string_view op, const std::string& unit);

  Trace* trace_;
  std::function<void(bool)> onCover_;
  int nextBreak_ = 1;
  std::map<int, Break> breaks_;  // the breaks the API may still call back about
  std::vector<std::pair<std::shared_ptr<AdSlot>, AdEvent AdSlot::*>> pending_;
  bool covered_ = false;
  bool deliveryPosted_ = false;
};

}  // namespace engine
