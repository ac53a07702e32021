// sc_ini_save_initialize: the content of a new save slot, written into the
// open slot file.
#include "game/scripts/SaveSlotKeys.h"

using namespace game::saveslot;

GAME_SCRIPT(sc_ini_save_initialize) {
  ini_write_real("Exists", "save_exists", 1);
  line(2); global[v::mission_num] = kMissions;
  for (int n = 0; n < kMissions; ++n) {
    for (int column = 0; column < 2; ++column) {
      ini_write_real(MissionSection(column), MissionKey(n, "_complete"), 0);
      ini_write_real(MissionSection(column), MissionKey(n, "_rank"), 7);
      ini_write_real(MissionSection(column), MissionKey(n, "_ace"), 0);
    }
  }
  // Mission 50 starts completed in the second playthrough.
  line(3); ini_write_real("Missions_NG+", "mission50_complete", 2);
  line(4); for (const char* section : {"Carrier", "Carrier_NG+"}) {
    for (const CarrierKey& key : kCarrier) ini_write_real(section, key.key, key.start);
  }
  line(5); ini_write_real("Loadout", "current_special_g", 0);
  ini_write_real("Loadout", "current_secondary_g", 0);
  line(6); for (int n = 0; n < kWeapons; ++n) ini_write_real("Loadout", Numbered("weapon_", n, "_avalable"), 0);
  for (int n = 0; n < kWeapons; ++n) ini_write_real("Loadout", Numbered("secondary_", n, "_avalable"), 0);
  line(7); global[v::module_item_count] = kModulesKept;
  for (int n = 0; n < kModulesKept; ++n) ini_write_real("Loadout", Numbered("Module_", n, "_state"), 0);
  line(8); for (const SharedKey& key : kStats) ini_write_real(key.section, key.key, 0);
  line(9); for (int n = 0; n < StoryConversationCount(); ++n) {
    ini_write_real("Story", Numbered("cs_seen_", n, "_0"), 0);
    ini_write_real("Story", Numbered("cs_seen_", n, "_1"), 0);
  }
  // The starting equipment.
  line(10); ini_write_real("Loadout", "weapon_0_avalable", 3);
  ini_write_real("Loadout", "secondary_0_avalable", 3);
  for (int n = 0; n < 3; ++n) ini_write_real("Loadout", Numbered("Module_", n, "_state"), 3);
  return 0;
}
