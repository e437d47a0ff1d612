/*
 * Turns a share request into one xdg-email command and logs a line if it cannot start. Started
 * means only that the program began, not that anything was sent.
 */
#include "platform/backend/posix/DesktopShareSheet.h"

#include <string>
#include <vector>

#include "platform/io/Log.h"

namespace engine {

void DesktopShareSheet::Present(const ShareRequest& request) {
  std::vector<std::string> argv{"xdg-email", "--subject", request.subject, "--body", request.text};
  for (const ShareFile& file : request.files) {
    // Each file adds its own pair of arguments, so two files make nine in all.
    argv.push_back("--attach");
    argv.push_back(file.path);
  }
  switch (launcher_.Launch(argv)) {
    case ProcessLauncher::Result::Started:
      return;
    case ProcessLauncher::Result::NotInstalled:
      log_.Line("Share: no share handler exists (xdg-email is not installed)");
      return;
    case ProcessLauncher::Result::Failed:
      log_.Line("Share: xdg-email could not be started");
      return;
  }
}

}  // namespace engine
