#include "platform/render/ScreenCapture.h"

#include <cstdint>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/Trace.h"

namespace engine {

bool WriteScreenshotPng(const Files& files, Log& log, Trace* trace, const std::string& path, const Texture2D& texture) {
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  const std::string error =
      png.empty() ? std::string("cannot encode the picture as PNG") : files.WriteAllBytes(path, png);
  if (!error.empty()) {
    log.Line("Screenshot not saved: " + error);
    return false;
  }
  if (trace) trace->Emit("screenshot", {{"path", path}, {"width", texture.Width()}, {"height", texture.Height()}});
  return true;
}

}  // namespace engine
