/*
 * Builds glyph and shape quads directly in canvas units, with no interface object or placement
 * behind them. Centred text is reduced to left-aligned text by working out its baseline start, and
 * both add to the end of the caller's list.
 */
#include "platform/ui/OverlayQuads.h"

#include "platform/ui/Font.h"

namespace engine {

namespace {

constexpr glm::vec2 kShadowOffset{0.05f, -0.05f};  // ems
constexpr float kShadowOpacity = 0.4f;

void AppendLine(std::vector<UiQuad>& quads, const std::vector<GlyphQuad>& glyphs, glm::vec2 origin, Color color) {
  for (const GlyphQuad& glyph : glyphs) {
    UiQuad quad;
    quad.kind = UiQuadKind::Glyph;
    quad.rect = glyph.rect.Translated(origin);
    quad.visible = quad.rect;
    quad.uvAtMin = glyph.uvAtMin;
    quad.uvAtMax = glyph.uvAtMax;
    quad.color = color;
    quads.push_back(quad);
  }
}

}  // namespace

void AppendLeftText(std::vector<UiQuad>& quads, const Font& font, std::string_view text, float size,
                    glm::vec2 baselineStart, Color color, bool shadow) {
  const std::vector<GlyphQuad> glyphs = font.LayoutText(text, size);
  // The shadow goes into the list ahead of the text, so it lies underneath when quads draw in list
  // order. At size 40 it is shifted by 2 units right and 2 down.
  if (shadow) AppendLine(quads, glyphs, baselineStart + kShadowOffset * size, {0, 0, 0, color.a * kShadowOpacity});
  AppendLine(quads, glyphs, baselineStart, color);
}

void AppendCenteredText(std::vector<UiQuad>& quads, const Font& font, std::string_view text, float size,
                        glm::vec2 centre, Color color, bool shadow) {
  const float width = font.MeasureText(text, size).x;
  // The middle of the line relative to its baseline: ascent 40 and descent -10 give 15, so the
  // baseline goes 15 below the centre.
  const float middle = 0.5f * (font.Ascent(size) + font.Descent(size));
  AppendLeftText(quads, font, text, size, {centre.x - 0.5f * width, centre.y - middle}, color, shadow);
}

UiQuad ShapeQuad(UiQuadKind kind, UiRect rect, Color color, float cornerRadius) {
  UiQuad quad;
  quad.kind = kind;
  quad.rect = rect;
  // The visible part is the whole shape, so nothing is trimmed.
  quad.visible = rect;
  quad.color = color;
  quad.cornerRadius = cornerRadius;
  return quad;
}

}  // namespace engine
