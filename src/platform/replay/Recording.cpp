/*
 * Converts a recording between its structs and JSON Lines text. Writing takes separate calls, one
 * for the header's line and one for each turn; reading takes the whole text, cuts it at newlines
 * and picks the reader by line number, so the header must come first. The readers return an empty
 * string or a phrase that says what is wrong, which ParseRecording joins to the line number. The
 * first bad line ends the load with an empty recording.
 */
#include "platform/replay/Recording.h"

#include <cmath>

namespace engine {

namespace {

using Json = nlohmann::json;

// Screens and windows are at most this many pixels a side; positions may lie a little beyond.
constexpr int kMaxScreenSide = 16384;
constexpr double kMaxPosition = 1e6;
// One frame lasts at most the engine's cap; a recorded turn may not claim more.
constexpr double kMaxElapsed = 3600;

// These letters must stay the ones ReadEvent accepts, or a written turn would not load.
char KindLetter(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::Press: return 'p';
    case InputEvent::Kind::Release: return 'r';
    case InputEvent::Kind::Move: return 'm';
  }
  return 'm';
}

std::optional<glm::ivec2> ReadScreen(const Json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) {
    return std::nullopt;
  }
  // Read as 64 bits so that the range check comes before the narrowing: 4294967297 is refused
  // here, where a direct cast to 32 bits would make it 1.
  const auto w = value[0].get<std::int64_t>(), h = value[1].get<std::int64_t>();
  if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return std::nullopt;
  return glm::ivec2(static_cast<int>(w), static_cast<int>(h));
}

std::optional<InputEvent> ReadEvent(const Json& value) {
  if (!value.is_array() || value.size() != 3 || !value[0].is_string() || !value[1].is_number() ||
      !value[2].is_number()) {
    return std::nullopt;
  }
  const std::string kind = value[0].get<std::string>();
  InputEvent event;
  if (kind == "p") {
    event.kind = InputEvent::Kind::Press;
  } else if (kind == "r") {
    event.kind = InputEvent::Kind::Release;
  } else if (kind == "m") {
    event.kind = InputEvent::Kind::Move;
  } else {
    return std::nullopt;
  }
  const double x = value[1].get<double>(), y = value[2].get<double>();
  // Put as a negated "within range" so that a NaN, which fails every comparison, would be refused
  // too.
  if (!(std::fabs(x) <= kMaxPosition && std::fabs(y) <= kMaxPosition)) return std::nullopt;
  event.position = {static_cast<float>(x), static_cast<float>(y)};
  return event;
}

// What is wrong with a turn's line, or empty.
std::string ReadTurn(const Json& line, RecordedTurn& turn) {
  if (!line.is_object()) return "is not a turn object";
  for (const auto& item : line.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    if (key == "dt") {
      if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= kMaxElapsed)) {
        return "has \"dt\" outside 0.." + std::to_string(static_cast<int>(kMaxElapsed)) + " seconds";
      }
      turn.elapsedSeconds = value.get<double>();
    } else if (key == "in") {
      if (!value.is_array()) return "has \"in\" that is not a list of events";
      for (const Json& item : value) {
        const auto event = ReadEvent(item);
        if (!event) return "has a malformed input event";
        turn.input.push_back(*event);
      }
    } else if (key == "screen") {
      turn.screen = ReadScreen(value);
      if (!turn.screen) return "has a malformed \"screen\"";
    } else if (key == "adClose") {
      // A JSON number comparison: 1.0 passes as well, but true does not.
      if (value != 1) return "has \"adClose\" other than 1";
      turn.adClose = true;
    } else {
      // An unknown field fails the whole load, so a field added to FormatRecordedTurn needs its
      // branch here too. The header's reader ignores fields it does not know.
      return "has an unknown field \"" + key + "\"";
    }
  }
  // Checked after the loop, since no single field can tell that another is absent; an empty object
  // ends here.
  if (!line.contains("dt")) return "needs \"dt\"";
  return {};
}

