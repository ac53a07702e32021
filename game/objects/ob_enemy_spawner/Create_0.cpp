// ob_enemy_spawner, Create: the mission control has written the spawn rules;
// the spawner takes its first timers from them.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_spawner, Create, 0) {
  self[v::no_spawns] = 0;
  self[v::cur_w] = 0;
  self[v::cur_a] = 0;
  self[v::wave_timer] = 0;
  self[v::next_wave_ready] = 0;
  self[v::wave_timeout] = 0;
  self[v::dialogue_started] = 0;
  line(8); if (global[v::spawn_type] == 0) {
    self[v::timer] = irandom_range(global[v::spawn_timer_min], global[v::spawn_timer_max]);
    self[v::spawn_num_left] = global[v::spawn_max];
  }
  line(12); if (global[v::spawn_type] == 1) {
    self[v::wave_timer] = irandom_range(global[v::swave_time_min][0], global[v::swave_time_max][0]);
    self[v::wave_timeout] = global[v::swave_wait][0];
    global[v::bgm_level] = global[v::swave_music][0];
  }
}
