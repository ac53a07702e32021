#include "game/lang/Game.h"

GAME_EVENT(ob_fire_spread, Create, 0) {
  self[v::parent] = noone;
  self[v::xmod] = 0;
  self[v::ymod] = 0;
  self[v::alive_timer] = 140;
  self[v::damage_interval] = 20;
  self[v::damage] = 4;
  self[v::timer] = 0;
  self[v::freqMin] = 1;
  self[v::freqMax] = 6;
}
