/*
 * Checks an address, then traces it, then launches it; a refused one is logged and never reaches
 * the trace.
 */
#include "platform/system/UrlOpener.h"

#include "platform/io/Log.h"
#include "platform/io/Trace.h"
#include "platform/system/Url.h"

namespace engine {

void UrlOpener::OpenURL(const std::string& url) {
  if (!IsWebUrl(url)) {
    log_.Line("Refusing to open \"" + url + "\": only http and https addresses are opened");
    return;
  }
  if (trace_) trace_->Emit("url", {{"url", url}});
  Launch(url);
}

}  // namespace engine
