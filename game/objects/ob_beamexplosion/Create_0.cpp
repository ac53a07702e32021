#include "game/lang/Game.h"

GAME_EVENT(ob_beamexplosion, Create, 0) {
  self[v::dmg] = 30;
  self[v::aoe] = 40;
  self[v::owner] = 0;
}
