#pragma once

namespace brelloq {

// The ball's state; changed only by PlayerController.
enum class PlayerState : int {
  Player_Prepare = 0,  // bounces before play starts, ignores input
  Player_Living = 1,
  Player_Died = 2,
  Player_CompletedLevel = 3,
};

// The member's name ("Player_Living"); "" for a value outside the enumeration.
const char* PlayerStateName(PlayerState state);

}  // namespace brelloq
