/*
 * Checks what sharing hands to the platform: the share sheet's text and files, the addresses
 * opened for Twitter and Facebook, and the screenshot written to the data folder. The headless
 * backend records each request, so a test calls the share manager and then looks at the newest
 * record. Screenshots are told apart by the picture size in the PNG header. A frame is run between
 * taking one and asking for its path.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesFixture.h"

namespace brelloq::testing {
namespace {

class ShareManagerTest : public ServicesTest {
 protected:
  const std::vector<std::string>& Opened() { return backend.urls().Opened(); }
};

// Width, height and colour type from a PNG's header.
struct PngHeader {
  // A real picture has none of these defaults, so a missing or cut-off file fails the tests'
  // comparisons.
  std::uint32_t width = 0, height = 0;
  int colourType = -1;
};

PngHeader ReadPngHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PngHeader header;
  // The last byte needed is at offset 25, so 26 bytes are the least that will do. A file that did
  // not open gives none and leaves the defaults.
  if (bytes.size() < 26) return header;
  // PNG stores numbers with the highest byte first: 0, 0, 2, 28 gives 2 * 256 + 28 = 540. Each
  // byte is widened before its shift so that the top one cannot overflow a signed int.
  const auto word = [&](std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
  };
  // The 8-byte signature and the first chunk's length and name, 4 bytes each, come before the
  // width, hence 16.
  header.width = word(16);
  header.height = word(20);
  header.colourType = bytes[25];
  return header;
}

TEST_F(ShareManagerTest, ShareSheetTextIsTheShareTextAndOneBlankWhenAppUrlIsEmpty) {
  // The text expected below ends right after the blank, which holds only while there is no address
  // to follow it.
  ASSERT_TRUE(Share().AppUrl().empty());
  Share().NativeShare();
  ASSERT_EQ(backend.shareSheet().Shared().size(), 1u);
  const engine::ShareRequest& sent = backend.shareSheet().Shared()[0];
  EXPECT_EQ(sent.text, "Can you beat my score!!! ");
  EXPECT_EQ(sent.subject, "Share With");
  EXPECT_TRUE(sent.files.empty());  // no screenshot yet: the bridge leaves the file out
}

TEST_F(ShareManagerTest, TwitterUrlEscapesTheTextAndTheLanguageAfterTheHtmlAmpersand) {
  const struct {
    const char* language;
    const char* url;
  } cases[] = {
      {"en", "https://twitter.com/intent/tweet?text=Hey+Guys%21+Check+out+my+score%3a+&amp;lang=en"},
      {"", "https://twitter.com/intent/tweet?text=Hey+Guys%21+Check+out+my+score%3a+&amp;lang="},
      {"pt BR+", "https://twitter.com/intent/tweet?text=Hey+Guys%21+Check+out+my+score%3a+&amp;lang=pt+BR%2b"},
  };
  for (const auto& c : cases) {
    Share().tweetLanguage = c.language;
    Share().TwitterShare();
    // back() on an empty vector is undefined, so the test must stop here if nothing was opened.
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().back(), c.url) << "language \"" << c.language << "\"";
  }
}

TEST_F(ShareManagerTest, FacebookUrlHasAPictureOnlyWhenOneIsSetBetweenLinkAndCaption) {
  Share().fbAppID = "123";
  const std::string link = "https://play.google.com/store/apps/details?id=com.tesmira.brelloq";
  const std::string tail =
      "&caption=Check out My New Score: &description=Enjoy Fun, free games! Challenge yourself or share with "
      "friends. Fun and easy to use games.";
  const struct {
    const char* picture;
    std::string url;
  } cases[] = {
      {"", "https://www.facebook.com/dialog/feed?app_id=123&link=" + link + tail},
      {"https://example.org/p.png",
       "https://www.facebook.com/dialog/feed?app_id=123&link=" + link + "&picture=https://example.org/p.png" + tail},
  };
  // Both cases use the same manager, so the second also shows that the picture is looked up at
  // each share.
  for (const auto& c : cases) {
    Share().pictureUrl = c.picture;
    Share().FacebookShare();
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().back(), c.url) << "picture \"" << c.picture << "\"";
  }
}

// The picture is encoded and written off the main thread; a share pressed the moment it is
// taken still gets it, and never the one before.
TEST_F(ShareManagerTest, EachScreenshotReplacesTheOneFileAndIsSharedEvenAtOnce) {
  Frames(1);
  EXPECT_TRUE(Share().ScreenshotPath().empty());
  const std::string path = dir.File("screenshot.png");
  // No two sizes are alike, so the header tells which shot the file holds.
  const struct { int width, height; } deaths[] = {{1080, 1920}, {540, 960}, {720, 1280}};
  for (const auto& death : deaths) {
    SCOPED_TRACE(death.width);
    world->screen() = {death.width, death.height};
    Share().CreateScreenshot();
    Frames(1);
    ASSERT_EQ(Share().ScreenshotPath(), path);
    // The file is read straight after this call, with no frame between, so the picture must be
    // complete when the share returns.
    Share().NativeShare();
    const PngHeader shared = ReadPngHeader(path);
    EXPECT_EQ(shared.width, static_cast<std::uint32_t>(death.width));
    EXPECT_EQ(shared.height, static_cast<std::uint32_t>(death.height));
    EXPECT_EQ(shared.colourType, 2);  // RGB, no alpha
    ASSERT_FALSE(backend.shareSheet().Shared().empty());
    ASSERT_EQ(backend.shareSheet().Shared().back().files.size(), 1u);
    EXPECT_EQ(backend.shareSheet().Shared().back().files[0].path, path);
    EXPECT_EQ(backend.shareSheet().Shared().back().files[0].mimeType, "");
  }
  int files = 0;
  // The trace file lies in the same folder, so only the .png extension counts; each comparison
  // adds 1 or 0.
  for (const auto& entry : std::filesystem::directory_iterator(dir.str())) files += entry.path().extension() == ".png";
  EXPECT_EQ(files, 1);
}

// Two deaths in two frames, the second while the first is still being written: the file left is
// the second's, also when nothing shares it before the game ends.
TEST_F(ShareManagerTest, TheLastOfTwoQuickScreenshotsIsTheFileLeft) {
  const std::string path = dir.File("screenshot.png");
  Share().CreateScreenshot();
  Frames(1);
  world->screen() = {540, 960};
  Share().CreateScreenshot();
  Frames(1);
  // Ends the game with no share, so the pending write must be finished when this returns. TearDown
  // resets the pointer again, which does nothing once it is empty.
  world.reset();
  EXPECT_EQ(ReadPngHeader(path).width, 540u);
}

}  // namespace
}  // namespace brelloq::testing
