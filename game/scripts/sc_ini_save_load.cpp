// sc_ini_save_load: the open slot file into the save-slot globals. Mission
// data of both playthroughs is read; the carrier and the equipped weapons
// only for the current mode.
#include "game/scripts/SaveSlotKeys.h"

using namespace game::saveslot;

GAME_SCRIPT(sc_ini_save_load) {
  show_debug_message("Load initialized");
  line(2); global[v::mission_num] = kMissions;
  for (int n = 0; n < kMissions; ++n) {
    for (int column = 0; column < 2; ++column) {
      for (int field = 0; field < 3; ++field) {
        global[kMissionArrays[field]][n][column] =
            ini_read_real(MissionSection(column), MissionKey(n, kMissionFields[field]), 0);
      }
    }
  }
  const int mode = Mode();
  line(3); global[v::last_played_mission] = ini_read_real(MissionSection(SecondPlaythrough() ? 1 : 0), "last_played", 0);
  line(4); for (const CarrierKey& key : kCarrier) {
    global[key.variable][mode] = ini_read_real(CarrierSection(), key.key, key.start);
  }
  line(5); global[v::weapon][mode] = ini_read_real("Loadout", "current_special_g", 0);
  global[v::secondary][mode] = ini_read_real("Loadout", "current_secondary_g", 0);
  line(6); for (int n = 0; n < kWeapons; ++n) {
    global[v::s_weapon_avalable][n] = ini_read_real("Loadout", Numbered("weapon_", n, "_avalable"), 0);
  }
  for (int n = 0; n < kWeapons; ++n) {
    global[v::s_secondary_avalable][n] = ini_read_real("Loadout", Numbered("secondary_", n, "_avalable"), 0);
  }
  line(7); global[v::module_item_count] = kModulesKept;
  for (int column = 0; column < 2; ++column) {
    for (int n = 0; n < kModulesKept; ++n) {
      global[v::s_module_state][n][column] = ini_read_real("Loadout", Numbered("Module_", n, "_state"), 0);
    }
  }
  line(8); for (const SharedKey& key : kStats) global[key.variable] = ini_read_real(key.section, key.key, 0);
  line(9); for (int n = 0; n < StoryConversationCount(); ++n) {
    global[v::story_dialogue][n][0] = ini_read_real("Story", Numbered("cs_seen_", n, "_0"), 0);
    global[v::story_dialogue][n][1] = ini_read_real("Story", Numbered("cs_seen_", n, "_1"), 0);
  }
  line(10); for (const SharedKey& key : kOverworld) global[key.variable] = ini_read_real(key.section, key.key, 0);
  line(11); global[v::seen_last_cutscene][0] = ini_read_real("Extra", "Last_cutscene_seen", 0);
  global[v::seen_last_cutscene][1] = ini_read_real("Extra_NG+", "Last_cutscene_seen", 0);
  return 0;
}
