#include "platform/ui/Button.h"

#include <algorithm>

namespace engine {

bool Button::HasListener(std::string_view handlerName) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& listener) { return listener.name == handlerName; });
}

void Button::Click() const {
  // A copy: a handler may add listeners, or destroy this button's object with it.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) listener.handler();
}

}  // namespace engine
