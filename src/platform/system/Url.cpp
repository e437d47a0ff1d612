/*
 * Stateless helpers that escape a query value and recognise web addresses, working on bytes.
 */
#include "platform/system/Url.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr std::string_view kEscapedPunctuation = "!\"#$%&'+,/:;<=>?@[\\]^`{|}";

// A space passes this test; EscapeURL has to turn it into "+" before asking.
bool NeedsPercent(unsigned char byte) {
  return byte < 0x20 || byte > 0x7E || kEscapedPunctuation.find(static_cast<char>(byte)) != std::string_view::npos;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The length test must come first: std::equal reads as many characters of text as prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string EscapeURL(std::string_view utf8) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      escaped += '+';
    } else if (NeedsPercent(byte)) {
      // The high four bits give the first digit, the low four the second: byte 0xC3 becomes "%c3".
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

bool IsWebUrl(std::string_view url) {
  return StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
}

}  // namespace engine
