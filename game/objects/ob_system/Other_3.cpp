// ob_system, game end: unloads the audio groups and frees what start-up
// made.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Other, 3) {
  for (int group : {1, 2, 3, 0, 4}) audio_group_unload(group);
  line(2); clear_particles();
  line(3); if (sprite_exists(global[v::pause_spr])) sprite_delete(global[v::pause_spr]);
  line(4); gamepad_set_vibration(global[v::gamepadID], 0, 0);
  // Start-up leaves -1 while the map mask is not made.
  line(5); if (global[v::map_buff] >= 0) buffer_delete(global[v::map_buff]);
}
