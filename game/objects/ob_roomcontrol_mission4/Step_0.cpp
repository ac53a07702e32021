// ob_roomcontrol_mission4, Step: the boss-room sky and parallax.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_mission4, Step, 0) { bossroom::BossRoomStep(self); }
