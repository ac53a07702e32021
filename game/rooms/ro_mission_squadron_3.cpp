// A squadron wingman's skill (the five differ only by it).
#include "game/lang/Game.h"

GAME_ROOM_CREATION(ro_mission_squadron, 3) {
  self[v::aiSkillLevel] = 0.6;
}
