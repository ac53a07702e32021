// ob_roomcontrol_nuke, Alarm 1: the intro cue.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_nuke, Alarm, 1) { bossroom::PlayShortCue(self, 187); }
