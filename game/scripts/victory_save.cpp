// victory_save: records the mission just won in the save-slot globals, applies
// the unlocks that hang on particular missions and writes the selected slot
// (and the general save file when the arcade mode has just been unlocked).
#include "game/objects/ob_system/SettingsFile.h"

GAME_SCRIPT(victory_save) {
  const Value mission = floor(global[v::current_mission_played]);
  const Value mode = floor(global[v::current_mode_played]);
  bool arcadeJustUnlocked = false;
  // The last cutscene plays again when mission 40 is won for the first time.
  line(2); if (mission == 40 && global[v::s_mission_complete][mission][mode] < 2) {
    global[v::seen_last_cutscene][mode] = 0;
  }
  line(3); global[v::s_mission_complete][mission][mode] = 2;
  // In the second playthrough mission 27 opens once 24 and 40 are done;
  // max keeps a completion already there.
  line(4); if (mission == 24 && global[v::newgameplus] && global[v::s_mission_complete][40][mode] == 2) {
    global[v::s_mission_complete][27][mode] = max(global[v::s_mission_complete][27][mode], 1);
  }
  line(5); if (mission == 37 && !global[v::arcade_unlocked]) {
    global[v::show_unlocked_arcade_popup] = 1;
    global[v::arcade_unlocked] = 1;
    arcadeJustUnlocked = true;
  }
  line(6); show_debug_message("POST-MISSION SAVE INITIALIZED");
  line(7); settings::MountSaveArea();
  line(8); ini_open_custom(global[v::saveslot_selected]);
  sc_ini_save();
  ini_close();
  line(9); if (arcadeJustUnlocked) {
    ini_open_custom("general_save.ini");
    ini_write_real("Arcade", "arcade_unlocked", global[v::arcade_unlocked]);
    ini_close();
  }
  line(10); settings::UnmountSaveArea();
  return 0;
}
