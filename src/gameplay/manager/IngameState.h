#pragma once

namespace brelloq {

// The state of one attempt at a level; changed only by IngameManager's state operations.
enum class IngameState : int {
  Ingame_Playing = 0,
  Ingame_Revive = 1,
  Ingame_GameOver = 2,  // also the value at construction
  Ingame_CompletedLevel = 3,
};

// The member's name ("Ingame_Playing"); "" for a value outside the enumeration.
const char* IngameStateName(IngameState state);

}  // namespace brelloq
