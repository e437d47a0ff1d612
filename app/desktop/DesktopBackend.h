#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/BackendServices.h"

namespace engine {

class World;

// The desktop's services: OpenAL sound (silent, with one log line, when there is no sound
// device), web addresses through xdg-open, the share sheet stand-in through xdg-email, and the
// local test ad network whose card the window draws.
class DesktopBackend {
 public:
  DesktopBackend(World& world, const TestAdNetwork::Settings& ads);

  BackendServices& services() { return services_; }

 private:
  BackendServices services_;
};
static_assert(Backend<DesktopBackend>);

}  // namespace engine
