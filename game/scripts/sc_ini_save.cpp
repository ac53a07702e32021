// sc_ini_save: the save-slot globals into the open slot file; the mission
// data and the carrier of the current playthrough only. The arcade mode
// saves nothing here.
#include "game/scripts/SaveSlotKeys.h"

using namespace game::saveslot;

GAME_SCRIPT(sc_ini_save) {
  if (global[v::current_mode_played] == 2) return 0;
  line(2); show_debug_message("Save initialised");
  global[v::mission_num] = kMissions;
  const int mode = Mode();
  line(3); if (global[v::current_mode_played] == 0 || global[v::current_mode_played] == 1) {
    for (int n = 0; n < kMissions; ++n) {
      for (int field = 0; field < 3; ++field) {
        ini_write_real(MissionSection(mode), MissionKey(n, kMissionFields[field]), global[kMissionArrays[field]][n][mode]);
      }
    }
  }
  line(4); ini_write_real(MissionSection(SecondPlaythrough() ? 1 : 0), "last_played", global[v::last_played_mission]);
  // The carrier lifts off once mission 4 is completed in this playthrough.
  line(5); if (global[v::s_mission_complete][4][mode] > 1 && global[v::s_carrier_airborne][mode] == 0) {
    global[v::s_carrier_airborne][mode] = 1;
  }
  line(6); for (const CarrierKey& key : kCarrier) ini_write_real(CarrierSection(), key.key, global[key.variable][mode]);
  line(7); ini_write_real("Loadout", "current_special_g", global[v::weapon][mode]);
  ini_write_real("Loadout", "current_secondary_g", global[v::secondary][mode]);
  for (int n = 0; n < kWeapons; ++n) {
    ini_write_real("Loadout", Numbered("weapon_", n, "_avalable"), global[v::s_weapon_avalable][n]);
  }
  for (int n = 0; n < kWeapons; ++n) {
    ini_write_real("Loadout", Numbered("secondary_", n, "_avalable"), global[v::s_secondary_avalable][n]);
  }
  line(8); global[v::module_item_count] = kModulesSaved;
  for (int n = 0; n < kModulesSaved; ++n) {
    ini_write_real("Loadout", Numbered("Module_", n, "_state"), global[v::s_module_state][n][0]);
  }
  line(9); for (int n = 0; n < StoryConversationCount(); ++n) {
    ini_write_real("Story", Numbered("cs_seen_", n, "_0"), global[v::story_dialogue][n][0]);
    ini_write_real("Story", Numbered("cs_seen_", n, "_1"), global[v::story_dialogue][n][1]);
  }
  line(10); for (const SharedKey& key : kStats) ini_write_real(key.section, key.key, global[key.variable]);
  line(11); for (const SharedKey& key : kOverworld) ini_write_real(key.section, key.key, global[key.variable]);
  line(12); ini_write_real("Extra", "Last_cutscene_seen", global[v::seen_last_cutscene][0]);
  ini_write_real("Extra_NG+", "Last_cutscene_seen", global[v::seen_last_cutscene][1]);
  line(13); ini_write_string("Extra", "Save_version", string(global[v::sys_version]));
  return 0;
}
