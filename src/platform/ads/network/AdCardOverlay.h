#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiQuad.h"

namespace engine {

class Font;
class TestAdNetwork;

// The test network's full-screen ad: a card saying "TEST AD" with the format, the ad unit, a
// countdown to the end of the ad (a rewarded video's reward), and a close control. While it shows
// it covers the game and takes the pointer: a press on the close control closes the ad, any other
// press is swallowed as a real ad would. Laid out on a canvas 1080 units wide, as the interface.
class AdCardOverlay {
 public:
  // `network` may be null: no ad ever shows.
  explicit AdCardOverlay(TestAdNetwork* network) : network_(network) {}

  bool IsShowing() const;
  // Main thread, between frames. A press at `screenPixels` (origin top left) on a screen of
  // `screenSize` pixels; true when the card took it (the game must not see it).
  bool HandlePress(glm::vec2 screenPixels, glm::ivec2 screenSize);
  // Where the close control is, in screen pixels, while the ad can be closed.
  std::optional<glm::vec2> CloseControlAt(glm::ivec2 screenSize) const;
  // The card's quads for this screen size; empty when no ad shows.
  std::vector<UiQuad> Build(const Font& font, glm::ivec2 screenSize) const;
  static glm::vec2 CanvasSize(glm::ivec2 screenSize);

 private:
  struct Layout;
  static Layout LayOut(glm::vec2 canvas);

  TestAdNetwork* network_;
};

}  // namespace engine
