/*
 * Follows a picture from a frame source to a PNG on disk: pixel reads into a texture, encoding in
 * bands of rows, and a writer that polls for the frame and saves it from a worker thread. Encoded
 * files are read back with stb_image, so the encoder is checked by an independent decoder.
 * Expected pixels come from formulas or uniform shades, with y counted from the top. A writer has
 * to be advanced until it is idle, finished or destroyed before its file and trace are examined.
 */
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessFrameSource.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/Trace.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture2D.h"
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
  // Over the 4 by 3 frame no channel overflows a byte: pixel (3, 2) is (121, 142, 110). Red alone
  // gives the column and green alone the row, so a wrong pixel tells where it was read from.
  static Rgb At(int x, int y) {
    return {static_cast<std::uint8_t>(40 * x + 1), static_cast<std::uint8_t>(70 * y + 2),
            static_cast<std::uint8_t>(200 - 10 * x - 30 * y)};
  }
  int Width() const override { return 4; }
  int Height() const override { return 3; }
  // Writes rows top first, three bytes a pixel with no padding between rows. A rectangle that
  // doesn't fit is refused before `dst` is touched.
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
  // The last argument asks for three channels in the output, while `decoded.channels` still
  // reports what the file holds. That is how the tests notice a stored alpha channel.
  stbi_uc* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &decoded.width, &decoded.height,
                                        &decoded.channels, 3);
  // On failure `pixels` stays empty, which callers can test for.
  if (!data) return decoded;
  for (int i = 0; i < decoded.width * decoded.height; ++i) {
    decoded.pixels.push_back({data[3 * i], data[3 * i + 1], data[3 * i + 2]});
  }
  // stb_image allocated the buffer, so it has to release it, once the pixels are copied out.
  stbi_image_free(data);
  return decoded;
}

Rgb TexturePixel(const Texture2D& texture, int x, int y) {
  // Rows are packed without padding: in a texture 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2)
  // * 3 = 18.
  const std::size_t at = (static_cast<std::size_t>(y) * texture.Width() + x) * 3;
  return {texture.Pixels()[at], texture.Pixels()[at + 1], texture.Pixels()[at + 2]};
}

TEST(ScreenCaptureTest, PngOfTheWholeFrameDecodesUprightAndWithoutAlpha) {
  GradientFrame frame;
  Texture2D texture(frame.Width(), frame.Height());
  ASSERT_TRUE(texture.ReadPixels(frame, 0, 0, frame.Width(), frame.Height(), 0, 0));
  texture.Apply();

  const DecodedPng decoded = Decode(texture.EncodeToPNG());
  // Asserts, not expectations, because the loop below indexes `pixels` by these dimensions.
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
      // The 2 by 2 rectangle from (1, 1) lands at (2, 0), so a target pixel comes from one column
      // left and one row down: (3, 1) holds the frame's (2, 2). The rest keeps the black a new
      // texture starts with.
      const bool copied = x >= 2 && y < 2;
      const Rgb expected = copied ? GradientFrame::At(x - 1, y + 1) : Rgb{0, 0, 0};
      EXPECT_EQ(TexturePixel(texture, x, y), expected) << x << "," << y;
    }
  }

  const std::vector<std::uint8_t> before = texture.Pixels();
  // Each case breaks a single limit and is valid otherwise, so each edge of the frame and texture
  // is tested on its own.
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
  // A refused read changes nothing, not even the part of the rectangle that would have fitted.
  EXPECT_EQ(texture.Pixels(), before);
}

// A picture big enough for several bands and long matches, with a gradient, flat runs and noise.
FramePixels TestPicture(int width, int height, int channels, bool bottomUp, bool blueFirst) {
  FramePixels picture{width, height, channels, bottomUp, blueFirst, {}};
  for (int row = 0; row < height; ++row) {
    // y counts from the top whatever the storage order, so every layout holds the same image. With
    // 45 rows stored bottom up, row 0 is y = 44.
    const int y = bottomUp ? height - 1 - row : row;
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps by definition, so the noise is the same on each run and
      // platform.
      const std::uint32_t noise =
          (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
      // Divides the picture into squares of 16 pixels and makes every third diagonal of them flat:
      // square (0, 0) is flat, (1, 0) isn't, (1, 2) is.
      const bool flat = (x / 16 + y / 16) % 3 == 0;
      const Rgb rgb = flat ? Rgb{30, 60, 90}
                           : Rgb{static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(2 * y),
                                 static_cast<std::uint8_t>(noise >> 7)};
      if (blueFirst) {
        picture.bytes.insert(picture.bytes.end(), rgb.rbegin(), rgb.rend());
      } else {
        picture.bytes.insert(picture.bytes.end(), rgb.begin(), rgb.end());
      }
      // Alpha comes last in both colour orders, so it is appended after the colour bytes.
      if (channels == 4) picture.bytes.push_back(255);
    }
  }
  return picture;
}

