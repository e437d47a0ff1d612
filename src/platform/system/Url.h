#pragma once

#include <string>
#include <string_view>

namespace engine {

// Escapes one query value, byte by byte over its UTF-8 encoding: a space becomes "+"; control
// bytes, bytes above 0x7E and the reserved punctuation !"#$%&'+,/:;<=>?@[\]^`{|} become "%" and
// two lower-case hex digits; every other byte is copied. An empty value stays empty.
std::string EscapeURL(std::string_view utf8);

// True when `url` starts with "http://" or "https://" (scheme in any case). Only such addresses are
// handed to the system's opener: a file path or another scheme would start an arbitrary handler.
bool IsWebUrl(std::string_view url);

}  // namespace engine
