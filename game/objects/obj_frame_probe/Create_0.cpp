#include "game/lang/Game.h"

GAME_EVENT(obj_frame_probe, Create, 0) {
  self[v::frames] = 0;
}