// The picture's pixel (x, y), counting y from the top.
Rgb PixelOf(const FramePixels& picture, int x, int y) {
  const int stored = picture.bottomUp ? picture.height - 1 - y : y;
  const std::size_t at = (static_cast<std::size_t>(stored) * picture.width + x) * picture.channels;
  // Red and blue trade places at offsets 0 and 2, so blue is at 2 - red; green is at 1 either way.
  const std::size_t red = picture.blueFirst ? 2 : 0;
  return {picture.bytes[at + red], picture.bytes[at + 1], picture.bytes[at + 2 - red]};
}

TEST(PngEncoderTest, EncodesUprightRgbWhateverTheLayoutAndHoweverTheRowsAreSpread) {
  const struct {
    const char* name;
    int channels;
    bool bottomUp;
    bool blueFirst;
    int rowsPerCall;
  } cases[] = {
      {"RGB, top first, at once", 3, false, false, 1000},
      {"RGBA as GL stores it, at once", 4, true, false, 1000},
      {"BGRA as a window keeps it, top first, at once", 4, false, true, 1000},
      {"RGB, a row at a time", 3, false, false, 1},
      {"RGBA, bands of 7", 4, true, false, 7},
  };
  std::vector<std::uint8_t> first;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FramePixels picture = TestPicture(61, 45, c.channels, c.bottomUp, c.blueFirst);
    PngEncoder encoder(picture);
    // Counts only the calls that leave rows to do; the one that completes the picture returns true
    // and isn't counted.
    int calls = 0;
    while (!encoder.EncodeRows(c.rowsPerCall)) ++calls;
    // A lower bound on the spreading: one row a call needs at least 44 unfinished calls, bands of
    // 7 at least 5. For 1000 rows a call the bound is -1 and demands nothing.
    EXPECT_GE(calls, 45 / c.rowsPerCall - 1);
    const std::vector<std::uint8_t> png = encoder.TakePng();
    const DecodedPng decoded = Decode(png);
    ASSERT_EQ(decoded.width, 61);
    ASSERT_EQ(decoded.height, 45);
    EXPECT_EQ(decoded.channels, 3);
    // Counting the mismatches gives one failure for a bad picture, not up to 2745 of them.
    int wrong = 0;
    for (int y = 0; y < 45; ++y) {
      for (int x = 0; x < 61; ++x) wrong += decoded.pixels[y * 61 + x] != PixelOf(picture, x, y);
    }
    EXPECT_EQ(wrong, 0);
    // The same picture makes the same file, however it was laid out or spread.
    if (first.empty()) first = png;
    EXPECT_EQ(png, first);
  }
  EXPECT_TRUE(PngEncoder(FramePixels{}).TakePng().empty()) << "no picture, no file";
}

TEST(PngEncoderTest, CompressesAFlatFrameToAlmostNothing) {
  FramePixels flat{1080, 1920, 3, false, false, std::vector<std::uint8_t>(1080 * 1920 * 3, 200)};
  PngEncoder encoder(std::move(flat));
  ASSERT_TRUE(encoder.EncodeRows(1920));
  const std::vector<std::uint8_t> png = encoder.TakePng();
  // One hundredth of the raw size: 6,220,800 bytes of pixels must shrink below 62,208.
  EXPECT_LT(png.size(), 1080u * 1920 * 3 / 100);
  EXPECT_EQ(Decode(png).pixels[1079 * 1920 / 2], (Rgb{200, 200, 200}));
}

// A frame read that arrives after a number of polls, as a device's copy does.
class SlowFrame final : public FrameSource {
 public:
  SlowFrame(int width, int height, std::uint8_t shade, int polls)
      : width_(width), height_(height), shade_(shade), polls_(polls) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Direct reads fail, so a picture from this source can only have come through `StartFrameRead`.
  bool ReadRgb(int, int, int, int, std::uint8_t*) override { return false; }
  std::unique_ptr<FrameRead> StartFrameRead() override {
    class Read final : public FrameRead {
     public:
      Read(FramePixels pixels, int polls) : pixels_(std::move(pixels)), polls_(polls) {}
      std::optional<FramePixels> Take(bool wait) override {
        // With `polls` at 2, two calls that don't wait return nothing and the third delivers. A
        // waiting call skips the countdown and delivers at once.
        if (!wait && polls_-- > 0) return std::nullopt;
        // Hands the picture over once and leaves an empty optional behind, so a later call returns
        // nothing.
        return std::exchange(pixels_, std::nullopt);
      }

     private:
      std::optional<FramePixels> pixels_;
      int polls_;
    };
    const std::size_t bytes = static_cast<std::size_t>(width_) * height_ * 3;
    // The read gets its own pixels when it starts and keeps no reference to the source.
    FramePixels pixels{width_, height_, 3, false, false, std::vector<std::uint8_t>(bytes, shade_)};
    return std::make_unique<Read>(std::move(pixels), polls_);
  }

