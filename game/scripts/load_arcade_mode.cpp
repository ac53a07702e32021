// load_arcade_mode: the arcade records from "arcade.dat" (0 for whatever the
// map lacks or when it cannot be read back) and the unlock flag and level
// floor from "general_save.ini".
#include "game/objects/ob_system/SettingsFile.h"

namespace {

using namespace game;

constexpr int kDsTypeMap = 1;

void ClearRecords() {
  for (int i = 0; global[v::arcade_max_results] > i; ++i) {
    global[v::arcade_highscore][i] = 0;
    global[v::arcade_toptime][i] = 0;
    global[v::arcade_topwave][i] = 0;
  }
  for (int c = 0; c < 4; ++c) {
    global[v::arcade_char_best][c] = 0;
    global[v::arcade_char_wave][c] = 0;
  }
  global[v::arcade_level] = 0;
  global[v::arcade_xp_leftover] = 0;
}

void ReadRecords(const Value& map) {
  for (int i = 0; global[v::arcade_max_results] > i; ++i) {
    global[v::arcade_highscore][i] = read_map(map, "highscore_" + string(i));
    global[v::arcade_toptime][i] = read_map(map, "top_time_" + string(i));
    global[v::arcade_topwave][i] = read_map(map, "top_wave_" + string(i));
  }
  for (int c = 0; c < 4; ++c) {
    global[v::arcade_char_best][c] = read_map(map, "arcade_char_best_" + string(c));
    global[v::arcade_char_wave][c] = read_map(map, "arcade_char_wave_" + string(c));
  }
  global[v::arcade_level] = read_map(map, "level");
  global[v::arcade_level] = min(global[v::arcade_level], global[v::arcade_level_max]);
  global[v::arcade_xp_leftover] = read_map(map, "experience");
}

}  // namespace

GAME_SCRIPT(load_arcade_mode) {
  settings::MountSaveArea();
  line(2); ClearRecords();
  line(3); if (file_exists("arcade.dat")) {
    const Value map = ds_map_secure_load("arcade.dat");
    if (ds_exists(map, kDsTypeMap)) {
      ReadRecords(map);
      ds_map_destroy(map);
    }
  }
  line(4); ini_open_custom("general_save.ini");
  global[v::arcade_unlocked] = ini_read_real("Arcade", "arcade_unlocked", 0);
  global[v::arcade_min_level] = ini_read_real("Arcade", "arcade_min_level", 0);
  ini_close();
  // A lost map still keeps the level as far as 30.
  line(5); global[v::arcade_level] = max(global[v::arcade_level], min(global[v::arcade_min_level], 30));
  line(6); settings::UnmountSaveArea();
  return 0;
}
