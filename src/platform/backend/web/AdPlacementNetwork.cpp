#include "platform/backend/web/AdPlacementNetwork.h"

#include <emscripten/emscripten.h>

#include "platform/io/Trace.h"

namespace engine {

namespace {

std::string_view OpName(AdFormat format, std::string_view interstitial, std::string_view rewarded) {
  return format == AdFormat::Interstitial ? interstitial : rewarded;
}

// The API's functions come from the page (index.html), which queues the calls until the API's
// script has loaded; a page without them (no publisher id) gets none of these calls.
// JavaScript inside: clang-format would break its operators.
// clang-format off
EM_JS(void, brelloq_ads_config, (), {
  if (typeof adConfig === "function") adConfig({preloadAdBreaks: "on", sound: "on"});
});

// One placement; its callbacks come back through brelloq_ad_callback with AdPlacementNetwork's
// Callback numbers. A reward's showAdFn waits in Module.brelloqAdShows until the game shows it.
EM_JS(void, brelloq_ads_break, (void* network, int id, int rewarded, const char* name), {
  if (typeof adBreak !== "function") return;
  Module.brelloqAdShows = Module.brelloqAdShows || {};
  const call = (what) => _brelloq_ad_callback(network, id, what);
  const placement = {type: rewarded ? "reward" : "next", name: UTF8ToString(name),
                     beforeAd: () => call(0), afterAd: () => call(1), adBreakDone: () => call(5)};
  if (rewarded) {
    placement.beforeReward = (showAdFn) => {
      Module.brelloqAdShows[id] = showAdFn;
      call(2);
    };
    placement.adViewed = () => call(3);
    placement.adDismissed = () => call(4);
  }
  adBreak(placement);
});

EM_JS(void, brelloq_ads_show_reward, (int id), {
  const show = Module.brelloqAdShows && Module.brelloqAdShows[id];
  if (!show) return;
  delete Module.brelloqAdShows[id];
  show();
});

EM_JS(void, brelloq_ads_forget, (int id), {
  if (Module.brelloqAdShows) delete Module.brelloqAdShows[id];
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brelloq_ad_callback(AdPlacementNetwork* network, int breakId, int what) {
  network->OnCallback(breakId, static_cast<AdPlacementNetwork::Callback>(what));
}

AdPlacementNetwork::AdPlacementNetwork(Trace* trace, std::function<void(bool covered)> onCover)
    : trace_(trace), onCover_(std::move(onCover)) {}

// A posted delivery is not cancelled: the backend, and so the network, lives as long as the page.
AdPlacementNetwork::~AdPlacementNetwork() {
  for (const auto& [id, adBreak] : breaks_) brelloq_ads_forget(id);
}

void AdPlacementNetwork::Initialize(const std::string& appId) {
  Record("init", appId);
  brelloq_ads_config();
}

void AdPlacementNetwork::Load(const std::shared_ptr<AdSlot>& slot, const std::string& adUnitId) {
  if (slot->state == AdState::Destroyed) return;
  Record(OpName(slot->format, "load_interstitial", "load_rewarded"), adUnitId);
  if (slot->state != AdState::Idle) return;  // already loading, loaded or showing
  slot->adUnitId = adUnitId;
  if (slot->format == AdFormat::Interstitial) {
    slot->state = AdState::Loaded;
    return;
  }
  slot->state = AdState::Loading;
  StartBreak(slot);
}

bool AdPlacementNetwork::IsLoaded(const AdSlot& slot) const { return slot.state == AdState::Loaded; }

void AdPlacementNetwork::Show(const std::shared_ptr<AdSlot>& slot) {
  if (slot->state == AdState::Destroyed) return;
  Record(OpName(slot->format, "show_interstitial", "show_rewarded"), slot->adUnitId);
  if (slot->state != AdState::Loaded) return;
  slot->state = AdState::Showing;
  if (slot->format == AdFormat::Interstitial) {
    StartBreak(slot);
    return;
  }
  for (const auto& [id, adBreak] : breaks_) {
    if (adBreak.slot == slot) {
      brelloq_ads_show_reward(id);
      return;
    }
  }
}

void AdPlacementNetwork::Destroy(const std::shared_ptr<AdSlot>& slot) {
  slot->state = AdState::Destroyed;
  for (auto it = breaks_.begin(); it != breaks_.end();) {
    if (it->second.slot != slot) {
      ++it;
      continue;
    }
    brelloq_ads_forget(it->first);
    it = breaks_.erase(it);
  }
}

void AdPlacementNetwork::OnCallback(int breakId, Callback what) {
  // The cover follows the API whatever became of the slot.
  if (what == Callback::BeforeAd || what == Callback::AfterAd) {
    const bool covered = what == Callback::BeforeAd;
    if (covered != covered_) {
      covered_ = covered;
      if (onCover_) onCover_(covered);
    }
  }
  const auto it = breaks_.find(breakId);
  if (it == breaks_.end()) return;  // a destroyed slot's break
  Break& adBreak = it->second;
  AdSlot& slot = *adBreak.slot;
  switch (what) {
    case Callback::BeforeAd: return;
    case Callback::BeforeReward:
      if (slot.state == AdState::Loading) slot.state = AdState::Loaded;
      return;
    case Callback::AdViewed:
      if (adBreak.viewed) return;
      adBreak.viewed = true;
      Post(adBreak.slot, &AdSlot::rewarded, "rewarded");
      return;
    case Callback::AdDismissed: Close(it); return;
    case Callback::AfterAd:
      if (adBreak.viewed) Close(it);
      return;
    case Callback::AdBreakDone:
      if (slot.state == AdState::Showing) {
        Close(it);
        return;
      }
      // No ad was offered, or an offer lapsed unshown: the slot may load again.
      if (slot.state == AdState::Loading || slot.state == AdState::Loaded) slot.state = AdState::Idle;
      brelloq_ads_forget(breakId);
      breaks_.erase(it);
      return;
  }
}

int AdPlacementNetwork::StartBreak(const std::shared_ptr<AdSlot>& slot) {
  const int id = nextBreak_++;
  breaks_.emplace(id, Break{slot});
  brelloq_ads_break(this, id, slot->format == AdFormat::RewardedVideo ? 1 : 0, slot->adUnitId.c_str());
  return id;
}

void AdPlacementNetwork::Close(std::map<int, Break>::iterator it) {
  const std::shared_ptr<AdSlot> slot = it->second.slot;
  brelloq_ads_forget(it->first);
  // The break's last callbacks find nothing: the slot may already be loading its next ad.
  breaks_.erase(it);
  if (slot->state == AdState::Showing) slot->state = AdState::Idle;
  Post(slot, &AdSlot::closed, "closed");
}

void AdPlacementNetwork::Post(const std::shared_ptr<AdSlot>& slot, AdEvent AdSlot::*event, std::string_view op) {
  Record(op, slot->adUnitId);
  pending_.emplace_back(slot, event);
  if (deliveryPosted_) return;
  deliveryPosted_ = true;
  emscripten_async_call(DeliverPending, this, 0);
}

void AdPlacementNetwork::DeliverPending(void* self) {
  auto& network = *static_cast<AdPlacementNetwork*>(self);
  network.deliveryPosted_ = false;
  const auto due = std::move(network.pending_);
  network.pending_.clear();
  for (const auto& [slot, event] : due) ((*slot).*event).Raise();
}

void AdPlacementNetwork::Record(std::string_view op, const std::string& unit) {
  if (trace_) trace_->Emit("ad", {{"op", op}, {"unit", unit}});
}

}  // namespace engine