 private:
  int width_, height_;
  std::uint8_t shade_;
  int polls_;
};

// Returns 0 for a file that can't be read or decoded, so tests use shades other than 0. The first
// byte is enough because the frames are uniform.
std::uint8_t ShadeOfFile(const std::string& path) {
  const auto bytes = Files::ReadAllBytes(path);
  if (!bytes) return 0;
  const DecodedPng decoded = Decode(*bytes);
  return decoded.pixels.empty() ? 0 : decoded.pixels[0][0];
}

TEST(ScreenshotWriterTest, WritesTheNewestFrameOnAWorkerThreadAndTracesEachCapture) {
  testing::TempDir dir;
  testing::TracedLog sinks(dir.File("trace.jsonl"));
  const Files files(dir.File("data"));
  const std::string path = Files::Combine(files.PersistentDataPath(), "screenshot.png");
  ScreenshotWriter writer;

  SlowFrame first(640, 480, 10, 2);
  writer.Capture(first, path, files, sinks.log, &sinks.trace);
  // The source holds back for two polls, so this first one can't have a picture yet, and no file
  // may appear.
  EXPECT_TRUE(writer.Advance()) << "the device is still copying";
  EXPECT_FALSE(std::filesystem::exists(path));
  while (writer.Advance()) std::this_thread::yield();
  EXPECT_EQ(ShadeOfFile(path), 10);

  // A second frame on its way and a third right behind it: the third is the one written, and the
  // finish waits for it.
  SlowFrame second(640, 480, 20, 0);
  SlowFrame third(320, 240, 30, 3);
  writer.Capture(second, path, files, sinks.log, &sinks.trace);
  // The second frame needs no waiting, so this poll can already take it before the third capture
  // arrives.
  writer.Advance();
  writer.Capture(third, path, files, sinks.log, &sinks.trace);
  writer.Finish();
  EXPECT_FALSE(writer.Busy());
  // Shade and width both identify the third frame; the second would give 20 and 640.
  EXPECT_EQ(ShadeOfFile(path), 30);
  EXPECT_EQ(Decode(*Files::ReadAllBytes(path)).width, 320);
  // Only the picture is left in the folder: no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.PersistentDataPath()), {}), 1);

  const auto shots = testing::ReadTrace(dir.File("trace.jsonl"), "screenshot");
  // Three captures give three entries, although the second was overtaken by the third.
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[2]["path"], path);
  EXPECT_EQ(shots[0]["width"], 640);
  EXPECT_EQ(shots[2]["width"], 320);
  EXPECT_EQ(shots[2]["height"], 240);
  EXPECT_TRUE(testing::ReadTrace(dir.File("trace.jsonl"), "log").empty());
}

TEST(ScreenshotWriterTest, FailedWriteIsLoggedOnceAndLeavesNoFile) {
  testing::TempDir dir;
  testing::TracedLog sinks(dir.File("trace.jsonl"));
  const Files files(dir.File("data"));
  HeadlessFrameSource plain(2, 2, Color(1, 0, 0));
  {
    ScreenshotWriter writer;
    // The target lies beside the `data` folder that `files` was given, not inside it, so the write
    // is refused. The writer's destructor completes the work at the end of the scope, which lets
    // the checks below see the final state without `Advance` or `Finish`.
    writer.Capture(plain, dir.File("outside.png"), files, sinks.log, &sinks.trace);
  }  // finished as it goes
  EXPECT_FALSE(std::filesystem::exists(dir.File("outside.png")));
  const auto lines = testing::ReadTrace(dir.File("trace.jsonl"), "log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0]["line"].get<std::string>().find("Screenshot not saved: refusing to write outside"),
            std::string::npos);
}

TEST(HeadlessFrameSourceTest, ReadsTheBackgroundColourInsideTheFrameOnly) {
  HeadlessFrameSource frame(3, 2, Color(0, 0.5f, 1));
  std::vector<std::uint8_t> pixels(3 * 2 * 3);
  ASSERT_TRUE(frame.ReadRgb(0, 0, 3, 2, pixels.data()));
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    // Half intensity is 127.5 and must round up to 128; cutting off the fraction would give 127.
    EXPECT_EQ((Rgb{pixels[i], pixels[i + 1], pixels[i + 2]}), (Rgb{0, 128, 255}));
  }
  // Starting at column 1, three columns would end at 4 in a frame 3 wide, so the read is refused.
  EXPECT_FALSE(frame.ReadRgb(1, 0, 3, 2, pixels.data()));
}

}  // namespace
}  // namespace engine
