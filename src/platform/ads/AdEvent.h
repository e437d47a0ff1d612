#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// An event of the advertising SDK. Handlers run on the SDK's own thread, in subscription order, so
// they should only record what happened and leave the game's reaction to the main thread.
// Subscribing is safe from any thread.
class AdEvent {
 public:
  using Handler = std::function<void()>;

  AdEvent() = default;
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  void Subscribe(Handler handler);

  // Runs a snapshot of the handlers taken at the call, so a handler may subscribe more, or make
  // the game drop the ad that raised the event.
  void Raise() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace engine
