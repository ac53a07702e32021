// sc_run_ingame_dialogue(sheet, autoplay, queue): opens a radio window over
// the running mission with the sheet, unless the mission is already done in
// this mode and the sheet is not one of the hints or the final boss's end.
#include <string_view>

#include "game/lang/Game.h"
#include "game/scripts/MissionState.h"

namespace {

using namespace game;

bool PlaysWhateverTheMissionState(const Value& sheet) {
  static constexpr std::string_view kAlways[] = {
      "Dialogue/Ingame/evasion_hint.csv", "Dialogue/Ingame/rocket_hint.csv", "Dialogue/Ingame/special_hint.csv",
      "Dialogue/final_boss_in_mission_end_newgameplus.csv", "Dialogue/final_boss_in_mission_end.csv"};
  const char* text = GetValueString(sheet.Raw());
  if (text == nullptr) return false;
  for (std::string_view always : kAlways) {
    if (always == text) return true;
  }
  return false;
}

}  // namespace

GAME_SCRIPT(sc_run_ingame_dialogue) {
  const Value sheet = argument[0];
  line(2); if (CurrentMissionCompletion() >= 2 && !PlaysWhateverTheMissionState(sheet)) return 0;
  line(3); global[v::dialogue_ingame_queue] = argument[2];
  line(4); global[v::dialogue_sheet] = sheet;
  line(5); self[v::dial_sys] = instance_create_depth(0, 0, -50000, ob_inmission_dialogue);
  line(6); self[v::dial_sys][v::autoplay] = argument[1];
  return 0;
}
