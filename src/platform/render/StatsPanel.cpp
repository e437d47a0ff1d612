/*
 * Lays the panel out from its top edge down. The widest line and the number of lines fix its size;
 * the background quad goes into the list first, then the quads of each line.
 */
#include "platform/render/StatsPanel.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/OverlayQuads.h"

namespace engine {

namespace {

constexpr float kTextSize = 30;
constexpr float kLineHeight = 40;
constexpr float kMargin = 24;
constexpr float kPadding = 18;

}  // namespace

std::vector<UiQuad> BuildStatsPanel(const Font& font, const std::vector<std::string>& lines, glm::vec2 canvasSize) {
  std::vector<UiQuad> quads;
  // Without lines there is no background either.
  if (lines.empty()) return quads;
  float width = 0;
  for (const std::string& line : lines) width = std::max(width, font.MeasureText(line, kTextSize).x);
  const float height = kLineHeight * static_cast<float>(lines.size());
  // The canvas's y grows upwards, so lower lines get smaller y values.
  const glm::vec2 topLeft{kMargin, canvasSize.y - kMargin};
  // Two lines give a height of 2 * 40 + 2 * 18 = 116.
  const UiRect panel{{topLeft.x, topLeft.y - height - 2 * kPadding}, {topLeft.x + width + 2 * kPadding, topLeft.y}};
  quads.push_back(ShapeQuad(UiQuadKind::RoundedRect, panel, {0, 0, 0, 0.55f}, 14));
  float baseline = topLeft.y - kPadding - font.Ascent(kTextSize);
  for (const std::string& line : lines) {
    AppendLeftText(quads, font, line, kTextSize, {topLeft.x + kPadding, baseline}, {1, 1, 1, 0.95f}, false);
    baseline -= kLineHeight;
  }
  return quads;
}

}  // namespace engine