std::string ReadHeader(const Json& line, RecordingHeader& header) {
  // The object test comes first because value() throws on any other type.
  if (!line.is_object() || line.value("recording", Json()) != "brelloq") return "is not a brelloq recording";
  if (!line.contains("version") || !line["version"].is_string()) return "has no \"version\"";
  header.version = line["version"].get<std::string>();
  // The parser stores integers as unsigned only when they have no minus sign, so -1 and 7.0 both
  // fail. The range is checked at 64 bits, before the cast below.
  if (!line.contains("seed") || !line["seed"].is_number_unsigned() || line["seed"].get<std::uint64_t>() > UINT32_MAX) {
    return "has no \"seed\" from 0 to 4294967295";
  }
  header.seed = static_cast<std::uint32_t>(line["seed"].get<std::uint64_t>());
  const auto screen = line.contains("screen") ? ReadScreen(line["screen"]) : std::nullopt;
  if (!screen) return "has no \"screen\" [width, height]";
  header.screen = *screen;
  // "prefs" and "run" may be left out: the header then keeps its empty text and empty object.
  if (line.contains("prefs")) {
    if (!line["prefs"].is_string()) return "has \"prefs\" that is not text";
    header.prefs = line["prefs"].get<std::string>();
  }
  if (line.contains("run")) {
    if (!line["run"].is_object()) return "has \"run\" that is not an object";
    header.run = line["run"];
  }
  return {};
}

}  // namespace

std::string FormatRecordingHeader(const RecordingHeader& header) {
  // The ordered type keeps the fields as they are added; plain json would sort them by name.
  nlohmann::ordered_json line;
  line["recording"] = "brelloq";
  line["version"] = header.version;
  line["seed"] = header.seed;
  line["screen"] = {header.screen.x, header.screen.y};
  line["prefs"] = header.prefs;
  line["run"] = header.run;
  // Text that is not valid UTF-8 gets replacement characters, where dump() would otherwise throw.
  // Newlines inside strings come out escaped, so the only raw one is the line's end, which
  // ParseRecording relies on.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Leaves out what did not happen, so a quiet turn is just its "dt" and ReadTurn's defaults stand
// for the rest.
std::string FormatRecordedTurn(const RecordedTurn& turn) {
  // nlohmann writes doubles with the digits that read back to the same value.
  nlohmann::ordered_json line;
  line["dt"] = turn.elapsedSeconds;
  if (!turn.input.empty()) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const InputEvent& event : turn.input) {
      // A string of one letter, because the library would store a bare char as a number: 'p' would
      // become 112.
      events.push_back({std::string(1, KindLetter(event.kind)), event.position.x, event.position.y});
    }
    line["in"] = events;
  }
  if (turn.screen) line["screen"] = {turn.screen->x, turn.screen->y};
  if (turn.adClose) line["adClose"] = 1;
  return line.dump() + "\n";
}

RecordingLoad ParseRecording(std::string_view text) {
  RecordingLoad load;
  std::size_t lineNumber = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // A last line without its end was being written when the game stopped: left out.
    if (end == std::string_view::npos) break;
    const std::string_view lineText = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    // With exceptions off, bad JSON comes back as a discarded value. A blank line counts as bad
    // JSON too.
    const Json line = Json::parse(lineText.begin(), lineText.end(), nullptr, false);
    if (line.is_discarded()) return {{}, "line " + std::to_string(lineNumber) + " is not valid JSON"};
    const std::string problem =
        lineNumber == 1 ? ReadHeader(line, load.recording.header) : ReadTurn(line, load.recording.turns.emplace_back());
    if (!problem.empty()) return {{}, "line " + std::to_string(lineNumber) + " " + problem};
  }
  // Also the answer for a header without its newline, since no whole line was read.
  if (lineNumber == 0) return {{}, "is empty"};
  return load;
}

}  // namespace engine
