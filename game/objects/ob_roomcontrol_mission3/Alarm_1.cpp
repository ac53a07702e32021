// ob_roomcontrol_mission3, Alarm 1: with no opening radio call running (a
// retry, or a call skipped for a completed mission) sound 204 waits 160 steps.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission3, Alarm, 1) {
  if (!instance_exists(ob_inmission_dialogue)) self[v::intro_sound_timer] = 160;
}
