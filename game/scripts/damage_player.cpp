// damage_player(damage, source): the one entry of every hit on the player
// jet. One hit per frame (the jet's End Step clears `hit`); the accessibility
// factor scales the damage, and with a delay window the damage waits so that
// an evasion roll can still cancel it.
#include "game/lang/Game.h"

GAME_SCRIPT(damage_player) {
  Value damage = argument[0];
  line(2); Value source = argument[1];
  line(3); if (!instance_exists(ob_player)) return 0;
  line(4); if (ob_player[v::hit] != 0) return 0;
  line(5); if (global[v::ac_delay_damage] == 0) {
    line(6); ob_player[v::hp] -= damage * global[v::ac_damage_factor];
  } else {
    // A window already running is neither restarted nor extended: the
    // whole burst lands when the first hit's window ends.
    line(8); if (ob_player[v::delay_damage_timer] <= 0) ob_player[v::delay_damage_timer] = global[v::ac_delay_damage];
    line(9); ob_player[v::delay_damage] += damage * global[v::ac_damage_factor];
  }
  line(11); ob_player[v::hit] = 1;
  line(12); sc_camera_set_shake(3, 5);
  line(13); global[v::last_hit_source] = source;
  line(14); if (instance_exists(ob_screencontrol)) ob_screencontrol[v::grid_color] = 255;
  return 0;
}
