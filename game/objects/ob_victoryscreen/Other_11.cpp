// ob_victoryscreen, User Event 1: a rank tick. A further burst of sparks,
// quicker and longer-lived, and the tick sound a step higher and louder
// (the Create's first burst plays none).
#include "game/lang/Game.h"

GAME_EVENT(ob_victoryscreen, Other, 11) {
  self[v::sprk_count] += self[v::sprk_add];
  line(2); self[v::spark_speed_default] += 0.02;
  line(3); self[v::sparkspeed_add] = 3;
  line(4); self[v::spark_maxlife] += 10;
  line(5); for (Value i = 0; i < self[v::sprk_count]; i += 1) {
    instance_create_depth(0, 0, self[v::depth] + 5, ob_part_spark);
  }
  line(7); if (audio_is_playing(186)) audio_stop_sound(186);
  line(8); if (self[v::rank_draw] != self[v::rank_stop] && self[v::rank_tick_pitch] != 0.95) {
    line(9); audio_play_sound(186, 0, false);
    line(10); audio_sound_gain(186, (0.5 + 2 * (self[v::rank_tick_pitch] - 0.95)) * global[v::sys_sfx_volume], 0);
    line(11); audio_sound_pitch(186, self[v::rank_tick_pitch]);
  }
  line(13); self[v::rank_tick_pitch] += 0.02;
}
