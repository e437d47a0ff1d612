/*
 * Draws a label as one line of glyph quads and reports its text to the world's trace. AppendTo
 * lays the glyphs out from a pen at zero, and LineOrigin then supplies the baseline start that
 * fits the alignment. Both use the default font at the same size, so the alignment matches the
 * drawn glyphs.
 */
#include "platform/ui/Text.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
namespace {

// The shadow: offset in ems, and its darkness relative to the label's own opacity.
constexpr glm::vec2 kShadowOffset{0.05f, -0.05f};
constexpr float kShadowOpacity = 0.4f;

}  // namespace

// Emits a trace entry on each call, even when the text is unchanged. The entry reads text_,
// because the argument has been moved from.
void Text::SetText(std::string text) {
  text_ = std::move(text);
  const std::string& object = traceName_.empty() ? gameObject().name() : traceName_;
  world().trace().Emit("text", {{"object", object}, {"text", text_}});
}

glm::vec2 Text::LineOrigin(const UiRect& rect) const {
  const Font& font = Font::Default(world().log());
  const float width = font.MeasureText(text_, fontSize_).x;
  const float ascent = font.Ascent(fontSize_);
  const float descent = font.Descent(fontSize_);
  glm::vec2 origin;
  switch (horizontalAlign_) {
    case HorizontalAlign::Left: origin.x = rect.min.x; break;
    // Text wider than the rectangle is neither wrapped nor shrunk: 140 units centred in 100 start
    // 20 left of its edge.
    case HorizontalAlign::Center: origin.x = rect.center().x - 0.5f * width; break;
    case HorizontalAlign::Right: origin.x = rect.max.x - width; break;
  }
  switch (verticalAlign_) {
    case VerticalAlign::Top: origin.y = rect.max.y - ascent; break;
    // With ascent 40 and descent -10 around a centre at 100, the baseline is at 85 and the line
    // spans 75 to 125.
    case VerticalAlign::Middle: origin.y = rect.center().y - 0.5f * (ascent + descent); break;
    // The descent is negative, so subtracting it lifts the baseline above the bottom edge.
    case VerticalAlign::Bottom: origin.y = rect.min.y - descent; break;
  }
  return origin;
}

void Text::AppendTo(UiDrawList& list, const UiPlacement& placement, Color tint) const {
  if (text_.empty()) return;
  const std::vector<GlyphQuad> glyphs = Font::Default(world().log()).LayoutText(text_, fontSize_);
  const glm::vec2 origin = LineOrigin(placement.rect);
  const Color color = TintedColor(tint);
  const auto addLine = [&](glm::vec2 at, Color lineColor) {
    for (const GlyphQuad& glyph : glyphs) {
      UiQuad quad;
      quad.kind = UiQuadKind::Glyph;
      // Glyphs are moved in layout units first and mapped to the canvas afterwards, so the
      // element's scale applies to their spacing as well as their size.
      quad.rect = placement.ToCanvas(glyph.rect.Translated(at));
      quad.visible = quad.rect;
      quad.uvAtMin = glyph.uvAtMin;
      quad.uvAtMax = glyph.uvAtMax;
      quad.color = lineColor;
      list.Add(quad);
    }
  };
  // Added before the text so that it comes first in the list. Its opacity follows the tinted
  // colour: a label at alpha 0.5 has a shadow at 0.2.
  if (shadow_) addLine(origin + kShadowOffset * fontSize_, {0, 0, 0, color.a * kShadowOpacity});
  addLine(origin, color);
}

}  // namespace engine
