// ob_system, room end: remembers the room left (a restart is told from a
// move by it) and clears the per-room state.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Other, 5) {
  global[v::last_room] = self[v::room];
  line(2); global[v::dfx_stage] = -1;
  global[v::dfx_timer] = 0;
  line(3); global[v::dfx_time][0] = self[v::dfx_explode_time];
  global[v::dfx_time][1] = self[v::dfx_ray_time];
  global[v::dfx_time][2] = self[v::dfx_orb_time];
  line(4); self[v::death_progress_lerp] = 0;
  self[v::death_bar_pos] = 0;
  self[v::death_bar_alpha] = 1;
  self[v::death_bar_expand] = 0;
  self[v::death_bar_timer] = 0;
  self[v::death_bar_skull_frame] = 0;
  self[v::death_bar_audio_played] = 0;
  self[v::death_bar_s_pitch] = 1;
  self[v::death_bar_s_volume] = 1;
  line(5); audio_stop_sound(4);
  line(6); global[v::rain_shader] = 0;
  global[v::mist_shader] = 0;
  global[v::sun_shader] = 0;
  global[v::snow_shader] = 0;
  self[v::weather_start_x] = 0;
  self[v::rain_dir] = 0;
  line(7); global[v::update_mission_dia_text] = 0;
  global[v::white_black_screen] = -1;
}
