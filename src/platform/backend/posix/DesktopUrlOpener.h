#pragma once

#include <string>

#include "platform/backend/posix/ProcessLauncher.h"
#include "platform/system/UrlOpener.h"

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
