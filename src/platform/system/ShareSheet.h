#pragma once

#include <string>
#include <vector>

namespace engine {

class Log;
class Trace;

struct ShareFile {
  std::string path;
  std::string mimeType;  // may be empty: the handler guesses from the file
};

struct ShareRequest {
  std::vector<ShareFile> files;
  std::string subject;
  std::string text;
};

// The bridge to the system's share sheet. A file that is missing or unreadable is left out with an
// error log line naming its path, and the share goes on without it. Every share is traced as
// `share` with the files actually attached.
class ShareSheet {
 public:
  ShareSheet(Log& log, Trace* trace) : log_(log), trace_(trace) {}
  virtual ~ShareSheet() = default;
  ShareSheet(const ShareSheet&) = delete;
  ShareSheet& operator=(const ShareSheet&) = delete;

  void Share(const ShareRequest& request);

 protected:
  Log& log_;

 private:
  // Opens the sheet for a request whose files have all been checked; must not block the frame.
  virtual void Present(const ShareRequest& request) = 0;

  Trace* trace_;  // may be null
};

}  // namespace engine
