#pragma once

#include <string>
#include <vector>

#include "platform/system/UrlOpener.h"

namespace engine {

// Headless: keeps the addresses it was asked to open, in order; nothing is launched.
class RecordingUrlOpener final : public UrlOpener {
 public:
  using UrlOpener::UrlOpener;

  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  void Launch(const std::string& url) override;

  std::vector<std::string> opened_;
};

}  // namespace engine
