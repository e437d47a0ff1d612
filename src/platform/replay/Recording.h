#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/input/Input.h"

namespace engine {

// A recording of one run of the game, as it was played: enough to play it again exactly. JSON
// Lines: a header, then one line per turn of the frame driver,
//   {"recording": "brelloq", "version": "0.1.0", "seed": 7, "screen": [540, 960], "prefs": "...",
//    "run": {...the command's own options...}}
//   {"dt": 0.016711}                                   a turn of that many real seconds
//   {"dt": 0.0167, "in": [["p", 270, 480], ["r", 270, 480]], "screen": [600, 960], "adClose": 1}
// "in": the pointer's events latched by the turn's frame (p press, r release, m move, in screen
// pixels); "screen": the window's new size; "adClose": the player closed the ad card. Numbers
// are written so that they read back to the same bits.
struct RecordingHeader {
  std::string version;
  std::uint32_t seed = 0;
  glm::ivec2 screen{0, 0};
  std::string prefs;  // the preferences document when the run began (empty: none)
  nlohmann::json run = nlohmann::json::object();
};

struct RecordedTurn {
  double elapsedSeconds = 0;
  std::vector<InputEvent> input;
  std::optional<glm::ivec2> screen;
  bool adClose = false;
  bool operator==(const RecordedTurn&) const = default;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedTurn> turns;
};

std::string FormatRecordingHeader(const RecordingHeader& header);
std::string FormatRecordedTurn(const RecordedTurn& turn);

struct RecordingLoad {
  Recording recording;
  std::string error;  // empty on success: "line 12: ..."
};
// Never throws; a recording cut short by a crash reads up to its last whole line.
RecordingLoad ParseRecording(std::string_view text);

}  // namespace engine
