/*
 * Maps each state to a string literal, so the returned pointer stays valid for the whole run and
 * the caller frees nothing.
 */
#include "gameplay/manager/IngameState.h"

namespace brelloq {

const char* IngameStateName(IngameState state) {
  switch (state) {
    case IngameState::Ingame_Playing:
      return "Ingame_Playing";
    case IngameState::Ingame_Revive:
      return "Ingame_Revive";
    case IngameState::Ingame_GameOver:
      return "Ingame_GameOver";
    case IngameState::Ingame_CompletedLevel:
      return "Ingame_CompletedLevel";
  }
  return "";
}

}  // namespace brelloq
