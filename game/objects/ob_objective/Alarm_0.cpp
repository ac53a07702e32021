// ob_objective, Alarm 0: the room freezes behind the results screen.
#include "game/lang/Game.h"

GAME_EVENT(ob_objective, Alarm, 0) {
  self[v::show_surface] = 1;
  line(2); with (ob_system) {
    instance_deactivate_all(true);
    for (Object kept : {ob_screencontrol, ob_gameplay_gui, ob_pad_vibration, ob_scoresystem, lang, ob_started_gui,
                        ob_objective}) {
      instance_activate_object(kept);
    }
  }
  line(7); audio_group_set_gain(1, 0, 3000);
  audio_group_set_gain(2, 0, 3000);
}
