// easy_save_wipe: in the demo build, holding both triggers and Start on a pad
// wipes the selected slot, reloads it and restarts at mission 50. Edge
// triggered through the instance's easy_wipe_trigger, so a held chord wipes
// once.
#include "game/objects/ob_system/SettingsFile.h"

namespace {

using namespace game;

bool HoldsWipeChord(const Value& pad) {
  return gamepad_button_check(pad, gp_shoulderlb) > 0.5 && gamepad_button_check(pad, gp_shoulderrb) > 0.5 &&
         gamepad_button_check(pad, gp_start) > 0.5;
}

void WipeSelectedSlot(Instance& self, Instance& other) {
  settings::MountSaveArea();
  file_delete(global[v::saveslot_selected]);
  ini_open_custom(global[v::saveslot_selected]);
  with (ob_system) sc_ini_save_initialize();
  ini_close();
  settings::UnmountSaveArea();
}

void ReloadSelectedSlot(Instance& self, Instance& other) {
  with (ob_system) {
    settings::MountSaveArea();
    ini_open_custom(global[v::saveslot_selected]);
    global[v::newgameplus] = 0;
    global[v::current_mode_played] = 0;
    sc_ini_save_load();
    ini_close();
    settings::UnmountSaveArea();
  }
}

}  // namespace

GAME_SCRIPT(easy_save_wipe) {
  if (!global[v::sys_demolock]) return 0;
  line(2); self[v::_press] = 0;
  const Value pads = gamepad_get_device_count();
  line(3); for (self[v::i] = 0; self[v::i] < pads; self[v::i] += 1) {
    if (!HoldsWipeChord(self[v::i])) continue;
    line(4); self[v::_press] = 1;
    // Still held from the last run: the wipe was done then.
    line(5); if (self[v::easy_wipe_trigger]) return 0;
    line(6); WipeSelectedSlot(self, other);
    line(7); ReloadSelectedSlot(self, other);
    line(8); global[v::current_mission_played] = 50;
    room_goto(16);
  }
  line(9); self[v::easy_wipe_trigger] = self[v::_press] ? 1 : 0;
  return 0;
}
