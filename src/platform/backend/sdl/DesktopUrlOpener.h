#pragma once

#include <string>

#include "platform/UrlOpener.h"
#include "platform/backend/sdl/ProcessLauncher.h"

namespace engine {

// Desktop: opens the address with `xdg-open`, the address as its only argument.
class DesktopUrlOpener final : public UrlOpener {
 public:
  using UrlOpener::UrlOpener;

 private:
  void Launch(const std::string& url) override;

  ProcessLauncher launcher_;
};

}  // namespace engine
