#pragma once

#include "platform/backend/posix/ProcessLauncher.h"
#include "platform/system/ShareSheet.h"

namespace engine {

// Desktop stand-in for a phone's share sheet: a desktop has no share sheet, so the request goes to
// the user's mail composer through `xdg-email --subject S --body B --attach F...`. The composer
// picks each attachment's type itself, so the MIME types are not passed on.
class DesktopShareSheet final : public ShareSheet {
 public:
  using ShareSheet::ShareSheet;

 private:
  void Present(const ShareRequest& request) override;

  ProcessLauncher launcher_;
};

}  // namespace engine
