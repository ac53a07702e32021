// ob_roomcontrol_nuke, Step: the boss-room sky and parallax.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_nuke, Step, 0) { bossroom::BossRoomStep(self); }
