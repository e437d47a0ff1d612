/*
 * Checks how text is escaped for a URL and which addresses the opener accepts. The escaping tests
 * compare whole strings. The opener test sends a mix of addresses through one opener, then
 * compares what it opened with the url events in the trace and counts the log lines left by the
 * refusals.
 */
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/backend/headless/RecordingUrlOpener.h"
#include "platform/io/Log.h"
#include "platform/io/Trace.h"
#include "platform/system/Url.h"
#include "support/CoreFixture.h"
#include "support/TraceLines.h"

namespace engine {
namespace {

TEST(EscapeURLTest, MapsEveryByteByItsClass) {
  // The bytes copied as they are; a space becomes "+", every other byte "%xx".
  constexpr std::string_view kCopied = "()*-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~";
  std::string everyByte;
  std::string expected;
  // The counter is an int because an 8-bit char would wrap before reaching 256 and the loop would
  // not end.
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    everyByte += byte;
    if (byte == ' ') {
      expected += '+';
    } else if (kCopied.find(byte) != std::string_view::npos) {
      expected += byte;
    } else {
      char percent[4];
      // Formats the int, not the char: where char is signed, the byte e9 would be widened to
      // ffffffe9 and print the wrong digits. The four bytes hold the percent sign, two digits and
      // the terminating zero.
      std::snprintf(percent, sizeof percent, "%%%02x", value);
      expected += percent;
    }
  }
  EXPECT_EQ(EscapeURL(everyByte), expected);
}

TEST(EscapeURLTest, EscapesTheShareTexts) {
  const struct {
    std::string_view text;
    std::string_view escaped;
  } cases[] = {
      {"", ""},
      {"Hey Guys! Check out my score: ", "Hey+Guys%21+Check+out+my+score%3a+"},
      {"en", "en"},
      {"1+1=2", "1%2b1%3d2"},
      {"caf\xc3\xa9", "caf%c3%a9"},  // UTF-8 bytes escaped one by one
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeURL(c.text), c.escaped) << c.text;
}

TEST(UrlOpenerTest, OpensOnlyWebAddresses) {
  testing::TempDir dir;
  testing::TracedLog sinks(dir.File("trace.jsonl"));
  ASSERT_TRUE(sinks.trace.IsOpen());
  Trace& trace = sinks.trace;
  Log& log = sinks.log;
  RecordingUrlOpener opener(log, &trace);

  // The scheme decides, without regard to case: HTTPS passes, while a bare path or an option-like
  // word has no web scheme and is refused.
  const struct {
    std::string url;
    bool opened;
  } cases[] = {
      {"https://twitter.com/intent/tweet?text=Hey+Guys%21&amp;lang=en", true},
      {"http://example.com/", true},
      {"HTTPS://example.com/", true},
      {"file:///etc/passwd", false},
      {"/home/user/.bashrc", false},
      {"market://details?id=com.example", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    opener.OpenURL(c.url);
    if (c.opened) expected.push_back(c.url);
  }
  EXPECT_EQ(opener.Opened(), expected);

  std::vector<std::string> traced;
  for (const auto& event : testing::ReadTrace(dir.File("trace.jsonl"), "url")) traced.push_back(event["url"]);
  // The trace must agree with the opener: a refused address leaves no url event.
  EXPECT_EQ(traced, expected);
  const auto refusals = testing::ReadTrace(dir.File("trace.jsonl"), "log");
  ASSERT_EQ(refusals.size(), 6u);
  EXPECT_NE(refusals[0]["line"].get<std::string>().find("file:///etc/passwd"), std::string::npos);
}

}  // namespace
}  // namespace engine
