// ob_roomcontrol_firstboss, Alarm 1: the intro cue, from 0.8 seconds in.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_firstboss, Alarm, 1) { bossroom::PlayLongCue(self, 0.8); }
