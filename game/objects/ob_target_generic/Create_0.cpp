// ob_target_generic, Create: a dummy with hit points it never runs out of;
// without a controller it removes itself.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, Create, 0) {
  self[v::image_speed] = 0;
  self[v::hp] = 5000000;
  self[v::dead] = 0;
  self[v::hit] = 0;
  // What the shared death sequence reads: a destroyed target scores nothing,
  // bursts into debris of its own sprite and has no finder, arrow or engine.
  self[v::score_kill_bonus] = 0;
  self[v::should_explode] = 1;
  self[v::crash_index] = 0;
  self[v::sprite_crash0] = self[v::sprite_index];
  self[v::sprite_crash1] = self[v::sprite_index];
  self[v::tf] = noone;
  self[v::aoff] = noone;
  self[v::sndem_thrust] = -1;
  line(5); event_inherited();
  line(6); if (instance_exists(ob_target_master)) {
    self[v::master] = ob_target_master;
  } else {
    instance_destroy();
  }
}
