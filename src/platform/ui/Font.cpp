/*
 * Reads a font file, bakes its printable ASCII glyphs into a coverage atlas and lays out single
 * lines from the result. The constructor stores baked_ and atlas_ only once every step has
 * succeeded, so a null baked_ is the one mark of a failed font and selects the fallback metrics.
 * MeasureText and LayoutText share the pen walk in ForEachGlyph, which keeps measured widths in
 * step with glyph positions.
 */
#include "platform/ui/Font.h"

#include <array>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/io/Files.h"
#include "platform/io/Log.h"

namespace engine {
namespace {

constexpr int kFirstChar = 32;  // space
constexpr int kCharCount = 95;  // through '~'
constexpr int kPadding = 4;     // atlas pixels between glyphs, so filtering never bleeds

// Stand-in metrics for a font that could not be read, in ems.
constexpr float kFallbackAdvance = 0.6f;
constexpr float kFallbackAscent = 0.8f;
constexpr float kFallbackDescent = -0.2f;

// The baked index of each character of UTF-8 text; a multi-byte character counts once, as '?'.
template <class F>
void ForEachChar(std::string_view text, F&& visit) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Only the lead byte of a sequence is visited: "é" is 0xC3 0xA9, so 0xC3 gives one '?' and
    // 0xA9 is dropped.
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    const bool printable = byte >= kFirstChar && byte < kFirstChar + kCharCount;
    // Indices start at the space: 'A' (65) is 33, and '?' (63) is 31.
    visit((printable ? byte : '?') - kFirstChar);
  }
}

}  // namespace

// Everything kept from a successful load. `info` points into `bytes`, so the buffer must stay
// unchanged for as long as `info` is used; handing over the unique_ptr does not move it.
struct Font::Baked {
  std::vector<std::uint8_t> bytes;  // stb_truetype reads the file in place
  stbtt_fontinfo info{};
  float unitScale = 0;  // font units per em of size 1
  int ascent = 0;
  int descent = 0;
  std::array<int, kCharCount> advances{};
  std::array<stbtt_packedchar, kCharCount> chars{};
};

Font::Font(const std::string& path, Log& log) {
  auto bytes = Files::ReadAllBytes(path);
  if (!bytes || bytes->empty()) {
    log.Line("Font: cannot read " + path + "; text measures with a fixed advance and draws nothing");
    return;
  }
  auto baked = std::make_unique<Baked>();
  baked->bytes = std::move(*bytes);
  // stb_truetype trusts its input: at least the 12-byte file header must be there to look at.
  constexpr std::size_t kHeaderBytes = 12;
  // A file too short for a header gets offset -1 and so takes the same path as one that
  // stb_truetype rejects.
  const int offset = baked->bytes.size() < kHeaderBytes ? -1 : stbtt_GetFontOffsetForIndex(baked->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&baked->info, baked->bytes.data(), offset)) {
    log.Line("Font: " + path + " is not a font file; text measures with a fixed advance and draws nothing");
    return;
  }
  // Metrics stay in font units and are multiplied by this and the text size on use: with 2048
  // units to the em, an advance of 1024 at size 40 is 20.
  baked->unitScale = stbtt_ScaleForMappingEmToPixels(&baked->info, 1.0f);
  int lineGap = 0;
  stbtt_GetFontVMetrics(&baked->info, &baked->ascent, &baked->descent, &lineGap);
  for (int i = 0; i < kCharCount; ++i) {
    int advance = 0;
    stbtt_GetCodepointHMetrics(&baked->info, kFirstChar + i, &advance, nullptr);
    baked->advances[static_cast<std::size_t>(i)] = advance;
  }

  FontAtlas atlas{kAtlasSize, kAtlasSize, std::vector<std::uint8_t>(std::size_t{kAtlasSize} * kAtlasSize)};
  stbtt_pack_context pack;
  // The stride of 0 tells stb_truetype that the rows follow each other without gaps, as FontAtlas
  // promises.
  bool packed = stbtt_PackBegin(&pack, atlas.pixels.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr) != 0;
  if (packed) {
    // STBTT_POINT_SIZE makes kBakeSize an em size. A bare number would mean the height from ascent
    // to descent, and the glyphs would no longer match the em-based advances.
    packed = stbtt_PackFontRange(&pack, baked->bytes.data(), 0, STBTT_POINT_SIZE(kBakeSize), kFirstChar,
                                 kCharCount, baked->chars.data()) != 0;
    // Frees the packer's working memory, also when the glyphs did not fit.
    stbtt_PackEnd(&pack);
  }
  if (!packed) {
    log.Line("Font: the glyphs of " + path +
             " do not fit the atlas; text measures with a fixed advance and draws nothing");
    return;
  }
  baked_ = std::move(baked);
  atlas_ = std::move(atlas);
}

