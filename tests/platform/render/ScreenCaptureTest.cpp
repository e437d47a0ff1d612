#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessFrameSource.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/Trace.h"
#include "platform/render/ScreenCapture.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// A frame whose every pixel differs, so a flipped, mirrored or shifted read shows.
class GradientFrame final : public FrameSource {
 public:
  static Rgb At(int x, int y) {
    return {static_cast<std::uint8_t>(40 * x + 1), static_cast<std::uint8_t>(70 * y + 2),
            static_cast<std::uint8_t>(200 - 10 * x - 30 * y)};
  }
  int Width() const override { return 4; }
  int Height() const override { return 3; }
  bool ReadRgb(int x, int y, int w, int h, std::uint8_t* dst) override {
    if (!Contains(x, y, w, h)) return false;
    for (int row = y; row < y + h; ++row) {
      for (int column = x; column < x + w; ++column) {
        for (const std::uint8_t channel : At(column, row)) *dst++ = channel;
      }
    }
    return true;
  }
};

struct DecodedPng {
  int width = 0, height = 0, channels = 0;
  std::vector<Rgb> pixels;  // rows top first
};

DecodedPng Decode(const std::vector<std::uint8_t>& png) {
  DecodedPng decoded;
  stbi_uc* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &decoded.width, &decoded.height,
                                        &decoded.channels, 3);
  if (!data) return decoded;
  for (int i = 0; i < decoded.width * decoded.height; ++i) {
    decoded.pixels.push_back({data[3 * i], data[3 * i + 1], data[3 * i + 2]});
  }
  stbi_image_free(data);
  return decoded;
}

Rgb TexturePixel(const Texture2D& texture, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * texture.Width() + x) * 3;
  return {texture.Pixels()[at], texture.Pixels()[at + 1], texture.Pixels()[at + 2]};
}

TEST(ScreenCaptureTest, PngOfTheWholeFrameDecodesUprightAndWithoutAlpha) {
  GradientFrame frame;
  Texture2D texture(frame.Width(), frame.Height());
  ASSERT_TRUE(texture.ReadPixels(frame, 0, 0, frame.Width(), frame.Height(), 0, 0));
  texture.Apply();

  const DecodedPng decoded = Decode(texture.EncodeToPNG());
  ASSERT_EQ(decoded.width, 4);
  ASSERT_EQ(decoded.height, 3);
  EXPECT_EQ(decoded.channels, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(decoded.pixels[y * 4 + x], GradientFrame::At(x, y)) << x << "," << y;
  }
}

TEST(ScreenCaptureTest, ReadPixelsPlacesARectangleAndRejectsOneThatDoesNotFit) {
  GradientFrame frame;
  Texture2D texture(4, 3);
  ASSERT_TRUE(texture.ReadPixels(frame, 1, 1, 2, 2, 2, 0));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool copied = x >= 2 && y < 2;
      const Rgb expected = copied ? GradientFrame::At(x - 1, y + 1) : Rgb{0, 0, 0};
      EXPECT_EQ(TexturePixel(texture, x, y), expected) << x << "," << y;
    }
  }

  const std::vector<std::uint8_t> before = texture.Pixels();
  const struct {
    int x, y, w, h, destX, destY;
  } misfits[] = {
      {3, 0, 2, 1, 0, 0},   // past the frame's right edge
      {0, -1, 1, 1, 0, 0},  // above the frame
      {0, 0, 4, 3, 1, 0},   // past the texture's right edge
      {0, 0, 1, 1, 0, 3},   // below the texture
  };
  for (const auto& m : misfits) {
    EXPECT_FALSE(texture.ReadPixels(frame, m.x, m.y, m.w, m.h, m.destX, m.destY));
  }
  EXPECT_EQ(texture.Pixels(), before);
}

TEST(ScreenCaptureTest, ScreenshotReplacesTheFileAtomicallyAndIsTraced) {
  testing::TempDir dir;
  Trace trace;
  ASSERT_TRUE(trace.Open(dir.File("trace.jsonl")));
  Log log;
  log.SetQuiet(true);
  const Files files(dir.File("data"));
  const std::string path = Files::Combine(files.PersistentDataPath(), "screenshot.png");

  HeadlessFrameSource plain(2, 2, Color(1, 0, 0));
  Texture2D first(2, 2);
  ASSERT_TRUE(first.ReadPixels(plain, 0, 0, 2, 2, 0, 0));
  ASSERT_TRUE(WriteScreenshotPng(files, log, &trace, path, first));

  GradientFrame frame;
  Texture2D second(frame.Width(), frame.Height());
  ASSERT_TRUE(second.ReadPixels(frame, 0, 0, frame.Width(), frame.Height(), 0, 0));
  ASSERT_TRUE(WriteScreenshotPng(files, log, &trace, path, second));

  const auto bytes = Files::ReadAllBytes(path);
  ASSERT_TRUE(bytes);
  const DecodedPng decoded = Decode(*bytes);
  ASSERT_EQ(decoded.width, 4);
  EXPECT_EQ(decoded.pixels[4 * 2 + 3], GradientFrame::At(3, 2));
  // Only the picture is left in the folder: no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.PersistentDataPath()), {}), 1);

  const auto shots = testing::ReadTrace(dir.File("trace.jsonl"), "screenshot");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[1]["path"], path);
  EXPECT_EQ(shots[0]["width"], 2);
  EXPECT_EQ(shots[1]["width"], 4);
  EXPECT_EQ(shots[1]["height"], 3);
}

TEST(ScreenCaptureTest, FailedWriteIsLoggedAndNotTraced) {
  testing::TempDir dir;
  testing::TracedLog sinks(dir.File("trace.jsonl"));
  ASSERT_TRUE(sinks.trace.IsOpen());
  Trace& trace = sinks.trace;
  Log& log = sinks.log;
  const Files files(dir.File("data"));
  const Texture2D texture(2, 2);

  EXPECT_FALSE(WriteScreenshotPng(files, log, &trace, dir.File("outside.png"), texture));
  EXPECT_FALSE(std::filesystem::exists(dir.File("outside.png")));
  EXPECT_TRUE(testing::ReadTrace(dir.File("trace.jsonl"), "screenshot").empty());
  EXPECT_EQ(testing::ReadTrace(dir.File("trace.jsonl"), "log").size(), 1u);
}

TEST(HeadlessFrameSourceTest, ReadsTheBackgroundColourInsideTheFrameOnly) {
  HeadlessFrameSource frame(3, 2, Color(0, 0.5f, 1));
  std::vector<std::uint8_t> pixels(3 * 2 * 3);
  ASSERT_TRUE(frame.ReadRgb(0, 0, 3, 2, pixels.data()));
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    EXPECT_EQ((Rgb{pixels[i], pixels[i + 1], pixels[i + 2]}), (Rgb{0, 128, 255}));
  }
  EXPECT_FALSE(frame.ReadRgb(1, 0, 3, 2, pixels.data()));
}

}  // namespace
}  // namespace engine
