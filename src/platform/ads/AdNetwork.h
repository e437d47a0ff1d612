#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdSlot.h"

namespace engine {

// The service behind the SDK's ad objects. Game code never sees it: it uses MobileAds and the ad
// objects, which forward here. Every operation may be called from the main thread or from inside
// one of the network's own events.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& appId) = 0;
  // Starts loading when the slot is idle; the slot becomes loaded some time later, or stays
  // unloaded when no ad fills the request.
  virtual void Load(const std::shared_ptr<AdSlot>& slot, const std::string& adUnitId) = 0;
  virtual bool IsLoaded(const AdSlot& slot) const = 0;
  // Shows a loaded ad full screen; does nothing otherwise. The ad is spent once shown.
  virtual void Show(const std::shared_ptr<AdSlot>& slot) = 0;
  // Ends the ad for good: a pending load is dropped and no event is raised for it any more.
  virtual void Destroy(const std::shared_ptr<AdSlot>& slot) = 0;
};

}  // namespace engine
