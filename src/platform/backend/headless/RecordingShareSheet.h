#pragma once

#include <vector>

#include "platform/system/ShareSheet.h"

namespace engine {

// Headless: keeps each request as it would have reached the sheet (unreadable files already left
// out), in order; nothing is opened.
class RecordingShareSheet final : public ShareSheet {
 public:
  using ShareSheet::ShareSheet;

  const std::vector<ShareRequest>& Shared() const { return shared_; }

 private:
  void Present(const ShareRequest& request) override;

  std::vector<ShareRequest> shared_;
};

}  // namespace engine