// Defined here because destroying the unique_ptr needs the complete Baked type, which the header
// only declares.
Font::~Font() = default;

const Font& Font::Default(Log& log) {
  // Constructed once, with the log of the first caller; the `log` of later calls is not used.
  static const Font font(kDefaultPath, log);
  return font;
}

bool Font::IsLoaded() const { return baked_ != nullptr; }

float Font::Ascent(float size) const {
  return baked_ ? static_cast<float>(baked_->ascent) * baked_->unitScale * size : kFallbackAscent * size;
}

float Font::Descent(float size) const {
  return baked_ ? static_cast<float>(baked_->descent) * baked_->unitScale * size : kFallbackDescent * size;
}

template <class F>
float Font::ForEachGlyph(std::string_view text, float size, F&& glyph) const {
  float pen = 0;
  int previous = -1;
  ForEachChar(text, [&](int index) {
    if (!baked_) {
      glyph(index, pen);
      // Without a font every character is equally wide: 10 characters at size 40 measure 240.
      pen += kFallbackAdvance * size;
      return;
    }
    const float scale = baked_->unitScale * size;
    // Kerning belongs to a pair, so the first character has none. It moves the pen before the
    // glyph is placed, so it shifts this glyph and all that follow.
    if (previous >= 0) {
      const int kern = stbtt_GetCodepointKernAdvance(&baked_->info, kFirstChar + previous, kFirstChar + index);
      pen += static_cast<float>(kern) * scale;
    }
    glyph(index, pen);
    pen += static_cast<float>(baked_->advances[static_cast<std::size_t>(index)]) * scale;
    previous = index;
  });
  return pen;
}

glm::vec2 Font::MeasureText(std::string_view text, float size) const {
  const float width = ForEachGlyph(text, size, [](int, float) {});
  // The height comes from the font and not from the characters, so an empty line has width 0 but
  // full height.
  return {width, Ascent(size) - Descent(size)};
}

std::vector<GlyphQuad> Font::LayoutText(std::string_view text, float size) const {
  std::vector<GlyphQuad> quads;
  if (!baked_) return quads;
  // Baked boxes are in pixels at kBakeSize, so text of size 48 halves them.
  const float toSize = size / kBakeSize;
  const auto atlasSize = static_cast<float>(kAtlasSize);
  ForEachGlyph(text, size, [&](int index, float pen) {
    const stbtt_packedchar& c = baked_->chars[static_cast<std::size_t>(index)];
    // Only the quad is left out; ForEachGlyph still advances the pen after this returns.
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;  // a space
    // stb's boxes run y down from the baseline; ours run y up.
    GlyphQuad quad;
    // Negating y swaps the edges, so the box's lower edge yoff2 becomes the minimum: at size 48,
    // yoff -70 and yoff2 2 give y from -1 to 35.
    quad.rect.min = {pen + c.xoff * toSize, -c.yoff2 * toSize};
    quad.rect.max = {pen + c.xoff2 * toSize, -c.yoff * toSize};
    // Atlas rows count from the top while v counts from the bottom: a lower edge at row 256 of
    // 1024 becomes v = 0.75.
    quad.uvAtMin = {c.x0 / atlasSize, 1.0f - c.y1 / atlasSize};
    quad.uvAtMax = {c.x1 / atlasSize, 1.0f - c.y0 / atlasSize};
    quads.push_back(quad);
  });
  return quads;
}

}  // namespace engine
