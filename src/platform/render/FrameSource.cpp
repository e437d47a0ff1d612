/*
 * Reads the whole frame synchronously through ReadRgb and wraps it in a FrameRead with nothing to
 * wait for.
 */
#include "platform/render/FrameSource.h"

#include <utility>

namespace engine {

namespace {

// Pixels read at once, handed over at the first Take.
class ReadFrame final : public FrameRead {
 public:
  explicit ReadFrame(FramePixels pixels) : pixels_(std::move(pixels)) {}
  // A moved-from optional still holds a value; the exchange empties it.
  std::optional<FramePixels> Take(bool) override { return std::exchange(pixels_, std::nullopt); }

 private:
  std::optional<FramePixels> pixels_;
};

}  // namespace

std::unique_ptr<FrameRead> FrameSource::StartFrameRead() {
  FramePixels pixels;
  pixels.width = Width();
  pixels.height = Height();
  pixels.bytes.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
  // A failed read hands over an empty 0 x 0 frame.
  if (!ReadRgb(0, 0, pixels.width, pixels.height, pixels.bytes.data())) pixels = {};
  return std::make_unique<ReadFrame>(std::move(pixels));
}

}  // namespace engine
