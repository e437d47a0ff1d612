#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiQuad.h"

namespace engine {

class Font;

// The `--stats` overlay: a small translucent panel in the top-left corner with one line of text
// per entry, on a canvas of `canvasSize` units.
std::vector<UiQuad> BuildStatsPanel(const Font& font, const std::vector<std::string>& lines, glm::vec2 canvasSize);

}  // namespace engine
