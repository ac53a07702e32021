// ob_roomcontrol_core, Alarm 1: the intro cue.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_core, Alarm, 1) { bossroom::PlayShortCue(self, 192); }
