#pragma once

namespace brelloq {

// Keys of the preferences store owned by the level flow.
struct PreferencesKey {
  // Integer kFirstLevel..kLastLevel (LevelRange.h): the level that the next start of the Ingame
  // scene plays.
  static constexpr const char* SAVED_LEVEL_PPK = "VORNAK_SAVED_LEVEL";
};

}  // namespace brelloq
