#pragma once

#include "platform/system/ShareSheet.h"

namespace engine {

// The browser's share sheet, through the Web Share API: the subject as the title, the text, and
// the files (read from the in-memory data folder) as File objects when the browser can share
// files; the text alone, with a log line, when it cannot; a log line and nothing else when the
// browser has no share sheet at all. A file with no MIME type gets one from its extension.
//
// The sheet opens after the call returns; if the browser then refuses (no recent gesture,
// permissions), that is a log line too. The player closing the sheet is not.
class WebShareSheet final : public ShareSheet {
 public:
  using ShareSheet::ShareSheet;

 private:
  void Present(const ShareRequest& request) override;
};

}  // namespace engine
