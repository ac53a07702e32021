// ob_roomcontrol_blackknight, Alarm 1: the intro cue.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_blackknight, Alarm, 1) { bossroom::PlayShortCue(self, 176); }
