// ob_roomcontrol_mission4, Alarm 1: the intro cue, from its start.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_mission4, Alarm, 1) { bossroom::PlayLongCue(self, 0); }
