#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// The run's trace: JSON Lines, one event per line, `{"f": frame, "t": game time, "ev": name, ...}`.
// Tests, replays and bug reports read it, so its shape is an interface: fields keep the order in
// which they are given, and numbers are written the same way on every run.
class Trace {
 public:
  using Fields = nlohmann::ordered_json;

  bool Open(const std::string& path);
  bool IsOpen() const { return out_.is_open(); }
  // Empty while every line has reached the file; else the one line saying why the trace stopped
  // (a full disk, say). The run goes on without it.
  const std::string& error() const { return error_; }

  // The frame clock stamped on every event; the world keeps it current.
  void SetClock(std::int64_t frame, double gameTime) {
    frame_ = frame;
    gameTime_ = gameTime;
  }

  // `fields` must be an object (or null for none); its keys follow "f", "t" and "ev".
  void Emit(std::string_view ev, const Fields& fields = nullptr);
  // For events raised often (every ring, every sound): `makeFields` builds the fields only when
  // the trace is open, so a run without one pays nothing for them.
  template <class MakeFields>
    requires std::is_invocable_r_v<Fields, MakeFields&>
  void Emit(std::string_view ev, MakeFields&& makeFields) {
    if (IsOpen()) Emit(ev, makeFields());
  }

 private:
  std::ofstream out_;
  std::string path_;
  std::string error_;
  std::int64_t frame_ = 0;
  double gameTime_ = 0;
};

}  // namespace engine
