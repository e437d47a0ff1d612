/*
 * Hands an address to xdg-open and logs a line if the program is missing or fails to start; what
 * xdg-open does with the address afterwards is not reported.
 */
#include "platform/backend/posix/DesktopUrlOpener.h"

#include "platform/io/Log.h"

namespace engine {

void DesktopUrlOpener::Launch(const std::string& url) {
  switch (launcher_.Launch({"xdg-open", url})) {
    case ProcessLauncher::Result::Started:
      return;
    case ProcessLauncher::Result::NotInstalled:
      log_.Line("Cannot open " + url + ": xdg-open is not installed");
      return;
    case ProcessLauncher::Result::Failed:
      log_.Line("Cannot open " + url + ": xdg-open could not be started");
      return;
  }
}

}  // namespace engine
