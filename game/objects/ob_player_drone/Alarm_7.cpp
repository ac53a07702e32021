#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Alarm, 7) {
  self[v::evade_roll_chance] = random(1) < self[v::aiSkillLevel] * 0.75 ? Value(0) : Value(1);
  line(2); self[v::alarm][7] = irandom_range(40, 90);
}
