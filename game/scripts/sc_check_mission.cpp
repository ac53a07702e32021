// sc_check_mission(mode, mission, req1..req5): unlocks a mission on the
// overworld once every required mission is completed in the same mode
// column, and raises the new-mission popup. Its working values stay on the
// caller, which the popup code reads afterwards.
#include "game/lang/Game.h"

namespace game {
namespace {

struct Requirement {
  Slot mission;
  Slot pass;
};
const Requirement kRequirements[] = {{v::req01, v::req01_pass}, {v::req02, v::req02_pass}, {v::req03, v::req03_pass},
                                     {v::req04, v::req04_pass}, {v::req05, v::req05_pass}};

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_check_mission) {
  self[v::cur_mode] = argument[0];
  self[v::mission_check] = argument[1];
  for (int i = 0; i < 5; ++i) {
    self[kRequirements[i].mission] = argument[2 + i];
    self[kRequirements[i].pass] = 0;
  }
  // A negative requirement is an empty slot; a met one is completed
  // (above 1), not merely unlocked.
  line(14); for (const Requirement& requirement : kRequirements) {
    const Value required = self[requirement.mission];
    if (required < 0) {
      self[requirement.pass] = 1;
    } else if (global[v::s_mission_complete][required.Int()][self[v::cur_mode].Int()] > 1) {
      self[requirement.pass] = 1;
    }
  }
  const int32_t mission = self[v::mission_check].Int();
  const int32_t mode = self[v::cur_mode].Int();
  line(40); if (global[v::s_mission_complete][mission][mode] > 0) return 0;
  line(41); for (const Requirement& requirement : kRequirements) {
    if (self[requirement.pass] == 0) return 0;
  }
  line(42); global[v::s_mission_complete][mission][mode] = 1;
  line(43); show_debug_message("State switch successfull");
  line(44); self[v::new_mission_popup] = 1;
  line(45); if (self[v::mission_type][mission] != 1) {
    self[v::new_mission_type] = 1;
  } else {
    line(47); self[v::new_mission_type] = 2;
    line(48); self[v::nm_boss_text] = self[v::mission_check];
  }
  return 0;
}
