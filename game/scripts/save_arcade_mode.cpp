// save_arcade_mode: the arcade records into "arcade.dat" (a protected map)
// and the level, capped at 30, into "general_save.ini" as a floor for the
// next start should the map be lost.
#include "game/objects/ob_system/SettingsFile.h"

GAME_SCRIPT(save_arcade_mode) {
  settings::MountSaveArea();
  line(2); const Value map = ds_map_create();
  line(3); for (int i = 0; global[v::arcade_max_results] > i; ++i) {
    ds_map_add(map, "highscore_" + string(i), global[v::arcade_highscore][i]);
    ds_map_add(map, "top_time_" + string(i), global[v::arcade_toptime][i]);
    ds_map_add(map, "top_wave_" + string(i), global[v::arcade_topwave][i]);
  }
  line(4); for (int c = 0; c < 4; ++c) {
    ds_map_add(map, "arcade_char_best_" + string(c), global[v::arcade_char_best][c]);
    ds_map_add(map, "arcade_char_wave_" + string(c), global[v::arcade_char_wave][c]);
  }
  line(5); ds_map_add(map, "level", global[v::arcade_level]);
  ds_map_add(map, "experience", global[v::arcade_xp_leftover]);
  line(6); ds_map_secure_save(map, "arcade.dat");
  ds_map_destroy(map);
  line(7); global[v::arcade_min_level] = min(global[v::arcade_level], 30);
  line(8); ini_open_custom("general_save.ini");
  ini_write_real("Arcade", "arcade_min_level", global[v::arcade_min_level]);
  ini_close();
  line(9); settings::UnmountSaveArea();
  return 0;
}
