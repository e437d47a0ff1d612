#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiRect.h"

namespace engine {

class Log;

// Single-channel glyph coverage (0 = empty, 255 = full), `width` bytes a row, top row first.
struct FontAtlas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// One glyph of a laid-out line: where it lies, with the pen starting at the origin on the
// baseline and y up, in the units of the size asked for, and its atlas coordinates at rect.min
// (bottom left) and rect.max (top right), (0, 0) being the atlas's bottom-left corner as for
// Texture.
struct GlyphQuad {
  UiRect rect;
  glm::vec2 uvAtMin{0.0f};
  glm::vec2 uvAtMax{0.0f};
};

// The interface font, DejaVu Sans Bold, read with stb_truetype so that text measures the same with
// or without a screen. Sizes are em sizes in canvas units. Printable ASCII is baked once, at
// kBakeSize pixels per em, into a kAtlasSize square atlas with padding so that it stays crisp
// when scaled; anything else draws as '?'. Lines are single: a line break is not special.
//
// A font that cannot be read says so once in the log, then measures every character with a fixed
// advance and lays out nothing, so labels keep their layout and draw empty.
class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr float kBakeSize = 96;
  static constexpr int kAtlasSize = 1024;

  Font(const std::string& path, Log& log);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  // The process's one interface font, loaded on first use; `log` hears about a missing file.
  static const Font& Default(Log& log);

  bool IsLoaded() const;
  // Width of the line (the sum of advances and kerning) and its height (ascent - descent).
  glm::vec2 MeasureText(std::string_view text, float size) const;
  // Height above the baseline (positive) and depth below it (negative).
  float Ascent(float size) const;
  float Descent(float size) const;
  std::vector<GlyphQuad> LayoutText(std::string_view text, float size) const;
  // Empty (0 x 0) when the font could not be read.
  const FontAtlas& Atlas() const { return atlas_; }

 private:
  struct Baked;

  // Calls `glyph(index, penX)` for each character, index into the baked range.
  template <class F>
  float ForEachGlyph(std::string_view text, float size, F&& glyph) const;

  std::unique_ptr<Baked> baked_;
  FontAtlas atlas_;
};

}  // namespace engine
