// ob_enemy_targetfinder, Create: unarmed until its owner has set papa.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_targetfinder, Create, 0) {
  self[v::papa] = 0;
  self[v::i] = 0;
  self[v::alarm][0] = 1;
  self[v::image_alpha] = 0.1;
}
