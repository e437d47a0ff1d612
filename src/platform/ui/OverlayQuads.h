#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/ui/UiQuad.h"

namespace engine {

class Font;

// Quads for the renderer's own overlays (the ad card, the stats panel), as interface quads in
// canvas units. A shadow, when asked for, is the same line offset down-right at 40% darkness,
// like the interface's labels.
void AppendCenteredText(std::vector<UiQuad>& quads, const Font& font, std::string_view text, float size,
                        glm::vec2 centre, Color color, bool shadow);
void AppendLeftText(std::vector<UiQuad>& quads, const Font& font, std::string_view text, float size,
                    glm::vec2 baselineStart, Color color, bool shadow);

// A filled shape of the interface's kinds (plain, rounded, circle) over `rect`.
UiQuad ShapeQuad(UiQuadKind kind, UiRect rect, Color color, float cornerRadius = 0);

}  // namespace engine
