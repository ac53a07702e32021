// sc_firerate_boost: the reward of a perfect evasion (self is the player
// jet): slow motion, the evasion score bonus, the maximum roll multiplier,
// a shorter roll cooldown, a faster minigun and its sound.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_firerate_boost) {
  line(1); if (self[v::roll_chain_cooldown] < 1) {
    self[v::roll_chain] = 0;
  } else {
    line(4); self[v::roll_chain] = 20;
    line(5); self[v::roll_chain_cooldown] -= 1;
  }
  line(7); game_set_speed(12, 0);
  // Score-based missions only, and not in the arcade mode; the roll
  // multiplier of this bonus is the one before the evasion raises it.
  line(8); if (global[v::score_type] == 0 && global[v::current_mode_played] != 2) {
    sc_add_score(self[v::score_evade_bonus], 0);
  }
  line(10); if (!self[v::roll_was_forced]) global[v::score_roll_mult] = global[v::score_roll_max_mult];
  line(11); global[v::s_stat_evasions_perfect] += 1;
  line(12); self[v::tutorial_perfect_evasion] = 1;
  line(13); ob_camera[v::roomspeed_mod] = 0.1;
  line(14); self[v::roll_cooldown_time] -= self[v::roll_cooldown_time_evadebonus];
  line(15); self[v::alpha_m] = 1;
  line(16); self[v::minigun_reload_time] = self[v::minigun_reload_time_basic] - 2.2;
  line(17); self[v::firerateboost_cooldown] = self[v::roll_cooldown_time_default];
  line(18); audio_play_sound(113, 1, false);
  line(19); audio_sound_gain(113, 1 * global[v::sys_sfx_volume], 0);
  return 0;
}
