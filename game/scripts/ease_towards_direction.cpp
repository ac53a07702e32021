// ease_towards_direction(target, max_turn, ease): turns the caller's
// direction toward the target by the eased share of the difference, at most
// max_turn.
#include "game/lang/Game.h"

GAME_SCRIPT(ease_towards_direction) {
  self[v::direction] += median(-Value(argument[1]), argument[1], (1 - argument[2]) * angle_difference(argument[0], self[v::direction]));
  return 0;
}
