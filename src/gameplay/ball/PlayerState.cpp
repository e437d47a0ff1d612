/*
 * Turns a ball state into its name through string literals, so the returned pointer stays valid
 * for the whole run.
 */
#include "gameplay/ball/PlayerState.h"

namespace brelloq {

const char* PlayerStateName(PlayerState state) {
  switch (state) {
    case PlayerState::Player_Prepare:
      return "Player_Prepare";
    case PlayerState::Player_Living:
      return "Player_Living";
    case PlayerState::Player_Died:
      return "Player_Died";
    case PlayerState::Player_CompletedLevel:
      return "Player_CompletedLevel";
  }
  // Without a default case a compiler can warn of an unhandled state; values outside the
  // enumeration end here.
  return "";
}

}  // namespace brelloq
