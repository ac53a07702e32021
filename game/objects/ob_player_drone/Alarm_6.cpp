#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Alarm, 6) {
  self[v::freefall] = 0;
  self[v::direction] = self[v::image_angle];
  self[v::afterburn_boost] = 1;
  self[v::afterburn_img] = 0;
}
