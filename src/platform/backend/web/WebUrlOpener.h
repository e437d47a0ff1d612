#pragma once

#include <string>

#include "platform/system/UrlOpener.h"

namespace engine {

// The browser: opens the address in a new tab, with no way back to this page (noopener). With
// noopener the browser does not say whether a pop-up blocker stopped it.
class WebUrlOpener final : public UrlOpener {
 public:
  using UrlOpener::UrlOpener;

 private:
  void Launch(const std::string& url) override;
};

}  // namespace engine
