// A blow that can kill counts as a backblast kill (the enemy's own event
// decides whether it dies) and stops the game harder.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_megablasthitbox, Collision, ob_enemy_papa) {
  other[v::hit] = 1;
  line(2); if (other[v::hp] <= self[v::dmg]) {
    global[v::s_stat_boostkills] += 1;
    ob_camera[v::roomspeed_mod] = 0.1;
    sc_give_achievement("ach_burstkill");
  } else {
    ob_camera[v::roomspeed_mod] = 0.2;
  }
  line(8); audio_play_sound_at(12, other[v::x], other[v::y], 0, 300, 1000, 1, false, 1);
  audio_sound_gain(12, 1 * global[v::sys_sfx_volume], 0);
}
