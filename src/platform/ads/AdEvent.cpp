/*
 * Keeps the handlers under a lock but calls them with it released, so a handler that subscribes
 * does not deadlock.
 */
#include "platform/ads/AdEvent.h"

namespace engine {

void AdEvent::Subscribe(Handler handler) {
  const std::lock_guard lock(mutex_);
  handlers_.push_back(std::move(handler));
}

void AdEvent::Raise() const {
  std::vector<Handler> snapshot;
  {
    const std::lock_guard lock(mutex_);
    snapshot = handlers_;
  }
  for (const Handler& handler : snapshot) handler();
}

}  // namespace engine
