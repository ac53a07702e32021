// ob_globalai, Create: the attacker count and the first assignment 30 to
// 50 frames after the room starts.
#include "game/lang/Game.h"

GAME_EVENT(ob_globalai, Create, 0) {
  global[v::ai_attackers] = 2;
  global[v::ai_health_bonus] = 0;
  self[v::wait_multiplier] = 1;
  self[v::heat] = 2;
  self[v::alarm][0] = irandom_range(30, 50);
}
