// Stand-in until the game rules issue lands: damage_player(amount, source)
// takes the hit off the jet's health (or holds it when delayed damage is on)
// and raises its hit flag; nothing while a hit is pending.
#include "game/lang/Game.h"

GAME_SCRIPT(damage_player) {
  if (!instance_exists(ob_player) || ob_player[v::hit] != 0) return 0;
  const Value amount = argument[0] * global[v::ac_damage_factor];
  if (global[v::ac_delay_damage] == 0) {
    ob_player[v::hp] = ob_player[v::hp] - amount;
  } else {
    if (ob_player[v::delay_damage_timer] <= 0) ob_player[v::delay_damage_timer] = global[v::ac_delay_damage];
    ob_player[v::delay_damage] = ob_player[v::delay_damage] + amount;
  }
  ob_player[v::hit] = 1;
  sc_camera_set_shake(3, 5);
  global[v::last_hit_source] = argument[1];
  return 0;
}
